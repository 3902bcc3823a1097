/*
 * Drives the fan CFM calculator through real button clicks and checks its labels, the shared
 * design's cooling factor and the summary sheet. A test normally goes one way: openCfm puts house
 * loads into the design and shows the form, option clicks choose a basis, Calculate turns it into
 * a cooling factor, and Apply multiplies room gains by that factor. The form, the design, the
 * summary cells and the recorded dialogs all belong to one application instance, so init resets
 * them and cleanup destroys the form between tests. Figures must be entered after the options are
 * clicked, because a click can empty the boxes.
 */
#include "core/runtimeerror.h"
#include "shell/app.h"
#include "core/design.h"
#include "summary/frmcfm.h"
#include "summary/summary.h"
#include "util/controls.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Each slot with a matching _data slot runs once per table row, and init and cleanup run around
// every such row, not just around each test function.
class TestCfm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openState();
    void actualEquipmentCyclesPerTonOptions();
    void calculatedEnablesPerTon();
    void calculate_data();
    void calculate();
    void missingActualCfm();
    void refusedEntries_data();
    void refusedEntries();
    void calculatedAfterActualNeedsAFigure();
    void followsTheHouse_data();
    void followsTheHouse();
    void zeroSensibleLoadReported_data();
    void zeroSensibleLoadReported();
    void applyToSummary();
    void applyHalvesToEven();
    void applyRefusedBeforeCalculating();
    void everyRoomGetsItsAirFlow();
    void applyStopsAtNonNumericCell();
    void recreatedAfterClose();

private:
    // Returns the form owned by the application, not by the caller; it goes away through Unload or
    // a successful Apply.
    FrmCFM *openCfm(double sensible, double latent);
    // Needs a form that is already open with a sensible load other than zero, as the factor is the
    // entered CFM divided by that load.
    static void calculateFromActual(FrmCFM *f, const QString &cfm);
    // Home folder for the application instance. As a member it lasts for the whole run and is
    // removed with the test object.
    QTemporaryDir m_home;
};

// Runs once before all tests. The folder is checked first because initialise gets its path.
void TestCfm::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
}

// Clears what the previous test or data row left in the shared instance. Tests count messages and
// reports from zero, and an empty CFM cell later proves that Apply did not write there.
void TestCfm::init()
{
    DialogService &d = App::instance().dialogs();
    d.messages.clear();
    d.reports.clear();
    App::instance().design().CoolingFactor = 0;
    // Rows 5 to 24 enclose every row the tests write, 6 to 23. A test that writes outside this
    // range would leak its cells into the next one.
    for (int row = 5; row <= 24; ++row) {
        SummaryCellWrite(FrmCFM::SensibleColumn, row, QString());
        SummaryCellWrite(FrmCFM::CfmColumn, row, QString());
    }
}

void TestCfm::cleanup()
{
    // Looks the form up without opening it, since a test that applied successfully has already
    // closed its own.
    if (Form *f = App::instance().existingForm(QStringLiteral("frmCFM")))
        f->Unload();
    // Unload leaves the deletion to a posted event. Without this flush the old form could still
    // exist, with its old choices, when the next test opens one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks on the button's own mark, wherever the layout stretched it to.
static void clickOption(OptionButton *o)
{
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
}

// Shortcut for tests that need a factor but are not about calculating. With a sensible load of
// 30,000, a CFM of 1200 gives 0.04 and 15000 gives 0.5. A failed check here returns only from this
// helper, so the caller carries on although the test is marked as failed.
void TestCfm::calculateFromActual(FrmCFM *f, const QString &cfm)
{
    clickOption(f->SSOptActual);
    f->txtActualCFM->setText(cfm);
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);
    QVERIFY(App::instance().dialogs().messages.isEmpty());
}

FrmCFM *TestCfm::openCfm(double sensible, double latent)
{
    // The loads go into the design before Show, because the form reads them from there when it is
    // shown.
    DesignModel &d = App::instance().design();
    d.WholeHouseSensibleGain = sensible;
    d.WholeHouseLatentLoad = latent;
    auto *f = App::instance().form<FrmCFM>(QStringLiteral("frmCFM"));
    f->Show();
    return f;
}

// Checks the form before anything is chosen: both entry boxes and the per ton options are
// disabled, while Calculate and Apply are enabled. Those two therefore have to refuse by message
// when pressed too early.
void TestCfm::openState()
{
    FrmCFM *f = openCfm(30000, 6000);
    QCOMPARE(f->caption(), QStringLiteral("CFM Calculator"));
    QVERIFY(!f->isMdiChild());
    QCOMPARE(f->lblSensLoad->text(), QStringLiteral("30,000"));
    QCOMPARE(f->lblLatentLoad->text(), QStringLiteral("6,000"));
    QCOMPARE(f->lblTotal->text(), QStringLiteral("36,000"));
    QVERIFY(f->SSPanel1->isEnabled());
    QVERIFY(!f->SSPanel2->isEnabled());
    QVERIFY(!f->txtActualCFM->isEnabled());
    QVERIFY(f->SSPanel3->isEnabled());
    QVERIFY(!f->SSPanel4->isEnabled());
    QVERIFY(!f->SSOpt400->isEnabled());
    QVERIFY(!f->txtOther->isEnabled());
    QVERIFY(f->SSPanel5->isEnabled());
    QVERIFY(f->SSCmdCalc->isEnabled());
    QVERIFY(f->SSCmdApply->isEnabled());
    QCOMPARE(f->SSOptActual->text(), QStringLiteral("Actual Equipment"));
    QCOMPARE(f->SSOptOther->text(), QStringLiteral("Other:"));
    QCOMPARE(f->SSCmdApply->text(), QStringLiteral("Apply To Summary"));
}

// Choosing Actual Equipment makes the form click through all the per ton options and end on Other,
// whose box it leaves empty. This end state matters later: a switch to Calculated starts with
// Other chosen and no figure.
void TestCfm::actualEquipmentCyclesPerTonOptions()
{
    FrmCFM *f = openCfm(30000, 6000);
    // A figure is placed first so that the empty box at the end proves it was cleared.
    f->txtOther->setText(QStringLiteral("380"));
    QStringList clicked;
    // Connected in another order than the expected 400, 425, 450, Other, so the recorded list can
    // only reflect the order in which the form fires the clicks.
    for (OptionButton *o : {f->SSOpt400, f->SSOpt450, f->SSOpt425, f->SSOptOther})
        connect(o, &OptionButton::Click, this, [&clicked, o] { clicked << o->objectName(); });

    clickOption(f->SSOptActual);
    QVERIFY(f->SSOptActual->value());
    QVERIFY(f->SSPanel2->isEnabled());
    QVERIFY(!f->SSPanel4->isEnabled());
    QCOMPARE(clicked, (QStringList{"SSOpt400", "SSOpt425", "SSOpt450", "SSOptOther"}));
    QVERIFY(f->SSOptOther->value());
    QVERIFY(!f->SSOpt400->value() && !f->SSOpt425->value() && !f->SSOpt450->value());
    QCOMPARE(f->txtOther->text(), QString());
}

// Switching from Actual Equipment to Calculated enables the per ton panel and drops the fan CFM
// typed before, so a figure from the abandoned basis does not linger in its box.
void TestCfm::calculatedEnablesPerTon()
{
    FrmCFM *f = openCfm(30000, 6000);
    clickOption(f->SSOptActual);
    f->txtActualCFM->setText(QStringLiteral("1000"));
    clickOption(f->SSOptCalculated);
    QVERIFY(f->SSOptCalculated->value());
    QVERIFY(!f->SSOptActual->value());
    QVERIFY(f->SSPanel4->isEnabled());
    QVERIFY(f->SSOpt400->isEnabled());
    QCOMPARE(f->txtActualCFM->text(), QString());
}

void TestCfm::calculate_data()
{
    QTest::addColumn<double>("sensible");
    QTest::addColumn<double>("latent");
    QTest::addColumn<QString>("option"); // actual, 400, 425, 450, other
    QTest::addColumn<QString>("entry");  // actual fan CFM or the other figure per ton
    QTest::addColumn<QString>("coolx");
    QTest::addColumn<QString>("calcCfm");
    QTest::addColumn<double>("factor");

    // Total load over 12,000 gives the tons, times CFM per ton gives the flow, over sensible load
    // gives the factor: 36,000 / 12,000 = 3, 3 x 400 = 1200, 1200 / 30,000 = 0.04.
    QTest::newRow("400 per ton") << 30000.0 << 6000.0 << "400" << "" << "0.04" << "1200" << 0.04;
    QTest::newRow("425 per ton") << 30000.0 << 6000.0 << "425" << "" << "0.0425" << "1275" << 0.0425;
    QTest::newRow("450 per ton") << 30000.0 << 6000.0 << "450" << "" << "0.045" << "1350" << 0.045;
    QTest::newRow("other per ton") << 30000.0 << 6000.0 << "other" << "350" << "0.035" << "1050" << 0.035;
    // 3 x 412.5 = 1237.5 is shown as 1238, but the factor is 1237.5 / 30,000 = 0.04125. Rounding
    // is for the labels only; a factor taken from the shown 1238 would be about 0.04127.
    QTest::newRow("other with a decimal") << 30000.0 << 6000.0 << "other" << "412.5" << "0.0413" << "1238" << 0.04125;
    // An actual fan CFM is divided by the sensible load directly, 1200 / 30,000, and the
    // calculated CFM label stays empty.
    QTest::newRow("actual with a thousands separator") << 30000.0 << 6000.0 << "actual" << "1,200" << "0.04" << ""
                                                        << 0.04;
    // 1,215 / 12,000 x 400 = 40.5, which rounds to the even 40; the next row gives 41.5 and rounds
    // to the even 42. Only the two together tell this rule from plain rounding up or down.
    QTest::newRow("fan CFM half down to even") << 1000.0 << 215.0 << "400" << "" << "0.0405" << "40" << 0.0405;
    QTest::newRow("fan CFM half up to even") << 1000.0 << 245.0 << "400" << "" << "0.0415" << "42" << 0.0415;
    // The flow is 1233.33 and the factor 0.041111; the label stops at 0.0411 while the design
    // keeps the longer value.
    QTest::newRow("four decimals at most") << 30000.0 << 7000.0 << "400" << "" << "0.0411" << "1233" << 37000.0 / 30 / 30000;
    QTest::newRow("actual equipment") << 30000.0 << 6000.0 << "actual" << "1000" << "0.0333" << "" << 1.0 / 30;
    // 1600 / 48,500 is about 0.03299, which rounds to 0.0330 and is shown without the trailing
    // zero.
    QTest::newRow("actual with thousands loads") << 48500.0 << 0.0 << "actual" << "1600" << "0.033" << ""
                                                 << 1600.0 / 48500;
}

void TestCfm::calculate()
{
    QFETCH(double, sensible);
    QFETCH(double, latent);
    QFETCH(QString, option);
    QFETCH(QString, entry);
    QFETCH(QString, coolx);
    QFETCH(QString, calcCfm);
    QFETCH(double, factor);

    FrmCFM *f = openCfm(sensible, latent);
    if (option == QStringLiteral("actual")) {
        clickOption(f->SSOptActual);
        // Typed key by key, unlike the other tests, which set the text, so the way the box handles
        // keystrokes is covered too.
        QTest::keyClicks(f->txtActualCFM, entry);
    } else {
        clickOption(f->SSOptCalculated);
        OptionButton *o = option == QStringLiteral("400") ? f->SSOpt400
            : option == QStringLiteral("425")             ? f->SSOpt425
            : option == QStringLiteral("450")             ? f->SSOpt450
                                                          : f->SSOptOther;
        clickOption(o);
        QVERIFY(o->value());
        // Set after the option click, since going through the options can empty this box. For the
        // fixed options the entry is an empty string and changes nothing that counts.
        f->txtOther->setText(entry);
    }
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);

    QVERIFY(App::instance().dialogs().reports.isEmpty());
    QCOMPARE(f->lblCoolx->text(), coolx);
    QCOMPARE(f->lblCalcCFM->text(), calcCfm);
    QCOMPARE(App::instance().design().CoolingFactor, float(factor)); // kept as a single
}

void TestCfm::missingActualCfm()
{
    FrmCFM *f = openCfm(30000, 6000);
    // A marker value: finding 0.5 afterwards shows that the refusal left the design alone. A
    // successful calculation here would need a flow of 15,000 to produce it.
    App::instance().design().CoolingFactor = 0.5f;
    clickOption(f->SSOptActual);
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);
    const auto &msgs = App::instance().dialogs().messages;
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs.last().text, QStringLiteral("You must enter the actual fan CFM first."));
    QCOMPARE(msgs.last().title, QStringLiteral("CFM Calculator"));
    QCOMPARE(msgs.last().icon, DialogService::Icon::None);
    QCOMPARE(msgs.last().buttons, DialogService::Buttons::OK);
    QCOMPARE(App::instance().design().CoolingFactor, 0.5f);
    QCOMPARE(f->lblCoolx->text(), QString());
}

// What "Calculate" refuses: no figure, or one that is not a plain number in its range. Nothing is calculated
// and the cooling factor keeps its value.
void TestCfm::refusedEntries_data()
{
    // The figure goes into the box that belongs to the option; "calculated" and "none" have no
    // box, so their entry is unused.
    QTest::addColumn<QString>("option"); // actual, other, calculated (nothing per ton chosen), none (no base)
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    // True where a box holds an unusable figure, which must then have the focus for correction.
    // False only means that the focus is not checked.
    QTest::addColumn<bool>("focusToBox");

    const QString actual = QStringLiteral("Actual fan CFM: enter a whole number from 1 to 99,999 cfm.");
    const QString perTon = QStringLiteral("Design CFM per ton: enter a number from 100 to 1,000 cfm per ton.");
    QTest::newRow("actual, letters after it") << "actual" << "1200abc" << actual << true;
    QTest::newRow("actual, letter O") << "actual" << "12O0" << actual << true;
    QTest::newRow("actual, zero") << "actual" << "0" << actual << true;
    QTest::newRow("actual, negative") << "actual" << "-1200" << actual << true;
    QTest::newRow("actual, beyond the range") << "actual" << "100000" << actual << true;
    // 1e3 would be 1000 and within range, yet it is refused: the form of the entry counts, not
    // just its value.
    QTest::newRow("actual, exponent") << "actual" << "1e3" << actual << true;
    QTest::newRow("actual, decimals") << "actual" << "1200.5" << actual << true;
    // A comma is accepted only where it separates thousands: 1,200 passes in calculate_data, 12,00
    // does not.
    QTest::newRow("actual, separator misplaced") << "actual" << "12,00" << actual << true;
    QTest::newRow("other, letters") << "other" << "abc" << perTon << true;
    QTest::newRow("other, too few") << "other" << "50" << perTon << true;
    QTest::newRow("other, too many") << "other" << "2000" << perTon << true;
    // 1e400 is beyond what a double can hold, so a conversion to infinity must not slip through as
    // a number.
    QTest::newRow("other, infinity") << "other" << "1e400" << perTon << true;
    QTest::newRow("other, empty") << "other" << "" << "You must enter the design CFM per ton first." << false;
    // On a fresh form Calculated starts with no per ton option chosen. After Actual Equipment it
    // starts with Other chosen instead, and the message is then a different one.
    QTest::newRow("calculated, nothing per ton") << "calculated" << ""
                                                 << "You must choose the design CFM per ton first." << false;
    QTest::newRow("no base chosen") << "none" << "" << "You must choose Actual Equipment or Calculated first."
                                    << false;
}

void TestCfm::refusedEntries()
{
    QFETCH(QString, option);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(bool, focusToBox);

    FrmCFM *f = openCfm(30000, 6000);
    f->activateWindow();
    // QApplication::focusWidget reports a widget only while one of the application's windows is
    // active, so the focus check at the end depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(f));
    App::instance().design().CoolingFactor = 0.5f;
    TextBox *box = nullptr;
    if (option == QStringLiteral("actual")) {
        clickOption(f->SSOptActual);
        box = f->txtActualCFM;
    } else if (option != QStringLiteral("none")) {
        clickOption(f->SSOptCalculated);
        if (option == QStringLiteral("other")) {
            clickOption(f->SSOptOther);
            box = f->txtOther;
        }
    }
    if (box)
        box->setText(entry);
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);

    const auto &msgs = App::instance().dialogs().messages;
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs.last().text, message);
    // A refused entry is told to the user as a message; reports are for run-time errors, and there
    // must be none here.
    QVERIFY(App::instance().dialogs().reports.isEmpty());
    QCOMPARE(App::instance().design().CoolingFactor, 0.5f);
    QCOMPARE(f->lblCoolx->text(), QString());
    QCOMPARE(f->lblCalcCFM->text(), QString());
    if (focusToBox)
        QCOMPARE(QApplication::focusWidget(), box);
}

// "Calculated" after "Actual Equipment" leaves "Other:" chosen with an empty box: that is no figure per ton, so
// nothing is calculated and "Apply To Summary" has no zero factor to give every room.
void TestCfm::calculatedAfterActualNeedsAFigure()
{
    FrmCFM *f = openCfm(30000, 6000);
    clickOption(f->SSOptActual);
    f->txtActualCFM->setText(QStringLiteral("1200"));
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);
    QCOMPARE(App::instance().design().CoolingFactor, 0.04f);
    clickOption(f->SSOptCalculated);
    QVERIFY(f->SSOptOther->value());
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);
    // A reference to the live list, so the size check at the end also covers the last calculation:
    // still one message means that it added none.
    const auto &msgs = App::instance().dialogs().messages;
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs.last().text, QStringLiteral("You must enter the design CFM per ton first."));
    QCOMPARE(App::instance().design().CoolingFactor, 0.04f);
    // 425 per ton on 3 tons gives 1275, which shows that the form recovers from the refusal
    // without being reopened.
    clickOption(f->SSOpt425);
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);
    QCOMPARE(f->lblCalcCFM->text(), QStringLiteral("1275"));
    QCOMPARE(msgs.size(), 1);
}

// The calculator shows the house as it is: a room added while it is open, or loads changed while it was hidden,
// show at once, and a factor worked out before is worked out again from the same basis.
void TestCfm::followsTheHouse_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("hideAndShow"); // shown again instead of told by the room form
    QTest::addColumn<QString>("coolx");
    QTest::addColumn<QString>("calcCfm");
    QTest::addColumn<double>("factor");
    // 36,000 -> 43,000 Btuh in all, 30,000 -> 36,000 sensible.
    QTest::newRow("per ton, room added") << "400" << "" << false << "0.0398" << "1433" << 43000.0 / 30 / 36000;
    QTest::newRow("per ton, shown again") << "400" << "" << true << "0.0398" << "1433" << 43000.0 / 30 / 36000;
    // 43,000 / 12,000 x 350 = 1254.17, and divided by 36,000 that is about 0.0348.
    QTest::newRow("other per ton") << "other" << "350" << false << "0.0348" << "1254" << 43000.0 / 12000 * 350 / 36000;
    QTest::newRow("actual equipment") << "actual" << "1200" << false << "0.0333" << "" << 1200.0 / 36000;
}

// Calculates once, changes the house behind the form, refreshes it in one of two ways and expects
// a new factor without another press of Calculate.
void TestCfm::followsTheHouse()
{
    QFETCH(QString, option);
    QFETCH(QString, entry);
    QFETCH(bool, hideAndShow);
    QFETCH(QString, coolx);
    QFETCH(QString, calcCfm);
    QFETCH(double, factor);

    FrmCFM *f = openCfm(30000, 6000);
    if (option == QStringLiteral("actual")) {
        clickOption(f->SSOptActual);
        f->txtActualCFM->setText(entry);
    } else {
        clickOption(f->SSOptCalculated);
        clickOption(option == QStringLiteral("400") ? f->SSOpt400 : f->SSOptOther);
        f->txtOther->setText(entry);
    }
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);
    // What the box holds later is not what the factor was worked out from.
    f->txtActualCFM->setText(QStringLiteral("9999"));
    // Neither 9999 nor 999 may enter the new factor. With 9999 the actual equipment row would give
    // about 0.2778 instead of 0.0333, so the form has to remember the figure it calculated with.
    f->txtOther->setText(QStringLiteral("999"));

    DesignModel &d = App::instance().design();
    d.WholeHouseSensibleGain = 36000.0;
    d.WholeHouseLatentLoad = 7000.0;
    // Both ways must lead to the same result: Show picks up the loads after a spell of being
    // hidden, ShowHouseLoads does so while the form stays open.
    if (hideAndShow) {
        f->hide();
        f->Show();
    } else {
        f->ShowHouseLoads();
    }
    QCOMPARE(f->lblSensLoad->text(), QStringLiteral("36,000"));
    QCOMPARE(f->lblLatentLoad->text(), QStringLiteral("7,000"));
    QCOMPARE(f->lblTotal->text(), QStringLiteral("43,000"));
    QCOMPARE(f->lblCoolx->text(), coolx);
    if (!calcCfm.isEmpty())
        QCOMPARE(f->lblCalcCFM->text(), calcCfm);
    QCOMPARE(d.CoolingFactor, float(factor));
    QVERIFY(App::instance().dialogs().messages.isEmpty());
    QVERIFY(App::instance().dialogs().reports.isEmpty());

    // Loads that give no factor any more leave no old figure standing, and no error.
    d.WholeHouseSensibleGain = 0.0;
    // The same zero load makes a press of Calculate report an error, but a refresh only clears the
    // labels, because the user asked for nothing.
    f->ShowHouseLoads();
    QCOMPARE(f->lblSensLoad->text(), QString());
    QCOMPARE(f->lblCoolx->text(), QString());
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

// The error depends on what is divided by the zero sensible load: a flow above zero gives division
// by zero, while zero tons give 0 / 0, which is reported as an overflow.
void TestCfm::zeroSensibleLoadReported_data()
{
    QTest::addColumn<double>("latent");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("error");
    QTest::newRow("actual, no rooms") << 0.0 << "actual" << int(Err::DivisionByZero);
    // 6,000 / 12,000 x 400 = 200 CFM, so the numerator is not zero although the sensible load is.
    QTest::newRow("per ton, latent only") << 6000.0 << "400" << int(Err::DivisionByZero);
    QTest::newRow("per ton, nothing at all") << 0.0 << "400" << int(Err::Overflow); // 0 / 0
}

void TestCfm::zeroSensibleLoadReported()
{
    QFETCH(double, latent);
    QFETCH(QString, option);
    QFETCH(int, error);

    FrmCFM *f = openCfm(0, latent);
    // As with a refused entry, a failed calculation must leave the earlier factor in the design
    // and the result labels empty.
    App::instance().design().CoolingFactor = 0.5f;
    QCOMPARE(f->lblSensLoad->text(), QString()); // "##,###" shows zero as nothing
    if (option == QStringLiteral("actual")) {
        clickOption(f->SSOptActual);
        f->txtActualCFM->setText(QStringLiteral("1000"));
    } else {
        clickOption(f->SSOptCalculated);
        clickOption(f->SSOpt400);
    }
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);
    const auto &reports = App::instance().dialogs().reports;
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.last().number, error);
    QCOMPARE(App::instance().design().CoolingFactor, 0.5f);
    QCOMPARE(f->lblCoolx->text(), QString());
    QCOMPARE(f->lblCalcCFM->text(), QString());
}

// Follows the factor into the sheet. Column 14 holds the sensible gains and column 16 receives the
// air flows; with no rooms in the document, rows 7 to 20 are treated as rooms 1 to 14.
void TestCfm::applyToSummary()
{
    FrmCFM *f = openCfm(30000, 6000);
    clickOption(f->SSOptCalculated);
    clickOption(f->SSOpt400);
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);
    QCOMPARE(f->lblCoolx->text(), QStringLiteral("0.04"));

    SummaryCellWrite(14, 6, QStringLiteral("12000"));  // above the rooms
    SummaryCellWrite(14, 7, QStringLiteral("12000"));
    // The gain in row 8 is empty, so the air flow already there must survive instead of turning
    // into zero.
    SummaryCellWrite(16, 8, QStringLiteral(" 99"));    // room without a sensible gain
    SummaryCellWrite(14, 9, QStringLiteral("3,000"));  // thousands separators read
    SummaryCellWrite(14, 10, QStringLiteral("-1000"));
    SummaryCellWrite(14, 20, QStringLiteral("5000"));  // room 14, the last
    SummaryCellWrite(14, 21, QStringLiteral("12000")); // beyond the rooms
    SummaryCellWrite(16, 21, QStringLiteral("keep"));

    // A successful Apply closes the form, so f must not be used after the click. The guarded
    // pointer turns null once the deletion has really run.
    QPointer<FrmCFM> form = f;
    QTest::mouseClick(f->SSCmdApply, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(App::instance().dialogs().reports.isEmpty());
    QCOMPARE(SummaryCellRead(16, 6), QString());
    // 12,000 x 0.04 = 480. Results of zero or more are written with a leading space in the place
    // of the sign, negative ones with the minus there, as in -40.
    QCOMPARE(SummaryCellRead(16, 7), QStringLiteral(" 480"));
    QCOMPARE(SummaryCellRead(16, 8), QStringLiteral(" 99"));
    QCOMPARE(SummaryCellRead(16, 9), QStringLiteral(" 120"));
    QCOMPARE(SummaryCellRead(16, 10), QStringLiteral("-40"));
    QCOMPARE(SummaryCellRead(16, 20), QStringLiteral(" 200"));
    QCOMPARE(SummaryCellRead(16, 21), QStringLiteral("keep"));
    QVERIFY(!form); // closed and released
    QVERIFY(!App::instance().existingForm(QStringLiteral("frmCFM")));
    QCOMPARE(App::instance().design().CoolingFactor, 0.04f); // outlives the form
}

// A house of more than 14 rooms: each of them gets its air flow, the 16th in row 22 too; a row past the rooms
// is left alone.
void TestCfm::everyRoomGetsItsAirFlow()
{
    // Room n sits in row n + 6, so 16 rooms stretch the applied range to row 22. Row 21, left
    // alone in applyToSummary, is room 15 here and gets its flow.
    Design &doc = App::instance().document();
    for (int n = 1; n <= 16; ++n) {
        RoomRecord r;
        r.gain = QStringLiteral("1,000");
        doc.setRoom(n, r);
    }
    FrmCFM *f = openCfm(30000, 6000);
    clickOption(f->SSOptCalculated);
    clickOption(f->SSOpt400);
    QTest::mouseClick(f->SSCmdCalc, Qt::LeftButton);
    SummaryCellWrite(14, 21, QStringLiteral("12000"));
    SummaryCellWrite(14, 22, QStringLiteral("5000"));
    SummaryCellWrite(14, 23, QStringLiteral("12000"));
    SummaryCellWrite(16, 23, QStringLiteral("keep"));
    QTest::mouseClick(f->SSCmdApply, Qt::LeftButton);
    QCOMPARE(SummaryCellRead(16, 21), QStringLiteral(" 480"));
    QCOMPARE(SummaryCellRead(16, 22), QStringLiteral(" 200"));
    QCOMPARE(SummaryCellRead(16, 23), QStringLiteral("keep"));
    // The document is shared and init does not reset it; without this the later tests would run
    // with 16 rooms.
    doc.startNew();
}

void TestCfm::applyHalvesToEven()
{
    FrmCFM *f = openCfm(30000, 6000);
    // 15,000 / 30,000 is exactly 0.5 in binary too, so the products below are true halves and not
    // values slightly off them.
    calculateFromActual(f, QStringLiteral("15000")); // 0.5 cfm a Btuh
    SummaryCellWrite(14, 7, QStringLiteral("5"));    // 2.5
    SummaryCellWrite(14, 8, QStringLiteral("7"));    // 3.5
    SummaryCellWrite(14, 9, QStringLiteral("-5"));   // -2.5
    SummaryCellWrite(14, 10, QStringLiteral("0"));
    QTest::mouseClick(f->SSCmdApply, Qt::LeftButton);
    // 2.5 goes to 2, 3.5 to 4 and -2.5 to -2, each to the even neighbour. A gain of 0 is a number,
    // unlike an empty cell, and writes a 0.
    QCOMPARE(SummaryCellRead(16, 7), QStringLiteral(" 2"));
    QCOMPARE(SummaryCellRead(16, 8), QStringLiteral(" 4"));
    QCOMPARE(SummaryCellRead(16, 9), QStringLiteral("-2"));
    QCOMPARE(SummaryCellRead(16, 10), QStringLiteral(" 0"));
}

// A factor left from before (an earlier house, or none at all) is not applied: every room would get a wrong air
// flow, or none.
void TestCfm::applyRefusedBeforeCalculating()
{
    // 0.5 is a usable factor and is still refused, so the check has to rest on whether this form
    // has calculated, not on the factor being other than zero. Each pass ends with an Apply that
    // closes the form, and the next one starts with a form that has not calculated.
    for (const float left : {0.0f, 0.5f}) {
        App::instance().dialogs().messages.clear();
        App::instance().design().CoolingFactor = left;
        FrmCFM *f = openCfm(30000, 6000);
        SummaryCellWrite(14, 7, QStringLiteral("12000"));
        SummaryCellWrite(16, 7, QString());
        QPointer<FrmCFM> form = f;
        QTest::mouseClick(f->SSCmdApply, Qt::LeftButton);
        // Runs any pending deletion, so that the later check of the pointer proves the form was
        // really kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto &msgs = App::instance().dialogs().messages;
        QCOMPARE(msgs.size(), 1);
        QCOMPARE(msgs.last().text, QStringLiteral("You must calculate the fan CFM first."));
        QCOMPARE(msgs.last().title, QStringLiteral("CFM Calculator"));
        QCOMPARE(SummaryCellRead(16, 7), QString());
        QVERIFY(form); // still open to calculate
        // Calculated, it applies.
        App::instance().dialogs().messages.clear();
        calculateFromActual(f, QStringLiteral("1200"));
        QTest::mouseClick(f->SSCmdApply, Qt::LeftButton);
        QCOMPARE(SummaryCellRead(16, 7), QStringLiteral(" 480"));
    }
}

// Apply works down the rows and writes as it goes, with no rollback: the rows before a bad cell
// keep their new flows, the bad row and those after it stay untouched.
void TestCfm::applyStopsAtNonNumericCell()
{
    FrmCFM *f = openCfm(30000, 6000);
    calculateFromActual(f, QStringLiteral("1200")); // 0.04 cfm a Btuh
    SummaryCellWrite(14, 7, QStringLiteral("12000"));
    SummaryCellWrite(14, 8, QStringLiteral("Bedroom"));
    // A valid gain that would give 120; its empty flow cell afterwards shows that the loop ended
    // at the row above and did not just skip it.
    SummaryCellWrite(14, 9, QStringLiteral("3000"));
    QPointer<FrmCFM> form = f;
    QTest::mouseClick(f->SSCmdApply, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto &reports = App::instance().dialogs().reports;
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.last().number, int(Err::TypeMismatch));
    QCOMPARE(SummaryCellRead(16, 7), QStringLiteral(" 480")); // written before the bad cell
    QCOMPARE(SummaryCellRead(16, 8), QString());
    QCOMPARE(SummaryCellRead(16, 9), QString());
    QVERIFY(form); // the command stopped before closing
}

// A closed form is destroyed, not hidden, so the next one opens with the current loads and none of
// the earlier choices.
void TestCfm::recreatedAfterClose()
{
    QPointer<FrmCFM> first = openCfm(30000, 6000);
    clickOption(first->SSOptActual);
    QVERIFY(first->Unload()); // the window's close box
    // The form deletes itself through a posted event; only after this flush can the guarded
    // pointer be null and the next open create a new form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    FrmCFM *second = openCfm(40000, 8000);
    QCOMPARE(second->lblSensLoad->text(), QStringLiteral("40,000"));
    QCOMPARE(second->lblTotal->text(), QStringLiteral("48,000"));
    QVERIFY(!second->SSOptActual->value());
    QVERIFY(!second->SSPanel2->isEnabled());
}

// Supplies main with a QApplication, which the widgets need to exist. The moc include follows
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestCfm)
#include "tst_cfm.moc"
