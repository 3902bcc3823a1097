/*
 * Holds the running program together: the loaded forms, the table of named procedures, the main
 * window and the search for data files. A form is made by its registered factory, listed, and only
 * then given its Form_Load; when it unloads it drops off the list, and a design form first leaves
 * its entries with the document. Showing a child form creates the main window if there is none and
 * wraps the form in a frame. initialise has to run before the settings are used, because it
 * creates them.
 */
#include "app.h"
#include "util/programstyle.h"

#include "designfiles.h"
#include "util/forminputs.h"

#include "core/datafiles.h"
#include "core/trace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

namespace {
QHash<QString, App::Procedure> &procedures()
{
    // Built on the first call, because other source files register their procedures during static
    // initialisation, whose order between files is not fixed.
    static QHash<QString, App::Procedure> p;
    return p;
}
std::function<QMainWindow *()> &mainWindowFactory()
{
    // Stays empty until setMainWindowFactory is called; mainWindow then falls back to a plain
    // frame.
    static std::function<QMainWindow *()> f;
    return f;
}
} // namespace

App &App::instance()
{
    static App *app = new App; // lives for the whole run
    return *app;
}

void App::initialise(const QString &home, bool scripted)
{
    // The order below matters: the dialog service knows whether it is scripted before anything can
    // raise a message, and the settings exist before the trace is handed a pointer to them.
    m_home = home;
    ProgramStyle::install();
    m_dialogs.setScripted(scripted);
    DialogService::setCurrent(&m_dialogs);
    Design::setCurrent(&m_document);
    datafiles::setLocator([this](const QString &bareName) { return dataFile(bareName); });
    m_settings = std::make_unique<Settings>(home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral("CALORA.ini")));
    // Evaluated whenever a parent is wanted, not once here. It reads m_mainWindow instead of
    // calling mainWindow(), so asking for a parent never creates the frame; before there is one,
    // the result is null.
    m_dialogs.parentWindow = [this]() -> QWidget * {
        if (QWidget *w = QApplication::activeWindow())
            return w;
        return m_mainWindow;
    };

    Trace &t = Trace::instance();
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString programDir = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    t.configure(exe.isEmpty() ? QStringLiteral("calora") : exe, programDir, m_settings.get());
    t.showReport = [this](const ErrorReport &r) { m_dialogs.errorReport(r); };
    t.showWarning = [this](const QString &title, const QString &text) { m_dialogs.warning(title, text); };
    Form::setHost(this);

    // Remembered entries that can't be read are not worth stopping for, but the designer should know.
    const QString problem = m_settings->problem();
    // Left until last, when the dialogs are ready to show it.
    if (!problem.isEmpty())
        m_dialogs.message(problem, DialogService::Buttons::OK, DialogService::Icon::Exclamation);
}

bool App::registerForm(const QString &name, Factory factory) { return forms::registerForm(name, std::move(factory)); }

bool App::isRegistered(const QString &name) { return forms::isRegistered(name); }

bool App::registerProcedure(const QString &name, Procedure procedure)
{
    // A name registered twice keeps the later procedure. The result is true in every case and
    // exists so that the registration macro can initialise a constant with the call.
    procedures().insert(name, std::move(procedure));
    return true;
}

void App::run(const QString &procedure)
{
    const auto it = procedures().constFind(procedure);
    if (it == procedures().constEnd())
        throw RuntimeError(Err::IllegalFunctionCall, QStringLiteral("The procedure %1 is not part of this program.").arg(procedure));
    (*it)();
}

Form *App::load(const QString &name, int instance)
{
    Form *f = forms::make(name);
    if (!f)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The window %1 is not part of this program.").arg(name));
    // The number and the list entry come before Form_Load, so code run from there that asks for
    // this form by name finds this one and does not load another.
    f->setInstance(instance);
    m_forms << f;
    connect(f, &Form::unloaded, this, [this](Form *gone) {
        // A form of the design that closes leaves its entries with the design.
        if (InputFormNames().contains(gone->formName()))
            m_document.setInputs(gone->formName(), forminputs::capture(gone));
        // Once off the list, the form is no longer found by name, and the next form() call builds
        // a fresh one.
        m_forms.removeAll(gone);
    });
    f->Form_Load();
    return f;
}

Form *App::form(const QString &name)
{
    if (Form *f = existingForm(name))
        return f;
    return load(name, 1);
}

Form *App::createInstance(const QString &name, int instance)
{
    // Makes a new form without looking for a loaded one of that number. If two shared a number,
    // existingForm would return the one loaded first.
    return load(name, instance);
}

Form *App::existingForm(const QString &nameWithIndex) const
{
    // "frmRoom" gives instance 1 and "frmRoom[2]" gives instance 2; text of another shape, such as
    // "frmRoom[x]", finds nothing.
    static const QRegularExpression re(QStringLiteral("^(\\w+)(?:\\[(\\d+)\\])?$"));
    const auto m = re.match(nameWithIndex);
    if (!m.hasMatch())
        return nullptr;
    const QString name = m.captured(1);
    const int index = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
    for (const QPointer<Form> &f : m_forms)
        if (f && f->formName() == name && f->instance() == index)
            return f;
    return nullptr;
}

QList<Form *> App::loadedForms() const
{
    // A snapshot in loading order, not by instance number; callers that need room order sort it
    // themselves. The pointers are plain, so they must not be kept past the closing of a form.
    QList<Form *> list;
    for (const QPointer<Form> &f : m_forms)
        if (f)
            list << f.data();
    return list;
}

QVariant App::call(const QString &formName, const char *method, QVariantList args)
{
    Form *f = form(formName);
    QVariant ret;
    QGenericArgument a[4];
    // These point into args without copying, which is why the call below is direct: it finishes
    // while args still exists. The type names have to match the method's parameters, as an int is
    // not converted for a double.
    for (int i = 0; i < args.size() && i < 4; ++i)
        a[i] = QGenericArgument(args[i].typeName(), args[i].constData());
    bool ok = false;
    const QMetaObject *mo = f->metaObject();
    const int idx = mo->indexOfMethod(QMetaObject::normalizedSignature(method).constData());
    if (idx >= 0 || std::strchr(method, '(') == nullptr) {
        ok = QMetaObject::invokeMethod(f, method, Qt::DirectConnection, a[0], a[1], a[2], a[3]);
    }
    if (!ok)
        throw RuntimeError(438 /* object doesn't support this property or method */,
                           QStringLiteral("%1 has no operation %2.").arg(formName, QString::fromLatin1(method)));
    return ret;
}

void App::setMainWindowFactory(std::function<QMainWindow *()> f) { mainWindowFactory() = std::move(f); }

QMainWindow *App::mainWindow()
{
    // The pointer clears itself when the window is destroyed, so a later call builds a new one.
    if (!m_mainWindow) {
        if (mainWindowFactory()) {
            m_mainWindow = mainWindowFactory()();
        } else {
            m_mainWindow = new QMainWindow;
            m_mainWindow->setObjectName(QStringLiteral("CALORA"));
            m_mainWindow->setCentralWidget(new QMdiArea);
        }
        // A window from the factory needs a QMdiArea among its children, or child forms have
        // nowhere to go.
        m_mdiArea = m_mainWindow->findChild<QMdiArea *>();
        m_mainWindow->show();
    }
    return m_mainWindow;
}

QMdiArea *App::mdiArea()
{
    // Called for its effect: creating the window is what sets m_mdiArea.
    mainWindow();
    return m_mdiArea;
}

void App::showForm(Form *form)
{
    if (!form->isMdiChild()) {
        form->show();
        form->raise();
        form->activateWindow();
        return;
    }
    QMdiArea *area = mdiArea();
    // Only the first showing adds a frame; later ones find the form already inside it and just
    // bring it forward.
    QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    if (!sub) {
        sub = area->addSubWindow(form);
        // Closing the frame deletes it together with the form inside, instead of merely hiding
        // both.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(form->objectName() + QStringLiteral("_frame"));
    }
    form->show();
    sub->show();
    area->setActiveSubWindow(sub);
}

QWidget *App::frameOf(const Form *form) const
{
    // A child form not yet shown has no frame, so it is returned itself, as a separate window is.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        return sub;
    return const_cast<Form *>(form);
}

QString App::dataFile(const QString &bareName)
{
    // The installed data folder is looked for beside the program's own bin folder first, so a package
    // installed under another prefix than the build's still finds its data.
    const QString exeDir = QCoreApplication::applicationDirPath();
    // A program in /usr/bin, for instance, also looks in /usr/share/calora.
    const QStringList dirs = {QDir::currentPath(), exeDir,
                              QDir(exeDir).filePath(QStringLiteral("../share/calora")),
                              QStringLiteral(CALORA_INSTALL_DATADIR)};
    // The first match wins, so a copy in the current folder takes precedence over the installed
    // one.
    for (const QString &d : dirs) {
        const QString p = QDir(d).filePath(bareName);
        if (QFileInfo::exists(p))
            return p;
    }
    return bareName;
}
