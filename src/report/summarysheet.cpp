#include "summarysheet.h"

#include "core/design.h"
#include "core/fancfm.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "grid/sheet.h"
#include "report/designreport.h"
#include "report/summarycells.h"

#include <optional>

namespace summarysheet {
namespace {
const char *const MODULE = "SPREAD";
}

QString figureText(const QString &figure)
{
    if (figure.isEmpty())
        return QString();
    return num::formatPattern(num::implicitNumber(figure), QStringLiteral("###,###"));
}

void writeRoomRow(grid::Sheet &sheet, int number, const RoomRecord &room)
{
    TRACE_PROC(MODULE, "-WriteRoomRow");
    const int row = cells::roomRow(number);
    sheet.setText(cells::RoomNameCol, row, room.entries.name);
    sheet.setText(cells::RoomGainCol, row, figureText(room.gain));
    sheet.setText(cells::RoomLossCol, row, figureText(room.loss));
}

void writeHouseTotals(grid::Sheet &sheet, Design &design)
{
    TRACE_PROC(MODULE, "-WriteHouseTotals");
    // The same texts the reports and the export give for the design's totals.
    const report::HouseTotals t = report::houseTotals(design.model());
    sheet.setText(cells::FigureCol, cells::HeatLossRow, t.heatLoss);
    sheet.setText(cells::FigureCol, cells::SensibleGainRow, t.sensibleGain);
    sheet.setText(cells::FigureCol, cells::LatentLoadRow, t.latentLoad);
    sheet.setText(cells::FigureCol, cells::TotalGainRow, t.totalGain);
    sheet.setText(cells::FigureCol, cells::CoolingTonsRow, t.coolingTons);
    writeRoomCfm(sheet, design);
}

void writeRoomCfm(grid::Sheet &sheet, Design &design)
{
    TRACE_PROC(MODULE, "-WriteRoomCfm");
    if (!design.fanBasis() || design.isSummaryOnly())
        return;
    DesignModel &d = design.model();
    std::optional<float> factor;
    try {
        factor = fancfm::work(*design.fanBasis(), d).factor;
        d.CoolingFactor = *factor;
    } catch (const RuntimeError &) {
        // No sensible gain left in the house: no room has an air flow to show.
    }
    for (int n = 1; n <= design.roomCount(); ++n) {
        const QString sensible = figureText(design.rooms().at(n - 1).gain);
        QString cfm;
        if (factor && num::isNumeric(sensible))
            cfm = fancfm::roomCfm(sensible, *factor);
        sheet.setText(cells::RoomCfmCol, cells::roomRow(n), cfm);
    }
}

void roomRowsUp(grid::Sheet &sheet, int first, int last)
{
    TRACE_PROC(MODULE, "-RoomRowsUp");
    for (int n = first; n <= last; ++n)
        for (int col = cells::RoomNameCol; col <= cells::RoomCfmCol; ++col)
            sheet.setText(col, cells::roomRow(n), n < last ? sheet.text(col, cells::roomRow(n + 1)) : QString());
}

void writeRooms(grid::Sheet &sheet, Design &design)
{
    TRACE_PROC(MODULE, "-WriteRooms");
    for (int n = 1; n <= design.roomCount(); ++n)
        writeRoomRow(sheet, n, design.rooms().at(n - 1));
    writeHouseTotals(sheet, design);
}

} // namespace summarysheet
