#pragma once

#include "core/design.h"
#include "core/designmodel.h"
#include "core/settings.h"
#include "util/dialogs.h"
#include "util/form.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

class QMdiArea;
class QMainWindow;

// The application object: owns the design model, the settings, the dialog service, the main window and the
// global form references for the run. Forms reach one another through it.
class App : public QObject, public FormHost
{
    Q_OBJECT
public:
    using Factory = std::function<Form *()>;

    static App &instance();

    // home: folder for the settings store and the error log ("" = the user's own); scripted: dialogs are
    // answered by the script runner.
    void initialise(const QString &home, bool scripted);

    // The design being worked on, and its model.
    Design &document() { return m_document; }
    DesignModel &design() { return m_document.model(); }
    Settings &settings() { return *m_settings; }
    DialogService &dialogs() { return m_dialogs; }
    bool scripted() const { return m_dialogs.scripted(); }
    QString home() const { return m_home; }

    // ---- forms
    // Each form class registers a factory under its design name (CALORA_REGISTER_FORM).
    static bool registerForm(const QString &name, Factory factory);
    static bool isRegistered(const QString &name);
    // The form's global reference: the loaded instance, or a new one (created and loaded, not shown).
    Form *form(const QString &name);
    template <typename T>
    T *form(const QString &name) { return qobject_cast<T *>(form(name)); }
    // A further instance of a form (room 2, 3, ...), created and loaded, not shown.
    Form *createInstance(const QString &name, int instance);
    // A loaded form without creating one: "frmRoom" (instance 1) or "frmRoom[2]".
    Form *existingForm(const QString &nameWithIndex) const;
    QList<Form *> loadedForms() const;
    // Procedures a subsystem offers the others (the rooms' "ResumeRooms", say), registered like the forms, so that
    // the shell beneath them can run them by name without knowing them.
    using Procedure = std::function<void()>;
    static bool registerProcedure(const QString &name, Procedure procedure);
    // Runs a registered procedure; a name nothing registered is a fault of the program (RuntimeError 5).
    void run(const QString &procedure);
    // Calls a form's public operation (a Q_INVOKABLE method) on the form's global reference.
    QVariant call(const QString &formName, const char *method, QVariantList args = {});

    // ---- main window
    // The multiple-document frame, created on first use (the first child window creates it).
    QMainWindow *mainWindow();
    QMainWindow *existingMainWindow() const { return m_mainWindow; }
    QMdiArea *mdiArea();
    static void setMainWindowFactory(std::function<QMainWindow *()> f);

    // ---- data files
    // A data file named by its bare name: the current folder first, then beside the program, then the
    // installed data folder. The bare name comes back when none has it (opening it then reports the error).
    static QString dataFile(const QString &bareName);

    // ---- FormHost
    void showForm(Form *form) override;
    QWidget *frameOf(const Form *form) const override;

private:
    App() = default;
    Form *load(const QString &name, int instance);

    Design m_document;
    std::unique_ptr<Settings> m_settings;
    DialogService m_dialogs;
    QString m_home;
    QPointer<QMainWindow> m_mainWindow;
    QPointer<QMdiArea> m_mdiArea;
    QList<QPointer<Form>> m_forms;
};

#define CALORA_REGISTER_PROCEDURE(Name, Function)                                                                     \
    namespace {                                                                                                     \
    const bool registered_##Function = App::registerProcedure(QStringLiteral(Name), [] { Function(); });            \
    }
