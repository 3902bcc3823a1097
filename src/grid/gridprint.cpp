#include "gridprint.h"

#include "core/runtimeerror.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>

namespace grid {
namespace {

// A text too wide for its cell is printed smaller down to this share of its size; one that needs more is
// wrapped within the cell instead, where it can break.
constexpr double ShrinkBeforeWrap = 0.8;
// No text is printed smaller than this share of its size: a word that is still too wide breaks within itself.
constexpr double SmallestShare = 0.5;

bool breaksAfter(QChar c) { return c == u' ' || c == u',' || c == u'-' || c == u'/'; }

QString trimmedRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

// The pieces a line can break after (each ends with its blank, comma, hyphen or slash; the last may not).
QStringList pieces(const QString &paragraph)
{
    QStringList out;
    QString cur;
    for (const QChar c : paragraph) {
        cur += c;
        if (breaksAfter(c)) {
            out << cur;
            cur.clear();
        }
    }
    if (!cur.isEmpty())
        out << cur;
    return out;
}

// The widest piece of a text that no line break can split.
double widestPiece(const QString &text, const QFontMetricsF &fm)
{
    double w = 0;
    for (const QString &para : text.split(u'\n'))
        for (const QString &p : pieces(para))
            w = std::max(w, fm.horizontalAdvance(trimmedRight(p)));
    return w;
}

// A figure ("1,234,567", "-0.25") is printed smaller rather than broken at its separators.
bool isFigure(const QString &text)
{
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (c != u',' && c != u'.' && c != u'-' && c != u'+' && c != u' ')
            return false;
    }
    return digit;
}

double widestLine(const QString &text, const QFontMetricsF &fm)
{
    double w = 0;
    for (const QString &line : text.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QFont scaled(const QFont &f, double share)
{
    QFont s = f;
    s.setPointSizeF(f.pointSizeF() * share);
    return s;
}

// The lines a text is wrapped to within a width: broken after blanks, commas, hyphens and slashes, and within a
// word only where the word alone is wider than the line. Line breaks in the text are kept.
QStringList wrapText(const QString &text, const QFontMetricsF &fm, double width)
{
    QStringList out;
    const auto fits = [&](const QString &s) { return fm.horizontalAdvance(trimmedRight(s)) <= width; };
    for (const QString &para : text.split(u'\n')) {
        QString line;
        for (const QString &piece : pieces(para)) {
            if (fits(line + piece)) {
                line += piece;
                continue;
            }
            if (!line.isEmpty())
                out << trimmedRight(line);
            line = piece;
            // A piece wider than the whole line breaks within itself, never between the halves of a character.
            while (!fits(line)) {
                qsizetype n = 1;
                while (n < line.size() && fits(line.left(n + 1)))
                    ++n;
                if (n < line.size() && line.at(n - 1).isHighSurrogate())
                    ++n;
                if (n >= line.size())
                    break;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << trimmedRight(line);
    }
    return out;
}

// How one cell's text is printed.
struct CellText
{
    QFont font;
    QStringList lines;
    double lineHeight = 0;
    Qt::Alignment align;
    double width = 0; // the cell and the empty cells a left-aligned text runs on over
};

// The foot of a page: the options' left and middle texts and "Page N of M", at the bottom of the page, and the
// note, when there is one, on a line of its own above them.
void drawFooter(QPainter &p, const QRectF &page, const QFont &font, double height, const PrintOptions &o, int pageNo)
{
    if (height <= 0)
        return;
    p.setFont(font);
    const double line = o.footerNote.isEmpty() ? height : height * 2.0 / 3.0;
    const QRectF foot(page.left(), page.bottom() - line * 0.75, page.width(), line * 0.75);
    if (!o.footerNote.isEmpty())
        p.drawText(QRectF(foot.left(), foot.top() - line / 2, foot.width(), line / 2), Qt::AlignHCenter | Qt::AlignVCenter,
                   o.footerNote);
    p.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, o.footerLeft);
    p.drawText(foot, Qt::AlignHCenter | Qt::AlignVCenter, o.footerCentre);
    if (o.pageTotal > 0)
        p.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1 of %2").arg(pageNo).arg(o.pageTotal));
}

double footerHeightOf(const PrintOptions &o, const QFont &font)
{
    if (o.footerLeft.isEmpty() && o.footerCentre.isEmpty() && o.pageTotal <= 0 && o.footerNote.isEmpty())
        return 0;
    return QFontMetricsF(font).height() * (o.footerNote.isEmpty() ? 2 : 3);
}

// Everything that decides where a block's pages, rows and texts go, worked out before anything is drawn.
struct Layout
{
    Block range;
    QRectF paper;
    QRectF page; // in the scaled coordinates, from the paper's top left
    double scale = 1;
    QFont base, headingFont, footerFont;
    double pad = 0, rowHeaderWidth = 0, colHeaderHeight = 0, headingHeight = 0, footerHeight = 0, tableWidth = 0;
    QVector<double> width;
    QVector<double> height; // the row as printed
    QVector<double> band;   // the row's first line
    QHash<Sheet::Key, CellText> cells;
    QVector<QPair<int, int>> pages; // first and last row of each page
};

// Fonts resolved on the device once per run: a sheet has few of them and many cells.
class FontCache
{
public:
    explicit FontCache(QPaintDevice *device)
        : m_device(device)
    {
    }
    const QFont &font(const FontSpec &f) { return entry(f).font; }
    const QFontMetricsF &metrics(const FontSpec &f) { return entry(f).metrics; }

private:
    struct Entry
    {
        FontSpec face;
        QFont font;
        QFontMetricsF metrics;
    };
    const Entry &entry(const FontSpec &f)
    {
        for (const auto &e : m_entries)
            if (e.face == f)
                return e;
        const QFont font(fontOf(f), m_device);
        m_entries.append({f, font, QFontMetricsF(font)});
        return m_entries.last();
    }
    QPaintDevice *m_device;
    QList<Entry> m_entries;
};

Layout layOut(const Sheet &sheet, QPagedPaintDevice &device, const PrintOptions &o)
{
    Layout L;
    const Block range = sheet.resolved(o.range);
    if (range.col1 < 1 || range.row1 < 1 || range.col2 > Sheet::MaxCols || range.row2 > Sheet::MaxRows
        || range.col2 < range.col1 || range.row2 < range.row1)
        throw RuntimeError(Err::InvalidPropertyValue,
                           QStringLiteral("The print range (columns %1 to %2, rows %3 to %4) lies outside the sheet.")
                               .arg(range.col1)
                               .arg(range.col2)
                               .arg(range.row1)
                               .arg(range.row2));
    L.range = range;

    const double dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    auto tx = [&](int twips) { return twips / 1440.0 * dpiX; };
    auto ty = [&](int twips) { return twips / 1440.0 * dpiY; };
    L.paper = QRectF(tx(o.marginLeft), ty(o.marginTop), device.width() - tx(o.marginLeft) - tx(o.marginRight),
                     device.height() - ty(o.marginTop) - ty(o.marginBottom));
    if (L.paper.width() < 50 || L.paper.height() < 50)
        throw RuntimeError(Err::PrinterError, QStringLiteral("The margins leave no room on the page."));

    FontCache fonts(&device);
    const FontSpec baseSpec{sheet.defaultFontFamily(), sheet.defaultFontSize()};
    L.base = fonts.font(baseSpec);
    const QFontMetricsF bm = fonts.metrics(baseSpec);
    const double charWidth = bm.horizontalAdvance(u'0');
    L.pad = charWidth * 0.4;
    L.headingFont = L.base;
    L.headingFont.setBold(true);
    L.headingFont.setPointSizeF(L.base.pointSizeF() + 2);
    const QFontMetricsF hm(L.headingFont);
    L.footerFont = scaled(L.base, 0.9);
    const QFontMetricsF fm(L.footerFont);

    const int cols = range.col2 - range.col1 + 1, rows = range.row2 - range.row1 + 1;
    L.width.resize(cols);
    for (int c = range.col1; c <= range.col2; ++c)
        L.width[c - range.col1] = sheet.colWidth(c) * charWidth + 2 * L.pad;
    L.band.resize(rows);
    for (int r = range.row1; r <= range.row2; ++r) {
        double h = bm.height();
        for (int c = range.col1; c <= range.col2; ++c) {
            const EffectiveStyle s = sheet.style(c, r);
            if (!(s.font == baseSpec))
                h = std::max(h, fonts.metrics(s.font).height());
        }
        L.band[r - range.row1] = h * 1.25;
    }
    L.height = L.band;

    // Each text in its cell: as it is, smaller, or wrapped (then the row grows).
    for (int r = range.row1; r <= range.row2; ++r) {
        for (int c = range.col1; c <= range.col2; ++c) {
            const QString text = sheet.text(c, r);
            if (text.isEmpty())
                continue;
            const EffectiveStyle s = sheet.style(c, r);
            CellText ct;
            ct.font = fonts.font(s.font);
            ct.align = s.horizontalAlignment(text);
            ct.width = L.width[c - range.col1];
            // Left-aligned words run on over the empty cells beside them, as on screen in other spreadsheets.
            if (ct.align == Qt::AlignLeft)
                for (int n = c + 1; n <= range.col2 && sheet.text(n, r).isEmpty(); ++n)
                    ct.width += L.width[n - range.col1];
            const double room = std::max(charWidth, ct.width - 2 * L.pad);
            const QFontMetricsF &cm = fonts.metrics(s.font);
            const double need = widestLine(text, cm);
            const bool canBreak = !isFigure(text) && (pieces(text).size() > 1 || text.contains(u'\n'));
            if (need <= room && !text.contains(u'\n')) {
                ct.lines = QStringList{text};
            } else if (!text.contains(u'\n') && (room / need >= ShrinkBeforeWrap || !canBreak)) {
                double share = std::max(SmallestShare, room / need);
                ct.font = scaled(ct.font, share);
                // Font sizes come in steps: smaller again until it fits, or as small as it may be.
                while (QFontMetricsF(ct.font).horizontalAdvance(text) > room && share > SmallestShare) {
                    share = std::max(SmallestShare, share - 0.02);
                    ct.font = scaled(fonts.font(s.font), share);
                }
                ct.lines = wrapText(text, QFontMetricsF(ct.font), room);
            } else {
                // A word that no break can split is printed smaller to fit the cell's width, as far as it may.
                const double piece = widestPiece(text, cm);
                if (piece > room)
                    ct.font = scaled(ct.font, std::max(SmallestShare, room / piece));
                ct.lines = wrapText(text, QFontMetricsF(ct.font), room);
            }
            ct.lineHeight = QFontMetricsF(ct.font).height();
            double &h = L.height[r - range.row1];
            h = std::max(h, L.band[r - range.row1] + (ct.lines.size() - 1) * ct.lineHeight);
            L.cells.insert(Sheet::key(c, r), ct);
        }
    }

    L.rowHeaderWidth = o.rowHeaders ? bm.horizontalAdvance(QString::number(range.row2)) + 3 * L.pad : 0;
    L.colHeaderHeight = o.colHeaders ? bm.height() * 1.4 : 0;
    L.headingHeight = o.heading.isEmpty() ? 0 : hm.height() * 2;
    L.footerHeight = footerHeightOf(o, L.footerFont);
    L.tableWidth = L.rowHeaderWidth;
    for (double w : L.width)
        L.tableWidth += w;

    // The block prints one page across: one wider than the page (a narrower paper, say) is drawn smaller to fit
    // the page's width, and its rows then fill the pages down at that scale. The heading is drawn at the same
    // scale and stays on the page too.
    const double needed = std::max(L.tableWidth, o.heading.isEmpty() ? 0.0 : hm.horizontalAdvance(o.heading));
    L.scale = needed > L.paper.width() ? L.paper.width() / needed : 1.0;
    L.page = QRectF(0, 0, L.paper.width() / L.scale, L.paper.height() / L.scale);

    // Rows fill the pages down, group by group.
    const double body = L.page.height() - L.headingHeight - L.colHeaderHeight - L.footerHeight;
    QList<int> starts;
    for (int s : o.groupStarts)
        if (s > range.row1 && s <= range.row2)
            starts << s;
    std::sort(starts.begin(), starts.end());
    const auto groupEnd = [&](int first) {
        if (o.groupStarts.isEmpty())
            return first;
        for (int s : starts)
            if (s > first)
                return s - 1;
        return range.row2;
    };
    int pageFirst = range.row1;
    double used = 0;
    const auto closePage = [&](int last) {
        L.pages << qMakePair(pageFirst, last);
        pageFirst = last + 1;
        used = 0;
    };
    for (int g = range.row1; g <= range.row2;) {
        const int last = groupEnd(g);
        double gh = 0;
        for (int r = g; r <= last; ++r)
            gh += L.height[r - range.row1];
        if (used > 0 && used + gh > body)
            closePage(g - 1);
        if (gh <= body || last == g) {
            used += gh;
        } else {
            // Longer than a page: broken where each page is full.
            for (int r = g; r <= last; ++r) {
                const double h = L.height[r - range.row1];
                if (used > 0 && used + h > body)
                    closePage(r - 1);
                used += h;
            }
        }
        g = last + 1;
    }
    if (pageFirst <= range.row2)
        closePage(range.row2);
    return L;
}

bool pagePrinted(const PrintOptions &o, int pageNo)
{
    return !((o.pageFirst > 0 && pageNo < o.pageFirst) || (o.pageLast > 0 && pageNo > o.pageLast));
}

int paint(const Sheet &sheet, const Layout &L, QPainter &p, QPagedPaintDevice &device, const PrintOptions &o,
          bool startOnNewPage)
{
    const Block &range = L.range;
    const QPen ink(Qt::black, std::max(1.0, device.logicalDpiX() / 150.0) / L.scale);
    const QFontMetricsF hm(L.headingFont);
    int pageNo = 0, printed = 0;
    for (const auto &rg : L.pages) {
        ++pageNo;
        if (!pagePrinted(o, pageNo))
            continue;
        if ((printed > 0 || startOnNewPage) && !device.newPage())
            throw RuntimeError(Err::PrinterError, QStringLiteral("The printer refused a new page."));
        ++printed;
        p.save();
        p.translate(L.paper.topLeft());
        p.scale(L.scale, L.scale);
        p.setPen(ink);
        double y = L.page.top();
        if (!o.heading.isEmpty()) {
            p.setFont(L.headingFont);
            p.drawText(QRectF(L.page.left(), y, L.page.width(), hm.height() * 1.5), Qt::AlignLeft | Qt::AlignVCenter,
                       o.heading);
            y += L.headingHeight;
        }
        const double left = L.page.left();
        double tableHeight = L.colHeaderHeight;
        for (int r = rg.first; r <= rg.second; ++r)
            tableHeight += L.height[r - range.row1];
        const QRectF table(left, y, L.tableWidth, tableHeight);

        if (o.colHeaders) {
            p.setFont(L.base);
            double x = left + L.rowHeaderWidth;
            for (int c = range.col1; c <= range.col2; ++c) {
                const double w = L.width[c - range.col1];
                p.drawText(QRectF(x, y, w, L.colHeaderHeight), Qt::AlignCenter, sheet.colHeading(c));
                x += w;
            }
            p.drawLine(QPointF(left, y + L.colHeaderHeight), QPointF(left + L.tableWidth, y + L.colHeaderHeight));
        }
        double rowY = y + L.colHeaderHeight;
        for (int r = rg.first; r <= rg.second; ++r) {
            const double h = L.height[r - range.row1];
            const double band = L.band[r - range.row1];
            if (o.rowHeaders) {
                p.setFont(L.base);
                p.drawText(QRectF(left, rowY, L.rowHeaderWidth - L.pad, band), Qt::AlignRight | Qt::AlignVCenter,
                           QString::number(r));
            }
            double x = left + L.rowHeaderWidth;
            for (int c = range.col1; c <= range.col2; ++c) {
                const auto it = L.cells.constFind(Sheet::key(c, r));
                if (it != L.cells.cend()) {
                    const CellText &ct = *it;
                    p.setFont(ct.font);
                    p.save();
                    p.setClipRect(QRectF(x, rowY, ct.width, h));
                    // The row's other cells keep to its first line.
                    for (int i = 0; i < ct.lines.size(); ++i)
                        p.drawText(QRectF(x + L.pad, rowY + i * ct.lineHeight, ct.width - 2 * L.pad, band),
                                   ct.align | Qt::AlignVCenter, ct.lines.at(i));
                    p.restore();
                }
                x += L.width[c - range.col1];
            }
            if (o.gridLines && r < rg.second)
                p.drawLine(QPointF(left, rowY + h), QPointF(left + L.tableWidth, rowY + h));
            rowY += h;
        }
        if (o.gridLines) {
            double x = left + L.rowHeaderWidth;
            for (int c = range.col1; c < range.col2; ++c) {
                x += L.width[c - range.col1];
                p.drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
            }
        }
        if (o.rowHeaders)
            p.drawLine(QPointF(left + L.rowHeaderWidth, table.top()), QPointF(left + L.rowHeaderWidth, table.bottom()));
        if (o.border)
            p.drawRect(table);
        drawFooter(p, L.page, L.footerFont, L.footerHeight, o, o.firstPageNumber + printed - 1);
        p.restore();
    }
    return printed;
}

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
    const Layout layout = layOut(sheet, device, o);
    return paint(sheet, layout, p, device, o, startOnNewPage);
}

int pageCount(const Sheet &sheet, QPagedPaintDevice &device, const PrintOptions &o)
{
    const Layout layout = layOut(sheet, device, o);
    int n = 0;
    for (int page = 1; page <= layout.pages.size(); ++page)
        if (pagePrinted(o, page))
            ++n;
    return n;
}

int printDrawnPage(const Sheet &sheet, QPainter &p, QPagedPaintDevice &device, const PrintOptions &o,
                   const PageDrawing &draw, bool startOnNewPage)
{
    const double dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    const auto tx = [&](int twips) { return twips / 1440.0 * dpiX; };
    const auto ty = [&](int twips) { return twips / 1440.0 * dpiY; };
    const QRectF paper(tx(o.marginLeft), ty(o.marginTop), device.width() - tx(o.marginLeft) - tx(o.marginRight),
                       device.height() - ty(o.marginTop) - ty(o.marginBottom));
    if (paper.width() < 50 || paper.height() < 50)
        throw RuntimeError(Err::PrinterError, QStringLiteral("The margins leave no room on the page."));
    if (startOnNewPage && !device.newPage())
        throw RuntimeError(Err::PrinterError, QStringLiteral("The printer refused a new page."));
    const QFont base(fontOf(FontSpec{sheet.defaultFontFamily(), sheet.defaultFontSize()}), &device);
    QFont headingFont = base;
    headingFont.setBold(true);
    headingFont.setPointSizeF(base.pointSizeF() + 2);
    const QFont footerFont = scaled(base, 0.9);
    const double headingHeight = o.heading.isEmpty() ? 0 : QFontMetricsF(headingFont).height() * 2;
    const double footerHeight = footerHeightOf(o, footerFont);

    p.save();
    p.setPen(QPen(Qt::black, std::max(1.0, dpiX / 150.0)));
    if (!o.heading.isEmpty()) {
        p.setFont(headingFont);
        p.drawText(QRectF(paper.left(), paper.top(), paper.width(), QFontMetricsF(headingFont).height() * 1.5),
                   Qt::AlignLeft | Qt::AlignVCenter, o.heading);
    }
    const QRectF body(paper.left(), paper.top() + headingHeight, paper.width(),
                      paper.height() - headingHeight - footerHeight);
    p.save();
    p.setFont(base);
    draw(p, body);
    p.restore();
    drawFooter(p, paper, footerFont, footerHeight, o, o.firstPageNumber);
    p.restore();
    return 1;
}

} // namespace grid
