#pragma once

#include <QString>

class RecordSet;

// Which station of the climate locator a typed name points to. Among the records the criterion `within` selects
// (a state's stations: "State = '...'", parsed as FindFirst parses it), in stored order: the first whose "City"
// begins with the typed text, failing that the first whose "City" contains it, failing that the first of them.
// Letter case is ignored, and so are blanks around the typed text; the text is plain, never a pattern.
// Returns the record number (1-based), or 0 when no record is selected. Throws RuntimeError 3077 for a malformed
// criterion and 3265 when the set has no such field or no "City".
int findStation(const RecordSet &set, const QString &within, const QString &typed);
