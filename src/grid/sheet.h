#pragma once

#include <QFont>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <optional>

// The headless spreadsheet: cells of text addressed by column and row (both from 1), their formats, the column
// widths and headings. The grid widget shows one; the sheet file saves and loads one. A cell is "empty" when it
// holds "".
namespace grid {

enum class HAlign { General, Left, Center, Right };

// A number cell shows its value with a fixed number of decimals, optionally grouped by thousands, clamped to
// its limits. The text it gives back is the text it shows.
struct NumberFormat
{
    int decimals = 2;
    double min = -9999999;
    double max = 9999999;
    bool thousands = false;
    QChar decimalChar = u'.';
    bool operator==(const NumberFormat &o) const = default;
};

struct FontSpec
{
    QString family; // "" = the sheet's default family
    double pointSize = 0; // 0 = the sheet's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec &o) const = default;
};

// The font a cell's text is shown and printed in. Letters are set one by one, without ligatures, so that a font
// standing in for a missing family never joins "ff" into one sign and printed text reads back as its words.
QFont fontOf(const FontSpec &f);

// Formats as set on a cell, a whole column, a whole row or the whole sheet; unset properties fall through
// (cell, then row, then column, then sheet).
struct CellStyle
{
    std::optional<HAlign> align;
    std::optional<FontSpec> font;
    // A number cell when set to a format; a text cell when set to nullopt inside a set optional.
    std::optional<std::optional<NumberFormat>> number;
    bool isEmpty() const { return !align && !font && !number; }
    bool operator==(const CellStyle &o) const = default;
};

// The resolved format of one cell.
struct EffectiveStyle
{
    HAlign align = HAlign::General;
    FontSpec font;
    std::optional<NumberFormat> number;

    // Where a cell's text sits across the cell, on screen and on paper alike: general cells put figures to the
    // right and words to the left, as spreadsheets do.
    Qt::Alignment horizontalAlignment(const QString &text) const;
};

// A rectangle of cells. Row 0 with last row -1 covers every row (and column 0 with last column -1 every column).
struct Block
{
    int col1 = 1, row1 = 1, col2 = 1, row2 = 1;
    bool allRows() const { return row1 == 0 && row2 == -1; }
    bool allCols() const { return col1 == 0 && col2 == -1; }
    bool operator==(const Block &o) const = default;
};

class Sheet : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxCols = 1024;
    static constexpr int MaxRows = 65536;
    static constexpr double DefaultColWidth = 9.0; // characters of the default font

    explicit Sheet(QObject *parent = nullptr);

    // Everything back to an empty default sheet (size, texts, formats, widths, headings).
    void reset();
    // Copies another sheet's whole content and layout.
    void assign(const Sheet &other);
    bool sameContent(const Sheet &other) const;

    int maxCols() const { return m_maxCols; }
    int maxRows() const { return m_maxRows; }
    void setMaxCols(int n);
    void setMaxRows(int n);

    // ---- addressed access
    // The stored text (what was written).
    QString rawText(int col, int row) const;
    // The text as shown: a number cell gives its formatted value.
    QString text(int col, int row) const;
    // Writing outside the sheet grows it (up to the limits); columns/rows below 1 are refused with error 380.
    void setText(int col, int row, const QString &text);
    void clearText(int col, int row) { setText(col, row, QString()); }

    // ---- current cell, as the forms address it
    int col() const { return m_col; }
    int row() const { return m_row; }
    void setCol(int c);
    void setRow(int r);
    QString currentText() const { return text(m_col, m_row); }
    void setCurrentText(const QString &t) { setText(m_col, m_row, t); }

    // ---- formats
    EffectiveStyle style(int col, int row) const;
    // Formats go to the current cell, or to the whole block while the block mode is on.
    void setBlock(const Block &b) { m_block = b; }
    Block block() const { return m_block; }
    void setBlockMode(bool on) { m_blockMode = on; }
    bool blockMode() const { return m_blockMode; }
    void setAlign(HAlign a);
    void setFont(const FontSpec &f);
    void setNumberFormat(const NumberFormat &f);
    void setTextFormat();
    // The same, on an explicit block.
    void setAlign(const Block &b, HAlign a);
    void setFont(const Block &b, const FontSpec &f);
    void setNumberFormat(const Block &b, const std::optional<NumberFormat> &f);
    void setStyle(const Block &b, const CellStyle &style);
    // Puts a style into exactly one layer, replacing what that layer held: a one-cell block sets the cell's,
    // a column of all rows the column's, a row of all columns the row's, the whole sheet the sheet's. For the
    // sheet file, which stores the layers as they are.
    void putStyle(const Block &b, const CellStyle &style);

    QString defaultFontFamily() const { return m_defaultFamily; }
    double defaultFontSize() const { return m_defaultSize; }
    void setDefaultFont(const QString &family, double pointSize);

    // ---- layout
    double colWidth(int col) const { return m_colWidths.value(col, DefaultColWidth); }
    void setColWidth(int col, double chars);
    // A heading text of its own for a column; "" restores the letters (A, B, ... AA).
    QString colHeading(int col) const;
    void setColHeading(int col, const QString &text);
    static QString columnLetters(int col);
    bool showColHeaders() const { return m_showColHeaders; }
    bool showRowHeaders() const { return m_showRowHeaders; }
    bool showGridLines() const { return m_showGrid; }
    void setShowColHeaders(bool on);
    void setShowRowHeaders(bool on);
    void setShowGridLines(bool on);

    // ---- for the file and the widget
    using Key = quint64;
    static Key key(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }
    static int keyCol(Key k) { return int(k >> 32); }
    static int keyRow(Key k) { return int(k & 0xffffffffu); }
    const QMap<Key, QString> &cells() const { return m_cells; }
    const QMap<Key, CellStyle> &cellStyles() const { return m_cellStyles; }
    const QMap<int, CellStyle> &colStyles() const { return m_colStyles; }
    const QMap<int, CellStyle> &rowStyles() const { return m_rowStyles; }
    const CellStyle &sheetStyle() const { return m_sheetStyle; }
    const QMap<int, double> &colWidths() const { return m_colWidths; }
    const QMap<int, QString> &colHeadings() const { return m_colHeadings; }

    // Formats a value the way a number cell shows it.
    static QString formatNumber(double value, const NumberFormat &f);

    // Tab- and newline-separated text of a block, as spreadsheets exchange it.
    QString blockText(const Block &b) const;
    // Writes such text into the block, starting at its top-left cell; cells beyond the block are not written.
    // Returns the number of cells written.
    int pasteText(const Block &b, const QString &text);
    // A block with its "all" forms resolved to the sheet's extent.
    Block resolved(const Block &b) const;

signals:
    // A rectangle of cells changed (text or format).
    void cellsChanged(int col1, int row1, int col2, int row2);
    // Size, widths, headings or everything changed.
    void layoutChanged();

private:
    template <typename Fn>
    void applyStyle(const Block &b, Fn &&set, bool (*has)(const CellStyle &), void (*clear)(CellStyle &));
    void grow(int col, int row);
    void emitBlock(const Block &b);

    int m_maxCols = 26;
    int m_maxRows = 100;
    int m_col = 1;
    int m_row = 1;
    Block m_block;
    bool m_blockMode = false;
    QString m_defaultFamily = QStringLiteral("Arial");
    double m_defaultSize = 9;
    QMap<Key, QString> m_cells;
    QMap<Key, CellStyle> m_cellStyles;
    QMap<int, CellStyle> m_colStyles;
    QMap<int, CellStyle> m_rowStyles;
    CellStyle m_sheetStyle;
    QMap<int, double> m_colWidths;
    QMap<int, QString> m_colHeadings;
    bool m_showColHeaders = true;
    bool m_showRowHeaders = true;
    bool m_showGrid = true;
};

} // namespace grid
