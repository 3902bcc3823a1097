#include "entrycheck.h"

#include "controls.h"
#include "dialogs.h"
#include "form.h"

#include <QPointer>

namespace entrycheck {

namespace {
// The box the focus is being sent back to, while it is sent.
QPointer<QWidget> g_refocusTarget;
bool g_refocusing = false;
} // namespace

entries::Reading peek(const TextBox *box, const QString &form)
{
    return entries::read(entries::rule(form, box->objectName()), box->text());
}

entries::Reading read(TextBox *box, const QString &form)
{
    const entries::Rule &rule = entries::rule(form, box->objectName());
    const entries::Reading r = entries::read(rule, box->text());
    if (!r.ok())
        refuse(box, rule.message());
    return r;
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
