#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Design;
namespace grid {
class Sheet;
}

// A design's results for other tools, as JSON or CSV (docs/export.md). Headless: `calora --export` runs it under
// a bare application object, without a display.
namespace designexport {

enum class Format { Json, Csv };
// "json" or "csv"; nullopt for any other name.
std::optional<Format> formatNamed(const QString &name);

// Reads a design file as Open reads it: its summary sheet and, in a file of the current version, the design's
// inputs and rooms; a file that holds only its summary sheet gives a design marked as such. Throws the
// RuntimeError Open reports (53 for a missing file, 321 for a damaged one, ...), leaving both untouched.
void readDesignFile(const QString &path, grid::Sheet &sheet, Design &design);

QByteArray json(const Design &design, const grid::Sheet &sheet);
QByteArray csv(const Design &design, const grid::Sheet &sheet);

// The design file's results in the format.
QByteArray exportFile(const QString &path, Format format);

} // namespace designexport
