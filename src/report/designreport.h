#pragma once

#include "core/design.h"

#include <QList>
#include <QString>

namespace grid {
class Sheet;
}

// What the printed reports and the export say about a design, read from the design and its summary sheet. No
// widgets: the export runs without a display. A room's figures always come from the one room-load calculation
// (core/roomload.h), so the reports, the export and the room form agree figure for figure.
namespace report {

// One line of a room's loads: a surface that has an area, with its figures as the room form shows them.
struct SurfaceLine
{
    QString surface;      // the room form's row caption: "North", "Skylight", "Wall", "Ceiling A", ...
    QString construction; // the component's description in the material and multiplier summary
    QString area;         // square feet, or running feet of edge for a slab floor
    bool runningFeet = false;
    // "" where the room form's row has no such column (a window's orientation has no loss, Window A no gain).
    QString gainHtm, gain, lossHtm, loss;
};

struct RoomLoads
{
    int number = 0;
    QString name;
    // False for a room read from a summary sheet alone: only its name, totals and fan CFM are known.
    bool detailed = false;
    QString area, ceilingHeight, people, appliances; // as entered
    QList<SurfaceLine> surfaces;
    QString internalGain;
    QString gainSubtotal, lossSubtotal;
    QString ductGainFactor, ductLossFactor; // the duct multipliers as the room shows them
    QString ductGain, ductLoss;
    QString totalGain, totalLoss;
    QString cfm; // the fan CFM in the summary sheet; "" until the fan calculator gave the room one
};

// The rooms in the house, room 1 first: worked out from their entries where the design holds them, else (a design
// opened from its summary sheet alone) read from the sheet's room table.
QList<RoomLoads> houseRooms(const Design &design, const grid::Sheet &sheet);
// One room: a room in the house, or the one being entered (the number after the last). Throws RuntimeError 9 for
// a number the design has no room for.
RoomLoads roomLoads(const Design &design, const grid::Sheet &sheet, int number);
// A room as given (the entries and multipliers a room form shows), under its number in the design.
RoomLoads roomLoads(const Design &design, const grid::Sheet &sheet, int number, const RoomRecord &room);

struct Conditions
{
    QString winterIndoor, winterOutdoor, winterDiff;
    QString summerIndoor, summerOutdoor, summerDiff;
    QString humidity, dailyRange, grains;
};

struct DesignFacts
{
    QString preparedFor;
    QString site;    // city and state as the site form wrote them
    QString station; // the climate station, as the locator showed it
    QString state;
    Conditions conditions;
};
DesignFacts designFacts(const Design &design, const grid::Sheet &sheet);

// The whole-house figures as the summary sheet shows them.
struct HouseTotals
{
    QString heatLoss, sensibleGain, latentLoad, totalGain;
    QString coolingTons;
};
// Read from the sheet: what a design opened from its summary sheet alone has.
HouseTotals houseTotals(const grid::Sheet &sheet);
// The design's own totals (the rooms as added), shown as the sheet shows them; a design opened from its summary
// sheet alone has only the sheet's.
HouseTotals houseTotals(const Design &design, const grid::Sheet &sheet);
// The design model's whole-house figures, shown as the sheet shows them.
HouseTotals houseTotals(const DesignModel &model);

// The cooling capacity the total gain asks for: total gain ÷ 12,000 Btuh per ton, one decimal ("2.5").
QString coolingTons(double totalGain);

// The last row of the sheet's room table that holds a room; the row before the first room when there is none.
int lastRoomRow(const grid::Sheet &sheet);

// A figure as shown ("5,291", " 207", ".25", a lone "." for a zero) as a number; nullopt for "" or a text that is
// no number.
std::optional<double> figureValue(const QString &shown);

} // namespace report
