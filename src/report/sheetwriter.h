#pragma once

#include "grid/sheet.h"

#include <QList>
#include <QString>
#include <optional>

namespace report {

// Writes a report sheet line by line: a text into a column of the current row, with its font and alignment;
// an empty text leaves the cell alone.
class SheetWriter
{
public:
    explicit SheetWriter(grid::Sheet &sheet)
        : m_sheet(sheet)
    {
    }
    int row() const { return m_row; }
    void next() { ++m_row; }
    void put(int col, const QString &text, const grid::FontSpec *font = nullptr,
             std::optional<grid::HAlign> align = std::nullopt)
    {
        if (text.isEmpty())
            return;
        m_sheet.setText(col, m_row, text);
        const grid::Block cell{col, m_row, col, m_row};
        if (font)
            m_sheet.setFont(cell, *font);
        if (align)
            m_sheet.setAlign(cell, *align);
    }

private:
    grid::Sheet &m_sheet;
    int m_row = 1;
};

// A report sheet started afresh in the reports' font, with one column of each width.
inline void startSheet(grid::Sheet &sheet, const QList<double> &widths)
{
    sheet.reset();
    sheet.setDefaultFont(QStringLiteral("Arial"), 9);
    sheet.setMaxCols(int(widths.size()));
    for (int c = 1; c <= widths.size(); ++c)
        sheet.setColWidth(c, widths.at(c - 1));
}

} // namespace report
