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
#include "report/summarysheet.h"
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

grid::Sheet &SummaryGridSheet() { return summaryGrid()->sheet(); }

void WriteHouseTotals()
{
    TRACE_PROC(MODULE, "-WriteHouseTotals");
    summarysheet::writeHouseTotals(SummaryGridSheet(), App::instance().document());
}

void WriteRoomCfm()
{
    TRACE_PROC(MODULE, "-WriteRoomCfm");
    summarysheet::writeRoomCfm(SummaryGridSheet(), App::instance().document());
}

void SummaryRoomRowsUp(int first, int last)
{
    TRACE_PROC(MODULE, "-SummaryRoomRowsUp");
    summarysheet::roomRowsUp(SummaryGridSheet(), first, last);
}

namespace {
// The template into the summary sheet (a new design, and the main window as it is made).
void LoadSummaryTemplate() { LoadSummaryFile(QStringLiteral("CALORA.SS")); }
} // namespace

CALORA_REGISTER_PROCEDURE("LoadSummaryTemplate", LoadSummaryTemplate)
