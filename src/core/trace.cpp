#include "trace.h"

#include "settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>

namespace {
const QString kComponent = QStringLiteral("Trapline");
const QString kCrLf = QStringLiteral("\r\n");

// One field of a log line. A line break inside a field (a file name may hold one) would split the error's line in
// two, so it is logged as a blank.
QString quoted(QString text)
{
    text.replace(u'"', u'~');
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return u'"' + text + u'"';
}
} // namespace

Trace &Trace::instance()
{
    static Trace trace;
    return trace;
}

void Trace::reset()
{
    m_entries = QStringList(8);
    m_count = 0;
    m_last.clear();
    m_cascade.clear();
}

QString Trace::StackEntryText(const QString &module, const QString &procedure)
{
    if (procedure.startsWith(u'+') || procedure.startsWith(u'-'))
        return procedure.left(1) + module + u'(' + procedure.mid(1) + u')';
    return module + u'(' + procedure + u')';
}

QString Trace::describe(qint32 number, const QString &text)
{
    if (text.size() > MaxDescription)
        return text.left(MaxDescription - 1) + QChar(0x2026);
    if (!text.isEmpty())
        return text;
    if (number >= 1 && number <= 32767) {
        QString d = RuntimeError::standardDescription(number);
        if (d.isEmpty())
            d = QStringLiteral("Application-defined or object-defined error");
        if (!d.endsWith(u'.'))
            d += u'.';
        return d;
    }
    return QStringLiteral("<none>");
}

void Trace::TraceEvent(qint16 kind, qint32 errorNumber, const QString &errorText, const QString &module,
                       const QString &procedure)
{
    const QString entry = StackEntryText(module, procedure);
    m_last = entry;
    switch (kind) {
    case Push:
        push(entry);
        break;
    case PopHandler:
        pop(entry);
        break;
    case PopProcedure:
        cutBack(entry);
        pop(entry);
        break;
    case Report:
        report(errorNumber, errorText, entry);
        break;
    default:
        break;
    }
    if (m_count == 0)
        m_cascade.clear();
}

void Trace::push(const QString &entry)
{
    if (m_count >= m_entries.size())
        m_entries.resize(m_entries.size() + 8);
    m_entries[m_count++] = entry;
}

void Trace::pop(const QString &entry)
{
    if (m_count >= 1 && m_entries.at(m_count - 1) == entry) {
        --m_count;
        return;
    }
    const QString top = m_count >= 1 ? m_entries.at(m_count - 1) : QString();
    if (showWarning) {
        const QString text = QStringLiteral("Trapline's procedure stack is out of sync.  Check the following procedures "
                                            "for improperly paired PUSH_PROC and POP_PROC commands.")
            + kCrLf + kCrLf + QStringLiteral("Last Push:") + kCrLf + top + kCrLf + kCrLf + QStringLiteral("This Pop:")
            + kCrLf + entry + kCrLf + kCrLf + QStringLiteral("A re-sync will be attempted.");
        showWarning(QStringLiteral("- ") + kComponent + QStringLiteral(" Warning -"), text);
    }
    for (int i = m_count - 1; i >= 0; --i) {
        if (m_entries.at(i) == entry) {
            m_count = i;
            return;
        }
    }
    m_count = 0;
}

void Trace::cutBack(const QString &entry)
{
    for (int i = m_count - 1; i >= 0; --i) {
        if (m_entries.at(i) == entry) {
            m_count = i + 1;
            return;
        }
    }
}

void Trace::report(qint32 number, const QString &text, const QString &entry)
{
    ErrorReport r;
    r.number = number;
    r.description = describe(number, text);
    r.stack = stack();
    r.originIndex = m_count - 1;
    for (int i = m_count - 1; i >= 0; --i) {
        if (m_entries.at(i) == entry) {
            r.trapIndex = i;
            break;
        }
    }
    r.cascade = m_cascade;
    if (logInUserFolder())
        r.logElsewhere = logPath();
    m_cascade << QString::number(number) + u'\t' + (r.originIndex >= 0 ? r.stack.at(r.originIndex) : entry);
    try {
        if (showReport)
            showReport(r);
    } catch (const std::exception &e) {
        internalError(QStringLiteral("ShowError"), Err::IllegalFunctionCall, QString::fromUtf8(e.what()), number,
                      r.description, entry);
    }
    logError(r, entry);
    cutBack(entry);
}

void Trace::configure(const QString &executableName, const QString &programDir, Settings *settings)
{
    m_exeName = executableName;
    m_programDir = programDir;
    m_settings = settings;
    m_logPath.clear();
    m_logInUserFolder = false;
}

QString Trace::logFileName(const QString &executableName)
{
    QString name = executableName.toUpper().left(8);
    for (QChar &c : name) {
        const bool ok = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
        if (!ok)
            c = u'_';
    }
    if (name.isEmpty())
        name = QStringLiteral("ERRORLOG");
    return name + QStringLiteral(".ERR");
}

QString Trace::logPath()
{
    if (!m_logPath.isEmpty())
        return m_logPath;
    if (m_settings) {
        const QString over = m_settings->value(kComponent, m_exeName);
        if (!over.isEmpty()) {
            m_logPath = over;
            return m_logPath;
        }
    }
    QString dir = m_programDir;
    if (dir.isEmpty())
        dir = QDir::currentPath();
    // An installed program's folder is not the user's to write: the log then goes to the user's data folder.
    if (!QFileInfo(dir).isWritable()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (dir.isEmpty())
            dir = QDir::homePath();
        QDir().mkpath(dir);
        m_logInUserFolder = true;
    }
    m_logPath = QDir(dir).filePath(logFileName(m_exeName));
    return m_logPath;
}

bool Trace::logInUserFolder()
{
    logPath();
    return m_logInUserFolder;
}

void Trace::logError(const ErrorReport &r, const QString &entry)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString line = quoted(m_exeName) + u',' + QString::number(r.number) + u',' + quoted(r.description) + u','
        + quoted(r.originIndex >= 0 ? r.stack.at(r.originIndex) : QString()) + u','
        + quoted(r.trapIndex >= 0 ? r.stack.at(r.trapIndex) : QString()) + u',' + quoted(r.stack.join(u','))
        + u',' + quoted(now.toString(QStringLiteral("yyyyMMdd"))) + u','
        + quoted(now.toString(QStringLiteral("HHmmss")));
    const QString path = logPath();
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text)) {
        internalError(QStringLiteral("LogError"), Err::PathFileAccessError,
                      QStringLiteral("The error log %1 cannot be opened: %2").arg(path, f.errorString()), r.number,
                      r.description, entry);
        return;
    }
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        internalError(QStringLiteral("LogError"), Err::DeviceIOError,
                      QStringLiteral("The error log %1 cannot be written: %2").arg(path, f.errorString()), r.number,
                      r.description, entry);
    }
}

void Trace::internalError(const QString &operation, int ownNumber, const QString &ownText, qint32 appNumber,
                          const QString &appText, const QString &entry)
{
    if (!showWarning)
        return;
    const QString rule(50, u'-');
    QStringList lines;
    lines << kComponent << rule << QStringLiteral("Error: ") + QString::number(ownNumber) << QString()
          << QStringLiteral("Explanation: ") + ownText << QString() << QStringLiteral("Procedure: ") + operation
          << QString() << QString() << QStringLiteral("Application") << rule;
    if (appNumber != 0 || !appText.isEmpty())
        lines << QStringLiteral("Error: ") + QString::number(appNumber) << QStringLiteral("Explanation: ") + appText;
    else
        lines << QStringLiteral("Error: N/A") << QStringLiteral("Explanation: N/A");
    lines << QStringLiteral("Procedure: ") + entry;
    showWarning(QStringLiteral("- ") + kComponent + QStringLiteral(" Internal Error -"), lines.join(kCrLf));
}
