// The error report of a failed open or save names each procedure once on its stack: the main window's design
// file operations and the procedures they hand the work to are one procedure each to the designer.
#include "core/trace.h"
#include "grid/sheetfile.h"
#include "shell/app.h"
#include "shell/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileTrace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void eachProcedureOnce_data();
    void eachProcedureOnce();

private:
    QTemporaryDir m_home;
};

void TestFileTrace::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
}

void TestFileTrace::eachProcedureOnce_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("error");
    QTest::newRow("open a file that is no sheet") << false << "-MDIFORM1(OpenFile)" << grid::SheetFile::FormatError;
    QTest::newRow("save into a folder that is not there") << true << "-MDIFORM1(SaveFile)" << int(Err::PathNotFound);
}

void TestFileTrace::eachProcedureOnce()
{
    QFETCH(bool, save);
    QFETCH(QString, entry);
    QFETCH(int, error);

    auto *main = qobject_cast<MainWindow *>(App::instance().mainWindow());
    QVERIFY(main);
    const QString notASheet = m_home.filePath(QStringLiteral("notasheet.SS"));
    QFile f(notASheet);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Room,Gain\nKitchen,1200\n");
    f.close();
    const QString nowhere = m_home.filePath(QStringLiteral("no/such/folder/house.SS"));

    auto &reports = App::instance().dialogs().reports;
    reports.clear();
    handler("MDIFORM1", "+smnuExist_Click", [&] {
        if (save)
            main->SaveFile(nowhere);
        else
            main->OpenFile(notASheet);
    });
    QCOMPARE(reports.size(), 1);
    const ErrorReport &r = reports.last();
    QCOMPARE(r.number, error);
    QCOMPARE(r.stack.count(entry), 1);
    QCOMPARE(r.stack.value(r.originIndex), entry);
    QCOMPARE(r.stack.value(r.trapIndex), QStringLiteral("+MDIFORM1(smnuExist_Click)"));
    QStringList unique = r.stack;
    QCOMPARE(unique.removeDuplicates(), 0);
}

QTEST_MAIN(TestFileTrace)
#include "tst_filetrace.moc"
