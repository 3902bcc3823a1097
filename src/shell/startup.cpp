#include "startup.h"

#include "app.h"
#include "core/trace.h"
#include "mainwindow.h"
#include "recovery.h"
#include "scriptrunner.h"
#include "util/title.h"

#include <QApplication>

namespace {
const char *const MODULE = "MDIFORM1";

// What the title window's timer starts: the frame with its template, then the design's windows, then the design
// named at start-up (a file that can't be opened is reported as Open reports it, and the program goes on).
void afterTitle(const QString &designFile)
{
    TRACE_PROC(MODULE, "-StartDesign");
    App &app = App::instance();
    const bool fresh = app.existingMainWindow() == nullptr;
    auto *frame = qobject_cast<MainWindow *>(app.mainWindow());
    if (!frame)
        return;
    if (fresh)
        frame->MDIForm_Load();
    frame->ShowDesignWindows();
    // A design a crash left behind is offered first. Taken, it is the design worked on: a file named at start-up
    // then opens as File > Open would, asking first whether to save the recovered work.
    bool recovered = false;
    if (fresh)
        handler(MODULE, "+RecoverAtStart", [&] { recovered = recovery::offer(); });
    if (recovered && !designFile.isEmpty()) {
        handler(MODULE, "+OpenAtStart", [&] {
            if (frame->openDesignFile(designFile))
                QCoreApplication::processEvents();
        });
        return;
    }
    if (!designFile.isEmpty())
        handler(MODULE, "+OpenAtStart", [&] {
            frame->OpenFile(designFile);
            QCoreApplication::processEvents();
        });
}
} // namespace

void startProgram(bool skipTitle, const QString &designFile)
{
    App &app = App::instance();
    recovery::start();
    if (!App::isRegistered(QStringLiteral("frmTitle"))) {
        afterTitle(designFile);
        return;
    }
    auto *title = app.form<FrmTitle>(QStringLiteral("frmTitle"));
    title->whenDone = [designFile] { afterTitle(designFile); };
    title->Show();
    if (skipTitle)
        title->Timer1_Timer();
}

int runScriptFile(const QString &path)
{
    ScriptRunner runner;
    return runner.run(path);
}
