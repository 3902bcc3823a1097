#pragma once

#include "grid/sheet.h"

#include <QList>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace grid {

// How a block of a sheet is printed. Margins are in twips (1440 to the inch), inside the device's printable
// area.
struct PrintOptions
{
    Block range{1, 1, 1, 1};
    QString heading; // printed at the top of every page, blanks kept
    int marginTop = 0;
    int marginBottom = 0;
    int marginLeft = 0;
    int marginRight = 0;
    bool border = true;
    bool colHeaders = true;
    bool rowHeaders = false;
    bool gridLines = false;
    bool color = false;
    bool shadow = false;
    // Pages counted down the block; 0 = from the first page / to the last page.
    int pageFirst = 0;
    int pageLast = 0;

    // Rows that stay on one page together: each entry is the first row of a group, which runs to the row before
    // the next entry (the last to the end of the block; rows before the first entry are a group of their own). A
    // group that does not fit on what is left of a page starts the next page; one longer than a whole page is
    // broken where the page is full. Without entries every row is a group of its own.
    QList<int> groupStarts;

    // The foot of every page: a text at the left, one in the middle and, when pageTotal is above 0, "Page N of
    // M" at the right, N counted from firstPageNumber for the block's first page and M being pageTotal (several
    // blocks printed as one document number their pages through).
    QString footerLeft;
    QString footerCentre;
    // A line of its own above the foot, in the middle ("" for none).
    QString footerNote;
    int firstPageNumber = 1;
    int pageTotal = 0;
};

// Prints the block as one job: the heading, then the rows; rows never split across pages. The block prints one
// page across: one wider than the page is scaled down to the page's width. A text is never cut off: one that is
// too wide for its cell (with the empty cells beside a left-aligned word) is printed a little smaller, or
// wrapped within its cell where it has room to break (the row grows; the row's other cells keep to its first
// line). Column headings, when asked for, repeat on each page. Returns the number of pages. Throws RuntimeError
// 482 when the device can't be painted on.
int printSheet(const Sheet &sheet, QPagedPaintDevice &device, const PrintOptions &options);
// The same into a job already begun on the device (several blocks in one document); the first page of the block
// is a new page when startOnNewPage.
int printSheet(const Sheet &sheet, QPainter &painter, QPagedPaintDevice &device, const PrintOptions &options,
               bool startOnNewPage);
// The pages the block would print on the device, nothing drawn: for numbering the pages of a document before it
// is printed.
int pageCount(const Sheet &sheet, QPagedPaintDevice &device, const PrintOptions &options);

// One page drawn by the caller (a chart) into a job already begun, framed as a block's page is: the options'
// margins, heading and foot (numbered as its firstPageNumber of pageTotal), in the sheet's default font. draw gets
// the painter and the room between the heading and the foot, in the device's coordinates. A new page first when
// startOnNewPage. Returns 1, the pages printed.
using PageDrawing = std::function<void(QPainter &painter, const QRectF &body)>;
int printDrawnPage(const Sheet &fonts, QPainter &painter, QPagedPaintDevice &device, const PrintOptions &options,
                   const PageDrawing &draw, bool startOnNewPage);

} // namespace grid
