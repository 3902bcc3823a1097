#pragma once

#include "core/trace.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

// Message boxes, file dialogs, the printer dialog, the error report and help calls: the one place that knows
// whether a person is there. Shown for real in a normal run; answered from a queue in scripts and tests.
class DialogService
{
public:
    enum class Icon { None, Information, Exclamation, Question, Critical };
    enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
    enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
    // Help commands of the help engine.
    enum HelpCommand { HelpContext = 1, HelpContents = 3, HelpOnHelp = 4 };

    struct Message
    {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::OK;
        Answer answer = Answer::OK;
    };

    static constexpr const char *DefaultTitle = "Calora";

    // The program's one service (the application object's), for code that has no application object to ask.
    static DialogService &current();
    static void setCurrent(DialogService *service);

    // Lines of a message are joined with CR LF; an empty title shows the program's name. The default button is
    // the first of the set unless defaultButton names another it offers (No, for a question whose safe answer is
    // No); a script that queued no answer gets the default.
    Answer message(const QString &text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
                   const QString &title = QString(), std::optional<Answer> defaultButton = std::nullopt);
    // Filters as the design writes them: "SS Files  (*.ss)|*.ss" (description|pattern pairs); index from 1.
    // Returns the chosen path, "" when cancelled.
    QString openFile(const QString &title, const QString &filter, int filterIndex);
    QString saveFile(const QString &title, const QString &filter, int filterIndex);
    // Lets the user choose the printer; false when cancelled. A system print queue prints on its own default paper
    // unless the dialog picks another.
    bool choosePrinter(QPrinter &printer);
    void help(const QString &helpFile, int command, int context = 0);
    void errorReport(const ErrorReport &report);
    // The trace's warning boxes (exclamation icon, OK).
    void warning(const QString &title, const QString &text);

    // ---- scripted answers
    void setScripted(bool on) { m_scripted = on; }
    bool scripted() const { return m_scripted; }
    void queueAnswer(Answer a) { m_answers.enqueue(a); }
    void queueFile(const QString &path) { m_files.enqueue(path); }
    void queuePrinter(const QString &pdfPath) { m_printers.enqueue({pdfPath, QString()}); }
    // The next printer dialog chooses the system print queue of that name, on its own default paper.
    void queuePrinterQueue(const QString &queue) { m_printers.enqueue({QString(), queue}); }
    // What a script queued and no dialog took.
    int pendingAnswers() const { return int(m_answers.size()); }
    int pendingFiles() const { return int(m_files.size()); }
    int pendingPrinters() const { return int(m_printers.size()); }

    // ---- what was shown (kept in both modes, newest last)
    QList<Message> messages;
    QList<ErrorReport> reports;
    struct HelpCall
    {
        QString file;
        int command;
        int context;
    };
    QList<HelpCall> helpCalls;
    struct FileRequest
    {
        bool save;
        QString title;
        QString filter;
        int filterIndex;
        QString result;
    };
    QList<FileRequest> fileRequests;

    // Shows help for real (the help window); supplied by the shell.
    std::function<void(const QString &file, int command, int context)> helpViewer;
    // Parent for the real dialogs.
    std::function<QWidget *()> parentWindow;

    static QString qtFilter(const QString &designFilter);

private:
    static Answer defaultAnswer(Buttons b);
    QString fileDialog(bool save, const QString &title, const QString &filter, int filterIndex);
    bool m_scripted = false;
    QQueue<Answer> m_answers;
    QQueue<QString> m_files;
    struct PrinterChoice
    {
        QString pdfPath; // a PDF file, or
        QString queue;   // a system print queue
    };
    QQueue<PrinterChoice> m_printers;
};
