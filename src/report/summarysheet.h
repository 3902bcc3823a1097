#pragma once

class Design;
struct DesignModel;
struct RoomRecord;
class QString;

namespace grid {
class Sheet;
}

// What the summary sheet shows of the house, written from the design's own figures into the cells named in
// report/summarycells.h. Nothing here reads a figure back from a cell: the room rows come from the rooms as they
// were added, the whole-house block from the design's totals, the fan CFM column from the rooms' gains. Headless:
// the program's summary window, the export and the tests all write a sheet through these.
namespace summarysheet {

// A room's sheet text for a figure of the room ("###,###"); "" stays "".
QString figureText(const QString &figure);

// Room n's row: its name, sensible gain and heat loss as the house took them.
void writeRoomRow(grid::Sheet &sheet, int number, const RoomRecord &room);
// The whole-house block (heat loss, sensible gain, latent load, total gain, "###,###"; the cooling capacity in
// tons below them), then the rooms' fan CFM once it was applied.
void writeHouseTotals(grid::Sheet &sheet, Design &design);
// Once the fan calculator has applied its air flow, each room's fan CFM worked out for the house as it is now
// (the design's cooling factor with it); nothing before that.
void writeRoomCfm(grid::Sheet &sheet, Design &design);
// The room rows after a room was taken out: rooms first+1 .. last move up one row (name, gain, loss and fan
// CFM), and the last row is emptied.
void roomRowsUp(grid::Sheet &sheet, int first, int last);
// Every room row and the house block, from the design: the sheet a design's figures make.
void writeRooms(grid::Sheet &sheet, Design &design);

} // namespace summarysheet
