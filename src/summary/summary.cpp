#include "summary.h"

#include "core/design.h"
#include "core/fancfm.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "grid/gridwidget.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"
#include "shell/app.h"
#include "report/designreport.h"
#include "summary/spread.h"

#include <optional>

namespace {
const char *const MODULE = "SPREAD";

GridWidget *summaryGrid()
{
    // Writers reach the sheet through the summary window, which is created when it is not open.
    auto *spread = App::instance().form<Spread>(QStringLiteral("Spread"));
    if (!spread)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The summary window could not be created."));
    return spread->SS;
}
} // namespace

void SummaryCellWrite(int col, int row, const QString &text)
{
    TRACE_PROC(MODULE, "-SummaryCellWrite");
    GridWidget *ss = summaryGrid();
    ss->setCol(col);
    ss->setRow(row);
    ss->setText(text);
}

QString SummaryCellRead(int col, int row)
{
    TRACE_PROC(MODULE, "-SummaryCellRead");
    GridWidget *ss = summaryGrid();
    ss->setCol(col);
    ss->setRow(row);
    return ss->text();
}

void LoadSummaryFile(const QString &fileName)
{
    TRACE_PROC(MODULE, "-LoadSummaryFile");
    // Read and check the whole file first: a file that can't be read leaves the sheet as it was.
    grid::Sheet fresh;
    grid::SheetFile::load(App::instance().dataFile(fileName), fresh);
    summaryGrid()->setSheetContent(fresh);
}

void WriteHouseTotals()
{
    TRACE_PROC(MODULE, "-WriteHouseTotals");
    const DesignModel &d = App::instance().design();
    const auto text = [](const DesignValue &v) {
        return v.isEmpty() ? QString() : num::formatPattern(v.toNumber(), QStringLiteral("###,###"));
    };
    SummaryCellWrite(cells::FigureCol, cells::HeatLossRow, text(d.WholeHouseHeatLoss));
    SummaryCellWrite(cells::FigureCol, cells::SensibleGainRow, text(d.WholeHouseSensibleGain));
    SummaryCellWrite(cells::FigureCol, cells::LatentLoadRow, text(d.WholeHouseLatentLoad));
    SummaryCellWrite(cells::FigureCol, cells::TotalGainRow, text(d.WholeHouseTotalGain));
    // The cooling capacity from the total gain as the sheet shows it, as the reports and the export give it.
    const QString total = text(d.WholeHouseTotalGain);
    SummaryCellWrite(cells::FigureCol, cells::CoolingTonsRow,
                     total.isEmpty() ? QString() : report::coolingTons(num::implicitNumber(total)));
    WriteRoomCfm();
}

void WriteRoomCfm()
{
    TRACE_PROC(MODULE, "-WriteRoomCfm");
    const Design &doc = App::instance().document();
    if (!doc.fanBasis() || doc.isSummaryOnly())
        return;
    DesignModel &d = App::instance().design();
    std::optional<float> factor;
    try {
        factor = fancfm::work(*doc.fanBasis(), d).factor;
        d.CoolingFactor = *factor;
    } catch (const RuntimeError &) {
        // No sensible gain left in the house: no room has an air flow to show.
    }
    for (int n = 1; n <= doc.roomCount(); ++n) {
        const QString sensible = SummaryCellRead(cells::RoomGainCol, roomRow(n));
        QString cfm;
        if (factor && num::isNumeric(sensible))
            cfm = fancfm::roomCfm(sensible, *factor);
        SummaryCellWrite(cells::RoomCfmCol, roomRow(n), cfm);
    }
}

void SummaryRoomRowsUp(int first, int last)
{
    TRACE_PROC(MODULE, "-SummaryRoomRowsUp");
    for (int n = first; n <= last; ++n)
        for (int col = cells::RoomNameCol; col <= cells::RoomCfmCol; ++col)
            SummaryCellWrite(col, roomRow(n), n < last ? SummaryCellRead(col, roomRow(n + 1)) : QString());
}

namespace {
// The template into the summary sheet (a new design, and the main window as it is made).
void LoadSummaryTemplate() { LoadSummaryFile(QStringLiteral("CALORA.SS")); }
} // namespace

CALORA_REGISTER_PROCEDURE("LoadSummaryTemplate", LoadSummaryTemplate)
