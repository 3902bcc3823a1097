#include "shell/app.h"
#include "util/about.h"
#include "util/controls.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestAbout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void infoText_data();
    void infoText();
    void memoryText_data();
    void memoryText();
    void coprocessorFromCpuInfo_data();
    void coprocessorFromCpuInfo();
    void reportedMemoryText_data();
    void reportedMemoryText();
    void freeMemoryFromMemInfo_data();
    void freeMemoryFromMemInfo();
    void aboutBox();
    void escapeClosesAsOk();

private:
    QTemporaryDir m_home;
};

void TestAbout::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
}

void TestAbout::infoText_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("coprocessor");
    QTest::addColumn<QString>("text");
    QTest::newRow("present") << "386 Enhanced Mode or greater" << true
                             << "386 Enhanced Mode or greater:   Math Coprocessor  Present";
    QTest::newRow("none, two blanks before") << "Standard Mode" << false << "Standard Mode:   Math Coprocessor  None";
}

void TestAbout::infoText()
{
    QFETCH(QString, mode);
    QFETCH(bool, coprocessor);
    QFETCH(QString, text);
    QCOMPARE(about::infoText(mode, coprocessor), text);
}

void TestAbout::memoryText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("8 MB") << qint64(8) * 1024 * 1024 << "Free Memory is 8192 KB";
    QTest::newRow("1023 bytes") << qint64(1023) << "Free Memory is 0 KB";
    QTest::newRow("part kilobyte dropped") << qint64(2047) << "Free Memory is 1 KB";
    QTest::newRow("no grouping for large figures") << qint64(16) * 1024 * 1024 * 1024 << "Free Memory is 16777216 KB";
}

void TestAbout::memoryText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(about::memoryText(bytes), text);
}

void TestAbout::coprocessorFromCpuInfo_data()
{
    QTest::addColumn<QString>("cpuinfo");
    QTest::addColumn<int>("result"); // -1 unknown, 0 none, 1 present
    QTest::newRow("x86 with fpu") << "processor\t: 0\nflags\t\t: fpu vme de pse tsc\n" << 1;
    QTest::newRow("x86 without") << "processor\t: 0\nflags\t\t: vme de pse tsc fpu_exception\n" << 0;
    QTest::newRow("arm64") << "processor\t: 0\nFeatures\t: fp asimd evtstrm\n" << 1;
    QTest::newRow("arm32 vfp") << "Features\t: half thumb vfpv3 edsp\n" << 1;
    QTest::newRow("arm without") << "Features\t: half thumb edsp\n" << 0;
    QTest::newRow("nothing said") << "processor\t: 0\n" << -1;
}

void TestAbout::coprocessorFromCpuInfo()
{
    QFETCH(QString, cpuinfo);
    QFETCH(int, result);
    const auto r = about::coprocessorFromCpuInfo(cpuinfo);
    QCOMPARE(r.has_value() ? int(*r) : -1, result);
}

// Off Windows the figure is the system's own, in the unit its report names.
void TestAbout::reportedMemoryText_data()
{
    QTest::addColumn<qint64>("figure");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("kB as /proc/meminfo names it") << qint64(8192) << "kB" << "Free Memory is 8192 kB";
    QTest::newRow("no grouping for large figures") << qint64(16777216) << "kB" << "Free Memory is 16777216 kB";
    QTest::newRow("nothing reported") << qint64(-1) << "" << "Free Memory is unknown";
}

void TestAbout::reportedMemoryText()
{
    QFETCH(qint64, figure);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QCOMPARE(about::memoryText(about::Reported{figure, unit}), text);
}

void TestAbout::freeMemoryFromMemInfo_data()
{
    QTest::addColumn<QString>("meminfo");
    QTest::addColumn<qint64>("figure");
    QTest::addColumn<QString>("unit");
    QTest::newRow("available") << "MemTotal:       16000000 kB\nMemFree:          100000 kB\nMemAvailable:    8192 kB\n"
                               << qint64(8192) << "kB";
    QTest::newRow("old kernel, free only") << "MemTotal:  16000 kB\nMemFree:   2048 kB\n" << qint64(2048) << "kB";
    QTest::newRow("the unit as named") << "MemAvailable:    3 MB\n" << qint64(3) << "MB";
    QTest::newRow("unreadable") << "" << qint64(-1) << "";
}

void TestAbout::freeMemoryFromMemInfo()
{
    QFETCH(QString, meminfo);
    QFETCH(qint64, figure);
    QFETCH(QString, unit);
    const about::Reported r = about::freeMemoryFromMemInfo(meminfo);
    QCOMPARE(r.figure, figure);
    QCOMPARE(r.unit, unit);
}

void TestAbout::aboutBox()
{
    QPointer<frmAbout> box = App::instance().form<frmAbout>(QStringLiteral("frmAbout"));
    box->Show();
    QCOMPARE(box->caption(), QStringLiteral("About..."));
    QVERIFY(!box->isMdiChild());
    QCOMPARE(box->lblVersion->text(), QStringLiteral("Version 4.13-USA"));
    QCOMPARE(box->lblNotice->text(), QStringLiteral("Windows is a trademark of Microsoft Corporation "));
    QCOMPARE(box->cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(box->Lbl_InfoValues->isVisible());
    if (about::ShowsWindowsLines) {
        static const QRegularExpression info(QStringLiteral("^.+ Mode:   Math Coprocessor  (Present|None)$"));
        QVERIFY2(info.match(box->Lbl_Info->text()).hasMatch(), qPrintable(box->Lbl_Info->text()));
        static const QRegularExpression memory(QStringLiteral("^Free Memory is [1-9][0-9]* KB$"));
        QVERIFY2(memory.match(box->Lbl_InfoValues->text()).hasMatch(), qPrintable(box->Lbl_InfoValues->text()));
    } else {
        // The Windows lines are left out; the memory is what the system reports, in its unit.
        QVERIFY(!box->lblNotice->isVisible());
        QVERIFY(!box->Lbl_Info->isVisible());
        const about::Reported free = about::freeMemory();
        QVERIFY(free.figure > 0);
        static const QRegularExpression memory(QStringLiteral("^Free Memory is ([1-9][0-9]*) (\\S+)$"));
        const auto m = memory.match(box->Lbl_InfoValues->text());
        QVERIFY2(m.hasMatch(), qPrintable(box->Lbl_InfoValues->text()));
        QCOMPARE(m.captured(2), free.unit);
        // Free memory moves while the test runs; the figure is the same report's, not one of another order.
        QVERIFY(m.captured(1).toLongLong() > free.figure / 2 && m.captured(1).toLongLong() < free.figure * 2);
    }

    box->cmdOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!box);
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

void TestAbout::escapeClosesAsOk()
{
    QPointer<frmAbout> box = App::instance().form<frmAbout>(QStringLiteral("frmAbout"));
    box->Show();
    box->cmdOK->setFocus();
    QTest::keyClick(box->cmdOK, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!box);
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
