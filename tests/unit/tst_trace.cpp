#include "core/runtimeerror.h"
#include "core/settings.h"
#include "core/trace.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *const MODULE = "FRMACH";

// A procedure without a handler of its own, failing deep down.
void CalcInfilHtms(bool fail)
{
    TRACE_PROC(MODULE, "-CalcInfilHtms");
    if (fail)
        throw RuntimeError(Err::DivisionByZero);
}

void CalcDuct(bool fail)
{
    TRACE_PROC(MODULE, "-CalcDuct");
    CalcInfilHtms(fail);
}

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestTrace : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void entryText_data();
    void entryText();
    void describe_data();
    void describe();
    void excerpt_data();
    void excerpt();
    void errorInCalledProcedure();
    void nestedHandlersKeepTheirOwnErrors();
    void stackGrowsByEight();
    void outOfStepPopResyncs();
    void logLineFormat();
    void logLineBreaksStayOnOneLine();
    void logFileName_data();
    void logFileName();
    void logPathOverrideFromSettings();
    void unwritableProgramFolderUsesUserFolder();
    void unwritableLogShowsInternalError();

private:
    QTemporaryDir m_dir;
    QList<ErrorReport> m_reports;
    QList<QPair<QString, QString>> m_warnings;
};

void TestTrace::init()
{
    Trace &t = Trace::instance();
    t.reset();
    m_reports.clear();
    m_warnings.clear();
    t.showReport = [this](const ErrorReport &r) { m_reports << r; };
    t.showWarning = [this](const QString &title, const QString &text) { m_warnings << qMakePair(title, text); };
    t.configure(QStringLiteral("calora"), m_dir.path(), nullptr);
    QFile::remove(t.logPath());
}

void TestTrace::entryText_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("entry");
    QTest::newRow("handler") << "FRMACH" << "+Option3D4_Click" << "+FRMACH(Option3D4_Click)";
    QTest::newRow("procedure") << "FRMACH" << "-CalcInfilHtms" << "-FRMACH(CalcInfilHtms)";
    QTest::newRow("no sign") << "CAMAIN" << "Round" << "CAMAIN(Round)";
}

void TestTrace::entryText()
{
    QFETCH(QString, module);
    QFETCH(QString, procedure);
    QFETCH(QString, entry);
    QCOMPARE(Trace::StackEntryText(module, procedure), entry);
}

void TestTrace::describe_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::newRow("standard gets a full stop") << 11 << "" << "Division by zero.";
    QTest::newRow("no second full stop") << 3265 << "" << "Item not found in this collection.";
    QTest::newRow("passed text as it stands") << 6 << "Overflow" << "Overflow";
    QTest::newRow("zero is none") << 0 << "" << "<none>";
    QTest::newRow("out of range is none") << 40000 << "" << "<none>";
    QTest::newRow("as long as it may be") << 13 << QString(Trace::MaxDescription, u'x')
                                          << QString(Trace::MaxDescription, u'x');
    QTest::newRow("longer is cut") << 13 << QString(5 * 1000 * 1000, u'x')
                                   << QString(Trace::MaxDescription - 1, u'x') + QChar(0x2026);
}

void TestTrace::describe()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QString, description);
    QCOMPARE(Trace::describe(number, text), description);
}

// A word of the input quoted in an error: 60 characters at most, then "…", never half a character.
void TestTrace::excerpt_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("quoted");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QChar more(0x2026);
    QTest::newRow("short") << "Walls" << "Walls";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("sixty") << QString(60, u'a') << QString(60, u'a');
    QTest::newRow("sixty-one") << QString(61, u'a') << QString(60, u'a') + more;
    QTest::newRow("twenty million") << QString(20 * 1000 * 1000, u'a') << QString(60, u'a') + more;
    QTest::newRow("pair across the cut") << QString(59, u'a') + emoji + QStringLiteral("zz") << QString(59, u'a') + more;
    QTest::newRow("pair before the cut") << QString(58, u'a') + emoji + QStringLiteral("zz")
                                         << QString(58, u'a') + emoji + more;
}

void TestTrace::excerpt()
{
    QFETCH(QString, word);
    QFETCH(QString, quoted);
    QCOMPARE(RuntimeError::excerpt(word), quoted);
}

void TestTrace::errorInCalledProcedure()
{
    Trace &t = Trace::instance();
    t.TraceEvent(Trace::Push, 0, QString(), QStringLiteral("MDIFORM1"), QStringLiteral("+SSRibbon1_Click"));
    const QStringList before = t.stack();

    bool ranPast = false;
    handler(MODULE, "+SSCommand1_Click", [&] {
        CalcDuct(true);
        ranPast = true;
    });

    QVERIFY(!ranPast);
    QCOMPARE(m_reports.size(), 1);
    const ErrorReport &r = m_reports.first();
    QCOMPARE(r.number, 11);
    QCOMPARE(r.description, QStringLiteral("Division by zero"));
    QCOMPARE(r.stack,
             QStringList({"+MDIFORM1(SSRibbon1_Click)", "+FRMACH(SSCommand1_Click)", "-FRMACH(CalcDuct)",
                          "-FRMACH(CalcInfilHtms)"}));
    QCOMPARE(r.stack.at(r.originIndex), QStringLiteral("-FRMACH(CalcInfilHtms)"));
    QCOMPARE(r.stack.at(r.trapIndex), QStringLiteral("+FRMACH(SSCommand1_Click)"));
    QCOMPARE(t.stack(), before);
    QVERIFY(m_warnings.isEmpty());

    const QStringList lines = readLines(t.logPath());
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(
                 QStringLiteral("\"calora\",11,\"Division by zero\",\"-FRMACH(CalcInfilHtms)\","
                                "\"+FRMACH(SSCommand1_Click)\",\"+MDIFORM1(SSRibbon1_Click),+FRMACH(SSCommand1_Click),"
                                "-FRMACH(CalcDuct),-FRMACH(CalcInfilHtms)\",")),
             qPrintable(lines.first()));
}

void TestTrace::nestedHandlersKeepTheirOwnErrors()
{
    Trace &t = Trace::instance();
    bool outerFinished = false;
    handler("FRMROOM", "+txtWallft_Change", [&] {
        handler("FRMROOM", "+lblGainWall_Change", [&] { CalcDuct(true); });
        outerFinished = true; // the inner handler ended its own error
    });
    QVERIFY(outerFinished);
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.first().stack.at(m_reports.first().trapIndex), QStringLiteral("+FRMROOM(lblGainWall_Change)"));
    QCOMPARE(t.count(), 0);
}

void TestTrace::stackGrowsByEight()
{
    Trace &t = Trace::instance();
    QCOMPARE(t.capacity(), 8);
    for (int i = 0; i < 9; ++i)
        t.TraceEvent(Trace::Push, 0, QString(), QStringLiteral("CAMAIN"), QStringLiteral("-P%1").arg(i));
    QCOMPARE(t.count(), 9);
    QCOMPARE(t.capacity(), 16);
    for (int i = 8; i >= 0; --i)
        t.TraceEvent(Trace::PopProcedure, 0, QString(), QStringLiteral("CAMAIN"), QStringLiteral("-P%1").arg(i));
    QCOMPARE(t.count(), 0);
    QVERIFY(m_warnings.isEmpty());
}

void TestTrace::outOfStepPopResyncs()
{
    Trace &t = Trace::instance();
    t.TraceEvent(Trace::Push, 0, QString(), QStringLiteral("FRMROOM"), QStringLiteral("+A_Click"));
    t.TraceEvent(Trace::Push, 0, QString(), QStringLiteral("FRMROOM"), QStringLiteral("+B_Click"));
    t.TraceEvent(Trace::Push, 0, QString(), QStringLiteral("FRMROOM"), QStringLiteral("-C"));
    // B pops while C is still on top: warned, then cut back to just below B.
    t.TraceEvent(Trace::PopHandler, 0, QString(), QStringLiteral("FRMROOM"), QStringLiteral("+B_Click"));
    QCOMPARE(m_warnings.size(), 1);
    QCOMPARE(m_warnings.first().first, QStringLiteral("- Trapline Warning -"));
    QCOMPARE(m_warnings.first().second,
             QStringLiteral("Trapline's procedure stack is out of sync.  Check the following procedures for improperly "
                            "paired PUSH_PROC and POP_PROC commands.\r\n\r\nLast Push:\r\n-FRMROOM(C)\r\n\r\nThis Pop:"
                            "\r\n+FRMROOM(B_Click)\r\n\r\nA re-sync will be attempted."));
    QCOMPARE(t.stack(), QStringList({"+FRMROOM(A_Click)"}));
    // A pop of something never pushed empties the stack.
    t.TraceEvent(Trace::PopHandler, 0, QString(), QStringLiteral("FRMROOM"), QStringLiteral("+Z_Click"));
    QCOMPARE(m_warnings.size(), 2);
    QCOMPARE(t.count(), 0);
}

void TestTrace::logLineFormat()
{
    Trace &t = Trace::instance();
    handler("FRMSITE", "+cmdSiteOK_Click",
            [] { throw RuntimeError(3024, QStringLiteral("Couldn't find file \"CLIMATE.sqlite\".")); });
    handler("FRMSITE", "+cmdSiteOK_Click", [] { throw RuntimeError(0, QString()); });
    const QStringList lines = readLines(t.logPath());
    QCOMPARE(lines.size(), 2);
    const QStringList first = lines.at(0).split(u',');
    QCOMPARE(first.size(), 8);
    QCOMPARE(first.at(0), QStringLiteral("\"calora\""));
    QCOMPARE(first.at(1), QStringLiteral("3024"));
    QCOMPARE(first.at(2), QStringLiteral("\"Couldn't find file ~CLIMATE.sqlite~.\""));
    QVERIFY(QRegularExpression(QStringLiteral("^\"\\d{8}\"$")).match(first.at(6)).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^\"\\d{6}\"\\r?$")).match(first.at(7)).hasMatch());
    QCOMPARE(lines.at(1).split(u',').at(2), QStringLiteral("\"<none>\""));
}

void TestTrace::logLineBreaksStayOnOneLine()
{
    Trace &t = Trace::instance();
    handler("MDIFORM1", "+smnuExist_Click", [] {
        throw RuntimeError(53, QStringLiteral("The sheet file /tmp/two\nlines\r\nmore\r.ss was not found."));
    });
    handler("MDIFORM1", "+smnuExist_Click", [] { throw RuntimeError(75); });
    QFile f(t.logPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    QCOMPARE(all.count('\n'), 2);
    QCOMPARE(all.count('\r'), 2);
    const QStringList lines = QString::fromUtf8(all).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).split(u',').at(2), QStringLiteral("\"The sheet file /tmp/two lines more .ss was not found.\""));
    QCOMPARE(lines.at(1).split(u',').at(1), QStringLiteral("75"));
}

void TestTrace::logFileName_data()
{
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("name");
    QTest::newRow("dash") << "my-app" << "MY_APP.ERR";
    QTest::newRow("long") << "calora-designer" << "CALORA_D.ERR";
    QTest::newRow("empty") << "" << "ERRORLOG.ERR";
}

void TestTrace::logFileName()
{
    QFETCH(QString, exe);
    QFETCH(QString, name);
    QCOMPARE(Trace::logFileName(exe), name);
}

void TestTrace::logPathOverrideFromSettings()
{
    Settings s(m_dir.filePath(QStringLiteral("CALORA.ini")));
    const QString over = m_dir.filePath(QStringLiteral("elsewhere.log"));
    s.setValue(QStringLiteral("Trapline"), QStringLiteral("my-app"), over);
    Trace &t = Trace::instance();
    t.configure(QStringLiteral("my-app"), m_dir.path(), &s);
    QCOMPARE(t.logPath(), over);
    handler("CAMAIN", "+X", [] { throw RuntimeError(Err::Overflow); });
    QCOMPARE(readLines(over).size(), 1);
    t.configure(QStringLiteral("calora"), m_dir.path(), nullptr);
}

void TestTrace::unwritableProgramFolderUsesUserFolder()
{
    QStandardPaths::setTestModeEnabled(true);
    Trace &t = Trace::instance();
    t.configure(QStringLiteral("calora"), QStringLiteral("/nonexistent/program/folder"), nullptr);
    const QString path = t.logPath();
    QVERIFY2(!path.startsWith(QStringLiteral("/nonexistent")), qPrintable(path));
    QVERIFY(path.endsWith(QStringLiteral("CALORA.ERR")));
    QVERIFY(t.logInUserFolder());
    // The report says where the log went, since it is not where the designer would look.
    QFile::remove(path);
    handler("CAMAIN", "+X", [] { throw RuntimeError(Err::Overflow); });
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.last().logElsewhere, path);
    QCOMPARE(readLines(path).size(), 1);
    QFile::remove(path);

    // Beside the program, where it belongs, the report says nothing of it.
    t.configure(QStringLiteral("calora"), m_dir.path(), nullptr);
    QVERIFY(!t.logInUserFolder());
    handler("CAMAIN", "+X", [] { throw RuntimeError(Err::Overflow); });
    QCOMPARE(m_reports.size(), 2);
    QCOMPARE(m_reports.last().logElsewhere, QString());
}

void TestTrace::unwritableLogShowsInternalError()
{
    Settings s(m_dir.filePath(QStringLiteral("CALORA.ini")));
    // A folder where the log file should be: it cannot be opened for appending.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    QDir().mkpath(blocked);
    s.setValue(QStringLiteral("Trapline"), QStringLiteral("calora"), blocked);
    Trace &t = Trace::instance();
    t.configure(QStringLiteral("calora"), m_dir.path(), &s);
    handler("FRMROOM", "+txtDoorA_LostFocus", [] { throw RuntimeError(Err::TypeMismatch); });
    QCOMPARE(m_reports.size(), 1); // the report itself was still shown
    QCOMPARE(m_warnings.size(), 1);
    QCOMPARE(m_warnings.first().first, QStringLiteral("- Trapline Internal Error -"));
    const QStringList lines = m_warnings.first().second.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(0), QStringLiteral("Trapline"));
    QCOMPARE(lines.at(1), QString(50, u'-'));
    QVERIFY(lines.contains(QStringLiteral("Procedure: LogError")));
    QVERIFY(lines.contains(QStringLiteral("Error: 13")));
    QVERIFY(lines.contains(QStringLiteral("Explanation: Type mismatch")));
    QCOMPARE(lines.last(), QStringLiteral("Procedure: +FRMROOM(txtDoorA_LostFocus)"));
    QCOMPARE(t.count(), 0);
    t.configure(QStringLiteral("calora"), m_dir.path(), nullptr);
}

QTEST_GUILESS_MAIN(TestTrace)
#include "tst_trace.moc"
