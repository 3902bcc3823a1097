#include "form.h"

#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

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
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (now && scroll->widget() && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now, 8, 8);
    });
}

} // namespace forms
