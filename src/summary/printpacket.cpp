/*
 * Builds and prints the permit packet as one print job. PrintPermitPacket gathers the summary
 * sheet and the other considerations, asks for a printer and only then constructs a PermitPacket,
 * whose constructor fills its own sheets and adds them to a PrintDocument in page order. The
 * document keeps pointers to those sheets and to the caller's summary sheet, so both must last
 * until printing ends.
 */
#include "printpacket.h"

#include "core/design.h"
#include "core/trace.h"
#include "report/planreview.h"
#include "report/summarycells.h"
#include "shell/app.h"
#include "summary/spread.h"
#include "grid/gridwidget.h"

#include <QPageSize>
#include <QPrinter>

namespace {
const char *const MODULE = "MDIFORM1";

// The first part added names the print job, so the packet's job takes ReviewTitle without its
// leading spaces, not this title.
const QString PacketTitle = QString(86, u' ') + QStringLiteral("Calora Permit Packet");
const QString ReviewTitle = QString(80, u' ') + QStringLiteral("Calora Plan Review");
const QString RoomLoadsTitle = QString(76, u' ') + QStringLiteral("Calora Room Loads");
const QString DuctsTitle = QString(78, u' ') + QStringLiteral("Calora Duct Sizes");
} // namespace

QString PermitPacket::footerNote()
{
    return QStringLiteral("Calora " CALORA_VERSION " · Loads by the Calora HTM method");
}

PermitPacket::PermitPacket(const Design &design, const grid::Sheet &summary, const report::OtherConsiderations &other,
                           const QDate &printed)
{
    TRACE_PROC(MODULE, "-PermitPacket");
    // The packet's pages print as the summaries do: the design summary's margins and frame, titles of their own.
    const grid::PrintOptions designSummary = summaryReports(summary).at(0);
    // Copies the design summary's options and changes only the heading and the block, so a change
    // to those margins or that frame reaches these pages too.
    const auto page = [&designSummary](const QString &title, const grid::Block &range) {
        grid::PrintOptions o = designSummary;
        o.heading = title;
        o.range = range;
        return o;
    };
    // Each fill function returns the last row it wrote, which becomes the bottom of the printed
    // block; the sheet must therefore be filled before it is added.
    const int review = report::fillPlanReview(m_review, design, summary);
    m_document.add(m_review, page(ReviewTitle, grid::Block{1, 1, m_review.maxCols(), review}));
    const int assumptions = report::fillAssumptions(m_assumptions, design, summary, other);
    m_document.add(m_assumptions, page(designSummary.heading, grid::Block{1, 1, 2, assumptions}));
    m_document.add(summary, designSummary);
    if (!design.isSummaryOnly()) {
        const QList<report::RoomLoads> rooms = report::houseRooms(design, summary);
        if (!rooms.isEmpty()) {
            const int last = report::fillRoomLoads(m_roomLoads, rooms, &m_roomStarts);
            grid::PrintOptions o = page(RoomLoadsTitle, grid::Block{1, 1, m_roomLoads.maxCols(), last});
            // A room is never split over two pages unless it is longer than a page.
            o.groupStarts = m_roomStarts;
            m_document.add(m_roomLoads, o);
        }
    }
    // Stands outside the test above, so the duct sizes are added even for a design opened from its
    // summary sheet alone.
    const int ducts = report::fillDuctSizes(m_ducts, design);
    m_document.add(m_ducts, page(DuctsTitle, grid::Block{1, 1, m_ducts.maxCols(), ducts}));
    // The footer and its note are written into the parts already added, so both calls must follow
    // the last add.
    m_document.setFooter(summary.text(cells::JobCol, cells::PreparedForNameRow), printed);
    m_document.setFooterNote(footerNote());
}

void PrintPermitPacket()
{
    TRACE_PROC(MODULE, "-PrintPermitPacket");
    auto *spread = App::instance().form<Spread>(QStringLiteral("Spread"));
    if (!spread)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The summary window could not be created."));
    const Design &design = App::instance().document();
    const report::OtherConsiderations other = otherConsiderations(design);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    if (!App::instance().dialogs().choosePrinter(printer))
        return;
    PermitPacket packet(design, spread->SS->sheet(), other, QDate::currentDate());
    packet.document().print(printer);
}

CALORA_REGISTER_PROCEDURE("PrintPermitPacket", PrintPermitPacket)
