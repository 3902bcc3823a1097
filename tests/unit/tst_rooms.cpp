// The room forms driven through their own controls: each entry's chain of change events, the enabling rules,
// the worksheet and the additional-wall dialog, the totals and "Add To Load" with the summary rows it writes.
#include "core/design.h"
#include "util/lastentry.h"
#include "core/designmodel.h"
#include "core/numbers.h"
#include "rooms/ceilflor.h"
#include "rooms/frmaddwa.h"
#include "rooms/frmroom.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "summary/summary.h"
#include "util/controls.h"
#include "closeforms.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "roomfixture.h"


// Drives the room, worksheet and additional-wall forms by setting their controls and raising their
// events, then checks the figures, messages and design values that follow. initTestCase starts the
// application once on a temporary folder; init gives the tests a new design and empty dialog logs,
// and cleanup closes the windows. The tests share the application, the design() model and the main
// window, so flags such as Wall2Chosen are set before room1() opens the form, whose enabled
// controls follow them. roomWithWall() goes further and enters the area, ceiling height and
// running feet that the wall, window and door figures build on. Expected figures are mostly an
// area times a multiplier: 200 sq ft of wall times 2.5 gives a gain of 500.
class TestRooms : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test recognises these three slots by name: initTestCase runs once before the tests, init
    // and cleanup run around each test function and again around each of its data rows. A slot
    // ending in _data supplies the rows for the function of the same name without that ending, so
    // the two must be renamed together.
    void initTestCase();
    void init();
    void cleanup();

    void loadState();
    void roomNames();
    void nameChosenFromTheList();
    void grossWall1_data();
    void grossWall1();
    void orientationWindow_data();
    void orientationWindow();
    void orientationOverflow();
    void grossWall2_data();
    void grossWall2();
    void windowInWall2_data();
    void windowInWall2();
    void w2BoxNeedsWall2();
    void windowBAndGlassDoor();
    void doors_data();
    void doors();
    void skylight();
    void worksheet_data();
    void worksheet();
    void worksheetBadBArea();
    void ceilingFromWorksheet();
    void ceilingDoubleClick();
    void internalGain();
    void enablingRules_data();
    void enablingRules();
    void areaBox_data();
    void areaBox();
    void worksheetOnlyForANewArea_data();
    void worksheetOnlyForANewArea();
    void peopleReminder();
    void wholeHouseName();
    void reset();
    void refusedClose();
    void addWall_data();
    void addWall();
    void addWallToWall2();
    void addToLoadCreatesNextRoom();
    void houseTotalsAndSheetRows();
    void failedTransferOpensNoRoom();
    void roomDialogsCloseWhenAdded();
    void occupantsOverflow_data();
    void occupantsOverflow();

private:
    FrmRoom *room1();
    FrmRoom *roomWithWall(const QString &ceilHt, const QString &runFt);
    // QTemporaryDir deletes its folder when destroyed. As a member it lasts as long as the test
    // object, so the application's home folder stays in place through the whole run.
    QTemporaryDir m_home;
    // Null until the factory set in initTestCase has been called, which is why init and
    // addToLoadCreatesNextRoom check it before looking for ribbon buttons and menu actions.
    QMainWindow *m_main = nullptr;
};

void TestRooms::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The factory has to be in place before initialise() so that a main window made during
    // start-up goes through it and is remembered in m_main. The tests need that pointer to find
    // the ribbon buttons and the mnuCFM action by object name.
    App::setMainWindowFactory([this] {
        m_main = makeMainWindow();
        return m_main;
    });
    app().initialise(m_home.path(), true);
    // The tests open forms by these names and cast the result. A form missing from the registry is
    // reported here once, rather than as a null pointer in the middle of many tests.
    QVERIFY(App::isRegistered(QStringLiteral("frmRoom")));
    QVERIFY(App::isRegistered(QStringLiteral("CeilFloor")));
    QVERIFY(App::isRegistered(QStringLiteral("frmAddWall")));
}

void TestRooms::init()
{
    // The order matters: the new design comes first and setHouse() then puts the test house into
    // it. The other way round, startNew() would replace the design that had just been set up.
    app().document().startNew();
    setHouse();
    // The message and report lists belong to the shared dialog service and outlive a test. Several
    // tests compare the number of messages with 0, 1 or 2, so entries left by an earlier test
    // would make them fail.
    dialogs().messages.clear();
    dialogs().reports.clear();
    if (m_main) {
        // The main window is not rebuilt between tests, and adding a room enables these controls.
        // Turning them off here lets addToLoadCreatesNextRoom prove that its own press enabled
        // them, not the press of a test that ran before it.
        for (const char *name : {"SSRibbon1(4)", "SSRibbon1(7)"})
            m_main->findChild<RibbonButton *>(QString::fromLatin1(name))->setEnabled(false);
        m_main->findChild<QAction *>(QStringLiteral("mnuCFM"))->setEnabled(false);
    }
}

void TestRooms::cleanup()
{
    closeDesignWindows();
}

FrmRoom *TestRooms::room1()
{
    // form() is used here because the room has to be loaded if it is not there yet. Elsewhere the
    // tests use existingForm(), which lets them check that a form is absent.
    auto *room = qobject_cast<FrmRoom *>(app().form(QStringLiteral("frmRoom")));
    // QVERIFY expands to a plain return and so can't be used in a function that returns a pointer.
    // The assertion takes its place.
    Q_ASSERT(room);
    // Rooms opened by "Add To Load" get their multipliers from that transfer; room 1 has no room
    // before it, so the helper fills it here. Without this the multiplier labels the calculations
    // read would not hold the house's values.
    TransferMultipliers(room);
    room->Show();
    return room;
}

// Room 1 with its area entered and the worksheet closed as it opened (all areas 0), then the running feet.
FrmRoom *TestRooms::roomWithWall(const QString &ceilHt, const QString &runFt)
{
    FrmRoom *room = room1();
    // The area goes in first because leaving the area box is what enables the window and door
    // boxes. A test that goes on to enter a window needs them open.
    enter(room->Text1, QStringLiteral("180"));
    // Setting the height alone computes no wall. The gross wall is worked out when the running
    // feet are entered, so the height must already be there: 8 ft times 25 running ft gives 200 sq
    // ft. With an empty height no wall figure appears at all.
    room->txtCeilHt->setText(ceilHt);
    enter(room->txtRunFt, runFt);
    return room;
}

// ------------------------------------------------------------------------------------------------ load

void TestRooms::loadState()
{
    FrmRoom *room = room1();
    // The caption before a name is chosen has two leading blanks and one trailing blank. Once a
    // name is given it becomes "Room 1 Data - " and the name, without them, so the two forms of
    // the caption can be told apart exactly.
    QCOMPARE(room->caption(), QStringLiteral("  Room 1 Data "));
    QCOMPARE(room->lblRmNum->text(), QStringLiteral("1"));
    // The expected zeros are written in the type of the member they are compared with: DesignValue
    // for the walls and the gain, qint16 for the openings and a plain int for the loss.
    QCOMPARE(room->GrossWall1, DesignValue(0));
    QCOMPARE(room->NetWall1, DesignValue(0));
    QCOMPARE(room->RoomGain, DesignValue(0));
    QCOMPARE(room->TotalOpen, qint16(0));
    QCOMPARE(room->RoomLoss, 0);
    // These boxes wait for the room's area. enablingRules shows which of them open once it is
    // entered, and that those for a second glass, skylight, glass door or second door also need
    // the matching choice in the design.
    for (TextBox *b : {room->txtNgainft, room->txtNEgainft, room->txtEWgainft, room->txtSEgainft, room->txtSgainft,
                       room->txtSkygainft, room->txtLossftWinB, room->txtLossftDrglass, room->txtDrAft,
                       room->txtDrBft})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // isHidden() asks about the widget's own state, so the answer does not depend on whether its
    // parents are on screen, as a test of isVisible() would.
    QVERIFY(room->txtRunFt2->isHidden());
    QVERIFY(room->lblGrossW2->isHidden());
    QCOMPARE(room->windowStateNow(), Form::WindowState::Maximized);
    // The multipliers arrived in the labels the calculations read.
    QCOMPARE(room->lblGainhtmWall->text(), QStringLiteral("2.5"));
    // The multiplier labels are compared as text, so ".15" without a leading zero is part of what
    // is checked, as are "10." and "35.0" in later tests.
    QCOMPARE(room->lblDuctGainhtm->text(), QStringLiteral(".15"));
    QCOMPARE(room->txtCeilHt->text(), QStringLiteral("8"));
    QCOMPARE(room->Text1->tag(), QStringLiteral("TT:[Enter conditioned square feet]"));
    QCOMPARE(room->txtLossftWinB->tag(), QStringLiteral("TT:[Sq.Ft. of Widow B]"));
    QCOMPARE(room->SSCommand1->tag(), QStringLiteral("TT:[Clear room's data ]"));
    QCOMPARE(room->cmdNextRm->text(), QStringLiteral("Add To Load"));
}

void TestRooms::roomNames()
{
    FrmRoom *room = room1();
    // The entries run from 0 to 32. Checking both ends and one in the middle catches a lost or
    // shifted name; "Closet, Walk-in " keeps its trailing blank, and a comparison without it would
    // fail.
    QCOMPARE(room->cboRm->count(), 33);
    QCOMPARE(room->cboRm->itemText(0), QStringLiteral("Living Room"));
    QCOMPARE(room->cboRm->itemText(3), QStringLiteral("Whole house"));
    QCOMPARE(room->cboRm->itemText(31), QStringLiteral("Closet, Walk-in "));
    QCOMPARE(room->cboRm->itemText(32), QStringLiteral("Powder Room"));
    // Filling the list chooses no name.
    QCOMPARE(room->cboRm->text(), QString());
    // The caption takes the name when the box is left, not while the text changes, so the helper
    // has to take the combo through leaving and not just set its text.
    leaveCombo(room->cboRm, QStringLiteral("Sun Porch"));
    QCOMPARE(room->caption(), QStringLiteral("Room 1 Data - Sun Porch"));
}

// Real focus: dropping the name list down is not leaving the name box; leaving it afterwards is.
void TestRooms::nameChosenFromTheList()
{
    FrmRoom *room = room1();
    QWidget *top = room->window();
    top->activateWindow();
    // Keyboard focus moves only in an active window. Without this wait the focus events the test
    // is about might not be delivered at all.
    QVERIFY(QTest::qWaitForWindowActive(top));
    room->cboRm->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(room->cboRm->hasFocus());
    room->cboRm->showPopup();
    // The QTRY_ macros keep the event loop running and try again until the condition holds or time
    // runs out. Popup and focus changes arrive as events, so a plain QVERIFY here could look too
    // early.
    QTRY_VERIFY(room->cboRm->view()->isVisible());
    QCOMPARE(room->caption(), QStringLiteral("  Room 1 Data "));
    const int kitchen = room->cboRm->findText(QStringLiteral("Kitchen"));
    room->cboRm->view()->setCurrentIndex(room->cboRm->model()->index(kitchen, 0));
    // Return in the open list takes the current row and closes the list. The name is then in the
    // box, but the caption still reads "  Room 1 Data " because focus has not gone to another
    // control.
    QTest::keyClick(room->cboRm->view(), Qt::Key_Return);
    QTRY_VERIFY(!room->cboRm->view()->isVisible());
    QCOMPARE(room->cboRm->text(), QStringLiteral("Kitchen"));
    QCOMPARE(room->caption(), QStringLiteral("  Room 1 Data "));
    // This is the real leaving of the name box, and only now may the caption change to "Room 1
    // Data - Kitchen".
    room->txtCeilHt->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(room->caption(), QStringLiteral("Room 1 Data - Kitchen"));
}

// ------------------------------------------------------------------------------------------------ walls

void TestRooms::grossWall1_data()
{
    QTest::addColumn<QString>("ceilHt");
    QTest::addColumn<QString>("runFt");
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("wall");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("loss");
    // The loss follows from a multiplier of 5.1: 200 times 5.1 is 1020. The gross wall is shown as
    // "200" and the net wall as " 200", whose leading blank stands where a minus sign would go.
    QTest::newRow("8 x 25") << "8" << "25" << "200" << " 200" << "500" << "1020";
    // 82.5 goes to the even neighbour.
    QTest::newRow("halves to even") << "8" << "10.3125" << "82" << " 82" << "205" << "418";
    // With no height there is nothing to multiply. The row expects empty texts rather than "0",
    // and the test also expects that no additional-wall dialog comes up.
    QTest::newRow("no ceiling height") << "" << "25" << "" << "" << "" << "";
}

void TestRooms::grossWall1()
{
    QFETCH(QString, ceilHt);
    QFETCH(QString, runFt);
    QFETCH(QString, gross);
    QFETCH(QString, wall);
    QFETCH(QString, gain);
    QFETCH(QString, loss);
    FrmRoom *room = roomWithWall(ceilHt, runFt);
    QCOMPARE(room->lblGrossWall->text(), gross);
    QCOMPARE(room->txtWallft->text(), wall);
    QCOMPARE(room->lblGainWall->text(), gain);
    QCOMPARE(room->lblLossWall->text(), loss);
    // An empty expected text stands for a wall that was not computed, and the member then keeps
    // the 0 it had when the form loaded.
    QCOMPARE(room->NetWall1, gross.isEmpty() ? DesignValue(0) : DesignValue(gross.toDouble()));
    // The additional-wall dialog follows every gross wall, for Wall 1, on this room.
    auto *dlg = qobject_cast<FrmAddWall *>(app().existingForm(QStringLiteral("frmAddWall")));
    // existingForm() gives null when the dialog was not opened, so a single comparison covers both
    // cases: a wall brings the dialog up and a missing height does not.
    QCOMPARE(dlg != nullptr, !gross.isEmpty());
    if (dlg) {
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->SSOptW1->value());
        QCOMPARE(dlg->room(), room);
        // The box for the extra area stays hidden until "Yes" is chosen in the dialog; addWall
        // checks the other half of this rule.
        QVERIFY(dlg->txtSqFtAdd->isHidden());
    }
}

void TestRooms::orientationWindow_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("gainField");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("netWall");
    QTest::addColumn<QString>("wallGain");
    QTest::addColumn<QString>("wallLoss");
    // 185 × 2.5 = 462.5 goes to the even neighbour; 185 × 5.1 is a hair below 943.5 in binary, so 943.
    QTest::newRow("North 15") << "txtNgainft" << "lblGainN" << "15" << "525" << "185" << "462" << "943";
    // A fractional window area stays fractional in the wall: 200 less 12.5 is 187.5, whose gain
    // 468.75 shows as 469 and whose loss 956.25 shows as 956. The openings row works with the
    // rounded area instead, and 12.5 rounds to the even 12.
    QTest::newRow("NE 12.5") << "txtNEgainft" << "lblGainNE" << "12.5" << "500" << "187.5" << "469" << "956";
    QTest::newRow("E/W 20") << "txtEWgainft" << "lblGainEW" << "20" << "1100" << "180" << "450" << "918";
    QTest::newRow("SE 10") << "txtSEgainft" << "lblGainSE" << "10" << "450" << "190" << "475" << "969";
    QTest::newRow("South 30") << "txtSgainft" << "lblGainS" << "30" << "900" << "170" << "425" << "867";
}

void TestRooms::orientationWindow()
{
    QFETCH(QString, box);
    QFETCH(QString, gainField);
    QFETCH(QString, area);
    QFETCH(QString, gain);
    QFETCH(QString, netWall);
    QFETCH(QString, wallGain);
    QFETCH(QString, wallLoss);
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    // The rows name the controls by object name, so one test body serves five orientations.
    // Renaming a control on the form needs the same change in the data rows.
    auto *b = room->findChild<TextBox *>(box);
    QVERIFY(b->isEnabled());
    enter(b, area);
    QCOMPARE(room->findChild<Label *>(gainField)->text(), gain);
    QCOMPARE(room->NetWall1, DesignValue(netWall.toDouble()));
    QCOMPARE(room->txtWallft->text(), netWall);
    QCOMPARE(room->lblGainWall->text(), wallGain);
    QCOMPARE(room->lblLossWall->text(), wallLoss);
    // Window A and the openings use the area rounded to a whole number with halves going to even.
    // For 12.5 that is 12, so the window loss is 12 times 16 = 192, the opening gain 12 times 2 =
    // 24 and the opening loss 12 times 10 = 120.
    const QString rounded = num::plainText(int(num::wholeNumber16(area.toDouble())));
    QCOMPARE(room->lblLossftWinA->text(), rounded);
    QCOMPARE(room->lblOpengainft->text(), rounded);
    QCOMPARE(room->lblLossWinA->text(), num::plainText(int(num::wholeNumber16(rounded.toDouble() * 16))));
    QCOMPARE(room->lblGainOpen->text(), num::plainText(rounded.toInt() * 2));
    QCOMPARE(room->lblLossOpen->text(), num::plainText(rounded.toInt() * 10));
    // The box stays open: an area typed again replaces the first one, it is not taken off the wall twice.
    QVERIFY(b->isEnabled());
    enter(b, area);
    QCOMPARE(room->txtWallft->text(), netWall);
    // Emptying the box gives the area back to the wall and clears the row's figures to empty text,
    // not to "0". The wall reads " 200" again, with the leading blank it had before any window was
    // entered.
    enter(b, QString());
    QCOMPARE(room->txtWallft->text(), QStringLiteral(" 200"));
    QCOMPARE(room->findChild<Label *>(gainField)->text(), QString());
    QCOMPARE(room->lblOpengainft->text(), QString());
}

void TestRooms::orientationOverflow()
{
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    // 1,200 sq ft of south glass is an area the rule takes, but its gain (x 30) does not fit a 16-bit whole
    // number: refused like a bad entry, naming the box and the figure, with no report; nothing is computed from it.
    enter(room->txtSgainft, QStringLiteral("1200"));
    QVERIFY(dialogs().reports.isEmpty());
    // Exactly one message shows that the refusal is told once, even though the area would have
    // changed several figures: the south gain, window A, the openings and the wall.
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.last().text,
             QStringLiteral("South window area: 1,200 sq ft would make the S glass gain 36,000 Btuh; it can be at most "
                            "32,767 Btuh."));
    QCOMPARE(dialogs().messages.last().icon, DialogService::Icon::Exclamation);
    QCOMPARE(room->txtWallft->text(), QStringLiteral(" 200"));
    QCOMPARE(room->lblGainS->text(), QString());
    QCOMPARE(room->lblLossftWinA->text(), QString());
    QVERIFY(room->txtSgainft->isEnabled());
    // The refused area must not stay behind in the room's entries either. If it did, a later
    // recalculation from the entries would meet the same 36,000 again.
    QCOMPARE(room->entries().window[roomload::South], QString());
    // An area beyond any room is refused by its rule, with a plain message and no report.
    enter(room->txtSgainft, QStringLiteral("40000"));
    // Here the area itself is out of range, so the message states the allowed range. The 1,200
    // above lies within that range and fails only after being multiplied by 30, which is why its
    // message gives the resulting gain instead.
    QVERIFY(dialogs().reports.isEmpty());
    QCOMPARE(dialogs().messages.last().text, QStringLiteral("South window area: enter a number from 0 to 32,767 sq ft."));
    QCOMPARE(room->lblGainS->text(), QString());
    // The room goes on: a sensible window afterwards is taken as usual.
    enter(room->txtSgainft, QStringLiteral("10"));
    QCOMPARE(room->lblGainS->text(), QStringLiteral("300"));
    QCOMPARE(room->lblLossftWinA->text(), QStringLiteral("10"));
    QCOMPARE(room->txtWallft->text(), QStringLiteral("190"));
}

void TestRooms::grossWall2_data()
{
    QTest::addColumn<QString>("ceilHt");
    QTest::addColumn<QString>("runFt2");
    QTest::addColumn<QString>("gross2");
    QTest::addColumn<int>("net2");
    // Gross Wall 2 keeps its fraction and only the net is rounded, unlike Wall 1, whose gross is
    // whole. The rows show both directions of rounding halves to even: 93.5 becomes 94 and 92.5
    // becomes 92.
    QTest::newRow("8 x 10.5") << "8" << "10.5" << " 84" << 84;
    QTest::newRow("8.5 x 11") << "8.5" << "11" << " 93.5" << 94;
    QTest::newRow("10 x 9.25") << "10" << "9.25" << " 92.5" << 92;
}

void TestRooms::grossWall2()
{
    QFETCH(QString, ceilHt);
    QFETCH(QString, runFt2);
    QFETCH(QString, gross2);
    QFETCH(int, net2);
    // -1 is the value for "chosen" in these integer flags. It has to be set before the form opens,
    // as the Wall 2 controls are enabled only when it is -1.
    design().Wall2Chosen = -1;
    FrmRoom *room = room1();
    QVERIFY(room->chkWall2->isEnabled());
    room->txtCeilHt->setText(ceilHt);
    // Ticking the box brings up the running-feet box for Wall 2, which is hidden when the form
    // loads.
    room->chkWall2->setValue(true);
    QVERIFY(!room->txtRunFt2->isHidden());
    enter(room->txtRunFt2, runFt2);
    QCOMPARE(room->lblGrossW2->text(), gross2);
    QCOMPARE(room->GrossWall2, DesignValue(gross2.toDouble()));
    QCOMPARE(int(room->NetWall2), net2);
    QCOMPARE(room->txtWall2ft->text(), num::signedText(net2));
    // The gain is taken from the rounded net, not from the gross. For 8.5 by 11 that is 94 times
    // 1.5 = 141; the loss beside it is 94 times 3 = 282.
    QCOMPARE(room->lblGainWall2->text(), num::plainText(int(num::wholeNumber16(net2 * 1.5))));
    QCOMPARE(room->lblLossWall2->text(), num::plainText(net2 * 3));
    auto *dlg = qobject_cast<FrmAddWall *>(app().existingForm(QStringLiteral("frmAddWall")));
    QVERIFY(dlg);
    // After Wall 2 is entered the dialog offers only Wall 2 and has it selected already.
    // addWallToWall2 relies on this and makes no choice of wall itself.
    QVERIFY(!dlg->SSOptW1->isEnabled());
    QVERIFY(dlg->SSOptW2->value());
}

void TestRooms::windowInWall2_data()
{
    QTest::addColumn<int>("wall2Chosen");
    QTest::addColumn<QString>("runFt2");
    QTest::addColumn<QString>("wall1");
    QTest::addColumn<QString>("wall2");
    QTest::addColumn<QString>("gainWall2");
    // 84 sq ft less a window of 15 leaves 69, and 69 times 1.5 = 103.5 goes to the even 104. Wall
    // 1 keeps its leading blank, which shows that its text was not written again.
    QTest::newRow("taken off Wall 2") << -1 << "10.5" << " 200" << "69" << "104";
    // Without a second wall construction the W2 mark does not count.
    QTest::newRow("no second wall") << 0 << "" << "185" << "" << "";
    // Wall 2 entered as 0 feet: the emptied box still writes its row.
    QTest::newRow("Wall 2 still 0") << -1 << "0" << " 200" << "" << "0";
}

void TestRooms::windowInWall2()
{
    QFETCH(int, wall2Chosen);
    QFETCH(QString, runFt2);
    QFETCH(QString, wall1);
    QFETCH(QString, wall2);
    QFETCH(QString, gainWall2);
    design().Wall2Chosen = qint16(wall2Chosen);
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    // An empty value means that Wall 2 is left unticked and no feet are entered. "0" is a
    // different case: the box is ticked and zero feet are entered.
    if (!runFt2.isEmpty()) {
        room->chkWall2->setValue(true);
        enter(room->txtRunFt2, runFt2);
    }
    // The W2 mark is set before the window's area because the area's own event decides which wall
    // it comes off.
    room->chkInWall2N->setValue(true);
    enter(room->txtNgainft, QStringLiteral("15"));
    QCOMPARE(room->txtWallft->text(), wall1);
    QCOMPARE(room->txtWall2ft->text(), wall2);
    QCOMPARE(room->lblGainWall2->text(), gainWall2);
    // The mark decides only which wall loses the area. The window's gain is 15 times 35 = 525 in
    // all three rows.
    QCOMPARE(room->lblGainN->text(), QStringLiteral("525"));
}

// A "W2" box ticked before the room's Wall2 box is a reminder only: no icon, the program's title, and the box
// keeps its new state. Once Wall2 is checked the boxes tick without a word.
void TestRooms::w2BoxNeedsWall2()
{
    design().Wall2Chosen = -1;
    FrmRoom *room = room1();
    room->chkInWall2N->setValue(true);
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.last().text, QStringLiteral("Please check Wall2 box above and enter running feet."));
    QCOMPARE(dialogs().messages.last().title, QStringLiteral("Calora"));
    QCOMPARE(dialogs().messages.last().icon, DialogService::Icon::None);
    QVERIFY(room->chkInWall2N->isChecked());
    room->chkWall2->setValue(true);
    room->chkInWall2DrA->setValue(true);
    // The count is still 1 after a second W2 box is ticked, which shows that the reminder depends
    // on the room's Wall2 box and not on whether it was given before.
    QCOMPARE(dialogs().messages.size(), 1);
}

void TestRooms::windowBAndGlassDoor()
{
    design().Glass2Chosen = DesignValue::boolean(true);
    design().GlassDoorChosen = -1;
    // 8 by 40 gives 320 sq ft. The two windows entered next take 120 off it and leave the 200 that
    // the test checks further down.
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("40"));
    enter(room->txtNgainft, QStringLiteral("50"));
    enter(room->txtSgainft, QStringLiteral("70"));
    QCOMPARE(room->lblLossftWinA->text(), QStringLiteral("120"));
    enter(room->txtLossftWinB, QStringLiteral("20"));
    // Window A is what remains of the 120 sq ft of orientation windows after the 20 of window B.
    // Its loss falls to 100 times 16 = 1600, while window B has its own multiplier: 20 times 12 =
    // 240.
    QCOMPARE(room->lblLossftWinA->text(), QStringLiteral("100"));
    QCOMPARE(room->lblLossWinA->text(), QStringLiteral("1600"));
    QCOMPARE(room->lblLossWinB->text(), QStringLiteral("240"));
    QVERIFY(room->txtLossftWinB->isEnabled());
    enter(room->txtLossftDrglass, QStringLiteral("30"));
    // 120 less 20 less 30 leaves 70, with a loss of 70 times 16 = 1120. The glass door itself
    // loses 30 times 14 = 420.
    QCOMPARE(room->lblLossftWinA->text(), QStringLiteral("70"));
    QCOMPARE(room->lblLossWinA->text(), QStringLiteral("1120"));
    QCOMPARE(room->lblLossDrGlass->text(), QStringLiteral("420"));
    // Neither comes off a wall or the openings.
    QCOMPARE(room->txtWallft->text(), QStringLiteral("200"));
    QCOMPARE(room->lblOpengainft->text(), QStringLiteral("120"));
    // Window A is the orientation total less the second glass and the glass door, whatever order they came in.
    enter(room->txtEWgainft, QStringLiteral("10"));
    // The windows now total 130, and 130 less the 50 of second glass and glass door is 80. A
    // version that subtracted only at the moment window B or the door was entered would show 130
    // here.
    QCOMPARE(room->lblLossftWinA->text(), QStringLiteral("80"));
    QCOMPARE(room->lblLossWinA->text(), QStringLiteral("1280"));
    // More second glass than windows can't go into the house.
    enter(room->txtLossftWinB, QStringLiteral("200"));
    room->cmdNextRm->press();
    QVERIFY(!app().existingForm(QStringLiteral("frmRoom[2]")));
    QVERIFY(dialogs().messages.last().text.startsWith(QStringLiteral("Window B and the glass door (230 sq ft) are more")));
}

void TestRooms::doors_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QString>("netWall");
    // The loss keeps its fraction, 94.5, while the gain is a whole number. Both doors come off
    // Wall 1: 200 less 21 is 179 and 200 less 20 is 180.
    QTest::newRow("Door A 21") << "txtDrAft" << "21" << "69" << "94.5" << "179";
    QTest::newRow("Door B 20") << "txtDrBft" << "20" << "40" << "60" << "180";
}

void TestRooms::doors()
{
    QFETCH(QString, box);
    QFETCH(QString, area);
    QFETCH(QString, gain);
    QFETCH(QString, loss);
    QFETCH(QString, netWall);
    // Door B opens only when the design has a second door. The flag is set for both rows and makes
    // no difference to door A.
    design().Door2Chosen = DesignValue::boolean(true);
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    auto *b = room->findChild<TextBox *>(box);
    // "txtDrAft" gives "DrA", and the labels are then found as lblGainDrA and lblLossDrA. This
    // works only while box and labels share the middle part of their names.
    const QString row = box.mid(3, 3); // DrA / DrB
    enter(b, area);
    QCOMPARE(room->findChild<Label *>(QStringLiteral("lblGain") + row)->text(), gain);
    QCOMPARE(room->findChild<Label *>(QStringLiteral("lblLoss") + row)->text(), loss);
    QCOMPARE(room->txtWallft->text(), netWall);
    QCOMPARE(room->lblOpengainft->text(), area);
    QCOMPARE(int(room->TotalOpen), area.toInt());
    QVERIFY(b->isEnabled());
}

void TestRooms::skylight()
{
    design().SkylightChosen = -1;
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    QVERIFY(room->txtSkygainft->isEnabled());
    enter(room->txtSkygainft, QStringLiteral("10"));
    QCOMPARE(room->lblGainSky->text(), QStringLiteral("800"));
    // The skylight area is repeated in a label of its own because its loss, 10 times 18 = 180,
    // stands in a separate row from its gain, 10 times 80 = 800.
    QCOMPARE(room->LossftSky->text(), QStringLiteral("10"));
    QCOMPARE(room->lblLossSky->text(), QStringLiteral("180"));
    // Not taken off the wall nor counted as an opening; the box stays open and gives the same again.
    QCOMPARE(room->txtWallft->text(), QStringLiteral(" 200"));
    QCOMPARE(room->lblOpengainft->text(), QString());
    QVERIFY(room->txtSkygainft->isEnabled());
    enter(room->txtSkygainft, QStringLiteral("10"));
    QCOMPARE(room->lblGainSky->text(), QStringLiteral("800"));
}

// ------------------------------------------------------------------------------------------------ worksheet

void TestRooms::worksheet_data()
{
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("ceilA"); // "same", "none", "" (nothing chosen) or a typed area
    QTest::addColumn<QString>("floorA");
    QTest::addColumn<QString>("ceilB");
    QTest::addColumn<int>("ceilingA");
    // The trailing underscore keeps this number apart from the text column floorA. QFETCH declares
    // a local variable with the column's name, so two columns of one name could not both be
    // fetched.
    QTest::addColumn<int>("floorA_");
    QTest::addColumn<int>("ceilingB");
    // 77 is the sentinel the test puts into CeilingBArea. With no second ceiling the worksheet
    // must leave that value alone, so it is expected back unchanged.
    QTest::newRow("same and none") << false << "same" << "none" << "" << 180 << 0 << 77;
    // Closing the worksheet without any choice stores 0 for the A areas; a missing answer is not
    // an error.
    QTest::newRow("nothing chosen") << false << "" << "" << "" << 0 << 0 << 77;
    // A typed fraction is stored as a whole number with halves going to even, so 150.5 becomes
    // 150.
    QTest::newRow("typed areas") << false << "150.5" << "120" << "" << 150 << 120 << 77;
    QTest::newRow("typed non-number, refused") << false << "abc" << "" << "" << 0 << 0 << 77;
    // The thousands comma is accepted in a typed area, and "1,250" is stored as 1250.
    QTest::newRow("second ceiling typed") << true << "same" << "same" << "1,250" << 180 << 180 << 1250;
    QTest::newRow("second ceiling same") << true << "none" << "same" << "same" << 0 << 180 << 180;
}

void TestRooms::worksheet()
{
    QFETCH(bool, second);
    QFETCH(QString, ceilA);
    QFETCH(QString, floorA);
    QFETCH(QString, ceilB);
    QFETCH(int, ceilingA);
    QFETCH(int, floorA_);
    QFETCH(int, ceilingB);
    design().Ceiling2Chosen = DesignValue::boolean(second);
    // It is set before the form opens so that a worksheet which wrote the B area without a second
    // ceiling would be caught.
    design().CeilingBArea = 77; // a value from an earlier room
    FrmRoom *room = room1();
    enter(room->Text1, QStringLiteral("180"));
    QCOMPARE(int(design().RoomArea), 180);
    auto *ws = qobject_cast<CeilFloor *>(app().existingForm(QStringLiteral("CeilFloor")));
    QVERIFY(ws);
    QVERIFY(ws->isVisible());
    QCOMPARE(ws->caption(), QStringLiteral("Ceiling and Floor Worksheet"));
    QCOMPARE(ws->OptFA2->text(), QStringLiteral("  Different sq.ft./run.ft."));
    QCOMPARE(ws->OptCA1->text(), QStringLiteral("  Same as room sq.ft."));
    // The worksheet opens with no ceiling choice made. A preselected option would turn an
    // unanswered worksheet into an answer.
    QVERIFY(!ws->OptCA1->value() && !ws->OptCA2->value() && !ws->OptCA3->value());
    QCOMPARE(ws->SSCeilB->isEnabled(), second);
    QCOMPARE(ws->OptCB1->isEnabled(), second);
    QVERIFY(!ws->SSFloorB->isEnabled());

    // Plays one answer: chooses "same" or "none", types an area, or leaves the group alone for an
    // empty text. A failing QVERIFY inside the lambda leaves only the lambda, yet it still marks
    // the test as failed.
    auto choose = [](const QString &how, OptionButton *same, OptionButton *different, OptionButton *none,
                     TextBox *box) {
        if (how == QLatin1String("same"))
            same->setValue(true);
        else if (how == QLatin1String("none"))
            none->setValue(true);
        else if (!how.isEmpty()) {
            box->setText(how);
            // Typing chooses "Different".
            QVERIFY(different->value());
        }
    };
    choose(ceilA, ws->OptCA1, ws->OptCA2, ws->OptCA3, ws->txtCeilA);
    choose(floorA, ws->OptFA1, ws->OptFA2, ws->OptFA3, ws->txtFloorA);
    choose(ceilB, ws->OptCB1, ws->OptCB2, ws->OptCB3, ws->txtCeilB);
    ws->SSCommand1->press();
    // These are read from the shared design, not from the worksheet, which may already be on its
    // way out after the press.
    QCOMPARE(int(design().CeilingAArea), ceilingA);
    QCOMPARE(int(design().FloorAArea), floorA_);
    QCOMPARE(int(design().CeilingBArea), ceilingB);
    QVERIFY(dialogs().reports.isEmpty());
    // Objects released with deleteLater() go when their event is handled, and no event loop runs
    // here to do it. Sending those events by hand makes the check for the form below reliable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An area that is no figure is refused: the worksheet says so and stays.
    const bool refused = ceilA == QLatin1String("abc");
    QCOMPARE(app().existingForm(QStringLiteral("CeilFloor")) != nullptr, refused);
    if (refused)
        QCOMPARE(dialogs().messages.last().text, QStringLiteral("Ceiling A area: enter a number from 0 to 32,767 sq ft."));
}

void TestRooms::worksheetBadBArea()
{
    design().Floor2Chosen = DesignValue::boolean(true);
    // 55 stands for an area stored earlier. A refusal must leave it as it was, neither cleared nor
    // replaced by the 12 that begins "12abc".
    design().FloorBArea = 55;
    FrmRoom *room = room1();
    enter(room->Text1, QStringLiteral("180"));
    auto *ws = qobject_cast<CeilFloor *>(app().existingForm(QStringLiteral("CeilFloor")));
    QVERIFY(ws->SSFloorB->isEnabled());
    // 90 is a good answer on purpose. It must not reach the design when another box on the same
    // worksheet is refused, so all boxes have to be checked before the first one is stored.
    ws->txtCeilA->setText(QStringLiteral("90"));
    ws->txtFloorB->setText(QStringLiteral("12abc"));
    ws->SSCommand1->press();
    // The B area is refused by its rule, not reported: the worksheet stays, and none of its answers is stored.
    QVERIFY(dialogs().reports.isEmpty());
    QCOMPARE(dialogs().messages.last().text, QStringLiteral("Floor B area: enter a number from 0 to 32,767 sq ft."));
    QCOMPARE(int(design().CeilingAArea), 0);
    QCOMPARE(int(design().FloorBArea), 55);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(app().existingForm(QStringLiteral("CeilFloor")));
    QVERIFY(ws->isVisible());
}

void TestRooms::ceilingFromWorksheet()
{
    FrmRoom *room = room1();
    enter(room->Text1, QStringLiteral("180"));
    auto *ws = qobject_cast<CeilFloor *>(app().existingForm(QStringLiteral("CeilFloor")));
    ws->OptCA1->setValue(true);
    ws->OptFA3->setValue(true);
    ws->SSCommand1->press();
    // Entering the running feet is the step that brings the worksheet's areas from the design into
    // the room's boxes. "Same" gives 180 and "none" gives 0, shown as a figure and not as an empty
    // box.
    enter(room->txtRunFt, QStringLiteral("25"));
    QCOMPARE(room->txtCeilAft->text(), QStringLiteral("180"));
    QCOMPARE(room->txtFloorAft->text(), QStringLiteral("0"));
    QCOMPARE(room->txtCeilBft->text(), QStringLiteral("0"));
    // 180 times 1.9 is 342 and 180 times 2.6 is 468. The 100 entered below gives 190 and 260 with
    // the same multipliers.
    QCOMPARE(room->lblGainCeilA->text(), QStringLiteral("342"));
    QCOMPARE(room->lblLossCeilA->text(), QStringLiteral("468"));
    QCOMPARE(room->lblGainFloorA->text(), QStringLiteral("0"));
    // Overwriting the area on the room form recomputes the row; an emptied B box shows no figures.
    room->txtCeilAft->setText(QStringLiteral("100"));
    QCOMPARE(room->lblGainCeilA->text(), QStringLiteral("190"));
    QCOMPARE(room->lblLossCeilA->text(), QStringLiteral("260"));
    room->txtCeilBft->setText(QStringLiteral("50"));
    QCOMPARE(room->lblLossCeilB->text(), QStringLiteral("100"));
    room->txtCeilBft->setText(QString());
    QCOMPARE(room->lblLossCeilB->text(), QString());
    // The A row behaves differently from the B row when emptied: its gain shows "0", while the B
    // loss above turns to empty text.
    room->txtCeilAft->setText(QString());
    QCOMPARE(room->lblGainCeilA->text(), QStringLiteral("0"));
}

void TestRooms::ceilingDoubleClick()
{
    FrmRoom *room = room1();
    emit room->txtCeilAft->DblClick();
    // The double click has to record the box as the last entry, since the message promises that a
    // value copied from the calculator will be recorded there. With no recorded box the value
    // would have no destination.
    QCOMPARE(lastFocusedEntry().data(), static_cast<QObject *>(room->txtCeilAft));
    QCOMPARE(dialogs().messages.size(), 1);
    const DialogService::Message m = dialogs().messages.last();
    QCOMPARE(m.title, QStringLiteral("Changing default value"));
    QCOMPARE(m.icon, DialogService::Icon::Information);
    QCOMPARE(m.text, QStringLiteral("Use the calculator to enter in a different value here.  \r\n"
                                    "Enter the value into the calculator and push the copy button. \r\n"
                                    "Your new value will be recorded."));
    // The calculator is looked for only when it is registered with the application. Without it the
    // test still checks the message and the recorded entry.
    if (App::isRegistered(QStringLiteral("Calculator"))) {
        Form *calc = app().existingForm(QStringLiteral("Calculator"));
        QVERIFY(calc);
        QVERIFY(calc->isVisible());
        QCOMPARE(calc->windowStateNow(), Form::WindowState::Normal);
    }
    QVERIFY(dialogs().reports.isEmpty());
}

// ------------------------------------------------------------------------------------------------ totals

void TestRooms::internalGain()
{
    FrmRoom *room = room1();
    // The area is put in as text only, which is enough to keep the people box from asking for it;
    // peopleReminder checks that rule by itself.
    room->Text1->setText(QStringLiteral("180"));
    enter(room->txtPeople, QStringLiteral("2"));
    QCOMPARE(room->lblPeopleAppl->text(), QStringLiteral("600"));
    enter(room->txtAppl, QStringLiteral("1"));
    // Two people at 300 give 600, and one unit of appliances adds 1200, making 1800.
    QCOMPARE(room->lblPeopleAppl->text(), QStringLiteral("1800"));
    // Leaving the box a second time without a change must give the same total. Adding the
    // appliances to the figure already shown would give 3000.
    emit room->txtAppl->LostFocus();
    QCOMPARE(room->lblPeopleAppl->text(), QStringLiteral("1800"));
    // The change replaces the earlier people share: 3 times 300 plus 1200 is 2100. Adding to the
    // old total would give 2700.
    enter(room->txtPeople, QStringLiteral("3"));
    QCOMPARE(room->lblPeopleAppl->text(), QStringLiteral("2100"));
    // The internal gain is a gain of the room.
    QCOMPARE(room->lblGainSub->text(), QStringLiteral("2,100"));
    // An emptied people box counts no occupants.
    enter(room->txtPeople, QString());
    // Only the appliances' 1200 remains. When both boxes are empty the label is cleared and does
    // not show "0".
    QCOMPARE(room->lblPeopleAppl->text(), QStringLiteral("1200"));
    enter(room->txtAppl, QString());
    QCOMPARE(room->lblPeopleAppl->text(), QString());
}

// ------------------------------------------------------------------------------------------------ enabling

void TestRooms::enablingRules_data()
{
    QTest::addColumn<int>("wall2");
    QTest::addColumn<bool>("ceil2");
    QTest::addColumn<bool>("floor2");
    QTest::addColumn<int>("sky");
    QTest::addColumn<bool>("glass2");
    QTest::addColumn<bool>("door2");
    QTest::addColumn<int>("glassDoor");
    QTest::newRow("nothing second") << 0 << false << false << 0 << false << false << 0;
    // This row has a glass door but no second glass, and shows that the two boxes are enabled by
    // separate choices.
    QTest::newRow("glass door only") << 0 << false << false << 0 << false << false << -1;
    QTest::newRow("everything") << -1 << true << true << -1 << true << true << -1;
    QTest::newRow("wall 2 and skylight") << -1 << false << false << -1 << false << false << 0;
}

void TestRooms::enablingRules()
{
    QFETCH(int, wall2);
    QFETCH(bool, ceil2);
    QFETCH(bool, floor2);
    QFETCH(int, sky);
    QFETCH(bool, glass2);
    QFETCH(bool, door2);
    QFETCH(int, glassDoor);
    DesignModel &d = design();
    // All flags go in before the form opens, because the controls checked in the first half must
    // already be right before anything is entered in the room.
    d.Wall2Chosen = qint16(wall2);
    d.Ceiling2Chosen = DesignValue::boolean(ceil2);
    d.Floor2Chosen = DesignValue::boolean(floor2);
    d.SkylightChosen = qint16(sky);
    d.Glass2Chosen = DesignValue::boolean(glass2);
    d.Door2Chosen = DesignValue::boolean(door2);
    d.GlassDoorChosen = qint16(glassDoor);
    FrmRoom *room = room1();

    // These depend on the second wall alone. They are enabled or disabled as a group before the
    // area is known, while the window and door boxes have to wait for it.
    for (QWidget *w : std::initializer_list<QWidget *>{room->chkWall2, room->chkInWall2N, room->chkInWall2NE,
                                                       room->chkInWall2EW, room->chkInWall2SE, room->chkInWall2S,
                                                       room->chkInWall2DrA, room->chkInWall2DrB, room->txtWall2ft,
                                                       room->lblW2runft, room->Label22, room->Label65})
        QVERIFY2(w->isEnabled() == (wall2 == -1), qPrintable(w->objectName()));
    QCOMPARE(room->Label76->isEnabled(), ceil2);
    QCOMPARE(room->txtCeilBft->isEnabled(), ceil2);
    QCOMPARE(room->Label87->isEnabled(), floor2);
    QCOMPARE(room->txtFloorBft->isEnabled(), floor2);
    QCOMPARE(room->Label13->isEnabled(), sky == -1);
    QCOMPARE(room->Label40->isEnabled(), sky == -1);
    QCOMPARE(room->LossftSky->isEnabled(), sky == -1);
    QCOMPARE(room->Label19->isEnabled(), glass2);
    QCOMPARE(room->Label56->isEnabled(), door2);
    QCOMPARE(room->Label20->isEnabled(), glassDoor == -1);

    // The area is the second condition. The five orientation windows and door A now open in all
    // rows; the skylight, window B, the glass door and door B open only if the design has them.
    enter(room->Text1, QStringLiteral("200"));
    for (TextBox *b : {room->txtNgainft, room->txtNEgainft, room->txtEWgainft, room->txtSEgainft, room->txtSgainft,
                       room->txtDrAft})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(room->txtSkygainft->isEnabled(), sky == -1);
    QCOMPARE(room->txtLossftWinB->isEnabled(), glass2);
    QCOMPARE(room->txtLossftDrglass->isEnabled(), glassDoor == -1);
    QCOMPARE(room->txtDrBft->isEnabled(), door2);
}

void TestRooms::areaBox_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("message"); // "" for none
    QTest::addColumn<bool>("opened"); // window boxes enabled
    QTest::addColumn<bool>("worksheet");
    const QString ask = QStringLiteral("Please enter the Room square feet before continuing.");
    const QString rule = QStringLiteral("Room square feet: enter a whole number from 0 to 32,767 sq ft.");
    QTest::newRow("180") << "180" << "" << true << true;
    QTest::newRow("with thousands comma") << "1,250" << "" << true << true;
    // An empty area is asked for and opens no window boxes, yet the worksheet still comes up. A
    // wrong entry, as in the last two rows, brings up neither.
    QTest::newRow("empty") << "" << ask << false << true;
    // Slips, not faults: the rule's message, never the error report.
    QTest::newRow("not a number") << "big" << rule << false << false;
    QTest::newRow("beyond 32767") << "40000" << rule << false << false;
}

void TestRooms::areaBox()
{
    QFETCH(QString, area);
    QFETCH(QString, message);
    QFETCH(bool, opened);
    QFETCH(bool, worksheet);
    // 99 marks the area from before. If the entry is empty or refused it must still be there
    // afterwards, so a stored 0 or a partly read number would be noticed.
    design().RoomArea = 99;
    FrmRoom *room = room1();
    enter(room->Text1, area);
    QVERIFY(dialogs().reports.isEmpty());
    // Good areas give no message at all and the others exactly one, so a refusal that was reported
    // twice would fail here.
    QCOMPARE(dialogs().messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(dialogs().messages.last().text, message);
        // Only the request for a missing area has its title and icon checked; the refused entries
        // are checked by their text.
        if (area.isEmpty()) {
            QCOMPARE(dialogs().messages.last().title, QStringLiteral("Room 1 Data"));
            QCOMPARE(dialogs().messages.last().icon, DialogService::Icon::Information);
        }
    }
    // The expected number is read with the same conversion the program offers, so "1,250" is
    // compared as 1250.
    if (opened)
        QCOMPARE(int(design().RoomArea), int(num::implicitNumber(area)));
    else
        QCOMPARE(int(design().RoomArea), 99);
    QCOMPARE(room->txtNgainft->isEnabled(), opened);
    QCOMPARE(room->txtDrAft->isEnabled(), opened);
    QCOMPARE(app().existingForm(QStringLiteral("CeilFloor")) != nullptr, worksheet);
}

// The ceiling and floor worksheet comes up for an area it was not answered for: a first area, a changed one, a
// room reset; not for the same area left again, nor for a room whose surfaces came from it before.
void TestRooms::worksheetOnlyForANewArea_data()
{
    QTest::addColumn<QString>("second");   // the area entered after the worksheet was answered for 180
    QTest::addColumn<bool>("answered");    // the worksheet answered the first time
    QTest::addColumn<bool>("again");       // it comes up the second time
    QTest::newRow("same area") << "180" << true << false;
    // The area is compared as a number or trimmed text, not letter by letter: blanks around 180 do
    // not make it a new area.
    QTest::newRow("same area, blanks around") << " 180 " << true << false;
    QTest::newRow("changed area") << "200" << true << true;
    // Closing the worksheet without its button leaves it unanswered, so leaving the same area
    // again brings it back.
    QTest::newRow("same area, never answered") << "180" << false << true;
}

void TestRooms::worksheetOnlyForANewArea()
{
    QFETCH(QString, second);
    QFETCH(bool, answered);
    QFETCH(bool, again);
    FrmRoom *room = room1();
    enter(room->Text1, QStringLiteral("180"));
    auto *ws = qobject_cast<CeilFloor *>(app().existingForm(QStringLiteral("CeilFloor")));
    QVERIFY(ws && ws->isVisible());
    // The two ways out differ on purpose: the button stores the answers for this area, while
    // Unload() only closes the window.
    if (answered)
        ws->SSCommand1->press();
    else
        ws->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The worksheet must be gone before the second entry. Otherwise the check after it would find
    // the old one and could not tell whether it had come up again.
    QVERIFY(!app().existingForm(QStringLiteral("CeilFloor")));
    enter(room->Text1, second);
    QCOMPARE(app().existingForm(QStringLiteral("CeilFloor")) != nullptr, again);
    QVERIFY(dialogs().messages.isEmpty());
    // A room given back its entries with surfaces from the worksheet has answered it for its area.
    if (QWidget *open = app().existingForm(QStringLiteral("CeilFloor")))
        qobject_cast<Form *>(open)->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    roomload::Entries e;
    e.area = QStringLiteral("250");
    // This flag marks entries whose surfaces already came from the worksheet. With it set,
    // entering 250 brings nothing up, although 250 is not the area answered earlier in this test.
    e.surfacesFilled = true;
    room->setEntries(e);
    enter(room->Text1, QStringLiteral("250"));
    QVERIFY(!app().existingForm(QStringLiteral("CeilFloor")));
}

void TestRooms::peopleReminder()
{
    FrmRoom *room = room1();
    // The reminder comes on entering the people box, not on leaving it, so the event is raised
    // directly. Nothing is typed.
    emit room->txtPeople->GotFocus();
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.last().text, QStringLiteral("Please enter the room square footage before continuing."));
    QCOMPARE(dialogs().messages.last().title, QStringLiteral("Room Data Reminder"));
    room->Text1->setText(QStringLiteral("100"));
    // The count stays at 1 because the area is now filled in. Text in the box is enough; the area
    // box does not have to be left first.
    emit room->txtPeople->GotFocus();
    QCOMPARE(dialogs().messages.size(), 1);
}

void TestRooms::wholeHouseName()
{
    // Choosing "Whole house" copies this floor area into the room's area box, so it has to be in
    // the design before the name is left.
    design().FloorArea = 1850;
    FrmRoom *room = room1();
    leaveCombo(room->cboRm, QStringLiteral("Whole house"));
    QCOMPARE(room->Text1->text(), QStringLiteral("1850"));
    QCOMPARE(room->caption(), QStringLiteral("Room 1 Data - Whole house"));
}

void TestRooms::reset()
{
    design().Wall2Chosen = -1;
    design().SkylightChosen = -1;
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    leaveCombo(room->cboRm, QStringLiteral("Den"));
    enter(room->txtNgainft, QStringLiteral("15"));
    room->chkWall2->setValue(true);
    enter(room->txtRunFt2, QStringLiteral("10"));
    // The Wall2 box is already ticked at this point, so marking the south window for Wall 2 raises
    // no reminder.
    room->chkInWall2S->setValue(true);
    enter(room->txtSgainft, QStringLiteral("10"));
    enter(room->txtSkygainft, QStringLiteral("4"));
    enter(room->txtPeople, QStringLiteral("2"));
    enter(room->txtAppl, QStringLiteral("1"));
    QVERIFY(!room->lblTotSenGain->text().isEmpty());
    // The messages are cleared after the set-up so that the two presses below account for the
    // count of 2 exactly.
    dialogs().messages.clear();

    // The answer is queued before the press because the question is asked and answered inside
    // press(). An answer queued afterwards would come too late.
    dialogs().queueAnswer(DialogService::Answer::Cancel);
    room->SSCommand1->press();
    QCOMPARE(dialogs().messages.last().text, QStringLiteral("Do you want to re-enter this room's information?"));
    QCOMPARE(dialogs().messages.last().title, QStringLiteral("Reset Room Information"));
    QCOMPARE(dialogs().messages.last().buttons, DialogService::Buttons::OKCancel);
    QCOMPARE(dialogs().messages.last().icon, DialogService::Icon::Question);
    // After Cancel the figure must be untouched: 15 times 35 = 525 still stands.
    QCOMPARE(room->lblGainN->text(), QStringLiteral("525"));

    dialogs().queueAnswer(DialogService::Answer::OK);
    room->SSCommand1->press();
    // Only the question: unchecking the W2 boxes is not the designer clicking them.
    QCOMPARE(dialogs().messages.size(), 2);
    QVERIFY(dialogs().reports.isEmpty());
    // Walking through all labels by name catches any result that the reset forgets, including one
    // added later under the same prefixes. Names containing "htm" are left out because labels such
    // as lblGainhtmN hold multipliers, which must survive the reset.
    for (Label *l : room->findChildren<Label *>()) {
        const QString n = l->objectName();
        const bool figure = (n.startsWith(QLatin1String("lblGain")) || n.startsWith(QLatin1String("lblLoss")) ||
                             n.startsWith(QLatin1String("lblDuct")) || n.startsWith(QLatin1String("lblTot")) ||
                             n == QLatin1String("lblOpengainft") || n == QLatin1String("LossftSky") ||
                             n == QLatin1String("lblPeopleAppl") || n.startsWith(QLatin1String("lblGross"))) &&
                            !n.contains(QLatin1String("htm"));
        if (figure)
            QVERIFY2(l->text().isEmpty(), qPrintable(n + QStringLiteral(" = ") + l->text()));
    }
    // The entry boxes are listed one by one because the ceiling height is a text box as well, and
    // it has to keep its 8.
    for (TextBox *b : {room->Text1, room->txtRunFt, room->txtRunFt2, room->txtPeople, room->txtAppl,
                       room->txtNgainft, room->txtSgainft, room->txtSkygainft, room->txtCeilAft, room->txtFloorAft})
        QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
    QVERIFY(!room->chkWall2->value());
    QVERIFY(!room->chkInWall2S->value());
    // The stored totals go back to 0 along with the labels. If they kept their values, the next
    // entry would be worked out on top of the old room.
    QCOMPARE(room->RoomGain, DesignValue(0));
    QCOMPARE(room->RoomLoss, 0);
    QCOMPARE(room->NetWall1, DesignValue(0));
    QCOMPARE(int(room->NetWall2), 0);
    // What stays: the number, the name, the multipliers and the ceiling height.
    QCOMPARE(room->lblRmNum->text(), QStringLiteral("1"));
    QCOMPARE(room->cboRm->text(), QStringLiteral("Den"));
    QCOMPARE(room->lblGainhtmN->text(), QStringLiteral("35.0"));
    QCOMPARE(room->txtCeilHt->text(), QStringLiteral("8"));
    QVERIFY(room->txtRunFt->isEnabled());
}

void TestRooms::refusedClose()
{
    FrmRoom *room = room1();
    // Unload() returns false when the form refuses to close, and the refusal is explained in one
    // message.
    QVERIFY(!room->Unload());
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.last().text,
             QStringLiteral("Room screen should not be closed.  Use menu options to go to another screen."));
    QCOMPARE(dialogs().messages.last().title, QStringLiteral("Calora"));
    QCOMPARE(dialogs().messages.last().icon, DialogService::Icon::Information);
    // The pending deletions are carried out before the form is looked for, so a form that refused
    // in words but had already scheduled its deletion would be found out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(app().existingForm(QStringLiteral("frmRoom")), room);
    // With this flag at -1 the room closes without objecting. It is put back to 0 straight
    // afterwards because the design is shared and the next room should refuse again.
    design().ClosingByProgram = -1;
    QVERIFY(room->Unload());
    design().ClosingByProgram = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!app().existingForm(QStringLiteral("frmRoom")));
}

// ------------------------------------------------------------------------------------------------ additional wall

void TestRooms::addWall_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("gross");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<int>("error");
    // 200 plus 40 gives 240, written with the leading blank. The rows where nothing is added keep
    // "200", the text from the running feet.
    QTest::newRow("Yes 40") << true << "40" << " 240" << false << 0;
    QTest::newRow("Yes not a number") << true << "lots" << "200" << true << 0;
    QTest::newRow("Yes empty") << true << "" << "200" << true << 0;
    QTest::newRow("No") << false << "" << "200" << false << 0;
    // A wall beyond what the room holds is refused in the dialog's own box: no report.
    QTest::newRow("overflow") << true << "32600" << "200" << true << 0;
}

void TestRooms::addWall()
{
    QFETCH(bool, yes);
    QFETCH(QString, add);
    QFETCH(QString, gross);
    QFETCH(bool, stays);
    QFETCH(int, error);
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    auto *dlg = qobject_cast<FrmAddWall *>(app().existingForm(QStringLiteral("frmAddWall")));
    QVERIFY(dlg);
    QCOMPARE(dlg->caption(), QStringLiteral("Additional Wall Sq.Ft."));
    QVERIFY(dlg->Label1->text().contains(QStringLiteral("running ft.)") + QString(45, u' ') +
                                         QStringLiteral("There may be additional gross    wall")));
    if (yes) {
        // Choosing "Yes" is what reveals the area box and the choice of wall. They are checked
        // before the text is set because the designer could not type into a hidden box.
        dlg->SSOptYes->setValue(true);
        QVERIFY(!dlg->txtSqFtAdd->isHidden());
        QVERIFY(!dlg->SSPWallChoice->isHidden());
        QVERIFY(dlg->Label2->isEnabled());
        emit dlg->txtSqFtAdd->GotFocus();
        QCOMPARE(lastFocusedEntry().data(), static_cast<QObject *>(dlg->txtSqFtAdd));
        dlg->txtSqFtAdd->setText(add);
    } else {
        dlg->SSOptNo->setValue(true);
    }
    dlg->SSCmdAddWall->press();
    QCOMPARE(room->lblGrossWall->text(), gross);
    QCOMPARE(room->NetWall1, DesignValue(num::textValue(gross)));
    // The net wall has a leading blank in every row, while the gross text has one only after an
    // addition. The blank is therefore put in front only where it is missing.
    QCOMPARE(room->txtWallft->text(), QString(gross).prepend(gross.startsWith(u' ') ? "" : " "));
    QCOMPARE(dialogs().reports.size(), error ? 1 : 0);
    if (add == QLatin1String("lots"))
        QCOMPARE(dialogs().messages.last().text, QStringLiteral("Additional wall area: enter a number from 0 to 32,767 sq ft."));
    if (error)
        QCOMPARE(dialogs().reports.last().number, error);
    if (yes && add.isEmpty()) {
        QCOMPARE(dialogs().messages.last().text, QStringLiteral("Please enter the sq. ft. of additional wall area."));
        QCOMPARE(dialogs().messages.last().title, QStringLiteral("Additional Wall Sq.Ft."));
    }
    if (add == QLatin1String("32600")) {
        QCOMPARE(dialogs().messages.last().text,
                 QStringLiteral("Additional wall area: 32,600 sq ft would make a gross Wall 1 of 32,800 sq ft; it can "
                                "be at most 32,767 sq ft."));
    }
    // The answers that were taken close the dialog through a deferred deletion. Without this step
    // it could still be found, and the check of "stays" would be wrong for "Yes 40" and "No".
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(app().existingForm(QStringLiteral("frmAddWall")) != nullptr, stays);
}

void TestRooms::addWallToWall2()
{
    design().Wall2Chosen = -1;
    FrmRoom *room = room1();
    room->chkWall2->setValue(true);
    enter(room->txtRunFt2, QStringLiteral("10.5"));
    auto *dlg = qobject_cast<FrmAddWall *>(app().existingForm(QStringLiteral("frmAddWall")));
    dlg->SSOptYes->setValue(true);
    dlg->txtSqFtAdd->setText(QStringLiteral("30"));
    // 84 plus 30 is 114, and the gain follows at once as 114 times 1.5 = 171. The test picks no
    // wall, because the dialog opened from Wall 2 has it selected.
    dlg->SSCmdAddWall->press();
    QCOMPARE(room->lblGrossW2->text(), QStringLiteral(" 114"));
    QCOMPARE(room->GrossWall2, DesignValue(114));
    QCOMPARE(int(room->NetWall2), 114);
    QCOMPARE(room->txtWall2ft->text(), QStringLiteral(" 114"));
    QCOMPARE(room->lblGainWall2->text(), QStringLiteral("171"));
}

// ------------------------------------------------------------------------------------------------ "Add To Load"

void TestRooms::addToLoadCreatesNextRoom()
{
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    room->cmdNextRm->press();
    QVERIFY(dialogs().reports.isEmpty());
    // The room stays open for corrections; it can now be taken out of the house again.
    QVERIFY(room->isEnabled());
    // A room counts as added only after its transfer has succeeded. The delete button follows this
    // state, since there is nothing to take out before.
    QVERIFY(room->isAdded());
    QVERIFY(room->cmdDeleteRm->isEnabled());
    // The next form is a second instance of the same form, found by its number in brackets. Room 1
    // keeps the plain name without brackets.
    auto *next = qobject_cast<FrmRoom *>(app().existingForm(QStringLiteral("frmRoom[2]")));
    QVERIFY(next);
    QVERIFY(next->isVisible());
    QVERIFY(next->isEnabled());
    QCOMPARE(next->caption(), QStringLiteral("Room 2 Data"));
    // Room 2 has the tag 12 and room 3 further down has 13, so the tag is the room number plus 10.
    // As text it has a leading blank; LastRoomTag holds the same number.
    QCOMPARE(next->tagText(), QStringLiteral(" 12"));
    QCOMPARE(next->lblRmNum->text(), QStringLiteral("2"));
    QCOMPARE(int(design().LastRoomTag), 12);
    // Filled by the transfer, fresh otherwise.
    QCOMPARE(next->lblGainhtmWall->text(), QStringLiteral("2.5"));
    QCOMPARE(next->lblLosshtmOpen->text(), QStringLiteral("10."));
    QCOMPARE(next->lblDuctLosshtm->text(), QStringLiteral(".15"));
    QCOMPARE(next->txtCeilHt->text(), QStringLiteral("8"));
    QCOMPARE(next->lblGrossWall->text(), QString());
    // The new room is filled with multipliers but has no area yet, so its window boxes are still
    // closed, just as in room 1 after loading.
    QVERIFY(!next->txtNgainft->isEnabled());
    QCOMPARE(next->windowStateNow(), Form::WindowState::Maximized);
    leaveCombo(next->cboRm, QStringLiteral("Kitchen"));
    QCOMPARE(next->caption(), QStringLiteral("Room 2 Data - Kitchen"));
    // The main window's summary, CFM button and menu open once a room is in.
    QVERIFY(m_main);
    QVERIFY(m_main->findChild<RibbonButton *>(QStringLiteral("SSRibbon1(4)"))->isEnabled());
    QVERIFY(m_main->findChild<RibbonButton *>(QStringLiteral("SSRibbon1(7)"))->isEnabled());
    // This button must stay off. It guards against enabling the whole ribbon when only 4 and 7 are
    // meant to open.
    QVERIFY(!m_main->findChild<RibbonButton *>(QStringLiteral("SSRibbon1(3)"))->isEnabled());
    QVERIFY(m_main->findChild<QAction *>(QStringLiteral("mnuCFM"))->isEnabled());

    // A room without its area is not added: the designer is told what to enter.
    next->cmdNextRm->press();
    QVERIFY(!app().existingForm(QStringLiteral("frmRoom[3]")));
    QCOMPARE(dialogs().messages.last().text, QStringLiteral("Room square feet: enter a whole number from 0 to 32,767 sq ft."));
    QVERIFY(next->isEnabled());
    // The area alone is enough for adding a room. No wall, window or people have been entered when
    // room 3 opens.
    enter(next->Text1, QStringLiteral("120"));
    next->cmdNextRm->press();
    auto *third = qobject_cast<FrmRoom *>(app().existingForm(QStringLiteral("frmRoom[3]")));
    QVERIFY(third);
    QCOMPARE(third->tagText(), QStringLiteral(" 13"));
    QCOMPARE(int(design().LastRoomTag), 13);
}

void TestRooms::houseTotalsAndSheetRows()
{
    // Three rooms: 2, 3 and no occupants.
    const struct
    {
        const char *name;
        const char *runFt;
        const char *people;
        const char *gain;
        const char *loss;
    } rooms[] = {
        // 200 sq ft of wall: gain 500 + 600 people = 1100 → ×1.15 = 1265; loss 1020 → 1173
        {"Living Room", "25", "2", "1,265", "1,173"},
        // 160: gain 400 + 900 = 1300 → 1495; loss 816 → 938.4 → 938
        {"Kitchen", "20", "3", "1,495", "938"},
        // nothing but the wall: 80 → gain 200 → 230; loss 408 → 469.2 → 469
        {"Hall #1", "10", "", "230", "469"},
    };
    FrmRoom *room = room1();
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            room = qobject_cast<FrmRoom *>(app().existingForm(QStringLiteral("frmRoom[%1]").arg(i + 1)));
        QVERIFY(room);
        leaveCombo(room->cboRm, QString::fromLatin1(rooms[i].name));
        enter(room->Text1, QStringLiteral("150"));
        enter(room->txtRunFt, QString::fromLatin1(rooms[i].runFt));
        enter(room->txtPeople, QString::fromLatin1(rooms[i].people));
        // These are read before the room is added, so a wrong sum is found in the room itself and
        // not first in the summary.
        QCOMPARE(room->lblTotSenGain->text(), QString::fromLatin1(rooms[i].gain));
        QCOMPARE(room->lblTotLoss->text(), QString::fromLatin1(rooms[i].loss));
        room->cmdNextRm->press();
        QVERIFY(dialogs().reports.isEmpty());
        // The first argument chooses what is read, 13 for the name, 14 for the gain and 15 for the
        // loss. The second is 6 plus the room number, so room 1 is found at 7.
        QCOMPARE(SummaryCellRead(13, 7 + i), QString::fromLatin1(rooms[i].name));
        QCOMPARE(SummaryCellRead(14, 7 + i), QString::fromLatin1(rooms[i].gain));
        QCOMPARE(SummaryCellRead(15, 7 + i), QString::fromLatin1(rooms[i].loss));
    }
    const DesignModel &d = design();
    QCOMPARE(d.OccupantCount, QStringLiteral("5"));
    // 2 plus 3 plus none gives 5 occupants, and 5 times 230 is 1150. The empty people box of the
    // third room counts as zero and does not stop the sum.
    QCOMPARE(int(d.OccupantLatentGain), 1150);
    QCOMPARE(d.WholeHouseSensibleGain, DesignValue(1265 + 1495 + 230));
    QCOMPARE(d.WholeHouseHeatLoss, DesignValue(1173 + 938 + 469));
    // 686 is the latent load the house has without its occupants. With their 1150 it makes 1836,
    // and with the sensible 2990 the total is 4826.
    QCOMPARE(d.WholeHouseLatentLoad, DesignValue(686 + 1150));
    QCOMPARE(d.WholeHouseTotalGain, DesignValue(686 + 1150 + 2990));
    // The four house totals are shown with commas under 12: the heat loss at 36, the sensible gain
    // at 39, the latent load at 40 and the total gain at 41.
    QCOMPARE(SummaryCellRead(12, 36), QStringLiteral("2,580"));
    QCOMPARE(SummaryCellRead(12, 39), QStringLiteral("2,990"));
    QCOMPARE(SummaryCellRead(12, 40), QStringLiteral("1,836"));
    QCOMPARE(SummaryCellRead(12, 41), QStringLiteral("4,826"));
    QVERIFY(app().existingForm(QStringLiteral("frmRoom[4]")));
}

void TestRooms::failedTransferOpensNoRoom()
{
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    // A multiplier that is no number makes filling the next room fail half-way.
    design().SummerInfilHtm = DesignValue(QStringLiteral("n/a"));
    // Both cells are emptied first, so any text found in them after the failed press can only have
    // been written by that press.
    SummaryCellWrite(14, 7, QString());
    SummaryCellWrite(12, 39, QString());
    room->cmdNextRm->press();
    QCOMPARE(dialogs().reports.size(), 1);
    QCOMPARE(dialogs().reports.last().number, 13);
    // The discarded room may still be waiting for its deletion. Only after these events does the
    // search below show whether it is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The half-filled room is not left behind, hidden or shown.
    QVERIFY(!app().existingForm(QStringLiteral("frmRoom[2]")));
    // Looking through all loaded forms also finds an instance that is hidden or no longer known
    // under its bracketed name.
    for (Form *f : app().loadedForms())
        QVERIFY(f->formName() != QLatin1String("frmRoom") || f->instance() == 1);
    QCOMPARE(int(design().LastRoomTag), 0);
    // Nothing of the room went into the house: it stays open to be added again.
    QVERIFY(room->isEnabled());
    // The totals must still be zero: the house may be changed only once the next room has been
    // filled. In the other order a second press would count this room twice.
    QCOMPARE(design().WholeHouseSensibleGain, DesignValue(0.0));
    QCOMPARE(SummaryCellRead(14, 7), QString());
    QCOMPARE(SummaryCellRead(12, 39), QString());
    design().SummerInfilHtm = DesignValue(QStringLiteral("10"));
    room->cmdNextRm->press();
    // The same room goes in with the second press exactly once: a wall gain of 500 plus 15 percent
    // is 575. A figure left over from the first attempt would make it 1150.
    QCOMPARE(design().WholeHouseSensibleGain, DesignValue(575));
    QCOMPARE(SummaryCellRead(14, 7), QStringLiteral("575"));
    QVERIFY(app().existingForm(QStringLiteral("frmRoom[2]")));
}

// The dialogs that serve a room close when it goes into the house, so nothing changes it afterwards.
void TestRooms::roomDialogsCloseWhenAdded()
{
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    // The running feet showed the additional-wall dialog; the area showed the worksheet.
    auto *addWall = qobject_cast<FrmAddWall *>(app().existingForm(QStringLiteral("frmAddWall")));
    QVERIFY(addWall);
    QCOMPARE(addWall->room(), room);
    room->txtNgainft->setFocus();
    // The entry is also set by hand because setFocus() takes effect only when the window is
    // active, which a test run does not guarantee.
    lastFocusedEntry() = room->txtNgainft;
    App::instance().form(QStringLiteral("CeilFloor"))->Show();
    // The text is kept so that the room's gain can be compared after the dialogs have closed. It
    // shows that closing them recalculates nothing, and that the summary holds the same 575.
    const QString gain = room->lblTotSenGain->text();

    room->cmdNextRm->press();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(app().existingForm(QStringLiteral("frmRoom[2]")));
    QVERIFY(!app().existingForm(QStringLiteral("frmAddWall")));
    QVERIFY(!app().existingForm(QStringLiteral("CeilFloor")));
    // The remembered box must be forgotten as well. Otherwise a value copied from the calculator
    // could still reach a room already counted in the house.
    QVERIFY(!lastFocusedEntry());
    QCOMPARE(room->lblTotSenGain->text(), gain);
    QCOMPARE(SummaryCellRead(14, 7), gain);
}

// A room that can't be added adds nothing: no totals, no occupants, no row, no next room; it stays open.
void TestRooms::occupantsOverflow_data()
{
    QTest::addColumn<int>("before"); // occupants of a room already in the house
    QTest::addColumn<QString>("people");
    QTest::addColumn<QString>("message"); // the plain message, "" for none
    // The limit comes from the latent gain, 230 for each occupant, in a 16-bit whole number: 142
    // times 230 is 32,660 and fits, while 143 times 230 is 32,890 and passes 32,767. 99 already
    // there plus 44 makes 143.
    QTest::newRow("143 occupants") << 99 << "44"
                                   << "People: the rooms would bring the house to 143 occupants; at most 142 can be counted.";
    QTest::newRow("142 occupants") << 99 << "43" << "";
    QTest::newRow("not a number, first room") << 0 << "two" << "People: enter a whole number from 0 to 99.";
    QTest::newRow("a letter O") << 0 << "1O" << "People: enter a whole number from 0 to 99.";
    // Three people are already in the house, so taking off one would still give a valid count of
    // 2. The room's own range has to refuse it.
    QTest::newRow("negative") << 3 << "-1" << "People: enter a whole number from 0 to 99.";
    // 143 in one room is stopped by the limit of 99 for a room, before the house count is looked
    // at, and so gets a different message from the first row.
    QTest::newRow("more than a room holds") << 0 << "143" << "People: enter a whole number from 0 to 99.";
}

void TestRooms::occupantsOverflow()
{
    QFETCH(int, before);
    QFETCH(QString, people);
    QFETCH(QString, message);
    Design &doc = app().document();
    int number = 1;
    // The earlier occupants are entered as a finished room record instead of through a second
    // form. The totals have to be applied as well, so that the design starts with 99 or 3
    // occupants already counted.
    if (before > 0) {
        RoomRecord prior;
        prior.people = before;
        prior.gain = QStringLiteral("1,000");
        prior.loss = QStringLiteral("900");
        doc.setRoom(1, prior);
        doc.applyTotals(doc.totalsOf(doc.rooms()));
        number = 2;
    }
    // A copy of the whole model, taken after the earlier room is counted. The refused rows compare
    // with it, so they hold for an empty house as well as for one with a room in it.
    const DesignModel kept = design();
    FrmRoom *room = roomWithWall(QStringLiteral("8"), QStringLiteral("25"));
    // With a record already stored for room 1 the form has to stand for room 2. Left at 1, it
    // would replace the earlier room and the house would count only the new occupants.
    room->setRoomNumber(number);
    enter(room->txtPeople, people);
    // Cleared after the entries are made, so the message checked below comes from pressing "Add To
    // Load" and not from filling in the room.
    dialogs().messages.clear();
    SummaryCellWrite(13, 6 + number, QString());
    room->cmdNextRm->press();
    QVERIFY(dialogs().reports.isEmpty());
    const QString next = QStringLiteral("frmRoom[%1]").arg(number + 1);
    if (!message.isEmpty()) {
        QVERIFY(!dialogs().messages.isEmpty());
        QCOMPARE(dialogs().messages.last().text, message);
        QVERIFY(room->isEnabled());
        QVERIFY(!room->isAdded());
        QVERIFY(!app().existingForm(next));
        // Only the earlier room may be counted, so the number is 1 when there was one and 0 when
        // there was none.
        QCOMPARE(doc.roomCount(), number - 1);
        QCOMPARE(design().OccupantCount, kept.OccupantCount);
        QCOMPARE(design().OccupantLatentGain, kept.OccupantLatentGain);
        QCOMPARE(design().WholeHouseSensibleGain, kept.WholeHouseSensibleGain);
        QCOMPARE(SummaryCellRead(13, 6 + number), QString());
    } else {
        QVERIFY(app().existingForm(next));
        // The highest count allowed, 99 plus 43, is carried through in full: 142 times 230 =
        // 32,660 is stored without overflowing.
        QCOMPARE(int(design().OccupantLatentGain), 142 * 230);
        QCOMPARE(design().OccupantCount, QStringLiteral("142"));
        QVERIFY(room->isAdded());
    }
}

// Creates the application object and runs the test slots in the order of their declaration. The
// moc file is included below because a class with Q_OBJECT defined in a source file needs its
// generated code in the same place.
QTEST_MAIN(TestRooms)
#include "tst_rooms.moc"
