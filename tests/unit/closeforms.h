#pragma once

#include "core/designmodel.h"
#include "shell/app.h"
#include "util/form.h"

#include <QApplication>

// Closes every window a test opened, by program as New Design closes them (no question is asked), all but the
// summary window. The windows are deactivated first so that closing them moves no focus between the program's
// controls (no lost-focus handler runs); a window whose closing opened another is closed in a later round.
inline void closeDesignWindows()
{
    App &app = App::instance();
    QApplication::setActiveWindow(nullptr);
    app.design().ClosingByProgram = -1;
    for (int round = 0; round < 3 && !app.loadedForms().isEmpty(); ++round) {
        for (Form *f : app.loadedForms())
            if (f->formName() != QLatin1String("Spread"))
                f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    app.design().ClosingByProgram = 0;
}
