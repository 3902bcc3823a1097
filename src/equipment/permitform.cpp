/*
 * Builds bordered figure labels and wires form signals: box events reach shared handlers with
 * their own trace names, and a burst of house changes becomes one refresh.
 */
#include "permitform.h"

#include "core/design.h"
#include "util/controls.h"

#include <QTimer>

#include <memory>

namespace permitform {

Label *valueLabel(const QString &name, QWidget *parent, int width)
{
    auto *l = new Label(name, QString(), parent);
    l->setBordered(true);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(width);
    ctl::setBackColor(l, Qt::white);
    return l;
}

void connectFigures(QObject *form, const QList<TextBox *> &boxes, QList<QByteArray> &procedures,
                    const std::function<void(const char *)> &change,
                    const std::function<void(const char *, TextBox *)> &lostFocus)
{
    for (TextBox *box : boxes) {
        procedures << ("+" + box->objectName().toLatin1() + "_Change")
                   << ("+" + box->objectName().toLatin1() + "_LostFocus");
        // These pointers lead into the byte arrays' heap data, which stays put as the list grows;
        // removing or altering a name would leave the handlers' pointers dangling.
        const char *changed = procedures.at(procedures.size() - 2).constData();
        const char *lost = procedures.last().constData();
        QObject::connect(box, &TextBox::Change, form, [change, changed] { change(changed); });
        QObject::connect(box, &TextBox::LostFocus, form, [lostFocus, box, lost] { lostFocus(lost, box); });
    }
}

void followHouse(QObject *form, const std::function<void()> &show)
{
    // Shared by both lambdas because it outlives this call: of three signals in one burst, the
    // first sets it and the other two return.
    auto queued = std::make_shared<bool>(false);
    QObject::connect(&Design::current(), &Design::houseChanged, form, [form, show, queued] {
        if (*queued)
            return;
        *queued = true;
        QTimer::singleShot(0, form, [show, queued] {
            *queued = false;
            // The flag is cleared first, so a change raised during show queues another run.
            show();
        });
    });
}

} // namespace permitform
