#pragma once

#include <QString>
#include <QStringList>

class RecordSet;

// Finding a name by typing part of it, as the station finder does and as every Find box of the program does.
// Letter case is ignored, and so are blanks around the typed text; the text is plain, never a pattern.
namespace namefind {

// Whether a name holds the typed text (an empty text is in every name).
bool holds(const QString &name, const QString &typed);
// The name the typed text points to, searching from `from` on and round to the start: the first that begins with
// the text, failing that the first that holds it. -1 when none holds it.
int best(const QStringList &names, const QString &typed, int from = 0);
// The next name after `after` that holds the text, round to the start (the one at `after` itself last); -1 when
// none holds it. Enter and F3 in a Find box step through the matches so.
int next(const QStringList &names, const QString &typed, int after);

} // namespace namefind

// Which station of the climate locator a typed name points to. Among the records the criterion `within` selects
// (a state's stations: "State = '...'", parsed as FindFirst parses it), in stored order: the first whose "City"
// begins with the typed text, failing that the first whose "City" contains it, failing that the first of them
// (namefind's rule). Returns the record number (1-based), or 0 when no record is selected. Throws RuntimeError
// 3077 for a malformed criterion and 3265 when the set has no such field or no "City".
int findStation(const RecordSet &set, const QString &within, const QString &typed);
