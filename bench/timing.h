#pragma once

#include "median.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace bench {
// The median time of runs runs of work, in milliseconds, after one run that warms caches and fonts. Between runs
// the objects work left for deletion are deleted and pending events handled, outside the time taken.
inline double medianMs(int runs, const std::function<void()> &work)
{
    work();
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return median(ms);
}
} // namespace bench
