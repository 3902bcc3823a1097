#pragma once

#include <QString>
#include <QStringList>

namespace grid {
class Sheet;
}

// Design files: a design is stored as its summary sheet, in the sheet-file format. The main window's menu
// commands and toolbar buttons call these after their dialogs (and after asking about unsaved work).

// Opens a design file in place of the design being worked on. The file is read and checked first, so a file
// that can't be read leaves the current design and its windows as they were (the RuntimeError goes to the
// caller). Then every window of the current design is closed, the design model starts afresh and the opened
// summary is shown. The opened design has its file name and nothing to save; a file that holds only a summary
// sheet can be read, printed and saved, but no room can be added to it.
void OpenFile(const QString &fileName);

// Writes the summary sheet to the file, adding ".SS" unless the name already ends in it (in any letter case).
// A name that is only the extension (the dialog returned none) saves nothing and returns "". The save is atomic:
// a failure throws RuntimeError and leaves the old file as it was. A saved design has that file name and nothing
// left to save. Saving over the design's own file when another program has changed it since it was opened or last
// saved asks first; No saves nothing, returns "" and leaves the design unsaved. Returns the name written.
QString SaveFile(const QString &fileName);

// The name SaveFile writes to; "" when it would write nothing.
QString designFileName(const QString &fileName);

// Closes every window of the design being worked on, as the program (the site, envelope and room forms do not
// refuse). The summary window goes too; the tooltip window only when asked.
void CloseDesignWindows(bool tooltips);

// The entries of the design's open forms into the design (before it is saved, or as a form closes).
void CaptureFormInputs();
// The forms whose entries are kept with the design.
const QStringList &InputFormNames();

// The forms of a reopened design as it was left: the step it had reached (the site, envelope or infiltration
// form with its entries, or every room).
void ResumeDesign();

// Shows a form of the design's first steps with the design's entries. Revisited (the Design menu), accepting it
// changes the design without walking on to the next form; resumed (a design reopened at that step), it walks on.
void ShowDesignForm(const QString &name, bool revisit);

// The summary window's sheet (the window is made when it is not open).
grid::Sheet &SummarySheet();
