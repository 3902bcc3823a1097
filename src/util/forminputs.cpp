#include "forminputs.h"

#include "controls.h"

#include <QSignalBlocker>

namespace forminputs {

namespace {
const QString On = QStringLiteral("1");
const QString Off = QStringLiteral("0");
} // namespace

QMap<QString, QString> capture(const QWidget *form)
{
    QMap<QString, QString> m;
    for (const TextBox *t : form->findChildren<TextBox *>()) {
        // A box that only helps to find something (a Find box) holds no choice of the design.
        if (t->objectName().isEmpty() || t->isReadOnly() || t->property(NotAnInput).toBool())
            continue;
        // A masked box reads as "" until a digit is typed, not as its bare literals.
        const auto *masked = qobject_cast<const MaskedEdit *>(t);
        m.insert(t->objectName(), masked ? masked->text() : t->text());
    }
    for (const ComboBox *c : form->findChildren<ComboBox *>())
        if (!c->objectName().isEmpty())
            m.insert(c->objectName(), c->text());
    for (const CheckBox *c : form->findChildren<CheckBox *>())
        if (!c->objectName().isEmpty())
            m.insert(c->objectName(), c->isChecked() ? On : Off);
    for (const OptionButton *o : form->findChildren<OptionButton *>())
        if (!o->objectName().isEmpty())
            m.insert(o->objectName(), o->isChecked() ? On : Off);
    return m;
}

void restore(QWidget *form, const QMap<QString, QString> &inputs)
{
    // Option buttons of a group are set off first, so that the one that was on ends up on alone.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        if (auto *o = form->findChild<OptionButton *>(it.key()); o && it.value() == Off) {
            const QSignalBlocker b(o);
            const bool exclusive = o->autoExclusive();
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(exclusive);
        }
    }
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        const QString &name = it.key();
        const QString &v = it.value();
        if (auto *t = form->findChild<TextBox *>(name)) {
            t->setTextQuietly(v);
        } else if (auto *c = form->findChild<ComboBox *>(name)) {
            c->setTextQuietly(v);
        } else if (auto *k = form->findChild<CheckBox *>(name)) {
            const QSignalBlocker b(k);
            k->setChecked(v == On);
        } else if (auto *o = form->findChild<OptionButton *>(name); o && v == On) {
            const QSignalBlocker b(o);
            o->setChecked(true);
        }
    }
}

} // namespace forminputs
