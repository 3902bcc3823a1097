#pragma once

#include <QList>
#include <QString>

class Design;
class QPainter;
class QRectF;

// The loads of the house as a picture: every room's sensible gain beside its heat loss, and the whole house's heat
// loss split by the kind of surface it goes through. The figures are the room-load calculation's
// (core/roomload.h), worked out from each room's entries and multipliers. One drawing serves the chart window and
// the printed page, so what is printed is what was seen.
namespace report {

struct LoadChart
{
    struct Room
    {
        int number = 0;
        QString name;
        double sensibleGain = 0; // Btuh, ducts included, as the room's total
        double heatLoss = 0;
    };
    // What the house loses its heat through, in the order the chart lists them.
    enum Kind { Walls, Glass, Doors, Ceilings, Floors, Infiltration, Ducts, Kinds };

    QList<Room> rooms;
    double lossByKind[Kinds] = {};
    // True for a design opened from its summary sheet alone: its rooms' surfaces are not known.
    bool summaryOnly = false;

    static QString kindName(Kind k); // "Walls", "Glass", ...
    double totalLoss() const;        // the sum of the kinds
};

// The chart of the design's rooms (those added to the house).
LoadChart loadChart(const Design &design);

// Draws the chart filling area: its title "Calora Load Chart", the rooms' bars with their figures and the split of
// the heat loss with each kind's share. fontFamily "" is the painter's font. Everything is drawn at a size in
// proportion to the area, so a window and a page look alike.
void drawLoadChart(QPainter &painter, const QRectF &area, const LoadChart &chart, const QString &fontFamily = QString());

// The height the chart wants for a width (a window sizes its drawing with it): more rooms, more height.
double loadChartHeight(const LoadChart &chart, double width);

// A figure as the chart writes it: "12,345".
QString chartFigure(double btuh);

} // namespace report
