#include "form.h"

#include "controls.h"

#include <QHash>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace {
FormHost *g_host = nullptr;
}

Form::Form(const QString &name, const char *module, bool mdiChild, QWidget *parent)
    : QWidget(parent)
    , m_module(module)
    , m_mdiChild(mdiChild)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
}

Form::~Form()
{
    if (!m_unloadedSignalled) {
        m_unloadedSignalled = true;
        emit unloaded(this);
    }
}

void Form::setHost(FormHost *host) { g_host = host; }
FormHost *Form::host() { return g_host; }

QWidget *Form::frame() const
{
    if (g_host)
        return g_host->frameOf(this);
    return const_cast<Form *>(this);
}

void Form::Show()
{
    // A window that takes no focus (a tooltip) has no opener to give it back to.
    if (!m_mdiChild && !testAttribute(Qt::WA_ShowWithoutActivating)) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus != this && !isAncestorOf(focus))
            m_opener = focus;
    }
    if (g_host)
        g_host->showForm(this);
    else
        show();
    frame()->raise();
}

void Form::setWindowStateTo(WindowState s)
{
    QWidget *f = frame();
    switch (s) {
    case WindowState::Normal:
        f->setWindowState(f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    case WindowState::Minimized:
        f->setWindowState((f->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        break;
    case WindowState::Maximized:
        f->setWindowState((f->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    }
}

Form::WindowState Form::windowStateNow() const
{
    const Qt::WindowStates s = frame()->windowState();
    if (s & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (s & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

bool Form::Unload()
{
    QWidget *f = frame();
    const bool was = m_unloading;
    m_unloading = true;
    const bool closed = f->close();
    m_unloading = was;
    return closed;
}

void Form::setHourglass(bool on)
{
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

int Form::leftTwips() const { return toTwips(frame()->x()); }
int Form::topTwips() const { return toTwips(frame()->y()); }
int Form::widthTwips() const { return toTwips(frame()->width()); }
int Form::heightTwips() const { return toTwips(frame()->height()); }
void Form::moveTwips(int left, int top) { frame()->move(twips(left), twips(top)); }
void Form::resizeTwips(int width, int height) { frame()->resize(twips(width), twips(height)); }

void Form::closeEvent(QCloseEvent *e)
{
    if (!QueryUnload()) {
        e->ignore();
        return;
    }
    Form_Unload();
    e->accept();
    if (!m_unloadedSignalled) {
        m_unloadedSignalled = true;
        emit unloaded(this);
    }
    returnFocusToOpener();
}

void Form::returnFocusToOpener()
{
    QPointer<QWidget> opener = m_opener;
    m_opener = nullptr;
    if (!opener || m_mdiChild)
        return;
    QWidget *win = opener->window();
    if (!win || !win->isVisible() || win == window())
        return;
    win->activateWindow();
    if (QApplication::activeWindow() != win)
        QApplication::setActiveWindow(win);
    // A handler of this window may have sent the focus on to the next step in the opener's window.
    QWidget *chosen = win->focusWidget();
    QWidget *to = chosen && chosen != opener && chosen->isVisible() && chosen->isEnabled() ? chosen : opener.data();
    if (to && to->isVisible() && to->isEnabled() && !to->hasFocus())
        to->setFocus(Qt::ActiveWindowFocusReason);
}

void Form::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    auto usable = [this](QAbstractButton *b) { return b && b->isEnabled() && b->isVisibleTo(this); };
    if (mods == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && usable(m_default)) {
        e->accept();
        m_default->click();
        return;
    }
    if (mods == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        if (usable(m_cancel)) {
            e->accept();
            m_cancel->click();
            return;
        }
        if (m_closesOnEscape && !m_mdiChild) {
            e->accept();
            close();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void Form::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Hidden with its frame, not by itself: the frame is being put aside (another window comes to the front, a
    // maximised frame is laid out again). Left inside, the focus would be walked on from box to box through the
    // form as if the designer had tabbed, running each box's checks.
    QWidget *focus = QApplication::focusWidget();
    const bool focusHere = focus ? (focus == this || isAncestorOf(focus)) : QApplication::activeWindow() == this;
    if (isHidden() && !m_mdiChild && m_opener && focusHere) {
        // A window of its own hidden rather than closed gives the focus back too.
        returnFocusToOpener();
        return;
    }
    if (isHidden() || !focus || !isAncestorOf(focus))
        return;
    m_focusWhenHidden = focus;
    const ctl::QuietFocus quiet;
    focus->clearFocus();
}

void Form::restoreFocus()
{
    QWidget *box = m_focusWhenHidden;
    m_focusWhenHidden = nullptr;
    if (!box || !box->isVisible() || !box->isEnabled() || box->hasFocus())
        return;
    const ctl::QuietFocus quiet;
    box->setFocus(Qt::OtherFocusReason);
}

namespace forms {

namespace {
QHash<QString, Factory> &factories()
{
    static QHash<QString, Factory> f;
    return f;
}
} // namespace

bool registerForm(const QString &name, Factory factory)
{
    factories().insert(name, std::move(factory));
    return true;
}

bool isRegistered(const QString &name) { return factories().contains(name); }

Form *make(const QString &name)
{
    const auto it = factories().constFind(name);
    return it == factories().constEnd() ? nullptr : (*it)();
}

} // namespace forms
