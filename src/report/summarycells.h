#pragma once

// Where the summary sheet keeps what the reports and the export read back (columns and rows count from 1).
namespace cells {

// Job data, column 11.
constexpr int JobCol = 11;
// Prepared for: name, company, address, city/state/zip, telephone; prepared by the same, from row 13.
constexpr int PreparedForNameRow = 6;
constexpr int PreparedForCompanyRow = 7;
constexpr int PreparedForAddressRow = 8;
constexpr int PreparedForCityRow = 9;
constexpr int PreparedForPhoneRow = 10;
constexpr int PreparedByNameRow = 13;
constexpr int PreparedByCompanyRow = 14;
constexpr int PreparedByAddressRow = 15;
constexpr int PreparedByCityRow = 16;
constexpr int PreparedByPhoneRow = 17;
constexpr int SiteRow = 20;
constexpr int StationRow = 21;

// Design conditions and whole-house figures, column 12.
constexpr int FigureCol = 12;
constexpr int WinterIndoorRow = 25;
constexpr int WinterOutdoorRow = 26;
constexpr int WinterDiffRow = 27;
constexpr int SummerIndoorRow = 29;
constexpr int SummerOutdoorRow = 30;
constexpr int SummerDiffRow = 31;
constexpr int HumidityRow = 32;
constexpr int DailyRangeRow = 33;
constexpr int HeatLossRow = 36;
constexpr int SensibleGainRow = 39;
constexpr int LatentLoadRow = 40;
constexpr int TotalGainRow = 41;
constexpr int CoolingTonsRow = 42;
// The last row of the design summary's own blocks; the room table may run on below it.
constexpr int DesignSummaryLastRow = CoolingTonsRow;

// The room table: room n on row n + 6, from row 7 on, as far down as there are rooms.
constexpr int RoomNameCol = 13;
constexpr int RoomGainCol = 14;
constexpr int RoomLossCol = 15;
constexpr int RoomCfmCol = 16;
constexpr int FirstRoomRow = 7;
constexpr int roomRow(int n) { return n + 6; }

// The material and multiplier summary: each component's description in column 2.
constexpr int DescriptionCol = 2;
constexpr int Wall1Row = 7;
constexpr int Wall2Row = 8;
constexpr int Glass1Row = 10;
constexpr int Glass2Row = 11;
constexpr int GlassDoorRow = 12;
constexpr int SkylightRow = 13;
constexpr int Door1Row = 22;
constexpr int Door2Row = 23;
constexpr int Ceiling1Row = 28;
constexpr int Ceiling2Row = 29;
constexpr int Floor1Row = 31;
constexpr int Floor2Row = 32;
// Each component's winter and summer HTM beside its description; the summer glass by orientation (N, NE/NW,
// E/W, SE/SW, S) and the skylight's summer HTM; the net walls; the infiltration's HTMs.
constexpr int WinterHtmCol = 3;
constexpr int SummerHtmCol = 4;
constexpr int SummerGlassFirstRow = 15;
constexpr int SkylightSummerRow = 20;
constexpr int NetWall1Row = 25;
constexpr int NetWall2Row = 26;
constexpr int InfiltrationRow = 34;

} // namespace cells
