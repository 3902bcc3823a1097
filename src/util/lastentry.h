#pragma once

#include <QObject>
#include <QPointer>

// The entry box the designer was last in that the calculator's copy button writes into (a room's box, the
// envelope's openings and square feet, the additional wall). State of the windows, not of the design: it is
// never saved, and it forgets a box that is gone.
QPointer<QObject> &lastFocusedEntry();
