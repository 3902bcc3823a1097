#include "gridprint.h"

#include "core/numbers.h"
#include "core/runtimeerror.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace grid {
namespace {

QFont fontFor(const FontSpec &f, QPaintDevice *device) { return QFont(fontOf(f), device); }

} // namespace

int printSheet(const Sheet &sheet, QPagedPaintDevice &device, const PrintOptions &options)
{
    QPainter p;
    if (!p.begin(&device))
        throw RuntimeError(Err::PrinterError, QStringLiteral("The printer can't start the print job."));
    int pages = 0;
    try {
        pages = printSheet(sheet, p, device, options, false);
    } catch (...) {
        p.end();
        throw;
    }
    if (!p.end())
        throw RuntimeError(Err::PrinterError, QStringLiteral("The print job could not be finished."));
    return pages;
}

int printSheet(const Sheet &sheet, QPainter &p, QPagedPaintDevice &device, const PrintOptions &o, bool startOnNewPage)
{
    const Block range = sheet.resolved(o.range);
    if (range.col1 < 1 || range.row1 < 1 || range.col2 > Sheet::MaxCols || range.row2 > Sheet::MaxRows)
        throw RuntimeError(Err::InvalidPropertyValue,
                           QStringLiteral("The print range (columns %1 to %2, rows %3 to %4) lies outside the sheet.")
                               .arg(range.col1)
                               .arg(range.col2)
                               .arg(range.row1)
                               .arg(range.row2));

    const double dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    auto tx = [&](int twips) { return twips / 1440.0 * dpiX; };
    auto ty = [&](int twips) { return twips / 1440.0 * dpiY; };
    const QRectF paper(tx(o.marginLeft), ty(o.marginTop), device.width() - tx(o.marginLeft) - tx(o.marginRight),
                       device.height() - ty(o.marginTop) - ty(o.marginBottom));
    if (paper.width() < 50 || paper.height() < 50)
        throw RuntimeError(Err::PrinterError, QStringLiteral("The margins leave no room on the page."));

    const FontSpec baseSpec{sheet.defaultFontFamily(), sheet.defaultFontSize()};
    const QFont base = fontFor(baseSpec, &device);
    const QFontMetricsF bm(base);
    const double charWidth = bm.horizontalAdvance(u'0');
    const double pad = charWidth * 0.4;
    QFont headingFont = base;
    headingFont.setBold(true);
    headingFont.setPointSizeF(base.pointSizeF() + 2);
    const QFontMetricsF hm(headingFont);

    // Column widths and row heights in device units, before any scaling.
    QVector<double> width(range.col2 - range.col1 + 1);
    for (int c = range.col1; c <= range.col2; ++c)
        width[c - range.col1] = sheet.colWidth(c) * charWidth + 2 * pad;
    QVector<double> height(range.row2 - range.row1 + 1);
    for (int r = range.row1; r <= range.row2; ++r) {
        double h = bm.height();
        for (int c = range.col1; c <= range.col2; ++c) {
            const EffectiveStyle s = sheet.style(c, r);
            if (!(s.font == baseSpec))
                h = std::max(h, QFontMetricsF(fontFor(s.font, &device)).height());
        }
        height[r - range.row1] = h * 1.25;
    }
    // A text wider than its cell (in a font wider than the sheet was laid out for) widens its column, so that
    // every word is printed in full; left-aligned words first run on over the empty cells beside them.
    for (int r = range.row1; r <= range.row2; ++r) {
        for (int c = range.col1; c <= range.col2; ++c) {
            const QString text = sheet.text(c, r);
            if (text.isEmpty())
                continue;
            const EffectiveStyle s = sheet.style(c, r);
            const double need = (s.font == baseSpec ? bm : QFontMetricsF(fontFor(s.font, &device))).horizontalAdvance(text)
                + 2 * pad;
            double room = width[c - range.col1];
            if (s.horizontalAlignment(text) == Qt::AlignLeft)
                for (int n = c + 1; n <= range.col2 && room < need && sheet.text(n, r).isEmpty(); ++n)
                    room += width[n - range.col1];
            if (need > room)
                width[c - range.col1] += need - room;
        }
    }
    const double rowHeaderWidth = o.rowHeaders ? bm.horizontalAdvance(QString::number(range.row2)) + 3 * pad : 0;
    const double colHeaderHeight = o.colHeaders ? bm.height() * 1.4 : 0;
    const double headingHeight = o.heading.isEmpty() ? 0 : hm.height() * 2;
    double tableWidth = rowHeaderWidth;
    for (double w : width)
        tableWidth += w;

    // The block prints one page across: one wider than the page (a font wider than the sheet was laid out for,
    // a narrower paper) is drawn smaller to fit the page's width, and its rows then fill the pages down at that
    // scale. The heading is drawn at the same scale and stays on the page too.
    const double needed = std::max(tableWidth, o.heading.isEmpty() ? 0.0 : hm.horizontalAdvance(o.heading));
    const double scale = needed > paper.width() ? paper.width() / needed : 1.0;
    const QRectF page(0, 0, paper.width() / scale, paper.height() / scale);

    const double bodyHeight = page.height() - headingHeight - colHeaderHeight;
    QVector<QPair<int, int>> rowGroups;
    for (int r = range.row1; r <= range.row2;) {
        double used = 0;
        int last = r;
        while (last <= range.row2 && (last == r || used + height[last - range.row1] <= bodyHeight)) {
            used += height[last - range.row1];
            ++last;
        }
        rowGroups << qMakePair(r, last - 1);
        r = last;
    }

    const QPen ink(Qt::black, std::max(1.0, dpiX / 150.0) / scale);
    int pageNo = 0, printed = 0;
    for (const auto &rg : rowGroups) {
        ++pageNo;
        if ((o.pageFirst > 0 && pageNo < o.pageFirst) || (o.pageLast > 0 && pageNo > o.pageLast))
            continue;
        if ((printed > 0 || startOnNewPage) && !device.newPage())
            throw RuntimeError(Err::PrinterError, QStringLiteral("The printer refused a new page."));
        ++printed;
        p.save();
        p.translate(paper.topLeft());
        p.scale(scale, scale);
        p.setPen(ink);
        double y = page.top();
        if (!o.heading.isEmpty()) {
            p.setFont(headingFont);
            p.drawText(QRectF(page.left(), y, page.width(), hm.height() * 1.5), Qt::AlignLeft | Qt::AlignVCenter,
                       o.heading);
            y += headingHeight;
        }
        const double left = page.left();
        double tableHeight = colHeaderHeight;
        for (int r = rg.first; r <= rg.second; ++r)
            tableHeight += height[r - range.row1];
        const QRectF table(left, y, tableWidth, tableHeight);

        if (o.colHeaders) {
            p.setFont(base);
            double x = left + rowHeaderWidth;
            for (int c = range.col1; c <= range.col2; ++c) {
                const double w = width[c - range.col1];
                p.drawText(QRectF(x, y, w, colHeaderHeight), Qt::AlignCenter, sheet.colHeading(c));
                x += w;
            }
            p.drawLine(QPointF(left, y + colHeaderHeight), QPointF(left + tableWidth, y + colHeaderHeight));
        }
        double rowY = y + colHeaderHeight;
        for (int r = rg.first; r <= rg.second; ++r) {
            const double h = height[r - range.row1];
            if (o.rowHeaders) {
                p.setFont(base);
                p.drawText(QRectF(left, rowY, rowHeaderWidth - pad, h), Qt::AlignRight | Qt::AlignVCenter,
                           QString::number(r));
            }
            double x = left + rowHeaderWidth;
            for (int c = range.col1; c <= range.col2; ++c) {
                const double w = width[c - range.col1];
                const QString text = sheet.text(c, r);
                if (!text.isEmpty()) {
                    const EffectiveStyle s = sheet.style(c, r);
                    const Qt::Alignment a = s.horizontalAlignment(text);
                    // Left-aligned words run on over empty neighbours, as on screen in other spreadsheets.
                    double cellW = w;
                    if (a == Qt::AlignLeft)
                        for (int n = c + 1; n <= range.col2 && sheet.text(n, r).isEmpty(); ++n)
                            cellW += width[n - range.col1];
                    p.setFont(fontFor(s.font, &device));
                    p.save();
                    p.setClipRect(QRectF(x, rowY, cellW, h));
                    p.drawText(QRectF(x + pad, rowY, cellW - 2 * pad, h), a | Qt::AlignVCenter, text);
                    p.restore();
                }
                x += w;
            }
            if (o.gridLines && r < rg.second)
                p.drawLine(QPointF(left, rowY + h), QPointF(left + tableWidth, rowY + h));
            rowY += h;
        }
        if (o.gridLines) {
            double x = left + rowHeaderWidth;
            for (int c = range.col1; c < range.col2; ++c) {
                x += width[c - range.col1];
                p.drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
            }
        }
        if (o.rowHeaders)
            p.drawLine(QPointF(left + rowHeaderWidth, table.top()), QPointF(left + rowHeaderWidth, table.bottom()));
        if (o.border)
            p.drawRect(table);
        p.restore();
    }
    return printed;
}

} // namespace grid
