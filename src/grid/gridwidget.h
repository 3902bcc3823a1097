#pragma once

#include "grid/sheet.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QTableView>

#include "db/datacontrol.h"
#include "db/recordset.h"

class QPagedPaintDevice;
namespace grid {
class SheetModel;
struct PrintOptions;
} // namespace grid

// The spreadsheet grid the forms use: a view over a sheet, addressed the way the forms address it (a current
// column and row, an active cell, a top row, blocks), with block copy and paste through the system clipboard,
// whole-sheet files, printing of a block, and columns bound to the fields of a data control's record set.
class GridWidget : public QTableView
{
    Q_OBJECT
public:
    // When the grid lays itself out: at once, or -- for a grid that may stay hidden a long while, such as the
    // summary sheet -- the first time it is shown (its sheet's font, column widths, row height and headings are
    // measured then; until then the view's sizes are not the final ones, its cells are).
    enum LayoutTiming { LayOutNow, LayOutWhenShown };
    explicit GridWidget(const QString &name, QWidget *parent = nullptr, LayoutTiming timing = LayOutNow);
    // A grid that shows a sheet kept elsewhere (the design's summary sheet), which outlives it; edits in the grid
    // are written into that sheet.
    GridWidget(const QString &name, QWidget *parent, LayoutTiming timing, grid::Sheet *shown);
    ~GridWidget() override;

    grid::Sheet &sheet() { return *m_sheet; }
    const grid::Sheet &sheet() const { return *m_sheet; }

    // ---- cells
    int col() const { return m_sheet->col(); }
    int row() const { return m_sheet->row(); }
    void setCol(int c) { m_sheet->setCol(c); }
    void setRow(int r) { m_sheet->setRow(r); }
    // The current cell's text as shown (a number cell gives its formatted value).
    QString text() const { return m_sheet->currentText(); }
    void setText(const QString &t) { m_sheet->setCurrentText(t); }
    QString cellText(int col, int row) const { return m_sheet->text(col, row); }
    void setCellText(int col, int row, const QString &t) { m_sheet->setText(col, row, t); }

    int maxCols() const { return m_sheet->maxCols(); }
    int maxRows() const { return m_sheet->maxRows(); }
    void setMaxCols(int n) { m_sheet->setMaxCols(n); }
    void setMaxRows(int n) { m_sheet->setMaxRows(n); }

    // Back to an empty default sheet; bindings are dropped too.
    // (Not named reset: that would replace the view's own slot, which runs on every model reset.)
    void ResetGrid();

    // ---- blocks and formats: formats go to the current cell, or to the block while the block mode is on.
    void setBlock(int col1, int row1, int col2, int row2);
    void setBlockMode(bool on) { m_sheet->setBlockMode(on); }
    bool blockMode() const { return m_sheet->blockMode(); }
    void setNumberFormat(int decimals, double min, double max, bool thousands, QChar decimalChar = u'.');
    void setTextFormat() { m_sheet->setTextFormat(); }
    void setAlign(grid::HAlign a) { m_sheet->setAlign(a); }
    void setCellFont(const grid::FontSpec &f) { m_sheet->setFont(f); }
    void setColWidth(int col, double chars) { m_sheet->setColWidth(col, chars); }

    // ---- active cell and scrolling
    int activeCol() const;
    int activeRow() const;
    void setActiveCell(int col, int row);
    // Makes the current cell (col(), row()) the active cell.
    void activateCurrentCell() { setActiveCell(col(), row()); }
    int topRow() const;
    void setTopRow(int row);
    // Sizes the grid to show its heading and this many rows (the search grids show one).
    void setVisibleRows(int rows);

    // ---- selection and the clipboard
    void selectBlock(int col1, int row1, int col2, int row2);
    void clearSelection();
    // The selected block, or nullopt when nothing is selected.
    std::optional<grid::Block> selectedBlock() const;
    // Tab- and newline-separated text of the selected block onto the system clipboard.
    void copySelection();
    // The clipboard's text into the selected block (from its top-left cell, clipped to the block).
    void pasteSelection();

    // ---- files
    // Replaces the whole sheet with a sheet file; throws RuntimeError and keeps the sheet when the file can't be
    // read or is no sheet.
    void loadFile(const QString &path);
    void saveFile(const QString &path) const;
    // Replaces the whole sheet (a sheet read and checked before).
    void setSheetContent(const grid::Sheet &s);

    // The whole text of a cell that its column shows cut off (a left-aligned word with the empty cells beside it
    // it runs on over); "" for a cell shown whole. The cell's tooltip shows it.
    QString cutOffText(int col, int row) const;

    // ---- printing: one job on the device (a printer or a PDF writer)
    void printBlock(QPagedPaintDevice &device, const grid::PrintOptions &options) const;

    // ---- binding to a record set
    void bindColumn(int col, const QString &field);
    QString boundField(int col) const { return m_bindings.value(col); }
    // Rows become the records of the control's set, in stored order; the active row follows the set's current
    // record and clicking a row moves it. Fills at once when the control is open, else when it opens.
    void setDataControl(DataControl *dc);
    DataControl *dataControl() const { return m_dataControl; }
    // Fills the bound columns from a set (throws 3265 naming a bound field the set lacks).
    void loadRecords(RecordSet *set);

signals:
    // The user or the program moved the active cell.
    void activeCellChanged(int col, int row);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent *e) override;

private:
    bool layoutWaits();
    void applyLayout();
    void followRecordSet();
    void onCurrentIndexChanged(const QModelIndex &now);

    grid::Sheet *m_sheet;
    grid::SheetModel *m_model;
    QHash<int, QString> m_bindings;
    QPointer<DataControl> m_dataControl;
    QPointer<RecordSet> m_boundSet;
    int m_topRow = 1;
    int m_visibleRows = 0;
    bool m_syncing = false;
    bool m_layOutWhenShown = false;
    bool m_layoutPending = false;
    QPoint m_keptActive;
    std::optional<grid::Block> m_keptSelection;
};
