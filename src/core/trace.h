#pragma once

#include "runtimeerror.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <exception>
#include <functional>
#include <new>

class Settings;

// What the error report shows for one caught error.
struct ErrorReport
{
    int number = 0;
    QString description;
    QStringList stack; // entry texts, bottom first
    int originIndex = -1; // index into stack, -1 = none
    int trapIndex = -1;
    QStringList cascade; // earlier errors of the same event: "number<TAB>procedure"
    // Where the error log is, when it is not where the designer would look for it (the program's folder could
    // not be written, so it went to the per-user data folder); empty otherwise.
    QString logElsewhere;
};

// The trap-and-trace component: a stack of the procedures running, the error report, the error log and the
// out-of-step warning. One per run.
class Trace
{
public:
    enum Kind : qint16 { Report = 3, Push = 4, PopHandler = 5, PopProcedure = 7 };

    static Trace &instance();

    // The single entry point of every instrumented procedure.
    void TraceEvent(qint16 kind, qint32 errorNumber, const QString &errorText, const QString &module,
                    const QString &procedure);

    static QString StackEntryText(const QString &module, const QString &procedure);

    QStringList stack() const { return m_entries.mid(0, m_count); }
    int count() const { return m_count; }
    int capacity() const { return int(m_entries.size()); }
    QString last() const { return m_last; }

    // Where the error log goes. The path is worked out once per run: the override in section "Trapline"
    // (key = executable name) of the settings, else the program's folder, else (not writable) the per-user data
    // folder, with a name made from the executable's.
    void configure(const QString &executableName, const QString &programDir, Settings *settings);
    QString logPath();
    // Whether logPath() is the per-user data folder's, the program's folder not being writable.
    bool logInUserFolder();
    static QString logFileName(const QString &executableName);
    QString executableName() const { return m_exeName; }

    // Presentation, supplied by the program: the modal report and the two warning boxes (exclamation icon).
    std::function<void(const ErrorReport &)> showReport;
    std::function<void(const QString &title, const QString &text)> showWarning;

    // The description a report shows for a number and passed text; at most MaxDescription characters of it, so
    // that no text of any length makes a report window or a log line to match.
    static constexpr int MaxDescription = 2000;
    static QString describe(qint32 number, const QString &text);

    void reset();

private:
    Trace() = default;
    void push(const QString &entry);
    void pop(const QString &entry);
    void cutBack(const QString &entry);
    void report(qint32 number, const QString &text, const QString &entry);
    void logError(const ErrorReport &report, const QString &entry);
    void internalError(const QString &operation, int ownNumber, const QString &ownText, qint32 appNumber,
                       const QString &appText, const QString &entry);

    QStringList m_entries = QStringList(8);
    int m_count = 0;
    QString m_last;
    QString m_exeName = QStringLiteral("calora");
    QString m_programDir;
    Settings *m_settings = nullptr;
    QString m_logPath;
    bool m_logInUserFolder = false;
    QStringList m_cascade;
};

// Entry and exit of a procedure that has no error handler of its own ("-" names). On an error the exit is not
// reported: the catching handler's cut-back removes the procedure, so the report still names it as origin.
class ProcScope
{
public:
    ProcScope(const char *module, const char *procedure)
        : m_module(module), m_procedure(procedure), m_exceptions(std::uncaught_exceptions())
    {
        Trace::instance().TraceEvent(Trace::Push, 0, QString(), QString::fromLatin1(m_module),
                                     QString::fromLatin1(m_procedure));
    }
    ~ProcScope()
    {
        if (std::uncaught_exceptions() == m_exceptions)
            Trace::instance().TraceEvent(Trace::PopProcedure, 0, QString(), QString::fromLatin1(m_module),
                                         QString::fromLatin1(m_procedure));
    }
    ProcScope(const ProcScope &) = delete;
    ProcScope &operator=(const ProcScope &) = delete;

private:
    const char *m_module;
    const char *m_procedure;
    int m_exceptions;
};

#define CALORA_CONCAT2(a, b) a##b
#define CALORA_CONCAT(a, b) CALORA_CONCAT2(a, b)
#define TRACE_PROC(module, procedure) ProcScope CALORA_CONCAT(traceScope_, __LINE__)(module, procedure)

// An event handler ("+" names): traced, and every runtime error it meets is reported and ends it.
template <typename Body>
void handler(const char *module, const char *procedure, Body &&body)
{
    Trace &t = Trace::instance();
    const QString mod = QString::fromLatin1(module);
    const QString proc = QString::fromLatin1(procedure);
    t.TraceEvent(Trace::Push, 0, QString(), mod, proc);
    try {
        body();
    } catch (const RuntimeError &e) {
        t.TraceEvent(Trace::Report, e.number(), e.description(), mod, proc);
    } catch (const std::bad_alloc &) {
        t.TraceEvent(Trace::Report, Err::OutOfMemory, QString(), mod, proc);
    } catch (const std::exception &e) {
        t.TraceEvent(Trace::Report, Err::IllegalFunctionCall, QString::fromUtf8(e.what()), mod, proc);
    }
    t.TraceEvent(Trace::PopHandler, 0, QString(), mod, proc);
}
