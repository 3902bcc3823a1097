#pragma once

#include <QString>
#include <QStringList>

// Crash recovery: while the design has unsaved work, a copy of it is kept beside the settings, written again after
// every change the unsaved-work question counts (and every 30 s while there is unsaved work, for entries a form
// has not yet handed to the design). A save, New Design, Open or a clean exit removes it; a copy that outlives
// its program (killed, crashed, the machine gone down) is offered at the next start.
//
// Each run writes a copy of its own, "CALORA-recovery-PID-TIME.SS" in the design file format, and holds a lock on
// "CALORA-recovery-PID-TIME.lock" while it runs, so two programs at once never take each other's copy: a copy
// is left behind only when its lock is free. The copy is handed to the system without waiting for the disk: it
// outlives the program, not a power cut (the design's own file, when saved, does both).
namespace recovery {

// Starts keeping the copy of the run's design. Called once the program's windows are about to be made.
void start();

// The run ends as it should: its copy and lock go.
void finish();

// At start-up, after the fresh design's windows: for the newest copy left behind by a program that did not close
// normally, asks "Calora did not close normally. Recover the design you were working on (saved HH:MM)?". Yes
// opens it as an unsaved design with no file name (every room and entry as it was; Save asks where to put it) and
// returns true; No discards it and asks about the next one left behind, if any.
bool offer();

// The folder the copies are kept in: the settings file's.
QString folder();
// The copies of this folder left behind by programs no longer running, newest first.
QStringList leftBehind();
// This run's copy ("" before start()).
QString ownCopy();
// Writes this run's copy now, if the design has unsaved work (what the timers do).
void writeNow();

} // namespace recovery
