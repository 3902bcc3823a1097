#pragma once

#include <QString>

class Design;

// The envelope's total window and door opening (typed before any room exists, and the base of every room's
// infiltration) set against the windows and doors the rooms were entered with. Once rooms are in the house the two
// should agree; where they do not, the designer is told both figures and may take the rooms' sum.
namespace openings {

struct Comparison
{
    int roomCount = 0;   // rooms in the house
    double envelope = 0; // WindowDoorArea, sq ft
    double rooms = 0;    // the rooms' windows and doors together, sq ft
    // Rooms are in the house and their openings are not the envelope's figure.
    bool differs() const;
};

Comparison compare(const Design &doc);

// "The envelope's total window and door opening is 301 sq ft; the rooms' windows and doors add up to 295 sq ft.
// ..." -- or "" when they agree or no room is in yet.
QString notice(const Comparison &c);

// "301 sq ft" as the notice and the printed page say a figure.
QString area(double sqft);

} // namespace openings
