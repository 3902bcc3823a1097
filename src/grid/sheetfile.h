#pragma once

#include "core/textrecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace grid {

class Sheet;

// The sheet file: one versioned text format for the template and the design files (docs/sheet-format.md).
// Reading is all or nothing: a file that is not a sheet, is of another version, is truncated or damaged is
// refused with a RuntimeError that says which and where, and the sheet it was to fill is left untouched.
namespace SheetFile {
// Version 2 files carry the design's own records after the sheet's (every input and room of the design);
// version 1 files are a summary sheet alone, as the template is.
constexpr int Version = 2;
constexpr int SummaryVersion = 1;
// "Invalid file format": the runtime's number for a file that is not what it claims to be.
constexpr int FormatError = 321;
// Larger files are refused unread: no sheet of this program comes near it.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// Reads a file into a sheet. 53 for a missing file, 75 for one that can't be read, FormatError for its content.
// designRecords receives the design's records of a version 2 file (none for version 1); without it, a file that
// carries a design is refused.
void load(const QString &path, Sheet &into);
void load(const QString &path, Sheet &into, TextRecords *designRecords);
// Reads the bytes of a sheet file; name is what the error texts call it.
void parse(const QByteArray &data, Sheet &into, const QString &name);
void parse(const QByteArray &data, Sheet &into, const QString &name, TextRecords *designRecords);
QByteArray serialize(const Sheet &sheet);
// With design records the file is of version 2, else of version 1.
QByteArray serialize(const Sheet &sheet, const QList<QStringList> &designRecords);
// Writes atomically (core/atomicfile.h): the old file stays byte for byte as it was unless the new one reached
// the disk whole. 61 for a full disk, 70, 76, 75 or 57 for the other faults, naming the file.
void save(const Sheet &sheet, const QString &path, const QList<QStringList> &designRecords = {});
} // namespace SheetFile

} // namespace grid
