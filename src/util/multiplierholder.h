#pragma once

#include "core/roomload.h"

#include <QObject>

// A room form holds its multipliers as numbers and shows them in its labels; the forms that hand a room its
// multipliers (the envelope's HTMs, the infiltration HTMs and duct factors) give them through this, never by
// writing the labels, so nothing is read back from a label.
class MultiplierHolder
{
public:
    virtual ~MultiplierHolder() = default;
    virtual roomload::Multipliers multipliers() const = 0;
    virtual void setMultipliers(const roomload::Multipliers &m) = 0;

    // Gives the room these of the multipliers, keeping the others it has. False for a form that holds none.
    static bool giveSome(QObject *room, const roomload::Multipliers &some)
    {
        auto *holder = dynamic_cast<MultiplierHolder *>(room);
        if (!holder)
            return false;
        roomload::Multipliers m = holder->multipliers();
        for (auto it = some.values.cbegin(); it != some.values.cend(); ++it)
            m.set(it.key(), it.value());
        holder->setMultipliers(m);
        return true;
    }
};
