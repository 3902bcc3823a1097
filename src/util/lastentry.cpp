#include "lastentry.h"

QPointer<QObject> &lastFocusedEntry()
{
    static QPointer<QObject> entry;
    return entry;
}
