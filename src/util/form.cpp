#include "form.h"

#include <QHash>

#include <QApplication>
#include <QCloseEvent>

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
