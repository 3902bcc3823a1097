/*
 * Holds a sheet's texts, formats, widths and headings in maps that store just what was set. Texts
 * are kept as entered and formatted when read, with a style put together from cell, row, column
 * and sheet. Changes to cells are announced by cellsChanged with the block they cover, changes to
 * size or look by layoutChanged. Rows and columns count from 1; writing past the present edge
 * enlarges the sheet up to MaxCols and MaxRows, and beyond those calls throw.
 */
#include "sheet.h"

#include "core/numbers.h"
#include "core/runtimeerror.h"

#include <cmath>

namespace grid {

// Expects a point size above 0, as Qt requires; fonts from style() have the default size filled in
// already.
QFont fontOf(const FontSpec &f)
{
    QFont font(f.family);
    font.setPointSizeF(f.pointSize);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Leaves out shaping, such as ligatures, where the script doesn't need it, which makes
    // measuring and drawing faster.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

Sheet::Sheet(QObject *parent)
    : QObject(parent)
{
}

void Sheet::reset()
{
    m_maxCols = 26;
    m_maxRows = 100;
    m_col = m_row = 1;
    m_block = Block();
    m_blockMode = false;
    m_defaultFamily = QStringLiteral("Arial");
    m_defaultSize = 9;
    m_cells.clear();
    m_cellStyles.clear();
    m_colStyles.clear();
    m_rowStyles.clear();
    m_sheetStyle = CellStyle();
    m_colWidths.clear();
    m_colHeadings.clear();
    m_showColHeaders = m_showRowHeaders = m_showGrid = true;
    // Emitted after the last field is set, since listeners read the sheet from within the signal.
    emit layoutChanged();
}

// Copies field by field, as a QObject can't be copied. A new field has to be added here, in reset
// and, if it is content, in sameContent.
void Sheet::assign(const Sheet &o)
{
    m_maxCols = o.m_maxCols;
    m_maxRows = o.m_maxRows;
    m_col = o.m_col;
    m_row = o.m_row;
    m_block = o.m_block;
    m_blockMode = o.m_blockMode;
    m_defaultFamily = o.m_defaultFamily;
    m_defaultSize = o.m_defaultSize;
    m_cells = o.m_cells;
    m_cellStyles = o.m_cellStyles;
    m_colStyles = o.m_colStyles;
    m_rowStyles = o.m_rowStyles;
    m_sheetStyle = o.m_sheetStyle;
    m_colWidths = o.m_colWidths;
    m_colHeadings = o.m_colHeadings;
    m_showColHeaders = o.m_showColHeaders;
    m_showRowHeaders = o.m_showRowHeaders;
    m_showGrid = o.m_showGrid;
    emit layoutChanged();
}

// Leaves out the current cell, the block and the block mode: moving about in a sheet doesn't make
// it different.
bool Sheet::sameContent(const Sheet &o) const
{
    return m_maxCols == o.m_maxCols && m_maxRows == o.m_maxRows && m_defaultFamily == o.m_defaultFamily
        && m_defaultSize == o.m_defaultSize && m_cells == o.m_cells && m_cellStyles == o.m_cellStyles
        && m_colStyles == o.m_colStyles && m_rowStyles == o.m_rowStyles && m_sheetStyle == o.m_sheetStyle
        && m_colWidths == o.m_colWidths && m_colHeadings == o.m_colHeadings
        && m_showColHeaders == o.m_showColHeaders && m_showRowHeaders == o.m_showRowHeaders
        && m_showGrid == o.m_showGrid;
}

void Sheet::setMaxCols(int n)
{
    if (n < 1 || n > MaxCols)
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("A sheet has 1 to %1 columns, not %2.").arg(MaxCols).arg(n));
    // An unchanged size emits nothing, which spares the views a full reset.
    if (n == m_maxCols)
        return;
    // Column styles, widths and headings past the new edge are kept and apply again if the sheet
    // is widened later; cell texts and cell styles are lost.
    m_maxCols = n;
    // Cells beyond the new edge go, as they would from a narrower grid.
    for (auto it = m_cells.begin(); it != m_cells.end();)
        it = keyCol(it.key()) > n ? m_cells.erase(it) : std::next(it);
    for (auto it = m_cellStyles.begin(); it != m_cellStyles.end();)
        it = keyCol(it.key()) > n ? m_cellStyles.erase(it) : std::next(it);
    // The current cell must not stay behind in a column that was cut off.
    if (m_col > n)
        m_col = n;
    emit layoutChanged();
}

// Works as setMaxCols does, for rows; row styles past the new edge are kept.
void Sheet::setMaxRows(int n)
{
    if (n < 1 || n > MaxRows)
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("A sheet has 1 to %1 rows, not %2.").arg(MaxRows).arg(n));
    if (n == m_maxRows)
        return;
    m_maxRows = n;
    for (auto it = m_cells.begin(); it != m_cells.end();)
        it = keyRow(it.key()) > n ? m_cells.erase(it) : std::next(it);
    for (auto it = m_cellStyles.begin(); it != m_cellStyles.end();)
        it = keyRow(it.key()) > n ? m_cellStyles.erase(it) : std::next(it);
    if (m_row > n)
        m_row = n;
    emit layoutChanged();
}

// Makes room for a cell before it is written. Invalid positions throw before anything has changed.
void Sheet::grow(int col, int row)
{
    if (col < 1 || row < 1 || col > MaxCols || row > MaxRows)
        throw RuntimeError(Err::InvalidPropertyValue,
                           QStringLiteral("There is no cell at column %1, row %2 of the sheet.").arg(col).arg(row));
    bool grew = false;
    if (col > m_maxCols) {
        m_maxCols = col;
        grew = true;
    }
    if (row > m_maxRows) {
        m_maxRows = row;
        grew = true;
    }
    // One signal covers both directions: writing at column 28, row 120 of a sheet of 26 by 100
    // makes it 28 by 120 with a single layoutChanged.
    if (grew)
        emit layoutChanged();
}

QString Sheet::rawText(int col, int row) const { return m_cells.value(key(col, row)); }

// The cell's text as shown. The number format touches just texts that are numeric, so a word in a
// formatted column appears as entered, and an empty cell stays empty.
QString Sheet::text(int col, int row) const
{
    const auto it = m_cells.constFind(key(col, row));
    if (it == m_cells.constEnd())
        return QString();
    const EffectiveStyle s = style(col, row);
    if (!s.number || !num::isNumeric(*it))
        return *it;
    return formatNumber(num::implicitNumber(*it), *s.number);
}

void Sheet::setText(int col, int row, const QString &text)
{
    // Comes before the comparison with the old text, so even an empty text enlarges the sheet.
    grow(col, row);
    const Key k = key(col, row);
    // An empty cell has no entry at all, which keeps the map small and lets sameContent compare
    // the maps directly.
    if (text.isEmpty()) {
        if (m_cells.remove(k) == 0)
            return;
    } else {
        // The same text again emits nothing, so refilling a sheet with equal values causes no
        // repaints.
        auto it = m_cells.find(k);
        if (it != m_cells.end() && *it == text)
            return;
        m_cells.insert(k, text);
    }
    emit cellsChanged(col, row, col, row);
}

void Sheet::setCol(int c)
{
    // The limit is the largest possible sheet, not the present size: the current cell may lie
    // outside, and the sheet grows once something is written there.
    if (c < 1 || c > MaxCols)
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("There is no column %1 in the sheet.").arg(c));
    m_col = c;
}

void Sheet::setRow(int r)
{
    if (r < 1 || r > MaxRows)
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("There is no row %1 in the sheet.").arg(r));
    m_row = r;
}

EffectiveStyle Sheet::style(int col, int row) const
{
    EffectiveStyle e;
    // In order of precedence: cell, row, column, sheet. Layers without an entry stay null and are
    // skipped.
    const CellStyle *layers[4] = {nullptr, nullptr, nullptr, &m_sheetStyle};
    const auto c = m_cellStyles.constFind(key(col, row));
    if (c != m_cellStyles.constEnd())
        layers[0] = &*c;
    const auto r = m_rowStyles.constFind(row);
    if (r != m_rowStyles.constEnd())
        layers[1] = &*r;
    const auto k = m_colStyles.constFind(col);
    if (k != m_colStyles.constEnd())
        layers[2] = &*k;
    // Each property is looked up on its own. If the cell sets a font and its row a font and an
    // alignment, the font comes from the cell and the alignment from the row.
    bool alignSet = false, fontSet = false, numberSet = false;
    for (const CellStyle *l : layers) {
        if (!l)
            continue;
        if (!alignSet && l->align) {
            e.align = *l->align;
            alignSet = true;
        }
        if (!fontSet && l->font) {
            e.font = *l->font;
            fontSet = true;
        }
        if (!numberSet && l->number) {
            e.number = *l->number;
            numberSet = true;
        }
    }
    // An empty family or a size of 0 means the sheet's default, so a font can set bold alone and
    // still follow a later change of the default.
    if (e.font.family.isEmpty())
        e.font.family = m_defaultFamily;
    if (e.font.pointSize <= 0)
        e.font.pointSize = m_defaultSize;
    return e;
}

// Gives a block real, ordered corners: whole columns run from row 1 to the last row, whole rows
// from column 1 to the last column, and columns 3 to 1 become 1 to 3. It doesn't check the limits;
// callers do.
Block Sheet::resolved(const Block &b) const
{
    Block r = b;
    if (b.allRows()) {
        r.row1 = 1;
        r.row2 = m_maxRows;
    }
    if (b.allCols()) {
        r.col1 = 1;
        r.col2 = m_maxCols;
    }
    if (r.col2 < r.col1)
        std::swap(r.col1, r.col2);
    if (r.row2 < r.row1)
        std::swap(r.row1, r.row2);
    return r;
}

void Sheet::emitBlock(const Block &b)
{
    const Block r = resolved(b);
    emit cellsChanged(r.col1, r.row1, r.col2, r.row2);
}

// A format set on whole rows or columns replaces what the cells inside had set for that property, so that the
// last setting wins wherever it reaches.
template <typename Fn>
void Sheet::applyStyle(const Block &b, Fn &&set, bool (*has)(const CellStyle &), void (*clear)(CellStyle &))
{
    // Takes one property away from the cell styles inside the given area. Other properties of the
    // same cell stay, and an entry left with none is erased, so the map holds no empty styles.
    auto clearCells = [&](auto inside) {
        for (auto it = m_cellStyles.begin(); it != m_cellStyles.end();) {
            if (inside(keyCol(it.key()), keyRow(it.key())) && has(*it)) {
                clear(*it);
                if (it->isEmpty()) {
                    it = m_cellStyles.erase(it);
                    continue;
                }
            }
            ++it;
        }
    };
    auto clearMap = [&](QMap<int, CellStyle> &map, int lo, int hi) {
        for (auto it = map.begin(); it != map.end();) {
            // A lower bound of 0 stands for the whole map, which can't clash with a real key
            // because rows and columns count from 1.
            if ((lo == 0 || (it.key() >= lo && it.key() <= hi)) && has(*it)) {
                clear(*it);
                if (it->isEmpty()) {
                    it = map.erase(it);
                    continue;
                }
            }
            ++it;
        }
    };
    // The sheet's style ranks last in style(), so the property has to go from cells, rows and
    // columns before the new value can show.
    if (b.allRows() && b.allCols()) {
        clearCells([](int, int) { return true; });
        clearMap(m_rowStyles, 0, 0);
        clearMap(m_colStyles, 0, 0);
        set(m_sheetStyle);
    } else if (b.allRows()) {
        const Block r = resolved(b);
        if (r.col1 < 1 || r.col2 > MaxCols)
            throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("There is no column %1 in the sheet.").arg(r.col1 < 1 ? r.col1 : r.col2));
        // Cell styles rank above column styles and would hide the new value.
        clearCells([&](int c, int) { return c >= r.col1 && c <= r.col2; });
        for (int c = r.col1; c <= r.col2; ++c)
            set(m_colStyles[c]);
    } else if (b.allCols()) {
        const Block r = resolved(b);
        if (r.row1 < 1 || r.row2 > MaxRows)
            throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("There is no row %1 in the sheet.").arg(r.row1 < 1 ? r.row1 : r.row2));
        // Just the cells need clearing: column styles rank below row styles and can't hide the new
        // value.
        clearCells([&](int, int rr) { return rr >= r.row1 && rr <= r.row2; });
        for (int rr = r.row1; rr <= r.row2; ++rr)
            set(m_rowStyles[rr]);
    } else {
        const Block r = resolved(b);
        // Formatting cells past the edge enlarges the sheet, as writing to them does.
        grow(r.col2, r.row2);
        if (r.col1 < 1 || r.row1 < 1)
            throw RuntimeError(Err::InvalidPropertyValue,
                               QStringLiteral("There is no cell at column %1, row %2 of the sheet.").arg(r.col1).arg(r.row1));
        // Every cell gets an entry of its own, so a block of 10 by 20 makes 200; whole rows and
        // columns cost one entry each.
        for (int c = r.col1; c <= r.col2; ++c)
            for (int rr = r.row1; rr <= r.row2; ++rr)
                set(m_cellStyles[key(c, rr)]);
    }
    emitBlock(b);
}

// Hands applyStyle the three operations on its property: set it, test for it, clear it. setFont
// and setNumberFormat do the same for theirs.
void Sheet::setAlign(const Block &b, HAlign a)
{
    applyStyle(
        b, [&](CellStyle &s) { s.align = a; }, [](const CellStyle &s) { return bool(s.align); },
        [](CellStyle &s) { s.align.reset(); });
}

void Sheet::setFont(const Block &b, const FontSpec &f)
{
    applyStyle(
        b, [&](CellStyle &s) { s.font = f; }, [](const CellStyle &s) { return bool(s.font); },
        [](CellStyle &s) { s.font.reset(); });
}

void Sheet::setNumberFormat(const Block &b, const std::optional<NumberFormat> &f)
{
    // The range test is written with a negation so that a NaN bound fails it as well. formatNumber
    // clamps to these bounds, and std::clamp needs them in order. An absent format passes
    // unchecked.
    if (f && (f->decimals < 0 || f->decimals > 15 || !(f->min <= f->max) || f->decimalChar.isNull()))
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("The number format is not valid."));
    applyStyle(
        b, [&](CellStyle &s) { s.number = f; }, [](const CellStyle &s) { return bool(s.number); },
        [](CellStyle &s) { s.number.reset(); });
}

// Applies just the properties the style sets; the others keep their values in the block.
void Sheet::setStyle(const Block &b, const CellStyle &style)
{
    if (style.align)
        setAlign(b, *style.align);
    if (style.font)
        setFont(b, *style.font);
    if (style.number)
        setNumberFormat(b, *style.number);
}

// Stores a style as the whole entry of one cell, column, row or the sheet. Unlike setStyle it also
// drops properties the new style leaves unset, and it doesn't touch the entries of cells inside a
// column or row.
void Sheet::putStyle(const Block &b, const CellStyle &style)
{
    if (b.allRows() && b.allCols()) {
        m_sheetStyle = style;
    } else if (b.allRows() && b.col1 == b.col2 && b.col1 >= 1 && b.col1 <= MaxCols) {
        // An empty style is removed, not stored, so that sameContent sees no difference between
        // the two.
        if (style.isEmpty())
            m_colStyles.remove(b.col1);
        else
            m_colStyles.insert(b.col1, style);
    } else if (b.allCols() && b.row1 == b.row2 && b.row1 >= 1 && b.row1 <= MaxRows) {
        if (style.isEmpty())
            m_rowStyles.remove(b.row1);
        else
            m_rowStyles.insert(b.row1, style);
    } else if (b.col1 == b.col2 && b.row1 == b.row2) {
        // Throws for a cell outside the limits, so no check of its own is needed.
        grow(b.col1, b.row1);
        if (style.isEmpty())
            m_cellStyles.remove(key(b.col1, b.row1));
        else
            m_cellStyles.insert(key(b.col1, b.row1), style);
    } else {
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("A style goes to one cell, column, row or the sheet."));
    }
    emitBlock(b);
}

namespace {
Block cellBlock(int c, int r) { return Block{c, r, c, r}; }
} // namespace

// Formats without a block go to the current block while the block mode is on, else to the current
// cell; the overloads below choose the same way.
void Sheet::setAlign(HAlign a) { setAlign(m_blockMode ? m_block : cellBlock(m_col, m_row), a); }
void Sheet::setFont(const FontSpec &f) { setFont(m_blockMode ? m_block : cellBlock(m_col, m_row), f); }
void Sheet::setNumberFormat(const NumberFormat &f)
{
    setNumberFormat(m_blockMode ? m_block : cellBlock(m_col, m_row), std::optional<NumberFormat>(f));
}
void Sheet::setTextFormat()
{
    // Passes an optional without a value, which tells the block version that no number format is
    // wanted.
    setNumberFormat(m_blockMode ? m_block : cellBlock(m_col, m_row), std::optional<NumberFormat>());
}

void Sheet::setDefaultFont(const QString &family, double pointSize)
{
    if (pointSize <= 0 || pointSize > 400)
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("A font size of %1 points is not valid.").arg(pointSize));
    m_defaultFamily = family.isEmpty() ? QStringLiteral("Arial") : family;
    m_defaultSize = pointSize;
    // A layout change rather than a cell change, because views measure column widths and row
    // heights in this font.
    emit layoutChanged();
}

void Sheet::setColWidth(int col, double chars)
{
    // Written as a negated range so that NaN is refused too. Width 0 is allowed; the grid hides
    // such a column.
    if (col < 1 || col > MaxCols || !(chars >= 0 && chars <= 255))
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("A width of %1 for column %2 is not valid.").arg(chars).arg(col));
    // The default width is stored as no entry, so a column set back to it compares equal to one
    // never changed.
    if (chars == DefaultColWidth)
        m_colWidths.remove(col);
    else
        m_colWidths.insert(col, chars);
    emit layoutChanged();
}

QString Sheet::columnLetters(int col)
{
    QString s;
    // There is no digit for zero in this numbering, hence the n - 1 in both places. For 28, 27 %
    // 26 = 1 gives B and 27 / 26 = 1 gives A in front: "AB". For 26, 25 gives Z and 25 / 26 = 0
    // ends it.
    for (int n = col; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

QString Sheet::colHeading(int col) const
{
    const QString own = m_colHeadings.value(col);
    return own.isEmpty() ? columnLetters(col) : own;
}

void Sheet::setColHeading(int col, const QString &text)
{
    if (col < 1 || col > MaxCols)
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("There is no column %1 in the sheet.").arg(col));
    // An empty heading brings the column's letters back.
    if (text.isEmpty())
        m_colHeadings.remove(col);
    else
        m_colHeadings.insert(col, text);
    emit layoutChanged();
}

void Sheet::setShowColHeaders(bool on)
{
    m_showColHeaders = on;
    emit layoutChanged();
}
void Sheet::setShowRowHeaders(bool on)
{
    m_showRowHeaders = on;
    emit layoutChanged();
}
void Sheet::setShowGridLines(bool on)
{
    m_showGrid = on;
    emit layoutChanged();
}

QString Sheet::formatNumber(double value, const NumberFormat &f)
{
    if (std::isnan(value))
        return QString();
    // Limits just what is shown: with a range of 0 to 100 a stored 250 appears as 100 and stays
    // 250 in the cell.
    value = std::clamp(value, f.min, f.max);
    // Two decimals with thousands make the pattern "#,##0.00", no decimals without thousands plain
    // "0".
    QString pattern = f.thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (f.decimals > 0)
        pattern += u'.' + QString(f.decimals, u'0');
    QString s = num::formatPattern(value, pattern);
    // The display pattern always shows its point; a whole-number cell has none.
    if (f.decimals == 0 && s.endsWith(u'.'))
        s.chop(1);
    if (f.decimalChar != u'.') {
        // Pattern and result use a point whatever the format says, so the wanted character is put
        // in afterwards: "3.50" becomes "3,50".
        const int p = s.lastIndexOf(u'.');
        if (p >= 0)
            s[p] = f.decimalChar;
    }
    return s;
}

// Gives the texts as shown, formatted and limited, not as entered. Every row ends in a line break,
// the last one too; pasteText drops that one again.
QString Sheet::blockText(const Block &b) const
{
    const Block r = resolved(b);
    QString out;
    for (int rr = r.row1; rr <= r.row2; ++rr) {
        for (int c = r.col1; c <= r.col2; ++c) {
            if (c > r.col1)
                out += u'\t';
            out += text(c, rr);
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

// Writes from the block's top-left cell and ignores what reaches past the block: three lines of
// three fields into a block of 2 by 2 write 4 cells. Cells for which the text has no field keep
// their contents.
int Sheet::pasteText(const Block &b, const QString &text)
{
    const Block r = resolved(b);
    QString t = text;
    // Pairs must be replaced before single carriage returns, or each "\r\n" would turn into two
    // line ends and leave an empty row.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // One line ending closes the last row; it does not start another.
    if (t.endsWith(u'\n'))
        t.chop(1);
    // Empty text still splits into one empty line with one empty field, so it clears the top-left
    // cell and counts as 1.
    const QStringList lines = t.split(u'\n');
    int written = 0;
    for (int i = 0; i < lines.size() && r.row1 + i <= r.row2; ++i) {
        const QStringList fields = lines.at(i).split(u'\t');
        for (int j = 0; j < fields.size() && r.col1 + j <= r.col2; ++j) {
            setText(r.col1 + j, r.row1 + i, fields.at(j));
            // Counts fields handled, including those whose cell held the same text already.
            ++written;
        }
    }
    return written;
}


// An explicit alignment wins; General is settled by the content, numbers to the right and words to
// the left.
Qt::Alignment EffectiveStyle::horizontalAlignment(const QString &text) const
{
    switch (align) {
    case HAlign::Left:
        return Qt::AlignLeft;
    case HAlign::Center:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    case HAlign::General:
        break;
    }
    // A number format alone is enough for the right side, even if the cell holds a word.
    return (number || num::isNumeric(text)) ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace grid
