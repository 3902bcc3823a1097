#include "openings.h"

#include "design.h"
#include "numbers.h"
#include "roomload.h"
#include "runtimeerror.h"

namespace openings {

bool Comparison::differs() const { return roomCount > 0 && rooms != envelope; }

Comparison compare(const Design &doc)
{
    Comparison c;
    c.envelope = doc.model().WindowDoorArea.toNumber();
    for (const RoomRecord &r : doc.rooms()) {
        ++c.roomCount;
        try {
            // The room's openings as its own form adds them up (its windows by orientation and its doors).
            c.rooms += roomload::compute(r.entries, r.multipliers).totalOpen;
        } catch (const RuntimeError &) {
            // A room the program can't work out has no openings to count; its own form says why.
        }
    }
    return c;
}

QString area(double sqft) { return num::formatPattern(sqft, QStringLiteral("###,###,##0")) + QStringLiteral(" sq ft"); }

QString notice(const Comparison &c)
{
    if (!c.differs())
        return QString();
    return QStringLiteral("The envelope's total window and door opening is %1; the rooms' windows and doors add up "
                          "to %2.\r\nEvery room's infiltration is worked out from the envelope's figure: Design > "
                          "Openings From Rooms takes the rooms' sum and recalculates.")
        .arg(area(c.envelope), area(c.rooms));
}

} // namespace openings
