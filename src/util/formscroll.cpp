#include "form.h"

#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace forms {

void makeScrollable(Form *form)
{
    // The form's page: every control it has, at the size the form was laid out for, with its layout if it has
    // one (the layout moves along and takes its controls with it).
    auto *page = new QWidget;
    page->setObjectName(form->objectName() + QStringLiteral("_page"));
    QList<QWidget *> children;
    for (QObject *o : form->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            children << w;
    // Moving a control to another parent puts it back into the focus chain in the order of its new parent's
    // children: the form's Tab order is kept and set again afterwards.
    QList<QWidget *> tabOrder;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (form->isAncestorOf(w))
            tabOrder << w;
    const QSize laidOut = form->size();
    const QSize least = form->minimumSize();
    if (QLayout *l = form->layout())
        page->setLayout(l);
    for (QWidget *w : std::as_const(children)) {
        if (w->parentWidget() != form)
            continue; // moved with the layout
        const bool hidden = w->isHidden();
        const QRect at = w->geometry();
        w->setParent(page);
        w->setGeometry(at);
        if (!hidden)
            w->show();
    }
    if (!page->layout()) {
        page->setMinimumSize(least.expandedTo(laidOut));
        page->resize(laidOut);
    }

    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    auto *scroll = new QScrollArea(form);
    scroll->setObjectName(form->objectName() + QStringLiteral("_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The page scrolls, it takes no focus of its own: Tab goes from control to control, and the control that
    // gets the focus is scrolled into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(page);
    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    form->setMinimumSize(QSize(0, 0));
    form->resize(laidOut);
    followFocus(scroll);
}

void scrollIntoView(QScrollArea *area, QWidget *control)
{
    QWidget *page = area->widget();
    if (!page || !page->isAncestorOf(control))
        return;
    const QRect r(control->mapTo(page, QPoint(0, 0)), control->size());
    const QSize view = area->viewport()->size();
    // Right and bottom edges first, then the top left, so that a control larger than the view shows its start.
    QScrollBar *h = area->horizontalScrollBar(), *v = area->verticalScrollBar();
    const int margin = 4;
    if (r.right() + margin > h->value() + view.width())
        h->setValue(r.right() + margin - view.width() + 1);
    if (r.left() - margin < h->value())
        h->setValue(std::max(0, r.left() - margin));
    if (r.bottom() + margin > v->value() + view.height())
        v->setValue(r.bottom() + margin - view.height() + 1);
    if (r.top() - margin < v->value())
        v->setValue(std::max(0, r.top() - margin));
}

void followFocus(QScrollArea *area)
{
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget *, QWidget *now) {
        if (!now || !area->widget() || !area->widget()->isAncestorOf(now))
            return;
        // The text box of an editable combo box stands for the whole box.
        QWidget *control = now;
        while (control->parentWidget() && control->parentWidget()->focusProxy() == control)
            control = control->parentWidget();
        scrollIntoView(area, control);
    });
}

} // namespace forms
