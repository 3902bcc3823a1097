#pragma once

#include "report/summarycells.h"

#include <QString>

// Cell access to the design's summary sheet (the grid of the summary window "Spread"). Columns and rows count
// from 1. Writing to a summary window that is not open creates it first.
void SummaryCellWrite(int col, int row, const QString &text);
// "" for an empty cell.
QString SummaryCellRead(int col, int row);
// Replaces the sheet with a whole sheet file (the template or a design file). Throws RuntimeError when the
// file cannot be read or is not a sheet.
void LoadSummaryFile(const QString &fileName);
// The summary window's sheet (the window is created when it is not open).
namespace grid {
class Sheet;
}
grid::Sheet &SummaryGridSheet();

// The whole-house figures of the design model into their cells (column 12: heat loss, sensible gain, latent load,
// total gain, "###,###"; the cooling capacity in tons below them), and the rooms' fan CFM once it was applied.
void WriteHouseTotals();
// Once the fan calculator has applied its air flow, each room's fan CFM worked out again for the house as it is
// now (part of WriteHouseTotals); nothing before that.
void WriteRoomCfm();

// The sheet's room rows after a room was taken out: rooms first+1 .. last move up one row (name, gain, loss and
// fan CFM), and the last row is emptied.
void SummaryRoomRowsUp(int first, int last);

// The row of room n (room 1 is row 7).
using cells::roomRow;
