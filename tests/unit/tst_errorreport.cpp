#include "core/trace.h"
#include "util/errorreport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {
// An error deep in a calculation reached from a click: the origin is the top entry, the trap the click.
ErrorReport sampleReport()
{
    ErrorReport r;
    r.number = 11;
    r.description = QStringLiteral("Division by zero");
    r.stack = {QStringLiteral("+FRMACH(cmdCalcDuct_Click)"), QStringLiteral("-FRMACH(CalcDuct)"),
               QStringLiteral("-FRMACH(CalcInfilHtms)")};
    r.originIndex = 2;
    r.trapIndex = 0;
    r.cascade = {QStringLiteral("6\t-FRMACH(CalcDuct)")};
    return r;
}
} // namespace

class TestErrorReport : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void rowsAreFourTabSeparatedColumns_data();
    void rowsAreFourTabSeparatedColumns();
    void markersStandUnderTheirHeadings();
    void cascadeUnderItsHeading();
    void saysWhereTheLogWent();
};

void TestErrorReport::texts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("error label") << "lblError" << "Error:";
    QTest::newRow("error number") << "lblErr" << "11";
    QTest::newRow("explanation label") << "lblExplanation" << "Explanation:";
    QTest::newRow("explanation") << "lblErrMsg" << "Division by zero";
    QTest::newRow("close button") << "cmdClose" << "&Close";
}

void TestErrorReport::texts()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    frmErrorReport dlg(sampleReport());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("- Trapline -"));
    QWidget *w = dlg.findChild<QWidget *>(control);
    QVERIFY2(w, qPrintable(control));
    if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), text);
    else if (auto *b = qobject_cast<QPushButton *>(w))
        QCOMPARE(b->text(), text);
    else
        QFAIL("neither a label nor a button");
}

void TestErrorReport::rowsAreFourTabSeparatedColumns_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("row");
    QTest::newRow("trap") << 0 << " \t>>\t+\tFRMACH(cmdCalcDuct_Click)";
    QTest::newRow("between") << 1 << " \t \t-\tFRMACH(CalcDuct)";
    QTest::newRow("origin") << 2 << ">>\t \t-\tFRMACH(CalcInfilHtms)";
}

void TestErrorReport::rowsAreFourTabSeparatedColumns()
{
    QFETCH(int, index);
    QFETCH(QString, row);
    QCOMPARE(frmErrorReport::stackRow(sampleReport(), index), row);
    QCOMPARE(frmErrorReport::headingRow(), QStringLiteral("Origin\tTrap\t \tProcedure"));
}

void TestErrorReport::markersStandUnderTheirHeadings()
{
    frmErrorReport dlg(sampleReport());
    const QString heading = dlg.txtStack->text();
    const int trapAt = int(heading.indexOf(QStringLiteral("Trap")));
    const int procAt = int(heading.indexOf(QStringLiteral("Procedure")));
    QVERIFY(heading.startsWith(QStringLiteral("Origin")));
    QVERIFY(trapAt > 6 && procAt > trapAt + 4);
    QCOMPARE(dlg.lstStack->count(), 3);

    const QString trapRow = dlg.lstStack->item(0)->text();
    QCOMPARE(trapRow.indexOf(QStringLiteral(">>")), trapAt);
    QCOMPARE(trapRow.indexOf(QStringLiteral("FRMACH(cmdCalcDuct_Click)")), procAt);
    QCOMPARE(trapRow.at(procAt - 2), u'+');

    const QString originRow = dlg.lstStack->item(2)->text();
    QCOMPARE(originRow.indexOf(QStringLiteral(">>")), 0);
    QCOMPARE(originRow.indexOf(u'>', 2), -1);
    QCOMPARE(originRow.indexOf(QStringLiteral("FRMACH(CalcInfilHtms)")), procAt);
    QCOMPARE(originRow.at(procAt - 2), u'-');

    // One entry that is both origin and trap: an error in the handler itself.
    ErrorReport r;
    r.number = 6;
    r.stack = {QStringLiteral("+FRMACH(Option3D4_Click)")};
    r.originIndex = 0;
    r.trapIndex = 0;
    frmErrorReport own(r);
    QCOMPARE(own.txtStack->text(), heading);
    const QString bothRow = own.lstStack->item(0)->text();
    QCOMPARE(bothRow.indexOf(QStringLiteral(">>")), 0);
    QCOMPARE(bothRow.indexOf(QStringLiteral(">>"), 2), trapAt);
    QCOMPARE(bothRow.indexOf(QStringLiteral("FRMACH(Option3D4_Click)")), procAt);
}

void TestErrorReport::cascadeUnderItsHeading()
{
    frmErrorReport dlg(sampleReport());
    QCOMPARE(dlg.lstCascade->count(), 2);
    const QString heading = dlg.lstCascade->item(0)->text();
    QVERIFY(heading.startsWith(QStringLiteral("Error")));
    const QString row = dlg.lstCascade->item(1)->text();
    QVERIFY(row.startsWith(u'6'));
    QCOMPARE(row.indexOf(QStringLiteral("-FRMACH(CalcDuct)")), heading.indexOf(QStringLiteral("Procedure")));
}

void TestErrorReport::saysWhereTheLogWent()
{
    frmErrorReport beside(sampleReport());
    QVERIFY(beside.lblLogPlace->isHidden());
    QCOMPARE(beside.lblLogPlace->text(), QString());

    ErrorReport r = sampleReport();
    r.logElsewhere = QStringLiteral("/home/designer/.local/share/calora/CALORA.ERR");
    frmErrorReport elsewhere(r);
    QVERIFY(!elsewhere.lblLogPlace->isHidden());
    QCOMPARE(elsewhere.lblLogPlace->text(),
             QStringLiteral("The program's folder can't be written, so this error was logged in "
                            "/home/designer/.local/share/calora/CALORA.ERR"));
}

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
