/*
 * Looks up the controls listed in a table by object name and gives them their screen-reader text;
 * an entry without a match is logged and skipped.
 */
#include "accessnames.h"

#include <QDebug>
#include <QWidget>

namespace speech {

void name(QWidget *form, std::initializer_list<Spoken> table)
{
    for (const Spoken &s : table) {
        const QString control = QString::fromLatin1(s.control);
        // findChild searches descendants, so the form itself is compared first.
        QWidget *w = form->objectName() == control ? form : form->findChild<QWidget *>(control);
        if (!w) {
            qWarning("%s has no control %s to name", qPrintable(form->objectName()), s.control);
            continue;
        }
        w->setAccessibleName(QString::fromUtf8(s.name));
        if (s.description)
            w->setAccessibleDescription(QString::fromUtf8(s.description));
    }
}

} // namespace speech
