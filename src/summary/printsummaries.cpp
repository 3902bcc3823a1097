#include "printsummaries.h"

#include "core/trace.h"
#include "grid/gridwidget.h"
#include "shell/app.h"
#include "summary/spread.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {
const char *const MODULE = "MDIFORM1";

grid::PrintOptions report(const QString &title, grid::Block range, int bottom)
{
    grid::PrintOptions o;
    o.range = range;
    o.heading = title;
    o.marginBottom = bottom;
    o.marginTop = 0;
    o.marginLeft = 700;
    o.marginRight = 0;
    o.border = true;
    // The sheet's column letters mean nothing on paper.
    o.colHeaders = false;
    o.rowHeaders = false;
    o.gridLines = false;
    o.color = false;
    o.shadow = false;
    return o;
}
} // namespace

QList<grid::PrintOptions> summaryReports()
{
    return {report(QString(93, u' ') + QStringLiteral("Calora Design Summary"), grid::Block{10, 4, 16, 41}, 450),
            report(QString(58, u' ') + QStringLiteral("Calora Material and Multipier Summary"), grid::Block{1, 1, 4, 34},
                   1500)};
}

void PrintSummaries()
{
    TRACE_PROC(MODULE, "-PrintSummaries");
    QPrinter printer(QPrinter::HighResolution);
    // A US program prints on Letter; the printer dialog's own choice of paper replaces it.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    if (!App::instance().dialogs().choosePrinter(printer))
        return;
    auto *spread = App::instance().form<Spread>(QStringLiteral("Spread"));
    if (!spread)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The summary window could not be created."));
    const grid::Sheet &sheet = spread->SS->sheet();
    const QList<grid::PrintOptions> reports = summaryReports();

    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // A file takes both reports as one document: a second job would overwrite the first.
        QPainter p;
        printer.setDocName(reports.first().heading.trimmed());
        if (!p.begin(&printer))
            throw RuntimeError(Err::PrinterError,
                               QStringLiteral("The printer can't start the print job (%1).").arg(printer.outputFileName()));
        try {
            for (int i = 0; i < reports.size(); ++i)
                grid::printSheet(sheet, p, printer, reports.at(i), i > 0);
        } catch (...) {
            p.end();
            throw;
        }
        if (!p.end())
            throw RuntimeError(Err::PrinterError, QStringLiteral("The print job could not be finished."));
        return;
    }
    for (const grid::PrintOptions &r : reports) {
        printer.setDocName(r.heading.trimmed());
        grid::printSheet(sheet, printer, r);
    }
}

CALORA_REGISTER_PROCEDURE("PrintSummaries", PrintSummaries)
