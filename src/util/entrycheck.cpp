#include "entrycheck.h"

#include "controls.h"
#include "dialogs.h"
#include "form.h"

#include <QPointer>
#include <QTimer>

namespace entrycheck {

namespace {
// The box the focus is being sent back to, while it is sent.
QPointer<QWidget> g_refocusTarget;
bool g_refocusing = false;

// The entry refused last, until the event that refused it is over: a button pressed out of a refused box
// refuses the same entry again as the press moves the focus, and once is enough to say it.
QPointer<TextBox> g_refused;
QString g_refusedText;
} // namespace

entries::Reading peek(const TextBox *box, const QString &form)
{
    return entries::read(entries::rule(form, box->objectName()), box->text());
}

entries::Reading read(TextBox *box, const QString &form)
{
    const entries::Rule &rule = entries::rule(form, box->objectName());
    const entries::Reading r = entries::read(rule, box->text());
    if (r.ok())
        return r;
    refuseOnce(box, rule.message());
    return r;
}

void refuseOnce(TextBox *box, const QString &message)
{
    if (box && g_refused == box && g_refusedText == box->text() && box->hasFocus())
        return;
    refuse(box, message);
    g_refused = box;
    g_refusedText = box ? box->text() : QString();
    QTimer::singleShot(0, [] { g_refused = nullptr; });
}

void refuse(TextBox *box, const QString &message)
{
    DialogService::current().message(message, DialogService::Buttons::OK, DialogService::Icon::Exclamation);
    if (box && box->isEnabled() && box->isVisible())
        refocus(box);
}

void refocus(QWidget *box)
{
    const bool was = g_refocusing;
    const QPointer<QWidget> before = g_refocusTarget;
    g_refocusing = true;
    g_refocusTarget = box;
    box->setFocus(Qt::OtherFocusReason);
    g_refocusing = was;
    g_refocusTarget = before;
}

bool leftByDesigner(const QWidget *box)
{
    if (g_refocusing && box != g_refocusTarget)
        return false;
    return box->isVisible();
}

} // namespace entrycheck
