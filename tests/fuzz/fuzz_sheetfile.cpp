// libFuzzer target for the design-file reader: any bytes either load - the sheet and, in a file of version 2,
// the design's records - or are refused with a RuntimeError, never a crash, a hang, or a design or sheet that fails
// to survive its own save.
#include "core/design.h"
#include "core/runtimeerror.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    grid::Sheet sheet;
    TextRecords records;
    Design design;
    try {
        grid::SheetFile::parse(bytes, sheet, QStringLiteral("fuzz.SS"), &records);
        if (!records.isEmpty())
            Design::fromRecords(records, QStringLiteral("fuzz.SS"), design);
    } catch (const RuntimeError &) {
        return 0;
    }
    // What loaded must save and load back to the same sheet and design, byte for byte on the second save.
    const QList<QStringList> designRecords = records.isEmpty() ? QList<QStringList>() : design.toRecords();
    const QByteArray saved = grid::SheetFile::serialize(sheet, designRecords);
    grid::Sheet back;
    TextRecords backRecords;
    Design backDesign;
    try {
        grid::SheetFile::parse(saved, back, QStringLiteral("resaved.SS"), &backRecords);
        if (!backRecords.isEmpty())
            Design::fromRecords(backRecords, QStringLiteral("resaved.SS"), backDesign);
    } catch (const RuntimeError &) {
        std::abort();
    }
    const QList<QStringList> again = backRecords.isEmpty() ? QList<QStringList>() : backDesign.toRecords();
    if (!back.sameContent(sheet) || again != designRecords || grid::SheetFile::serialize(back, again) != saved)
        std::abort();
    return 0;
}
