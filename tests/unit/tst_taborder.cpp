#include "core/designmodel.h"
#include "shell/app.h"
#include "summary/summary.h"
#include "util/form.h"
#include "closeforms.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// The order Tab takes through the entry screens. The focus chain is read whole (disabled boxes included, since
// the enabling rules open them later in the same places), and the boxes named must come in it in this order.

class TestTabOrder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void entryOrder_data();
    void entryOrder();
    void envelopeTabKey();
    void envelopeEnds();

private:
    QTemporaryDir m_home;
};

namespace {

// The names of the widgets Tab can reach, in the focus chain's order, from the form itself round to it again.
QStringList tabChain(QWidget *form)
{
    QStringList names;
    // The chain is a ring that can run through other widgets of the same window, so the walk ends
    // on coming back to the form and skips what is not inside it. Unnamed widgets are left out, as
    // the lists go by object name.
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && form->isAncestorOf(w))
            names << w->objectName();
    return names;
}

} // namespace

void TestTabOrder::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
    LoadSummaryFile(App::instance().dataFile(QStringLiteral("CALORA.SS")));
}

void TestTabOrder::cleanup()
{
    // The windows close first, so a message raised while closing is cleared as well.
    closeDesignWindows();
    App::instance().dialogs().messages.clear();
    App::instance().dialogs().reports.clear();
}

void TestTabOrder::entryOrder_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("site form, frame by frame")
        << "frmSiteInfo"
        << QStringList{"txtForName", "txtForCo",      "txtForAddress1",  "txtForCity",      "Combo2",
                       "txtForZip",  "MaskEdBox1",    "txtByName",       "txtByCo",         "txtByAddress1",
                       "txtByCity",  "Combo3",        "txtByZip",        "MaskEdBox2",      "txtSiteCity",
                       "Combo1",     "txtWinterInTemp", "txtSummerInTemp", "cmdSiteOK",     "txtFindStation",
                       "cmdSiteLocatorOK"};
    QTest::newRow("envelope dwelling information")
        << "SS_Case" << QStringList{"txtCeilingHeight", "txtTotOpen", "txtSqFt"};
    // After the dwelling boxes the envelope reads from top to bottom, each row from left to right: a search's
    // Find box, records and arrows above the component rows, each row's button, slab box and component box.
    QTest::newRow("envelope, top to bottom")
        << "SS_Case"
        << QStringList{"txtCeilingHeight", "txtTotOpen", "txtSqFt",  "txtFindConstruction", "SS", "SS_Bound", "Command5",
                       "Label9",           "Command6",   "Label11",  "Command7",  "Check3D1",  "Label4",
                       "Command8",         "Check3D2",   "Label6",   "Command1",  "Label5",    "Command2",
                       "Label13",          "Command3",   "Label7",   "Command4",  "Label15",   "txtFindGlass", "SS2",
                       "SS_Bound2",        "chkShade",   "chkNoshade", "Option3D1", "Option3D2", "Option3D3",
                       "Command9",         "Label8",     "Command10", "Label10",  "Command11", "Label12",
                       "Command12",        "Label14",    "SS3",       "SSCommand1"};
    QTest::newRow("site: OK, then the locator, its Find and its OK")
        << "frmSiteInfo" << QStringList{"cmdSiteOK", "datState", "txtFindStation", "cmdSiteLocatorOK"};
    QTest::newRow("room entry boxes")
        << "frmRoom"
        << QStringList{"cboRm",       "Text1",       "txtCeilHt",    "txtRunFt",      "txtPeople",
                       "txtAppl",     "chkWall2",    "txtRunFt2",    "txtNgainft",    "chkInWall2N",
                       "txtNEgainft", "txtEWgainft", "txtSEgainft",  "txtSgainft",    "chkInWall2S",
                       "txtSkygainft", "txtLossftWinB", "txtLossftDrglass", "txtDrAft", "chkInWall2DrA",
                       "txtDrBft",    "txtWallft",   "txtWall2ft",   "txtCeilAft",    "txtCeilBft",
                       "txtFloorAft", "txtFloorBft", "cmdNextRm",    "cmdPrintRm"};
}

void TestTabOrder::entryOrder()
{
    QFETCH(QString, form);
    QFETCH(QStringList, order);
    Form *f = App::instance().form(form);
    QVERIFY(f);
    const QStringList chain = tabChain(f);
    // Starts at -1 so that a box at index 0 passes. Positions 3, 5, 9 are accepted; with 3, 5, 4
    // the third box is reported as too early, and a name not found gives -1 and fails the first
    // check.
    int at = -1;
    for (const QString &name : order) {
        const int next = chain.indexOf(name);
        QVERIFY2(next >= 0, qPrintable(name + QStringLiteral(" is no Tab stop; the chain: ") + chain.join(u' ')));
        QVERIFY2(next > at, qPrintable(name + QStringLiteral(" comes too early; the chain: ") + chain.join(u' ')));
        at = next;
    }
}

// The real key on the envelope form: the ceiling height, the opening and the square feet follow one another.
void TestTabOrder::envelopeTabKey()
{
    DesignModel &d = App::instance().design();
    // d refers to App's own design, so the assignment resets that object in place, and the values
    // are set before the form is created.
    d = DesignModel();
    d.WinterTempDiff = DesignValue(70.0);
    d.SummerTempDiff = DesignValue(20.0);
    d.SummerHtmColumn = QStringLiteral(" 20M");
    Form *f = App::instance().form(QStringLiteral("SS_Case"));
    QVERIFY(f);
    f->Show();
    QApplication::setActiveWindow(App::instance().mainWindow());
    // focusWidget() gives a widget only while one of the application's windows is active, so the
    // key presses wait for that.
    QVERIFY(QTest::qWaitForWindowActive(App::instance().mainWindow()));
    auto *ceiling = f->findChild<QWidget *>(QStringLiteral("txtCeilingHeight"));
    auto *opening = f->findChild<QWidget *>(QStringLiteral("txtTotOpen"));
    auto *sqft = f->findChild<QWidget *>(QStringLiteral("txtSqFt"));
    QVERIFY(ceiling && opening && sqft);
    ceiling->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(ceiling, QStringLiteral("8"));
    QTest::keyClick(ceiling, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), opening);
    QTest::keyClicks(opening, QStringLiteral("200"));
    QTest::keyClick(opening, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), sqft);
    QVERIFY(App::instance().dialogs().messages.isEmpty());
    // By the time focus has moved on from the opening box, the typed 200 must have reached the
    // design, and no message may have come up on the way.
    QCOMPARE(d.WindowDoorArea, DesignValue(200));
}

// The envelope's Tab stops begin with the ceiling height and end with Next: no grid or hidden button waits after
// Next, so Shift+Tab from the ceiling height goes round to Next.
void TestTabOrder::envelopeEnds()
{
    Form *f = App::instance().form(QStringLiteral("SS_Case"));
    QVERIFY(f);
    const QStringList chain = tabChain(f);
    QVERIFY(!chain.isEmpty());
    QCOMPARE(chain.first(), QStringLiteral("txtCeilingHeight"));
    QCOMPARE(chain.last(), QStringLiteral("SSCommand1"));
}

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
