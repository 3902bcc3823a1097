#include "printsummaries.h"

#include "core/design.h"
#include "core/trace.h"
#include "grid/gridwidget.h"
#include "shell/app.h"
#include "report/designreport.h"
#include "report/loadchart.h"
#include "summary/spread.h"
#include "report/summarycells.h"
#include "util/forminputs.h"
#include "util/openingsnotice.h"

#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {
const char *const MODULE = "MDIFORM1";

const QString DesignSummaryTitle = QString(93, u' ') + QStringLiteral("Calora Design Summary");
const QString MaterialSummaryTitle = QString(58, u' ') + QStringLiteral("Calora Material and Multiplier Summary");
const QString RoomLoadsTitle = QString(76, u' ') + QStringLiteral("Calora Room Loads");

grid::PrintOptions reportOptions(const QString &title, grid::Block range, int bottom)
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

grid::Sheet &summarySheet()
{
    auto *spread = App::instance().form<Spread>(QStringLiteral("Spread"));
    if (!spread)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The summary window could not be created."));
    return spread->SS->sheet();
}

// The printer dialog on US Letter, which a US program prints on unless the dialog chooses other paper.
bool choosePrinter(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::Letter));
    return App::instance().dialogs().choosePrinter(printer);
}

} // namespace

report::OtherConsiderations otherConsiderations(const Design &design)
{
    report::OtherConsiderations o;
    o.inputs = design.inputs(QStringLiteral("frmACH"));
    if (const Form *form = App::instance().existingForm(QStringLiteral("frmACH"))) {
        o.inputs = forminputs::capture(form);
        o.finished = false;
    } else {
        o.finished = !o.inputs.isEmpty();
    }
    return o;
}

QString printedOn(const QDate &date)
{
    return QStringLiteral("Printed ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMMM d, yyyy"));
}

QList<grid::PrintOptions> summaryReports(const grid::Sheet &sheet)
{
    const int last = std::max(cells::DesignSummaryLastRow, report::lastRoomRow(sheet));
    return {reportOptions(DesignSummaryTitle, grid::Block{10, 4, cells::RoomCfmCol, last}, 450),
            reportOptions(MaterialSummaryTitle, grid::Block{1, 1, 4, 34}, 1500)};
}

// ---------------------------------------------------------------------------------------------------- document

void PrintDocument::add(const grid::Sheet &sheet, const grid::PrintOptions &options)
{
    m_sheets << &sheet;
    m_options << options;
    m_drawings << grid::PageDrawing();
}

void PrintDocument::addDrawn(const grid::Sheet &fonts, const grid::PrintOptions &options, grid::PageDrawing draw)
{
    m_sheets << &fonts;
    m_options << options;
    m_drawings << std::move(draw);
}

void PrintDocument::setFooter(const QString &preparedFor, const QDate &printed)
{
    m_preparedFor = preparedFor.trimmed();
    for (grid::PrintOptions &o : m_options) {
        o.footerLeft = preparedFor.trimmed().isEmpty() ? QString() : QStringLiteral("Prepared For: ") + preparedFor.trimmed();
        o.footerCentre = printedOn(printed);
    }
}

void PrintDocument::setFooterNote(const QString &note)
{
    for (grid::PrintOptions &o : m_options)
        o.footerNote = note;
}

int PrintDocument::pageCount(QPagedPaintDevice &device) const
{
    int pages = 0;
    for (int i = 0; i < m_sheets.size(); ++i)
        pages += m_drawings.at(i) ? 1 : grid::pageCount(*m_sheets.at(i), device, m_options.at(i));
    return pages;
}

void PrintDocument::print(QPrinter &printer) const
{
    TRACE_PROC(MODULE, "-PrintDocument");
    if (m_sheets.isEmpty())
        return;
    // Numbered through: every page says which of how many it is.
    const int total = pageCount(printer);
    // The job's name in the print queue (and the file a PDF printer writes) says which design it is.
    QString name = m_options.first().heading.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Calora Load Chart");
    if (!m_preparedFor.isEmpty())
        name += QStringLiteral(" - ") + m_preparedFor;
    printer.setDocName(name);
    QPainter p;
    if (!p.begin(&printer))
        throw RuntimeError(Err::PrinterError, printer.outputFormat() == QPrinter::PdfFormat
                                                  ? QStringLiteral("The printer can't start the print job (%1).")
                                                        .arg(printer.outputFileName())
                                                  : QStringLiteral("The printer can't start the print job."));
    try {
        int page = 1;
        for (int i = 0; i < m_sheets.size(); ++i) {
            grid::PrintOptions o = m_options.at(i);
            o.firstPageNumber = page;
            o.pageTotal = total;
            page += m_drawings.at(i) ? grid::printDrawnPage(*m_sheets.at(i), p, printer, o, m_drawings.at(i), i > 0)
                                     : grid::printSheet(*m_sheets.at(i), p, printer, o, i > 0);
        }
    } catch (...) {
        p.end();
        throw;
    }
    if (!p.end())
        throw RuntimeError(Err::PrinterError, QStringLiteral("The print job could not be finished."));
}

// ---------------------------------------------------------------------------------------------------- reports

DesignReports::DesignReports(const Design &design, const grid::Sheet &summary, const report::OtherConsiderations &other,
                             const QDate &printed)
{
    const QList<grid::PrintOptions> summaries = summaryReports(summary);
    // The assumptions open the design summary, on a page of their own under its title.
    const int last = report::fillAssumptions(m_assumptions, design, summary, other);
    grid::PrintOptions assumptions = summaries.at(0);
    assumptions.range = grid::Block{1, 1, 2, last};
    m_document.add(m_assumptions, assumptions);
    for (const grid::PrintOptions &o : summaries)
        m_document.add(summary, o);
    if (!design.isSummaryOnly()) {
        addRoomLoads(report::houseRooms(design, summary));
        addLoadChart(report::loadChart(design), summary);
    }
    m_document.setFooter(summary.text(cells::JobCol, cells::PreparedForNameRow), printed);
}

DesignReports::DesignReports(const grid::Sheet &summary, const report::RoomLoads &room, const QDate &printed)
{
    addRoomLoads({room});
    m_document.setFooter(summary.text(cells::JobCol, cells::PreparedForNameRow), printed);
}

DesignReports::DesignReports(const grid::Sheet &summary, const report::LoadChart &chart, const QDate &printed)
{
    addLoadChart(chart, summary);
    m_document.setFooter(summary.text(cells::JobCol, cells::PreparedForNameRow), printed);
}

void DesignReports::addLoadChart(const report::LoadChart &chart, const grid::Sheet &summary)
{
    if (chart.rooms.isEmpty())
        return;
    // The chart draws its own title; the page has the margins and the foot of the others.
    grid::PrintOptions o = reportOptions(QString(), grid::Block{1, 1, 1, 1}, 450);
    const QString family = summary.defaultFontFamily();
    m_document.addDrawn(summary, o, [chart, family](QPainter &p, const QRectF &body) {
        // The chart keeps its shape on any paper: no taller than it wants, at the top of the page.
        QRectF area = body.adjusted(0, body.height() * 0.02, -body.width() * 0.04, 0);
        area.setHeight(std::min(area.height(), report::loadChartHeight(chart, area.width()) * 1.6));
        report::drawLoadChart(p, area, chart, family);
    });
}

void DesignReports::addRoomLoads(const QList<report::RoomLoads> &rooms)
{
    if (rooms.isEmpty())
        return;
    const int last = report::fillRoomLoads(m_roomLoads, rooms, &m_roomStarts);
    grid::PrintOptions o = reportOptions(RoomLoadsTitle, grid::Block{1, 1, m_roomLoads.maxCols(), last}, 450);
    // A room is never split over two pages unless it is longer than a page.
    o.groupStarts = m_roomStarts;
    m_document.add(m_roomLoads, o);
}

// ---------------------------------------------------------------------------------------------------- commands

void PrintSummaries()
{
    TRACE_PROC(MODULE, "-PrintSummaries");
    // Before the printer is chosen, so that the designer may mend the openings first.
    SayOpeningsDiffer();
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer))
        return;
    const Design &design = App::instance().document();
    DesignReports reports(design, summarySheet(), otherConsiderations(design), QDate::currentDate());
    reports.document().print(printer);
}

void PrintLoadChart()
{
    TRACE_PROC(MODULE, "-PrintLoadChart");
    const report::LoadChart chart = report::loadChart(App::instance().document());
    // A house without rooms has no chart to print: said before the printer is asked for.
    if (chart.rooms.isEmpty()) {
        App::instance().dialogs().message(QStringLiteral("No room has been added to the house yet: there is no load "
                                                         "chart to print."),
                                          DialogService::Buttons::OK, DialogService::Icon::Information);
        return;
    }
    DesignReports reports(summarySheet(), chart, QDate::currentDate());
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer))
        return;
    reports.document().print(printer);
}

namespace {
void printRoom(const grid::Sheet &sheet, const report::RoomLoads &room)
{
    DesignReports reports(sheet, room, QDate::currentDate());
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer))
        return;
    reports.document().print(printer);
}
} // namespace

void PrintRoomLoads(int number)
{
    TRACE_PROC(MODULE, "-PrintRoomLoads");
    const Design &design = App::instance().document();
    const grid::Sheet &sheet = summarySheet();
    // A room that isn't there is said before the printer is asked for.
    printRoom(sheet, report::roomLoads(design, sheet, number));
}

void PrintRoomLoads(int number, const RoomRecord &room)
{
    TRACE_PROC(MODULE, "-PrintRoomLoads");
    const Design &design = App::instance().document();
    const grid::Sheet &sheet = summarySheet();
    printRoom(sheet, report::roomLoads(design, sheet, number, room));
}

CALORA_REGISTER_PROCEDURE("PrintSummaries", PrintSummaries)
