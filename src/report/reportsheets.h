#pragma once

#include "report/designreport.h"

#include <QList>
#include <QMap>
#include <QString>

namespace grid {
class Sheet;
}

// The printed reports that are not ranges of the summary sheet, laid out as sheets of their own so that the
// grid's printing (fit to the page, texts never cut, page feet) serves them as it serves the summaries.
namespace report {

// "Calora Room Loads": room after room, each a group of rows (its first row is in roomStarts) that the printing
// keeps on one page. Per room its number, name, area and ceiling height, one line per surface with its
// construction, area, multipliers and Btuh in the room form's column order, the internal gain, the sub-totals,
// the duct multipliers and Btuh, the room's totals and its fan CFM.
// Returns the last row written.
int fillRoomLoads(grid::Sheet &into, const QList<RoomLoads> &rooms, QList<int> *roomStarts);

// The choices of "Other Considerations" (its controls by name, "1" for the chosen ones), and whether the form was
// finished ("&Calculate Duct"), so that its duct factors are this design's.
struct OtherConsiderations
{
    QMap<QString, QString> inputs;
    bool finished = false;
};

// The assumptions the design's loads rest on, printed before the design summary: the weather station and the
// design conditions, the window glass (by type, or the rated U-factor and SHGC of its label) and internal shading,
// the infiltration (air changes, construction quality and floor-area class, fireplaces), the
// ducts (location, insulation, supply temperature, factors) and the occupants with their latent gain. A design
// opened from its summary sheet alone shows what its sheet holds and says the rest is not in the file. Returns
// the last row written.
int fillAssumptions(grid::Sheet &into, const Design &design, const grid::Sheet &summary,
                     const OtherConsiderations &other);

} // namespace report
