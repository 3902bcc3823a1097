/*
 * Shows a sheet in a Qt table view: a model hands the sheet's cells to the view, a delegate paints
 * them, and the widget adds scrolling, selection, clipboard, files and binding to a record set.
 * Edits go through the model into the sheet; the sheet's signals come back as a block repaint or a
 * full reset, after which layout, active cell and selection are put back. The sheet counts from 1
 * and the model from 0. m_syncing marks moves the widget makes itself, so that grid and record set
 * don't drive each other in circles.
 */
#include "gridwidget.h"

#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "db/datacontrol.h"
#include "db/recordset.h"
#include "grid/gridprint.h"
#include "grid/sheetfile.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QHelpEvent>

namespace grid {

// The view's window on a sheet. Rows and columns of the model are the sheet's, counted from 0.
class SheetModel : public QAbstractTableModel
{
public:
    SheetModel(Sheet *sheet, QObject *parent)
        : QAbstractTableModel(parent)
        , m_sheet(sheet)
    {
        // The sheet reports columns before rows and counts from 1, while index() takes the row
        // first and counts from 0: a change at column 2, row 3 becomes index(2, 1).
        connect(sheet, &Sheet::cellsChanged, this, [this](int c1, int r1, int c2, int r2) {
            if (m_resetting)
                return;
            emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
        });
        // Size, widths, headings and default font have no finer signal, so any of them costs a
        // full reset. m_resetting does not hold this one back.
        connect(sheet, &Sheet::layoutChanged, this, [this] { refreshAll(); });
    }

    // The table is flat: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_sheet->maxRows(); }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_sheet->maxCols(); }

    QVariant data(const QModelIndex &idx, int role) const override
    {
        const int c = idx.column() + 1, r = idx.row() + 1;
        switch (role) {
        case Qt::DisplayRole:
            return m_sheet->text(c, r);
        // The editor opens on the text as it was entered, not on the formatted number that
        // DisplayRole gives; otherwise an edit would store the rounded or clamped value.
        case Qt::EditRole:
            return m_sheet->rawText(c, r);
        case Qt::FontRole:
            return fontOf(m_sheet->style(c, r).font);
        case Qt::TextAlignmentRole: {
            // Without an explicit alignment the side depends on the text shown, so the text goes
            // along with the style.
            const EffectiveStyle s = m_sheet->style(c, r);
            return int(s.horizontalAlignment(m_sheet->text(c, r)) | Qt::AlignVCenter);
        }
        default:
            return QVariant();
        }
    }

    bool setData(const QModelIndex &idx, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // No dataChanged is emitted here: setText makes the sheet emit cellsChanged, which the
        // constructor's connection passes on, and only when the text really differs.
        m_sheet->setText(idx.column() + 1, idx.row() + 1, value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &idx) const override
    {
        // The paste key looks at this flag too, on the first cell, to learn whether the grid takes
        // input.
        Qt::ItemFlags f = QAbstractTableModel::flags(idx);
        if (m_editable)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, o, role);
        if (o == Qt::Horizontal)
            return m_sheet->colHeading(section + 1);
        return section + 1;
    }

    void setEditable(bool on) { m_editable = on; }
    // The sheet has already changed when this runs, so the handlers of modelAboutToBeReset see the
    // view's old indexes beside the sheet's new size.
    void refreshAll()
    {
        beginResetModel();
        endResetModel();
    }

    // While true, changed cells are not passed on one by one; loadRecords sets it for its fill and
    // ends with a single refreshAll.
    bool m_resetting = false;

private:
    Sheet *m_sheet;
    bool m_editable = true;
};

// Words run on over empty cells to their right, as they do in other spreadsheets, so that a label or a title
// needs no wider column than its neighbours.
class OverflowDelegate : public QStyledItemDelegate
{
public:
    OverflowDelegate(QTableView *view, Sheet *sheet)
        : QStyledItemDelegate(view)
        , m_view(view)
        , m_sheet(sheet)
    {
    }

    // Paints a left-aligned text across the empty cells to its right. Empty, selected, centred and
    // right-aligned cells, and those with no room beside them, go to the standard painting.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &idx) const override
    {
        const int c = idx.column() + 1, r = idx.row() + 1;
        const QString text = m_sheet->text(c, r);
        // The model's value also carries the vertical centring, which must be masked off before
        // the comparison with AlignLeft.
        const Qt::Alignment a = Qt::Alignment(idx.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        const bool selected = option.state & QStyle::State_Selected;
        if (text.isEmpty() || a != Qt::AlignLeft || selected) {
            QStyledItemDelegate::paint(p, option, idx);
            return;
        }
        const QFont font = idx.data(Qt::FontRole).value<QFont>();
        // The 6 is three pixels of margin on each side; cutOffText counts the same, and the two
        // must agree or tooltips would appear for texts that are shown whole.
        const int needed = QFontMetrics(font).horizontalAdvance(text) + 6;
        int width = option.rect.width();
        // Adds columns until the text fits or a filled cell stops it. With 130 pixels needed and
        // columns 60 wide, one empty neighbour gives 120 and a second 180, where it ends. A hidden
        // column adds no width, but text in it still stops the run.
        for (int n = c + 1; width < needed && n <= m_sheet->maxCols() && m_sheet->rawText(n, r).isEmpty(); ++n)
            if (!m_view->isColumnHidden(n - 1))
                width += m_view->columnWidth(n - 1);
        if (width == option.rect.width()) {
            QStyledItemDelegate::paint(p, option, idx);
            return;
        }
        p->save();
        p->setFont(font);
        p->setPen(option.palette.color(QPalette::Text));
        // The clip ends where the free cells end, so a text that is still too long doesn't run
        // into the filled cell after them.
        p->setClipRect(QRect(option.rect.left(), option.rect.top(), width, option.rect.height()));
        p->drawText(option.rect.adjusted(3, 0, width - option.rect.width() - 3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    text);
        p->restore();
    }

private:
    QTableView *m_view;
    Sheet *m_sheet;
};

} // namespace grid

using namespace grid;

// Passing no sheet makes the other constructor create one of its own.
GridWidget::GridWidget(const QString &name, QWidget *parent, LayoutTiming timing)
    : GridWidget(name, parent, timing, nullptr)
{
}

// An own sheet gets the grid as its parent and dies with it; a sheet passed in keeps its owner.
// The model is built from m_sheet, which is declared before it and therefore initialized first.
GridWidget::GridWidget(const QString &name, QWidget *parent, LayoutTiming timing, grid::Sheet *shown)
    : QTableView(parent)
    , m_sheet(shown ? shown : new Sheet(this))
    , m_model(new SheetModel(m_sheet, this))
    , m_layOutWhenShown(timing == LayOutWhenShown)
{
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(new OverflowDelegate(this, m_sheet));
    // With one step per row the vertical bar's value is the index of the top row, which the
    // m_topRow code relies on.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The selection model comes into being with setModel, so this connection has to follow it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &) { onCurrentIndexChanged(now); });
    // Remembers where the user scrolls. A hidden grid's bar has no useful range, and setTopRow may
    // ask for a row the bar can't reach yet; neither may overwrite the remembered row.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (isVisible() && !m_syncing)
            m_topRow = v + 1;
    });
    // A layout change resets the model, which would drop the active cell and the selection: keep both.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex cur = currentIndex();
        // Cells count from 1, so the null point (0, 0) can stand for no active cell.
        m_keptActive = cur.isValid() ? QPoint(cur.column() + 1, cur.row() + 1) : QPoint();
        m_keptSelection = selectedBlock();
    });
    // Connected after setModel, so this runs after the view and its selection model have cleared
    // themselves for the reset; run earlier, the restored cell and selection would be lost again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyLayout();
        const bool syncing = m_syncing;
        // Putting the active cell back is no choice of the user: with the flag set,
        // onCurrentIndexChanged doesn't move the record set. An active cell outside the new size
        // is dropped.
        m_syncing = true;
        if (!m_keptActive.isNull() && m_keptActive.x() <= m_sheet->maxCols() && m_keptActive.y() <= m_sheet->maxRows())
            selectionModel()->setCurrentIndex(m_model->index(m_keptActive.y() - 1, m_keptActive.x() - 1),
                                              QItemSelectionModel::NoUpdate);
        if (m_keptSelection) {
            const Block b = *m_keptSelection;
            // The selection is cut to the new size: rows 3 to 10 become 3 to 5 in a sheet of 5
            // rows, and nothing is selected again in a sheet of 2.
            const int c2 = std::min(b.col2, m_sheet->maxCols()), r2 = std::min(b.row2, m_sheet->maxRows());
            if (b.col1 <= c2 && b.row1 <= r2)
                selectionModel()->select(QItemSelection(m_model->index(b.row1 - 1, b.col1 - 1), m_model->index(r2 - 1, c2 - 1)),
                                         QItemSelectionModel::ClearAndSelect);
        }
        m_syncing = syncing;
    });
    applyLayout();
}

GridWidget::~GridWidget() = default;

// Tells whether layout work must be put off, and notes that it is owed. A waiting grid that is
// hidden again after its first showing goes back to putting it off.
bool GridWidget::layoutWaits()
{
    // Measuring a sheet's fonts and headings loads the fonts, which is dear; a grid that waits does it once it is
    // shown.
    if (!m_layOutWhenShown || isVisible())
        return false;
    // showEvent looks at this to know that it has to catch up.
    m_layoutPending = true;
    return true;
}

// Qt calls this on many occasions, also while the grid is hidden, and the base version measures
// the headings; hence the same test as in applyLayout.
void GridWidget::updateGeometries()
{
    if (!layoutWaits())
        QTableView::updateGeometries();
}

// Carries the sheet's look over to the view: headings, grid lines, font, column widths, row
// height. It runs at construction, after each model reset and from showEvent when it was put off.
void GridWidget::applyLayout()
{
    if (layoutWaits())
        return;
    horizontalHeader()->setVisible(m_sheet->showColHeaders());
    verticalHeader()->setVisible(m_sheet->showRowHeaders());
    setShowGrid(m_sheet->showGridLines());
    const QFont base = fontOf(FontSpec{m_sheet->defaultFontFamily(), m_sheet->defaultFontSize()});
    setFont(base);
    const QFontMetrics fm(base);
    // Column widths are counted in digits of the default font. A width of 10 with digits 7 pixels
    // wide gives 10 * 7 + 6 = 76 pixels.
    const int charWidth = fm.horizontalAdvance(u'0');
    for (int c = 1; c <= m_sheet->maxCols(); ++c) {
        const double w = m_sheet->colWidth(c);
        // Width 0 means a hidden column. One that has a width again must be shown again, so this
        // is set for both cases.
        setColumnHidden(c - 1, w <= 0);
        if (w > 0)
            setColumnWidth(c - 1, int(w * charWidth + 6));
    }
    verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    // Comes after the headings' visibility and the row height, because the fixed height is
    // computed from both.
    if (m_visibleRows > 0)
        setVisibleRows(m_visibleRows);
    setTopRow(m_topRow);
}

// Unhooks the data control before emptying the sheet, so that a later refresh of the control can't
// fill the grid again.
void GridWidget::ResetGrid()
{
    if (m_dataControl)
        disconnect(m_dataControl, nullptr, this, nullptr);
    m_dataControl = nullptr;
    m_boundSet = nullptr;
    m_bindings.clear();
    // Set before the sheet's reset, whose layout pass scrolls to m_topRow.
    m_topRow = 1;
    m_sheet->reset();
    m_model->setEditable(true);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    // Has to come last: resetting the sheet resets the model, and the handler for that puts the
    // old selection back.
    QTableView::clearSelection();
}

void GridWidget::setBlock(int col1, int row1, int col2, int row2) { m_sheet->setBlock(Block{col1, row1, col2, row2}); }

void GridWidget::setNumberFormat(int decimals, double min, double max, bool thousands, QChar decimalChar)
{
    m_sheet->setNumberFormat(NumberFormat{decimals, min, max, thousands, decimalChar});
}

// Falls back to column 1 when there is no active cell, so callers get a valid column; activeRow
// does the same for rows.
int GridWidget::activeCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 1;
}

int GridWidget::activeRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

// Unlike selectBlock this doesn't enlarge the sheet: a cell outside its present size throws. In a
// bound grid the move also makes the row's record the current one, by way of
// onCurrentIndexChanged.
void GridWidget::setActiveCell(int col, int row)
{
    if (col < 1 || row < 1 || col > m_sheet->maxCols() || row > m_sheet->maxRows())
        throw RuntimeError(Err::InvalidPropertyValue,
                           QStringLiteral("There is no cell at column %1, row %2 of grid %3.").arg(col).arg(row).arg(objectName()));
    const QModelIndex idx = m_model->index(row - 1, col - 1);
    // The active cell is not a selection: a selected block stays selected.
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    scrollTo(idx, EnsureVisible);
}

int GridWidget::topRow() const { return m_topRow; }

// Rows outside the sheet are moved to its nearest edge. The wanted row stays in m_topRow even if
// the scroll bar can't reach it now, and showEvent and resizeEvent try again.
void GridWidget::setTopRow(int row)
{
    if (row < 1)
        row = 1;
    if (row > m_sheet->maxRows())
        row = m_sheet->maxRows();
    m_topRow = row;
    // A hidden grid has no scroll range yet; the row is applied when it is laid out.
    m_syncing = true;
    verticalScrollBar()->setValue(row - 1);
    m_syncing = false;
}

void GridWidget::setVisibleRows(int rows)
{
    // Kept for applyLayout, which calls this again whenever font or headings change. With 0 or
    // less the height and bar policies stay as they are.
    m_visibleRows = rows;
    if (rows <= 0)
        return;
    const int header = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    // The horizontal bar is always there, so that it can never cover the one row a search grid shows.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int scroll = horizontalScrollBar()->sizeHint().height();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a heading of 20 pixels, one row of 19, a frame of 1 and a bar of 16 this is 20 + 19 + 2
    // + 16 = 57.
    setFixedHeight(header + rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth() + scroll);
}

// Repeats the delegate's measuring to find out whether the cell shows its text whole. A hidden or
// nonexistent cell gives "", so the tooltip code needs no checks of its own.
QString GridWidget::cutOffText(int col, int row) const
{
    if (col < 1 || row < 1 || col > m_sheet->maxCols() || row > m_sheet->maxRows() || isColumnHidden(col - 1))
        return QString();
    const QString text = m_sheet->text(col, row);
    if (text.isEmpty())
        return QString();
    const QModelIndex idx = m_model->index(row - 1, col - 1);
    const QFont font = idx.data(Qt::FontRole).value<QFont>();
    const QFontMetrics fm(font);
    int needed = 0;
    // A text of several lines is as wide as its longest line.
    for (const QString &line : text.split(u'\n'))
        needed = std::max(needed, fm.horizontalAdvance(line));
    // The delegate leaves three pixels each side.
    needed += 6;
    int width = columnWidth(col - 1);
    const Qt::Alignment a = Qt::Alignment(idx.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    if (a == Qt::AlignLeft)
        for (int n = col + 1; width < needed && n <= m_sheet->maxCols() && m_sheet->rawText(n, row).isEmpty(); ++n)
            if (!isColumnHidden(n - 1))
                width += columnWidth(n - 1);
    // Two lines of 15 pixels need 30 and are cut off in a row of 21, however wide the column is.
    const bool tooTall = text.contains(u'\n') && fm.height() * (text.count(u'\n') + 1) > rowHeight(row - 1);
    return needed > width || tooTall ? text : QString();
}

bool GridWidget::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(e);
        const QModelIndex idx = indexAt(help->pos());
        const QString whole = idx.isValid() ? cutOffText(idx.column() + 1, idx.row() + 1) : QString();
        if (whole.isEmpty()) {
            QToolTip::hideText();
            // Hiding the old tip matters when the mouse goes from a cut-off cell to a whole one.
            e->ignore();
        } else {
            // The cell's rectangle makes Qt take the tip away once the mouse leaves the cell.
            QToolTip::showText(help->globalPos(), whole, viewport(), visualRect(idx));
        }
        return true;
    }
    return QTableView::viewportEvent(e);
}

void GridWidget::keyPressEvent(QKeyEvent *e)
{
    // Copy and paste as in other spreadsheets: the selected block, or the active cell when nothing is selected.
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste)) {
        const bool copy = e->matches(QKeySequence::Copy);
        handler("GRID", copy ? "+Copy" : "+Paste", [&] {
            std::optional<Block> b = selectedBlock();
            if (!b) {
                b = Block{activeCol(), activeRow(), activeCol(), activeRow()};
                if (!copy) {
                    // From the active cell, as far as the clipboard's rows and fields reach.
                    const QString t = QGuiApplication::clipboard()->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                    const QStringList lines = t.endsWith(u'\n') ? t.chopped(1).split(u'\n') : t.split(u'\n');
                    int width = 1;
                    for (const QString &l : lines)
                        width = std::max(width, int(l.count(u'\t')) + 1);
                    // Limited by the largest possible sheet, not the present one, so a paste near
                    // the edge may enlarge it. From column 2, row 3, two lines of three fields
                    // give columns 2 to 4, rows 3 to 4. A selected block, in contrast, clips the
                    // paste.
                    b->col2 = std::min(Sheet::MaxCols, b->col1 + width - 1);
                    b->row2 = std::min(Sheet::MaxRows, b->row1 + int(lines.size()) - 1);
                }
            }
            if (copy) {
                // Tested on the model's first cell, as the editable flag holds for the whole grid;
                // a grid attached to a data control ignores the paste.
                QGuiApplication::clipboard()->setText(m_sheet->blockText(*b));
            } else if (m_model->flags(m_model->index(0, 0)) & Qt::ItemIsEditable) {
                m_sheet->pasteText(*b, QGuiApplication::clipboard()->text());
            }
        });
        // The base class is left out here, because it would put its own copy of the current cell
        // on the clipboard.
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void GridWidget::showEvent(QShowEvent *e)
{
    // The widget already counts as visible here, so layoutWaits lets the work through. The base
    // updateGeometries is called directly to make up for the calls that were skipped.
    if (m_layoutPending) {
        m_layoutPending = false;
        applyLayout();
        QTableView::updateGeometries();
    }
    QTableView::showEvent(e);
    // The scroll range exists from here on, so a row set while the grid was hidden can take
    // effect.
    setTopRow(m_topRow);
}

void GridWidget::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    // A new height changes the range of the scroll bar, so the remembered row is applied again.
    setTopRow(m_topRow);
}

// ---- selection and clipboard

void GridWidget::selectBlock(int col1, int row1, int col2, int row2)
{
    // Puts swapped corners in order and turns whole rows or columns into the sheet's present size.
    const Block b = m_sheet->resolved(Block{col1, row1, col2, row2});
    if (b.col1 < 1 || b.row1 < 1)
        throw RuntimeError(Err::InvalidPropertyValue,
                           QStringLiteral("There is no cell at column %1, row %2 of grid %3.").arg(b.col1).arg(b.row1).arg(objectName()));
    // Grows the sheet to hold the block; beyond the sheet's fixed limits the setters throw. Each
    // growth resets the model, so the indexes for the selection may be made only after both.
    if (b.col2 > m_sheet->maxCols())
        m_sheet->setMaxCols(b.col2);
    if (b.row2 > m_sheet->maxRows())
        m_sheet->setMaxRows(b.row2);
    const QItemSelection sel(m_model->index(b.row1 - 1, b.col1 - 1), m_model->index(b.row2 - 1, b.col2 - 1));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

// The active cell stays where it is.
void GridWidget::clearSelection() { selectionModel()->clearSelection(); }

// Gives the smallest block around all selected ranges; the starting values are chosen so that the
// first range replaces them.
std::optional<Block> GridWidget::selectedBlock() const
{
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty())
        return std::nullopt;
    int c1 = INT_MAX, r1 = INT_MAX, c2 = 0, r2 = 0;
    for (const QItemSelectionRange &r : sel) {
        c1 = std::min(c1, r.left() + 1);
        r1 = std::min(r1, r.top() + 1);
        c2 = std::max(c2, r.right() + 1);
        r2 = std::max(r2, r.bottom() + 1);
    }
    return Block{c1, r1, c2, r2};
}

// Needs a selection and throws without one, where the copy key falls back to the active cell.
void GridWidget::copySelection()
{
    const auto b = selectedBlock();
    if (!b)
        throw RuntimeError(Err::IllegalFunctionCall, QStringLiteral("No block of grid %1 is selected to copy.").arg(objectName()));
    QGuiApplication::clipboard()->setText(m_sheet->blockText(*b));
}

void GridWidget::pasteSelection()
{
    const auto b = selectedBlock();
    if (!b)
        throw RuntimeError(Err::IllegalFunctionCall, QStringLiteral("No block of grid %1 is selected to paste into.").arg(objectName()));
    m_sheet->pasteText(*b, QGuiApplication::clipboard()->text());
}

// ---- files and printing

void GridWidget::loadFile(const QString &path)
{
    // Read into a sheet of its own first: if load throws, the grid's sheet has not been touched.
    Sheet fresh;
    SheetFile::load(path, fresh);
    setSheetContent(fresh);
}

void GridWidget::saveFile(const QString &path) const { SheetFile::save(*m_sheet, path); }

void GridWidget::setSheetContent(const Sheet &s)
{
    // Set before assign, whose signal lays the grid out and scrolls to this row. The active cell
    // and selection carry over as far as they fit the new sheet.
    m_topRow = 1;
    m_sheet->assign(s);
}

void GridWidget::printBlock(QPagedPaintDevice &device, const PrintOptions &options) const
{
    printSheet(*m_sheet, device, options);
}

// ---- binding

void GridWidget::bindColumn(int col, const QString &field)
{
    // Columns up to the fixed limit can be bound; the sheet is widened for them.
    if (col < 1 || col > Sheet::MaxCols)
        throw RuntimeError(Err::InvalidPropertyValue, QStringLiteral("There is no column %1 in grid %2.").arg(col).arg(objectName()));
    if (col > m_sheet->maxCols())
        m_sheet->setMaxCols(col);
    if (m_boundSet && !m_boundSet->hasField(field))
        throw RuntimeError(Err::DbItemNotFound,
                           QStringLiteral("Item not found in this collection: the table '%1' has no field '%2' for column %3 of grid %4.")
                               .arg(m_boundSet->table(), field)
                               .arg(col)
                               .arg(objectName()));
    m_bindings.insert(col, field);
    // The field name is the natural heading of a bound column.
    m_sheet->setColHeading(col, field);
    // In a grid that already has a set, each bound column refills all of them, so binding the
    // columns before attaching the control saves work.
    if (m_boundSet)
        loadRecords(m_boundSet);
}

// Replaces the former control. A null one just detaches: cells, bindings and the read-only state
// stay.
void GridWidget::setDataControl(DataControl *dc)
{
    if (m_dataControl)
        disconnect(m_dataControl, nullptr, this, nullptr);
    m_dataControl = dc;
    if (!dc)
        return;
    // Bound cells show the database's values; typing into them would change nothing there.
    m_model->setEditable(false);
    setEditTriggers(NoEditTriggers);
    connect(dc, &DataControl::recordSetChanged, this, [this](RecordSet *set) {
        // Runs inside the control's Refresh: a bound field the table lacks goes to the error report here.
        handler("GRID", "+Bind", [&] { loadRecords(set); });
    });
    connect(dc, &DataControl::Reposition, this, [this] { followRecordSet(); });
    // An open control may not announce its set again, so the rows are filled now. An error from
    // this call reaches the caller instead of the handler above.
    if (dc->isOpen())
        loadRecords(dc->Recordset());
}

void GridWidget::loadRecords(RecordSet *set)
{
    m_boundSet = set;
    if (!set)
        return;
    // All bindings are checked before the first cell is written, so a missing field leaves the
    // cells as they were.
    for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it)
        if (!set->hasField(it.value()))
            throw RuntimeError(Err::DbItemNotFound,
                               QStringLiteral("Item not found in this collection: the table '%1' has no field '%2' for column %3 of grid %4.")
                                   .arg(set->table(), it.value())
                                   .arg(it.key())
                                   .arg(objectName()));
    // One row per record, in stored order: a record's row number is its record number.
    m_model->m_resetting = true;
    // Fewer records drop the rows past the end. The sheet refuses 0 rows, hence the minimum of 1.
    m_sheet->setMaxRows(std::max(1, set->recordCount()));
    for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it)
        for (int r = 1; r <= set->recordCount(); ++r)
            m_sheet->setText(it.key(), r, set->valueText(r, it.value()));
    m_model->m_resetting = false;
    m_model->refreshAll();
    // Comes last, because the active row can only follow the record once its row exists.
    followRecordSet();
}

void GridWidget::followRecordSet()
{
    // With a control its current set counts, and none while it is closed; a set loaded without a
    // control is followed directly.
    RecordSet *set = m_dataControl ? (m_dataControl->isOpen() ? m_dataControl->Recordset() : nullptr) : m_boundSet.data();
    // A set other than the loaded one has other rows than those shown. m_syncing means the grid
    // itself caused the move and already stands on the right row.
    if (!set || set != m_boundSet || m_syncing)
        return;
    const int n = set->recordNumber();
    // Without a valid current record, or with a record that has no row here, the active cell
    // stays.
    if (n < 1 || n > set->recordCount() || n > m_sheet->maxRows())
        return;
    m_syncing = true;
    // Only the row follows the record; the column stays the active one.
    const QModelIndex idx = m_model->index(n - 1, std::max(0, activeCol() - 1));
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    scrollTo(idx, EnsureVisible);
    m_syncing = false;
    // The scroll handler ignored the scrolling above, so the top row is taken over here. A hidden
    // grid of one row notes the record itself: at record 7 it opens on row 7. Other hidden grids
    // keep their top row.
    m_topRow = isVisible() ? verticalScrollBar()->value() + 1 : (m_visibleRows == 1 ? n : m_topRow);
}

void GridWidget::onCurrentIndexChanged(const QModelIndex &now)
{
    if (!now.isValid())
        return;
    // Emitted for the widget's own moves too; just the step to the record set below depends on
    // m_syncing.
    emit activeCellChanged(now.column() + 1, now.row() + 1);
    if (m_syncing || !m_boundSet)
        return;
    // A row chosen in the grid becomes the current record.
    m_syncing = true;
    // Rows are numbered as the records are. If the move comes back as the control's Reposition,
    // followRecordSet sees m_syncing and returns.
    m_boundSet->moveTo(now.row() + 1);
    m_syncing = false;
}
