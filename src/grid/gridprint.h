#pragma once

#include "grid/sheet.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;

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
};

// Prints the block as one job: the heading, then the rows; rows never split across pages. The block prints one
// page across: one wider than the page is scaled down to the page's width. Column headings, when asked for,
// repeat on each page. Returns the number of pages. Throws RuntimeError 482 when the device can't be painted on.
int printSheet(const Sheet &sheet, QPagedPaintDevice &device, const PrintOptions &options);
// The same into a job already begun on the device (several blocks in one document); the first page of the block
// is a new page when startOnNewPage.
int printSheet(const Sheet &sheet, QPainter &painter, QPagedPaintDevice &device, const PrintOptions &options,
               bool startOnNewPage);

} // namespace grid
