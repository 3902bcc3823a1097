#include "core/runtimeerror.h"
#include "shell/app.h"
#include "util/calculator.h"
#include "util/controls.h"
#include "util/lastentry.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Keys are written as the calculator's captions, blank-separated: digits, ".", "/", "+", "X", "-", "=", "C".
static void pressKeys(CalcKeys &k, const QString &keys)
{
    for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QChar c = key.at(0);
        if (c.isDigit())
            k.digit(c.digitValue());
        else if (key == QStringLiteral("."))
            k.decimalPoint();
        else if (key == QStringLiteral("C"))
            k.clear();
        else
            for (int op = 0; op < 5; ++op)
                if (CalcKeys::opCaption(op) == key)
                    k.op(op);
    }
}

static void clickKeys(Calculator *calc, const QString &keys)
{
    for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QChar c = key.at(0);
        if (c.isDigit())
            calc->Number[size_t(c.digitValue())]->click();
        else if (key == QStringLiteral("."))
            calc->Decimal->click();
        else if (key == QStringLiteral("C"))
            calc->Cancel->click();
        else
            for (int op = 0; op < 5; ++op)
                if (CalcKeys::opCaption(op) == key)
                    calc->Operator[size_t(op)]->click();
    }
}

class TestCalculator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keySequences_data();
    void keySequences();
    void loadState();
    void clearEndsPendingOperation();
    void resultBeyondAnyNumber();
    void divideByZeroMessageThroughForm();
    void squareFeetConverter_data();
    void squareFeetConverter();
    void converterRefusals_data();
    void converterRefusals();
    void enterInConverterCalculates();
    void copyIntoLastFocusedEntry_data();
    void copyIntoLastFocusedEntry();
    void copyWithoutTarget();
    void secondCopyGoesToTheSameBox();
    void keyboard();

private:
    Calculator *openCalculator();
    QTemporaryDir m_home;
};

void TestCalculator::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
}

void TestCalculator::init()
{
    DialogService &d = App::instance().dialogs();
    d.messages.clear();
    d.reports.clear();
    lastFocusedEntry() = nullptr;
}

void TestCalculator::cleanup()
{
    if (Form *f = App::instance().existingForm(QStringLiteral("Calculator")))
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Calculator *TestCalculator::openCalculator()
{
    auto *calc = App::instance().form<Calculator>(QStringLiteral("Calculator"));
    calc->Show();
    return calc;
}

void TestCalculator::keySequences_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<int>("divideByZero");
    QTest::addColumn<int>("error");

    QTest::newRow("digits go in before the point") << "1 2 3" << "123." << 0 << 0;
    QTest::newRow("point then decimals") << "1 2 3 . 5" << "123.5" << 0 << 0;
    QTest::newRow("second point ignored") << "1 . . 2" << "1.2" << 0 << 0;
    QTest::newRow("zeros after the point") << "0 . 0 5" << "0.05" << 0 << 0;
    QTest::newRow("point first") << ". 2 5" << "0.25" << 0 << 0;
    QTest::newRow("divide by zero keeps first operand") << "7 / 0 =" << "7" << 1 << 0;
    QTest::newRow("and goes on from it") << "7 / 0 = + 1 =" << "8" << 1 << 0;
    QTest::newRow("leading minus") << "- 5" << "-5." << 0 << 0;
    QTest::newRow("leading minus in a sum") << "- 5 + 2 =" << "-3" << 0 << 0;
    QTest::newRow("minus then point") << "- . 5 X 2 =" << "-1" << 0 << 0;
    QTest::newRow("two leading minuses") << "- - 4" << "-4." << 0 << 0;
    QTest::newRow("negative second operand") << "9 X - 2 =" << "-18" << 0 << 0;
    QTest::newRow("minus after operator shows sign") << "9 X -" << "-" << 0 << 0;
    QTest::newRow("left to right") << "2 + 3 X 4 =" << "20" << 0 << 0;
    QTest::newRow("operator shows running result") << "2 + 3 X" << "5" << 0 << 0;
    QTest::newRow("division") << "1 0 / 4 =" << "2.5" << 0 << 0;
    QTest::newRow("subtraction") << "1 0 - 4 =" << "6" << 0 << 0;
    QTest::newRow("equals then new number") << "5 + 5 = 2 =" << "2" << 0 << 0;
    QTest::newRow("minus after equals subtracts") << "5 + 5 = - 3 =" << "7" << 0 << 0;
    // "C" ends the operation too: the 3 is a new first operand, and "=" has nothing to add it to.
    QTest::newRow("clear ends the pending operator") << "5 + C 3 =" << "3." << 0 << 0;
    QTest::newRow("and a new sum starts after it") << "5 + C 3 + 2 =" << "5" << 0 << 0;
    QTest::newRow("clear after a result") << "2 X 4 = C 1 + 1 =" << "2" << 0 << 0;
    QTest::newRow("decimal sum") << ". 1 + . 2 =" << "0.3" << 0 << 0;
    // A second minus after an operator leaves a lone "-" that is read as a number.
    QTest::newRow("minus twice after operator") << "5 + - -" << "-" << 0 << int(Err::TypeMismatch);
}

void TestCalculator::keySequences()
{
    QFETCH(QString, keys);
    QFETCH(QString, readout);
    QFETCH(int, divideByZero);
    QFETCH(int, error);

    CalcKeys k;
    int refused = 0;
    k.onDivideByZero = [&] { ++refused; };
    int caught = 0;
    try {
        pressKeys(k, keys);
    } catch (const RuntimeError &e) {
        caught = e.number();
    }
    QCOMPARE(k.readout(), readout);
    QCOMPARE(refused, divideByZero);
    QCOMPARE(caught, error);
}

void TestCalculator::loadState()
{
    Calculator *calc = openCalculator();
    QCOMPARE(calc->caption(), QStringLiteral("Calc"));
    QCOMPARE(calc->Readout->text(), QStringLiteral("0."));
    QCOMPARE(calc->Decimal->text(), QStringLiteral("."));
    QCOMPARE(calc->keys().lastKey(), QStringLiteral("NONE"));
    QCOMPARE(calc->keys().pendingOperator(), QStringLiteral(" "));
    QCOMPARE(calc->keys().operandCount(), 0);
    QVERIFY(!calc->isMdiChild());
    QVERIFY(calc->isWindow());
    for (int i = 0; i < 10; ++i)
        QCOMPARE(calc->Number[size_t(i)]->objectName(), QStringLiteral("Number(%1)").arg(i));
    QCOMPARE(calc->Operator[2]->text(), QStringLiteral("X"));
    QCOMPARE(calc->cmdEquals->tag(), QStringLiteral("TT:[Click here for sq.ft.] (BC:Y/FC:B/FS:B)"));
    // The heading's tip is a tag of the tooltip window, not a tip of its own that the Tooltips switch misses.
    QCOMPARE(calc->lblHeading->tag(), QStringLiteral("TT:[Convert from ft/in to calculate sq.ft.]"));
    for (QWidget *w : calc->findChildren<QWidget *>())
        QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(qAbs(calc->frame()->x() - (screen.width() - calc->frame()->width()) / 2) <= 1);
}

void TestCalculator::clearEndsPendingOperation()
{
    Calculator *calc = openCalculator();
    calc->txtFt1->setText(QStringLiteral("10"));
    calc->txtIn2->setText(QStringLiteral("3"));
    clickKeys(calc, QStringLiteral("4 X 3"));
    QSignalSpy ft1Change(calc->txtFt1, &TextBox::Change);
    clickKeys(calc, QStringLiteral("C"));
    QCOMPARE(calc->Readout->text(), QStringLiteral("0."));
    QCOMPARE(calc->txtFt1->text(), QString());
    QCOMPARE(calc->txtIn2->text(), QString());
    QCOMPARE(calc->txtSqFt->text(), QStringLiteral("0"));
    QCOMPARE(ft1Change.count(), 1);
    QCOMPARE(calc->keys().leftOperand(), 0.0);
    QCOMPARE(calc->keys().pendingOperator(), QStringLiteral(" "));
    QCOMPARE(calc->keys().lastKey(), QStringLiteral("NONE"));
    QCOMPARE(calc->keys().operandCount(), 0);
    QVERIFY(!calc->keys().pointEntered());
    // What follows is a calculation of its own, not "4 X" waiting for it.
    clickKeys(calc, QStringLiteral("7 ="));
    QCOMPARE(calc->Readout->text(), QStringLiteral("7."));
}

// A result beyond the largest number is the runtime's overflow, reported once; the readout keeps its last good
// figure and the calculator goes on from where it was.
void TestCalculator::resultBeyondAnyNumber()
{
    const QString big = QStringLiteral("1 ") + QStringLiteral("0 ").repeated(160); // 1E+160
    CalcKeys k;
    pressKeys(k, big + QStringLiteral("X ") + big);
    const QString before = k.readout();
    const double left = k.leftOperand();
    int caught = 0;
    try {
        k.op(CalcKeys::Equals);
    } catch (const RuntimeError &e) {
        caught = e.number();
    }
    QCOMPARE(caught, int(Err::Overflow));
    QCOMPARE(k.readout(), before);
    QCOMPARE(k.leftOperand(), left);
    QCOMPARE(k.pendingOperator(), QStringLiteral("X"));
    // Going on: "C" and an ordinary sum work as ever.
    pressKeys(k, QStringLiteral("C 2 + 2 ="));
    QCOMPARE(k.readout(), QStringLiteral("4"));

    // Through the form: a plain word, never the error report, and no "inf" shown.
    Calculator *calc = openCalculator();
    clickKeys(calc, big + QStringLiteral("X ") + big + QStringLiteral("="));
    const auto &reports = App::instance().dialogs().reports;
    const auto &messages = App::instance().dialogs().messages;
    QVERIFY(reports.isEmpty());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("The result is too large for the calculator."));
    QCOMPARE(messages.last().title, QStringLiteral("Calculator"));
    QCOMPARE(calc->Readout->text(), before);
    // A running result that passes the largest number is refused the same way, at the operator.
    clickKeys(calc, QStringLiteral("C ") + big + QStringLiteral("X ") + big + QStringLiteral("X"));
    QVERIFY(reports.isEmpty());
    QCOMPARE(messages.size(), 2);
    QCOMPARE(calc->Readout->text(), before);
    for (const char *never : {"inf", "nan"})
        QVERIFY2(!calc->Readout->text().contains(QLatin1String(never), Qt::CaseInsensitive),
                 qPrintable(calc->Readout->text()));
}

void TestCalculator::divideByZeroMessageThroughForm()
{
    Calculator *calc = openCalculator();
    clickKeys(calc, QStringLiteral("7 / 0 ="));
    QCOMPARE(calc->Readout->text(), QStringLiteral("7"));
    const auto &msgs = App::instance().dialogs().messages;
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs.last().text, QStringLiteral("Can't divide by zero"));
    QCOMPARE(msgs.last().title, QStringLiteral("Calculator"));
    QCOMPARE(msgs.last().icon, DialogService::Icon::Exclamation);
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

void TestCalculator::squareFeetConverter_data()
{
    QTest::addColumn<QString>("ft1");
    QTest::addColumn<QString>("in1");
    QTest::addColumn<QString>("ft2");
    QTest::addColumn<QString>("in2");
    QTest::addColumn<QString>("sqft");

    QTest::newRow("10'6\" by 12'0\"") << "10" << "6" << "12" << "0" << "126";
    QTest::newRow("5'3\" by 5'3\" rounds up") << "5" << "3" << "5" << "3" << "28";
    QTest::newRow("empty inches") << "10" << "" << "12" << "" << "120";
    QTest::newRow("inches only") << "" << "12" << "" << "6" << "0";             // 0.5, to even
    QTest::newRow("half to even down") << "3" << "0" << "" << "10" << "2";      // 36 x 10 in = 2.5
    QTest::newRow("half to even up") << "3" << "6" << "1" << "0" << "4";        // 42 x 12 in = 3.5
    QTest::newRow("thousands separator in feet") << "1,000" << "" << "1" << "" << "1000";
    QTest::newRow("blanks around a figure") << " 10 " << " 6" << "12 " << "" << "126";
    QTest::newRow("decimal feet and inches") << "10.5" << "0" << "2" << "0.5" << "21";
    QTest::newRow("all empty") << "" << "" << "" << "" << "0";
    QTest::newRow("large house beyond 16 bits") << "200" << "0" << "200" << "0" << "40000";
}

void TestCalculator::squareFeetConverter()
{
    QFETCH(QString, ft1);
    QFETCH(QString, in1);
    QFETCH(QString, ft2);
    QFETCH(QString, in2);
    QFETCH(QString, sqft);

    Calculator *calc = openCalculator();
    calc->txtFt1->setText(ft1);
    calc->txtIn1->setText(in1);
    calc->txtFt2->setText(ft2);
    calc->txtIn2->setText(in2);
    calc->cmdEquals->click();
    QCOMPARE(calc->txtSqFt->text(), sqft);
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

// Each converter box is read by its entry rule: a refused figure names the field and its range, takes the focus,
// and the result keeps the figure it had.
void TestCalculator::converterRefusals_data()
{
    QTest::addColumn<QString>("ft1");
    QTest::addColumn<QString>("in1");
    QTest::addColumn<QString>("ft2");
    QTest::addColumn<QString>("in2");
    QTest::addColumn<QString>("refused"); // the box that takes the focus
    QTest::addColumn<QString>("message");

    const QString feet = QStringLiteral("Feet: enter a number from 0 to 9,999 ft.");
    const QString inches = QStringLiteral("Inches: enter a number from 0 to 12 in.");
    QTest::newRow("feet and inches in one box") << "10 6" << "" << "12" << "" << "txtFt1" << feet;
    QTest::newRow("letters after the figure") << "10ft" << "6" << "12" << "0" << "txtFt1" << feet;
    QTest::newRow("negative length") << "-10" << "" << "12" << "" << "txtFt1" << feet;
    QTest::newRow("inches beyond a foot") << "10" << "13" << "12" << "" << "txtIn1" << inches;
    QTest::newRow("exponent") << "10" << "" << "1e3" << "" << "txtFt2" << feet;
    QTest::newRow("infinity") << "10" << "" << "12" << "inf" << "txtIn2" << inches;
    QTest::newRow("letter O for zero") << "1O" << "" << "12" << "" << "txtFt1" << feet;
    QTest::newRow("second box checked too") << "10" << "6" << "12" << "6in" << "txtIn2" << inches;
}

void TestCalculator::converterRefusals()
{
    QFETCH(QString, ft1);
    QFETCH(QString, in1);
    QFETCH(QString, ft2);
    QFETCH(QString, in2);
    QFETCH(QString, refused);
    QFETCH(QString, message);

    Calculator *calc = openCalculator();
    calc->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calc));
    calc->txtSqFt->setText(QStringLiteral("144"));
    calc->txtFt1->setText(ft1);
    calc->txtIn1->setText(in1);
    calc->txtFt2->setText(ft2);
    calc->txtIn2->setText(in2);
    calc->cmdEquals->click();
    QCOMPARE(calc->txtSqFt->text(), QStringLiteral("144"));
    const auto &msgs = App::instance().dialogs().messages;
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs.last().text, message);
    QCOMPARE(msgs.last().icon, DialogService::Icon::Exclamation);
    QCOMPARE(QApplication::focusWidget(), calc->findChild<TextBox *>(refused));
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

void TestCalculator::enterInConverterCalculates()
{
    Calculator *calc = openCalculator();
    calc->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calc));
    calc->txtFt1->setFocus();
    QTest::keyClicks(calc->txtFt1, QStringLiteral("10"));
    QTest::keyClick(calc->txtFt1, Qt::Key_Tab);
    QTest::keyClicks(calc->txtIn1, QStringLiteral("6"));
    QTest::keyClick(calc->txtIn1, Qt::Key_Tab);
    QTest::keyClicks(calc->txtFt2, QStringLiteral("12"));
    QTest::keyClick(calc->txtFt2, Qt::Key_Return);
    QCOMPARE(calc->txtSqFt->text(), QStringLiteral("126"));
    QCOMPARE(calc->txtFt2->text(), QStringLiteral("12"));
    QCOMPARE(calc->Readout->text(), QStringLiteral("0.")); // the pocket calculator's "=" did not run
    QTest::keyClicks(calc->txtFt2, QStringLiteral("0"));
    QTest::keyClick(calc->txtFt2, Qt::Key_Enter);
    QCOMPARE(calc->txtSqFt->text(), QStringLiteral("1260"));
}

void TestCalculator::copyIntoLastFocusedEntry_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("error");

    QTest::newRow("12.5 halves to even") << "1 2 . 5" << "12" << 0;
    QTest::newRow("13.5 halves to even") << "1 3 . 5" << "14" << 0;
    QTest::newRow("negative") << "- 2 . 5" << "-2" << 0;
    QTest::newRow("result of a sum") << "2 0 + 2 2 =" << "42" << 0;
    QTest::newRow("untouched readout") << "" << "0" << 0;
    QTest::newRow("beyond 16 bits") << "4 0 0 0 0" << "old" << int(Err::Overflow);
}

void TestCalculator::copyIntoLastFocusedEntry()
{
    QFETCH(QString, keys);
    QFETCH(QString, target);
    QFETCH(int, error);

    TextBox entry(QStringLiteral("txtWindowN"));
    entry.setText(QStringLiteral("old"));
    QStringList seenByChange;
    connect(&entry, &TextBox::Change, &entry, [&] { seenByChange << entry.text(); });
    lastFocusedEntry() = &entry;

    QPointer<Calculator> calc = openCalculator();
    clickKeys(calc, keys);
    calc->Image1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(entry.text(), target);
    const auto &reports = App::instance().dialogs().reports;
    if (error) {
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.last().number, error);
        QVERIFY(calc); // stays open
        QCOMPARE(lastFocusedEntry().data(), &entry);
        QVERIFY(seenByChange.isEmpty());
    } else {
        QVERIFY(reports.isEmpty());
        QCOMPARE(seenByChange, QStringList{target}); // the target's own recalculation ran once
        QVERIFY(!calc);                              // unloaded
        QVERIFY(!App::instance().existingForm(QStringLiteral("Calculator")));
        // The box stays the copy target for the next copy.
        QCOMPARE(lastFocusedEntry().data(), &entry);
    }
}

void TestCalculator::copyWithoutTarget()
{
    QPointer<Calculator> calc = openCalculator();
    clickKeys(calc, QStringLiteral("5"));
    calc->Image1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No error, a plain word of what to do; the calculator stays with its figure.
    const auto &msgs = App::instance().dialogs().messages;
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs.last().text, QStringLiteral("There is no entry box to copy into.\r\nClick the entry box the figure "
                                              "is for first, then copy it here."));
    QCOMPARE(msgs.last().title, QStringLiteral("Calculator"));
    QCOMPARE(msgs.last().icon, DialogService::Icon::Information);
    QVERIFY(App::instance().dialogs().reports.isEmpty());
    QVERIFY(calc);
    QCOMPARE(calc->Readout->text(), QStringLiteral("5."));

    // A target that went away since it had the focus is just as missing.
    auto *gone = new TextBox(QStringLiteral("txtGone"));
    lastFocusedEntry() = gone;
    delete gone;
    calc->Image1_Click();
    QCOMPARE(msgs.size(), 2);
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

// Two figures worked out one after the other go into the same box: coming back to the box's window is not the
// box getting the focus again, and the first copy does not forget it.
void TestCalculator::secondCopyGoesToTheSameBox()
{
    TextBox entry(QStringLiteral("txtWindowN"));
    lastFocusedEntry() = &entry;
    for (const QString &keys : {QStringLiteral("1 2"), QStringLiteral("3 4 + 1 =")}) {
        QPointer<Calculator> calc = openCalculator();
        clickKeys(calc, keys);
        calc->Image1_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!calc);
    }
    QCOMPARE(entry.text(), QStringLiteral("35"));
    QVERIFY(App::instance().dialogs().reports.isEmpty());
    QVERIFY(App::instance().dialogs().messages.isEmpty());
}

void TestCalculator::keyboard()
{
    Calculator *calc = openCalculator();
    calc->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calc));
    calc->Number[0]->setFocus();

    // Keys typed on a button reach the calculator.
    QTest::keyClicks(calc->Number[0], QStringLiteral("12*3"));
    QCOMPARE(calc->Readout->text(), QStringLiteral("3."));
    QTest::keyClick(calc->Number[0], Qt::Key_Return);
    QCOMPARE(calc->Readout->text(), QStringLiteral("36"));
    QTest::keyClicks(calc, QStringLiteral("/4="));
    QCOMPARE(calc->Readout->text(), QStringLiteral("9"));
    QTest::keyClicks(calc, QStringLiteral("-1.5"));
    QTest::keyClick(calc, Qt::Key_Enter);
    QCOMPARE(calc->Readout->text(), QStringLiteral("7.5"));
    QTest::keyClick(calc, Qt::Key_Escape);
    QCOMPARE(calc->Readout->text(), QStringLiteral("0."));
    QTest::keyClicks(calc, QStringLiteral("2x4+"));
    QCOMPARE(calc->Readout->text(), QStringLiteral("8"));

    // Digits typed into a converter box stay there.
    calc->txtFt1->setFocus();
    QTest::keyClicks(calc->txtFt1, QStringLiteral("12"));
    QTest::keyClick(calc->txtFt1, Qt::Key_Escape);
    QCOMPARE(calc->txtFt1->text(), QStringLiteral("12"));
    QCOMPARE(calc->Readout->text(), QStringLiteral("8"));
}

QTEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
