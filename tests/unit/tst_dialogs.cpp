#include "util/dialogs.h"

#include <QPrinter>
#include <QTest>

using A = DialogService::Answer;
using B = DialogService::Buttons;
using I = DialogService::Icon;
Q_DECLARE_METATYPE(DialogService::Answer)
Q_DECLARE_METATYPE(DialogService::Buttons)

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void qtFilter_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("qt");
        // A description that already names its pattern is kept as it is, blanks included.
        QTest::newRow("design files") << "SS Files  (*.ss)|*.ss" << "SS Files  (*.ss)";
        QTest::newRow("close dialog") << "Spreadsheet files (*.SS)|*.ss" << "Spreadsheet files (*.SS)";
        QTest::newRow("pattern added") << "Text|*.txt" << "Text (*.txt)";
        QTest::newRow("two pairs") << "Sheets|*.ss|All files|*.*" << "Sheets (*.ss);;All files (*.*)";
        QTest::newRow("several patterns") << "Pictures|*.bmp;*.png" << "Pictures (*.bmp;*.png)";
        QTest::newRow("dangling description dropped") << "Sheets|*.ss|All" << "Sheets (*.ss)";
        QTest::newRow("empty") << "" << "";
    }
    void qtFilter()
    {
        QFETCH(QString, design);
        QFETCH(QString, qt);
        QCOMPARE(DialogService::qtFilter(design), qt);
    }

    void scriptedAnswers_data()
    {
        QTest::addColumn<B>("buttons");
        QTest::addColumn<QList<A>>("queued");
        QTest::addColumn<A>("expected");
        QTest::newRow("no answer: OK") << B::OK << QList<A>{} << A::OK;
        QTest::newRow("no answer: OK of OK/Cancel") << B::OKCancel << QList<A>{} << A::OK;
        QTest::newRow("no answer: Yes of Yes/No/Cancel") << B::YesNoCancel << QList<A>{} << A::Yes;
        QTest::newRow("no answer: Retry") << B::RetryCancel << QList<A>{} << A::Retry;
        QTest::newRow("Cancel") << B::YesNoCancel << QList<A>{A::Cancel} << A::Cancel;
        QTest::newRow("No") << B::YesNo << QList<A>{A::No} << A::No;
        QTest::newRow("not offered: default") << B::OKCancel << QList<A>{A::No} << A::OK;
        QTest::newRow("first of two") << B::YesNo << QList<A>{A::No, A::Yes} << A::No;
    }
    void scriptedAnswers()
    {
        QFETCH(B, buttons);
        QFETCH(QList<A>, queued);
        QFETCH(A, expected);
        DialogService d;
        d.setScripted(true);
        for (A a : queued)
            d.queueAnswer(a);
        QCOMPARE(d.message(QStringLiteral("Line 1\r\nLine 2"), buttons, I::Question), expected);
        QCOMPARE(d.messages.size(), 1);
        const DialogService::Message &m = d.messages.first();
        QCOMPARE(m.text, QStringLiteral("Line 1\r\nLine 2"));
        QCOMPARE(m.title, QStringLiteral("Calora")); // the program's name when no title is given
        QCOMPARE(m.icon, I::Question);
        QCOMPARE(m.buttons, buttons);
        QCOMPARE(m.answer, expected);
    }

    // A box whose safe answer is not its first button says which is the default: a script that gave no answer,
    // or an answer the box does not offer, gets it. A default the box does not offer leaves the first button.
    void defaultButton_data()
    {
        QTest::addColumn<B>("buttons");
        QTest::addColumn<A>("byDefault");
        QTest::addColumn<QList<A>>("queued");
        QTest::addColumn<A>("expected");
        QTest::newRow("no answer: No") << B::YesNo << A::No << QList<A>{} << A::No;
        QTest::newRow("answered Yes") << B::YesNo << A::No << QList<A>{A::Yes} << A::Yes;
        QTest::newRow("not offered: No") << B::YesNo << A::No << QList<A>{A::Retry} << A::No;
        QTest::newRow("Cancel of three") << B::YesNoCancel << A::Cancel << QList<A>{} << A::Cancel;
        QTest::newRow("default not offered: first") << B::YesNo << A::Cancel << QList<A>{} << A::Yes;
    }
    void defaultButton()
    {
        QFETCH(B, buttons);
        QFETCH(A, byDefault);
        QFETCH(QList<A>, queued);
        QFETCH(A, expected);
        DialogService d;
        d.setScripted(true);
        for (A a : queued)
            d.queueAnswer(a);
        QCOMPARE(d.message(QStringLiteral("Save over it?"), buttons, I::Exclamation, QString(), byDefault), expected);
        QCOMPARE(d.messages.last().answer, expected);
    }

    // Each answer serves one box, in order; a title given is kept.
    void answersAreUsedOncePerBox()
    {
        DialogService d;
        d.setScripted(true);
        d.queueAnswer(A::Cancel);
        QCOMPARE(d.message(QStringLiteral("a"), B::OKCancel, I::Information, QStringLiteral("Quit")), A::Cancel);
        QCOMPARE(d.message(QStringLiteral("b"), B::OKCancel), A::OK);
        QCOMPARE(d.messages.at(0).title, QStringLiteral("Quit"));
        QCOMPARE(d.messages.size(), 2);
    }

    void fileDialogs()
    {
        DialogService d;
        d.setScripted(true);
        d.queueFile(QStringLiteral("/tmp/a.ss"));
        d.queueFile(QString());
        QCOMPARE(d.openFile(QString(), QStringLiteral("SS Files  (*.ss)|*.ss"), 2), QStringLiteral("/tmp/a.ss"));
        QCOMPARE(d.saveFile(QStringLiteral("Select a project  name to save as."),
                            QStringLiteral("Spreadsheet files (*.SS)|*.ss"), 1),
                 QString());
        // Nothing queued: cancelled.
        QCOMPARE(d.openFile(QString(), QString(), 1), QString());
        QCOMPARE(d.fileRequests.size(), 3);
        QCOMPARE(d.fileRequests.at(0).save, false);
        QCOMPARE(d.fileRequests.at(0).filterIndex, 2);
        QCOMPARE(d.fileRequests.at(0).result, QStringLiteral("/tmp/a.ss"));
        QCOMPARE(d.fileRequests.at(1).save, true);
        QCOMPARE(d.fileRequests.at(1).title, QStringLiteral("Select a project  name to save as."));
        QCOMPARE(d.fileRequests.at(1).filter, QStringLiteral("Spreadsheet files (*.SS)|*.ss"));
    }

    void printerDialog()
    {
        DialogService d;
        d.setScripted(true);
        d.queuePrinter(QStringLiteral("/tmp/summary.pdf"));
        d.queuePrinter(QString());
        QPrinter p;
        QVERIFY(d.choosePrinter(p));
        QCOMPARE(p.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(p.outputFileName(), QStringLiteral("/tmp/summary.pdf"));
        QPrinter q;
        QVERIFY(!d.choosePrinter(q)); // "" = cancelled
        QVERIFY(!d.choosePrinter(q)); // nothing queued: cancelled
    }

    // A queue that isn't there is never printed to: not the default printer instead, not a PDF left from before.
    void printerQueueThatIsNotThere()
    {
        DialogService d;
        d.setScripted(true);
        d.queuePrinterQueue(QStringLiteral("No Such Queue 4711"));
        d.queuePrinter(QStringLiteral("/tmp/after.pdf"));
        QPrinter p;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QStringLiteral("/tmp/before.pdf"));
        QVERIFY(!d.choosePrinter(p));
        QCOMPARE(d.pendingPrinters(), 1);
        // The choices are taken in order: the PDF queued after it is the next dialog's.
        QPrinter q;
        QVERIFY(d.choosePrinter(q));
        QCOMPARE(q.outputFileName(), QStringLiteral("/tmp/after.pdf"));
    }

    void helpAndReports()
    {
        DialogService d;
        d.setScripted(true);
        QList<int> shown;
        d.helpViewer = [&](const QString &file, int command, int context) {
            QCOMPARE(file, QStringLiteral("CALORA.HLP"));
            shown << command << context;
        };
        d.help(QStringLiteral("CALORA.HLP"), DialogService::HelpContext, 1008);
        d.help(QStringLiteral("CALORA.HLP"), DialogService::HelpContents);
        QCOMPARE(shown, (QList<int>{DialogService::HelpContext, 1008, DialogService::HelpContents, 0}));
        QCOMPARE(d.helpCalls.size(), 2);
        QCOMPARE(d.helpCalls.at(0).context, 1008);

        ErrorReport r;
        r.number = 53;
        r.description = QStringLiteral("File not found");
        d.errorReport(r); // recorded, not shown, in a scripted run
        QCOMPARE(d.reports.size(), 1);
        QCOMPARE(d.reports.last().number, 53);

        d.warning(QStringLiteral("Trace"), QStringLiteral("Out of step"));
        QCOMPARE(d.messages.last().icon, I::Exclamation);
        QCOMPARE(d.messages.last().title, QStringLiteral("Trace"));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
