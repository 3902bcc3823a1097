/*
 * Adds up the rooms' loads for a bar chart and paints it. loadChart works out the rooms and sums
 * their losses by kind, loadChartHeight gives a height to suit a width, and drawLoadChart paints
 * the result without going back to the design. The layout is in units of a sheet 1000 wide, so one
 * set of constants serves differing devices, and the room rows shrink when the height is short.
 * The height estimate, roomRow and the drawing use the same constants and 20-unit gap, and have to
 * change together.
 */
#include "loadchart.h"

#include "core/design.h"
#include "core/numbers.h"
#include "core/roomload.h"
#include "core/trace.h"
#include "report/designreport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace report {
namespace {

const char *const MODULE = "REPORTS";

// The drawing is laid out on a sheet 1000 units wide, whatever the device; its height follows the area's shape.
constexpr double Width = 1000;
constexpr double NameWidth = 250;
constexpr double BarLeft = NameWidth + 15;
constexpr double FigureRoom = 150; // right of the longest bar, for its figure
constexpr double HeaderHeight = 110;
constexpr double RoomRowMax = 44;
constexpr double KindRow = 30;
// The 70 covers the 20-unit gap above the heading and the 40 the heading takes, with 10 to spare;
// seven kinds at 30 make 280 in all.
constexpr double KindsHeight = 70 + LoadChart::Kinds * KindRow;

// Gain warm and light, loss cool and dark: told apart on a black-and-white printer too.
const QColor GainColour(232, 160, 64);
const QColor LossColour(47, 85, 151);

// Reads the figure back from its displayed text, so the chart adds up the numbers the room form
// shows. A blank figure counts as zero.
double value(const roomload::Figures &f, const char *name) { return figureValue(f.text(name)).value_or(0.0); }

// The size is in layout units, since the painter is already scaled. It is kept at 1 or more
// because QFont does not accept a pixel size of zero. An empty family keeps the base font's own.
QFont fontOf(const QString &family, const QFont &base, double pixels, bool bold = false)
{
    QFont f = base;
    if (!family.isEmpty())
        f.setFamily(family);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    // As the sheets print: without ligatures, so a printed chart reads back as its words.
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return f;
}

// A height of 1000 leaves 1000 - 110 - 280 - 20 = 590 units: 20 rooms get 29.5 each, while 10
// rooms would get 59 and are held to 44. A height too small for the fixed parts gives rows of
// zero, not negative ones.
double roomRow(int rooms, double height)
{
    if (rooms <= 0)
        return RoomRowMax;
    // The rooms share what the title and the split by kind leave: on a page of fixed height everything stays on
    // the page however many rooms there are (a window gives them the height loadChartHeight asks for).
    const double room = std::max(0.0, height - HeaderHeight - KindsHeight - 20);
    return std::min(RoomRowMax, room / rooms);
}

} // namespace

QString LoadChart::kindName(Kind k)
{
    switch (k) {
    case Walls: return QStringLiteral("Walls");
    case Glass: return QStringLiteral("Glass");
    case Doors: return QStringLiteral("Doors");
    case Ceilings: return QStringLiteral("Ceilings");
    case Floors: return QStringLiteral("Floors");
    case Infiltration: return QStringLiteral("Infiltration");
    case Ducts: return QStringLiteral("Ducts");
    // Kinds is the count, not a kind, and yields the empty name below.
    case Kinds: break;
    }
    return QString();
}

double LoadChart::totalLoss() const
{
    double sum = 0;
    for (double v : lossByKind)
        sum += v;
    return sum;
}

// The closing 0 in the pattern makes a zero print as "0" instead of vanishing.
QString chartFigure(double btuh) { return num::formatPattern(btuh, QStringLiteral("###,##0")); }

// The rooms are numbered in list order from 1, as in the reports. summaryOnly does not change the
// sums; it only selects the message drawn when there are no rooms.
LoadChart loadChart(const Design &design)
{
    TRACE_PROC(MODULE, "-LoadChart");
    LoadChart chart;
    chart.summaryOnly = design.isSummaryOnly();
    int number = 0;
    for (const RoomRecord &room : design.rooms()) {
        ++number;
        const roomload::Figures f = roomload::compute(room.entries, room.multipliers);
        LoadChart::Room r;
        r.number = number;
        r.name = room.entries.name.trimmed();
        r.sensibleGain = f.totalGain();
        r.heatLoss = f.totalLoss();
        chart.rooms << r;
        // These sums run on across the rooms, so they end up as whole-house losses.
        double *k = chart.lossByKind;
        k[LoadChart::Walls] += value(f, "lblLossWall") + value(f, "lblLossWall2");
        // The glass door and the skylight count as glass, so Doors holds only Door A and Door B.
        k[LoadChart::Glass] +=
            value(f, "lblLossWinA") + value(f, "lblLossWinB") + value(f, "lblLossDrGlass") + value(f, "lblLossSky");
        k[LoadChart::Doors] += value(f, "lblLossDrA") + value(f, "lblLossDrB");
        k[LoadChart::Ceilings] += value(f, "lblLossCeilA") + value(f, "lblLossCeilB");
        k[LoadChart::Floors] += value(f, "lblLossFloorA") + value(f, "lblLossFloorB");
        k[LoadChart::Infiltration] += value(f, "lblLossOpen");
        k[LoadChart::Ducts] += value(f, "lblDuctLoss");
    }
    return chart;
}

// Allows 33 units a room, three quarters of the tallest row. Ten rooms at width 500 need (110 +
// 330 + 280 + 20) * 0.5 = 370, and roomRow then gets 33 back from that height. An empty chart
// reserves one row for its message.
double loadChartHeight(const LoadChart &chart, double width)
{
    const double rows = std::max<qsizetype>(1, chart.rooms.size()) * RoomRowMax * 0.75;
    return (HeaderHeight + rows + KindsHeight + 20) * width / Width;
}

void drawLoadChart(QPainter &p, const QRectF &area, const LoadChart &chart, const QString &family)
{
    // Must come before the scale is worked out: a zero width would make it zero, and the height is
    // divided by it.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    p.save();
    p.translate(area.topLeft());
    // One factor serves both axes, so text and swatches keep their shape. An area of 500 by 370
    // gives a scale of 0.5 and a layout height of 740.
    const double scale = area.width() / Width;
    p.scale(scale, scale);
    const double height = area.height() / scale;
    // Taken before the first setFont, so that later fonts derive from the caller's font and not
    // from one another.
    const QFont base = p.font();
    const QPen ink(Qt::black, 1);
    p.setPen(ink);

    // ---- title and legend
    p.setFont(fontOf(family, base, 26, true));
    p.drawText(QRectF(0, 0, Width, 40), Qt::AlignCenter, QStringLiteral("Calora Load Chart"));
    p.setFont(fontOf(family, base, 15));
    p.drawText(QRectF(0, 42, Width, 24), Qt::AlignCenter,
               QStringLiteral("Sensible gain and heat loss of every room, in Btuh"));
    const auto swatch = [&](double x, const QColor &c, const QString &text) {
        p.fillRect(QRectF(x, 78, 28, 14), c);
        p.drawRect(QRectF(x, 78, 28, 14));
        p.drawText(QRectF(x + 36, 72, 200, 26), Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    swatch(BarLeft, GainColour, QStringLiteral("Sensible gain"));
    swatch(BarLeft + 220, LossColour, QStringLiteral("Heat loss"));

    // ---- the rooms
    double y = HeaderHeight;
    if (chart.rooms.isEmpty()) {
        p.setFont(fontOf(family, base, 16));
        p.drawText(QRectF(0, y, Width, RoomRowMax), Qt::AlignCenter,
                   chart.summaryOnly ? QStringLiteral("This design was opened from its summary sheet alone: its "
                                                      "rooms' surfaces are not known.")
                                     : QStringLiteral("No room has been added to the house yet."));
        y += RoomRowMax;
    } else {
        const double row = roomRow(int(chart.rooms.size()), height);
        // Gain and loss share one scale over the whole house, so bars compare between rooms.
        // Starting at 1 avoids dividing by zero when no room has a load.
        double largest = 1;
        for (const LoadChart::Room &r : chart.rooms)
            largest = std::max({largest, r.sensibleGain, r.heatLoss});
        const double barRoom = Width - BarLeft - FigureRoom;
        // Two bars take 76 % of the row, and top splits the rest above and below them. A row of 44
        // gives bars of 16.72 with 5.28 units on either side.
        const double bar = row * 0.38;
        const QFont nameFont = fontOf(family, base, std::min(16.0, row * 0.42));
        const QFont figureFont = fontOf(family, base, std::min(14.0, bar * 0.95));
        for (const LoadChart::Room &r : chart.rooms) {
            p.setFont(nameFont);
            const QString name = QStringLiteral("%1 %2").arg(r.number).arg(r.name);
            // Measured with the font the name is drawn in; the 5 units held back keep the
            // shortened text inside its column.
            const QString shown = QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, NameWidth - 5);
            p.drawText(QRectF(0, y, NameWidth, row), Qt::AlignRight | Qt::AlignVCenter, shown);
            const double top = y + (row - 2 * bar) / 2;
            const struct
            {
                double v;
                QColor c;
                double y;
            } bars[] = {{r.sensibleGain, GainColour, top}, {r.heatLoss, LossColour, top + bar}};
            p.setFont(figureFont);
            for (const auto &b : bars) {
                // A negative load gets a bar of no width, but its figure is still printed with its
                // sign.
                const double w = std::max(0.0, b.v) / largest * barRoom;
                const QRectF rect(BarLeft, b.y, w, bar);
                p.fillRect(rect, b.c);
                p.drawText(QRectF(BarLeft + w + 6, b.y, FigureRoom, bar), Qt::AlignLeft | Qt::AlignVCenter,
                           chartFigure(b.v));
            }
            y += row;
        }
        // Drawn after the loop, when y has reached the bottom of the last row.
        p.drawLine(QPointF(BarLeft, HeaderHeight), QPointF(BarLeft, y));
    }

    // ---- the heat loss by kind
    y += 20;
    p.setFont(fontOf(family, base, 18, true));
    const double total = chart.totalLoss();
    p.drawText(QRectF(0, y, Width, 30), Qt::AlignCenter,
               QStringLiteral("Whole-house heat loss by kind: %1 Btuh").arg(chartFigure(total)));
    y += 40;
    // The kinds have a scale of their own, so these bars do not compare in length with the room
    // bars above.
    double largest = 1;
    for (double v : chart.lossByKind)
        largest = std::max(largest, v);
    // The figure here carries a percentage too, hence 40 units more for text: 1000 - 265 - 150 -
    // 40 leaves 545 for the longest bar.
    const double barRoom = Width - BarLeft - FigureRoom - 40;
    const QFont kindFont = fontOf(family, base, 15);
    p.setFont(kindFont);
    for (int k = 0; k < LoadChart::Kinds; ++k) {
        const double v = chart.lossByKind[k];
        p.drawText(QRectF(0, y, NameWidth, KindRow), Qt::AlignRight | Qt::AlignVCenter,
                   LoadChart::kindName(LoadChart::Kind(k)));
        const double w = std::max(0.0, v) / largest * barRoom;
        p.fillRect(QRectF(BarLeft, y + KindRow * 0.2, w, KindRow * 0.6), LossColour);
        // Shares are rounded one by one and need not add up to 100: three equal kinds show 33%
        // each. Without a positive total the share is given as 0%, which avoids dividing by zero.
        const QString share = total > 0 ? QStringLiteral("%1%").arg(std::lround(100.0 * v / total)) : QStringLiteral("0%");
        p.drawText(QRectF(BarLeft + w + 6, y, FigureRoom + 40, KindRow), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 (%2)").arg(chartFigure(v), share));
        y += KindRow;
    }
    // Pairs with the save at the top, giving the caller back its transform, pen and font.
    p.restore();
}

} // namespace report
