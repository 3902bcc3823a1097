/*
 * Tests the site form and its helper procedures by driving real controls in one shared App, then
 * reading back the design model, the settings file and the summary cells. A form test builds a new
 * form, fills its entries and presses cmdSiteOK, which positions the climate record. The locator
 * cases then overwrite the record's boxes and press cmdSiteLocatorOK, which turns them into
 * temperature differences, grains and sheet cells. App, its design and its settings outlive a
 * single test, so cleanup closes the form and empties the dialog lists, while other values are set
 * by the tests that depend on them.
 */
#include "core/numbers.h"
#include "db/datacontrol.h"
#include "db/recordset.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "site/frmsite.h"
#include "summary/summary.h"
#include "util/controls.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

// The site form's shared procedures (rounding, latent load, state lists, remembered entries) and the form's own
// answers to a database that is missing and to the locator's figures.
class TestCamainSite : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before the tests and cleanup after each test function and
    // each data row. The remaining slots run in declaration order, and a slot ending in _data
    // supplies the rows for the slot of the same name without that ending.
    void initTestCase();
    void cleanup();

    void round_data();
    void round();
    void roundOfNothingIsAnError();

    void calcLatentLoad_data();
    void calcLatentLoad();

    void stateList();
    void setSelectedSelectsTheFocusedBox();

    void rememberedEntriesDefaults();
    void rememberedEntriesRoundTrip();

    void stateCriterionKeepsQuotesInside_data();
    void stateCriterionKeepsQuotesInside();

    void climateDatabaseMissing_data();
    void climateDatabaseMissing();

    void locatorFigures_data();
    void locatorFigures();

    void siteCityFindsItsStation_data();
    void siteCityFindsItsStation();

private:
    Form *freshSiteForm();
    void closeSiteForm();
    // Looks the form up again on each call instead of keeping a pointer, so it stays correct after
    // freshSiteForm has replaced the form. It can only be used while a site form exists, which
    // rules it out once the locator step has closed the form.
    template <typename T>
    T *ctl(const char *name)
    {
        // A missing form and a missing or wrongly typed control both end as a null pointer here,
        // so the one check below covers both.
        Form *f = App::instance().existingForm(QStringLiteral("frmSiteInfo"));
        T *c = f ? f->findChild<T *>(QString::fromLatin1(name)) : nullptr;
        // qFatal ends the whole run, not just the current test. Callers use the result without
        // checking it, so a null must not get out of here.
        if (!c)
            qFatal("no control %s on the site form", name);
        return c;
    }

    // The directory is removed when this object is destroyed, so as a member it lasts for all the
    // tests, and the settings saved by one test are still there for the next.
    QTemporaryDir m_home;
};

void TestCamainSite::initTestCase()
{
    // Checked first because App takes the directory as its home, and the database case builds its
    // missing path under it as well.
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
}

void TestCamainSite::cleanup()
{
    // The form goes before the lists are emptied, so anything its unloading might report is
    // dropped too. Tests that expect no messages, or exactly one report, count on starting with
    // empty lists.
    closeSiteForm();
    App::instance().dialogs().messages.clear();
    App::instance().dialogs().reports.clear();
}

// Gives a form that has just been built, so its boxes hold what the settings store holds now and
// not what an earlier test typed. The store itself is not reset here.
Form *TestCamainSite::freshSiteForm()
{
    closeSiteForm();
    return App::instance().form(QStringLiteral("frmSiteInfo"));
}

// Does nothing when no site form exists, so it can be called both before a test needs a form and
// after a test whose form has already closed itself.
void TestCamainSite::closeSiteForm()
{
    App &app = App::instance();
    if (Form *f = app.existingForm(QStringLiteral("frmSiteInfo"))) {
        // The flag is raised only around Unload and put back to 0 straight after. It sits in the
        // shared design, and locatorFigures checks that it is 0 at the end.
        app.design().ClosingByProgram = -1;
        f->Unload();
        app.design().ClosingByProgram = 0;
        // Deleted at once and not through deleteLater, so the old form is gone before
        // freshSiteForm asks for the next one of the same name.
        delete f;
    }
}

// ------------------------------------------------------------------------------------------------------------ Round

void TestCamainSite::round_data()
{
    // The texts carry a sign place: a blank for zero and above, a minus below. The blank is part
    // of the expected result as well, except that the smallest column comes back as "10" without
    // it, a difference that later shows in the column key.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rounded");

    // One-digit differences (two characters with the sign place) all take the smallest column.
    QTest::newRow("0") << " 0" << "10";
    QTest::newRow("6") << " 6" << "10";
    QTest::newRow("9") << " 9" << "10";
    QTest::newRow("-7") << "-7" << "10";
    // The steps of 5 from 10 to 99.
    QTest::newRow("10") << " 10" << " 10";
    // The last digit decides: 0 to 2 become 0, 3 to 7 become 5, and 8 or 9 become 0 with the head
    // raised by one. So 22 gives 20, 23 gives 25, 28 gives 30, and 98 gives 100 because its head 9
    // becomes 10.
    QTest::newRow("20") << " 20" << " 20";
    QTest::newRow("21") << " 21" << " 20";
    QTest::newRow("22") << " 22" << " 20";
    QTest::newRow("23") << " 23" << " 25";
    QTest::newRow("24") << " 24" << " 25";
    QTest::newRow("25") << " 25" << " 25";
    QTest::newRow("26") << " 26" << " 25";
    QTest::newRow("27") << " 27" << " 25";
    QTest::newRow("28") << " 28" << " 30";
    QTest::newRow("29") << " 29" << " 30";
    QTest::newRow("39") << " 39" << " 40";
    QTest::newRow("98") << " 98" << " 100";
    QTest::newRow("99") << " 99" << " 100";
    // Three digits: the head is everything but the last digit.
    QTest::newRow("101") << " 101" << " 100";
    // Here the head is 10: the 4 becomes 5 and gives 105, while the 8 raises the head to 11 and
    // gives 110.
    QTest::newRow("104") << " 104" << " 105";
    QTest::newRow("108") << " 108" << " 110";
    // Negative differences work on the text too: the head keeps its minus sign, and 8 or 9 raise it by one.
    QTest::newRow("-21") << "-21" << "-20";
    QTest::newRow("-23") << "-23" << "-25";
    QTest::newRow("-25") << "-25" << "-25";
    QTest::newRow("-28") << "-28" << "-10";
    QTest::newRow("-19") << "-19" << " 00";
    // A fraction is rounded on its last decimal.
    QTest::newRow("22.7") << " 22.7" << " 22.5";
    // With a fraction the whole part and the point belong to the head, so 22.7 becomes 22.5 and
    // not 25.
    QTest::newRow("22.5") << " 22.5" << " 22.5";
}

void TestCamainSite::round()
{
    QFETCH(QString, text);
    QFETCH(QString, rounded);
    QCOMPARE(Round(text), rounded);
}

void TestCamainSite::roundOfNothingIsAnError()
{
    try {
        // QFAIL is reached only if no exception is thrown. An exception of another type is not
        // caught here and fails the test as well.
        Round(QString());
        QFAIL("an empty text was rounded");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::IllegalFunctionCall);
    }
}

// --------------------------------------------------------------------------------------------------- CalcLatentLoad

void TestCamainSite::calcLatentLoad_data()
{
    QTest::addColumn<int>("grains");
    QTest::addColumn<QVariant>("cfm"); // invalid = an empty value
    QTest::addColumn<double>("load");

    // The product is 1010, and 0.68 times that is 686.8, so the expected 686 shows that the
    // fraction is dropped and not rounded. The large row, 13950 times 0.68, gives exactly 9486 and
    // must not lose one to the same cut.
    QTest::newRow("20 x 50.5") << 20 << QVariant(50.5) << 686.0;
    QTest::newRow("cfm as a text") << 20 << QVariant(QStringLiteral("50.5")) << 686.0;
    QTest::newRow("grains 0") << 0 << QVariant(120.0) << 0.0;
    QTest::newRow("cfm empty") << 20 << QVariant() << 0.0;
    QTest::newRow("large") << 45 << QVariant(310.0) << 9486.0; // 9486.0 exactly
    // Drier outdoor air (a dry climate) is no latent load, and no negative one.
    QTest::newRow("negative grains") << -20 << QVariant(50.5) << 0.0;
    // The product is -0.68, which would become a negative zero if only its fraction were cut off.
    // This is the row that gives the sign check in the test its purpose.
    QTest::newRow("negative, under one Btuh") << -1 << QVariant(1.0) << 0.0;
}

void TestCamainSite::calcLatentLoad()
{
    QFETCH(int, grains);
    QFETCH(QVariant, cfm);
    QFETCH(double, load);

    DesignModel &d = App::instance().design();
    // GrainsDiff holds 16 bits, so the grains in the rows must fit that range.
    d.GrainsDiff = qint16(grains);
    // The variant's type picks the kind of DesignValue: invalid for empty, a string for a text,
    // otherwise a number. This way the procedure meets all three forms that the infiltration
    // figure can take in these rows.
    if (!cfm.isValid())
        d.SummerInfilCfm = DesignValue();
    else if (cfm.typeId() == QMetaType::QString)
        d.SummerInfilCfm = DesignValue(cfm.toString());
    else
        d.SummerInfilCfm = DesignValue(cfm.toDouble());
    // Whatever the rooms had added before is dropped.
    d.WholeHouseLatentLoad = DesignValue(5000.0);

    CalcLatentLoad();

    // The result has to be a number even when the cfm was empty or a text.
    QVERIFY(d.LatentInfilLoad.isNumber());
    QCOMPARE(d.LatentInfilLoad.toNumber(), load);
    QCOMPARE(d.WholeHouseLatentLoad.toNumber(), load);
    // A comparison with 0.0 also accepts -0.0, so the sign bit has to be looked at separately.
    QVERIFY(!std::signbit(d.WholeHouseLatentLoad.toNumber())); // no "-0" on the sheet
}

// ------------------------------------------------------------------------------------------- state list, selection

void TestCamainSite::stateList()
{
    ComboBox combo(QStringLiteral("Combo1"), false);
    // The spy is attached before the list is filled, otherwise a Change sent during the filling
    // would be missed.
    QSignalSpy changes(&combo, &ComboBox::Change);
    StateList(&combo);
    // The fifty states and the District Of Columbia.
    QCOMPARE(combo.count(), 51);
    QCOMPARE(combo.itemText(0), QStringLiteral("Alabama"));
    QCOMPARE(combo.itemText(8), QStringLiteral("District Of Columbia"));
    QCOMPARE(combo.itemText(9), QStringLiteral("Florida"));
    QCOMPARE(combo.itemText(50), QStringLiteral("Wyoming"));
    // Each name must be strictly greater than the one before it, which rules out duplicates as
    // well as a wrong order.
    for (int i = 1; i < combo.count(); ++i)
        QVERIFY2(combo.itemText(i - 1) < combo.itemText(i), qPrintable(combo.itemText(i)));
    // Filled, not chosen.
    QCOMPARE(combo.text(), QString());
    QCOMPARE(changes.count(), 0);
}

void TestCamainSite::setSelectedSelectsTheFocusedBox()
{
    QWidget w;
    auto *other = new TextBox(QStringLiteral("txtOther"), &w);
    auto *box = new TextBox(QStringLiteral("txtByName"), &w);
    box->move(0, 40);
    box->setText(QStringLiteral("Smith & Sons"));
    other->setText(QStringLiteral("untouched"));
    w.show();
    w.activateWindow();
    // A widget gets the keyboard focus only in an active window, and SetSelected is given no box,
    // so it has to find the focused one by itself.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The mouse reason matters: focus by the Tab key makes a Qt line edit select its text on its
    // own, and the test would then pass without SetSelected doing anything. The check for no
    // selection below confirms the starting state.
    box->setFocus(Qt::MouseFocusReason);
    box->setCursorPosition(3);
    QVERIFY(!box->hasSelectedText());

    SetSelected();

    QCOMPARE(box->selStart(), 0);
    QCOMPARE(box->selLength(), 12);
    QCOMPARE(box->selectedText(), QStringLiteral("Smith & Sons"));
    QVERIFY(!other->hasSelectedText());
}

// -------------------------------------------------------------------------------------------- remembered entries

void TestCamainSite::rememberedEntriesDefaults()
{
    // A store that has never seen the keys.
    QSettings(App::instance().settings().fileName(), QSettings::IniFormat).remove(QStringLiteral("ByInfo"));
    // Built only after the keys are removed, because the form takes its remembered entries when it
    // is created. The temporary QSettings above writes the removal out when it is destroyed at the
    // end of its statement.
    freshSiteForm();

    QCOMPARE(ctl<TextBox>("txtWinterInTemp")->text(), QStringLiteral("70"));
    QCOMPARE(ctl<TextBox>("txtSummerInTemp")->text(), QStringLiteral("75"));
    QCOMPARE(ctl<TextBox>("txtByName")->text(), QString());
    QCOMPARE(ctl<TextBox>("txtSiteCity")->text(), QString());
    QCOMPARE(ctl<ComboBox>("Combo1")->text(), QString());
    QCOMPARE(ctl<ComboBox>("Combo3")->text(), QString());
    // The masked boxes keep their blank mask.
    QCOMPARE(ctl<MaskedEdit>("txtByZip")->displayText(), QStringLiteral("_____-____"));
    QCOMPARE(ctl<MaskedEdit>("MaskEdBox2")->displayText(), QStringLiteral("___-___-____"));
    QCOMPARE(ctl<ComboBox>("Combo2")->count(), 51);
}

void TestCamainSite::rememberedEntriesRoundTrip()
{
    // Twelve entries are typed below and eleven of them are to be stored; the client's name is the
    // one left out.
    freshSiteForm();
    ctl<TextBox>("txtForName")->setText(QStringLiteral("Client Not Remembered"));
    ctl<TextBox>("txtByName")->setText(QStringLiteral("Pat Designer"));
    ctl<TextBox>("txtByCo")->setText(QStringLiteral("Air Works"));
    ctl<TextBox>("txtByAddress1")->setText(QStringLiteral("12 Elm St"));
    ctl<TextBox>("txtByCity")->setText(QStringLiteral("Dayton"));
    ctl<ComboBox>("Combo3")->setText(QStringLiteral("Ohio"));
    ctl<MaskedEdit>("txtByZip")->setText(QStringLiteral("45402-1234"));
    ctl<MaskedEdit>("MaskEdBox2")->setText(QStringLiteral("937-555-0100"));
    ctl<TextBox>("txtSiteCity")->setText(QStringLiteral("Columbus"));
    ctl<ComboBox>("Combo1")->setText(QStringLiteral("Ohio"));
    ctl<TextBox>("txtWinterInTemp")->setText(QStringLiteral("68"));
    ctl<TextBox>("txtSummerInTemp")->setText(QStringLiteral("76.5"));
    // Takes no arguments and reads the open form's controls, so it must run before freshSiteForm
    // replaces that form.
    SaveByDefaults();

    // What went to the store, key by key, as the file holds it.
    QSettings file(App::instance().settings().fileName(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("ByInfo"));
    // The exact count catches a key too many, such as the client's name, which the single value
    // checks below would not notice.
    QCOMPARE(file.childKeys().size(), 11);
    QCOMPARE(file.value(QStringLiteral("Name")).toString(), QStringLiteral("Pat Designer"));
    QCOMPARE(file.value(QStringLiteral("State")).toString(), QStringLiteral("Ohio"));
    QCOMPARE(file.value(QStringLiteral("Zip")).toString(), QStringLiteral("45402-1234"));
    QCOMPARE(file.value(QStringLiteral("SummerInTemp")).toString(), QStringLiteral("76.5"));

    // A new form reads them all back; the "Prepared For" block is not remembered.
    freshSiteForm();
    QCOMPARE(ctl<TextBox>("txtForName")->text(), QString());
    QCOMPARE(ctl<TextBox>("txtByName")->text(), QStringLiteral("Pat Designer"));
    QCOMPARE(ctl<TextBox>("txtByCo")->text(), QStringLiteral("Air Works"));
    QCOMPARE(ctl<TextBox>("txtByAddress1")->text(), QStringLiteral("12 Elm St"));
    QCOMPARE(ctl<TextBox>("txtByCity")->text(), QStringLiteral("Dayton"));
    QCOMPARE(ctl<ComboBox>("Combo3")->text(), QStringLiteral("Ohio"));
    QCOMPARE(ctl<MaskedEdit>("txtByZip")->text(), QStringLiteral("45402-1234"));
    QCOMPARE(ctl<MaskedEdit>("MaskEdBox2")->text(), QStringLiteral("937-555-0100"));
    QCOMPARE(ctl<TextBox>("txtSiteCity")->text(), QStringLiteral("Columbus"));
    QCOMPARE(ctl<ComboBox>("Combo1")->text(), QStringLiteral("Ohio"));
    QCOMPARE(ctl<TextBox>("txtWinterInTemp")->text(), QStringLiteral("68"));
    QCOMPARE(ctl<TextBox>("txtSummerInTemp")->text(), QStringLiteral("76.5"));
}

// ------------------------------------------------------------------------------------------------ positioning

void TestCamainSite::stateCriterionKeepsQuotesInside_data()
{
    // The rows are state names that go into a criterion text as a quoted literal. A quote inside
    // the name must not close that literal: in the fourth row it would add a second condition that
    // matches every state.
    QTest::addColumn<QString>("state");
    QTest::newRow("plain") << "Ohio";
    QTest::newRow("blank inside") << "District Of Columbia";
    QTest::newRow("quote") << "O'Hare";
    QTest::newRow("trying to end the literal") << "x' Or State Like '*";
    QTest::newRow("only quotes") << "''";
}

void TestCamainSite::stateCriterionKeepsQuotesInside()
{
    QFETCH(QString, state);
    // The text is built by the form and read back by the parser, so the two must agree on how a
    // quote is written inside a literal. The parsed literal has to equal the state character for
    // character.
    const Criterion c = Criterion::parse(FrmSiteInfo::stateCriterion(state));
    QCOMPARE(c.op, Criterion::Op::Equals);
    QCOMPARE(c.field, QStringLiteral("State"));
    QCOMPARE(c.literal, state);
    QVERIFY(c.matches(QVariant(state)));
    // Texas would match if the pattern in the fourth row had become a condition of its own.
    QVERIFY(!c.matches(QVariant(QStringLiteral("Texas"))));
}

// A database that is not there reaches the error report, naming what is missing; the site is not accepted.
void TestCamainSite::climateDatabaseMissing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("named");

    // The folder does not exist either, so the file cannot be found. The path lies in the
    // temporary home, which initTestCase has set up before any data slot runs.
    const QString missing = m_home.filePath(QStringLiteral("nowhere/CLIMATE.sqlite"));
    QTest::newRow("no file") << missing << "Weather Data" << Err::DbFileNotFound << missing;
    // The file name is the real one and only the table name is misspelt, so the error must come
    // from the table and name it.
    QTest::newRow("no table") << App::instance().dataFile(QStringLiteral("CLIMATE.sqlite")) << "Wether Data"
                              << Err::DbTableNotFound << "Wether Data";
}

void TestCamainSite::climateDatabaseMissing()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, error);
    QFETCH(QString, named);

    App &app = App::instance();
    // The design is shared between tests, so the flag is cleared here; otherwise a site accepted
    // earlier could be mistaken for the outcome of this press.
    app.design().SiteInfoDone = 0;
    freshSiteForm();
    auto *dat = ctl<DataControl>("datState");
    // The data control belongs to the form, so it can be pointed at the wrong source only after
    // the form is built, and it has to be done before the button is pressed.
    dat->setDatabaseName(file);
    dat->setRecordSource(table);
    // The entries are filled in so that the form has no complaint of its own about them; the empty
    // message list checked below confirms that the database error is the only outcome.
    ctl<TextBox>("txtForName")->setText(QStringLiteral("Client"));
    ctl<TextBox>("txtSiteCity")->setText(QStringLiteral("Columbus"));
    ctl<ComboBox>("Combo1")->setText(QStringLiteral("Ohio"));
    ctl<OptionButton>("opt50RH")->setValue(true);

    ctl<CommandButton>("cmdSiteOK")->press();

    QCOMPARE(app.dialogs().reports.size(), 1);
    QCOMPARE(app.dialogs().reports.last().number, error);
    QVERIFY2(app.dialogs().reports.last().description.contains(named),
             qPrintable(app.dialogs().reports.last().description));
    QVERIFY(app.dialogs().messages.isEmpty());
    // The form stays on its first step: the site can be submitted again, but the locator step is
    // not opened.
    QVERIFY(ctl<CommandButton>("cmdSiteOK")->isEnabled());
    QVERIFY(!ctl<CommandButton>("cmdSiteLocatorOK")->isEnabled());
    QCOMPARE(app.design().SiteInfoDone, qint16(0));
}

// ---------------------------------------------------------------------------------------------- locator figures

void TestCamainSite::locatorFigures_data()
{
    // The first nine columns are inputs, two indoor entries, the humidity choice and six record
    // fields; the rest are expected results. In the first row 70 less 47 is 23, rounded to 25, and
    // 93 less 75 is 18, rounded to 20, which with swing M makes the key " 20M".
    QTest::addColumn<QString>("winterIn");
    QTest::addColumn<QString>("summerIn");
    QTest::addColumn<bool>("rh55");
    QTest::addColumn<QString>("winterDesign");
    QTest::addColumn<QString>("summerDesign");
    QTest::addColumn<QString>("swing");
    QTest::addColumn<QString>("gr50");
    QTest::addColumn<QString>("gr55");
    QTest::addColumn<QString>("range");
    // expected
    QTest::addColumn<double>("winterDiff");
    QTest::addColumn<double>("summerDiff");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("grains");
    QTest::addColumn<QStringList>("cells"); // column 12, rows 25, 26, 27, 29, 30, 31, 32, 33

    QTest::newRow("23 to 25, 18 to 20M")
        << "70" << "75" << false << "47" << "93" << "M" << "38" << "29" << "22"
        << 25.0 << 20.0 << " 20M" << 38 << QStringList{"70", "47", "25", "75", "93", "20", "50", " 22"};
    // 70 less 64 is 6, a single digit, so it takes the smallest step, 10.
    QTest::newRow("one-digit winter difference")
        << "70" << "75" << false << "64" << "95" << "L" << "20" << "12" << "18"
        << 10.0 << 20.0 << " 20L" << 20 << QStringList{"70", "64", "10", "75", "95", "20", "50", " 18"};
    // The difference is first brought to a whole number and then to a step of 5. Rounding 13.8
    // directly on its last decimal would leave a fraction and match no whole step.
    QTest::newRow("fractional indoor 75.2: 13.8 is 14, then 15")
        << "70" << "75.2" << false << "47" << "89" << "M" << "38" << "29" << "22"
        << 25.0 << 15.0 << " 15M" << 38 << QStringList{"70", "47", "25", "75.2", "89", "15", "50", " 22"};
    QTest::newRow("fractional indoor 75.5: 16.5 is 16 (halves to even), then 15")
        << "70" << "75.5" << false << "47" << "92" << "M" << "38" << "29" << "22"
        << 25.0 << 15.0 << " 15M" << 38 << QStringList{"70", "47", "25", "75.5", "92", "15", "50", " 22"};
    QTest::newRow("winter 98 to 100")
        << "70" << "75" << false << "-28" << "85" << "M" << "10" << "5" << "20"
        << 100.0 << 10.0 << " 10M" << 10 << QStringList{"70", "-28", "100", "75", "85", "10", "50", " 20"};
    // Outdoor temperatures below zero add to the difference: 70 less -31 is 101, which goes down
    // to 100, while in the next case 72 less -36 is 108 and goes up to 110.
    QTest::newRow("winter 101 to 100")
        << "70" << "75" << false << "-31" << "80" << "L" << "10" << "5" << "20"
        << 100.0 << 10.0 << " 10L" << 10 << QStringList{"70", "-31", "100", "75", "80", "10", "50", " 20"};
    QTest::newRow("winter 108 to 110")
        << "72" << "75" << false << "-36" << "80" << "L" << "10" << "5" << "20"
        << 110.0 << 10.0 << " 10L" << 10 << QStringList{"72", "-36", "110", "75", "80", "10", "50", " 20"};
    // A summer difference of zero or less stays 0 and is not lifted to the smallest step of 10. In
    // the next row 75 less 78 is -3 and is treated the same way.
    QTest::newRow("summer equal to indoor")
        << "70" << "75" << false << "30" << "75" << "L" << "0" << "-5" << "25"
        << 40.0 << 0.0 << " 0L" << 0 << QStringList{"70", "30", "40", "75", "75", "0", "50", " 25"};
    QTest::newRow("summer below indoor")
        << "70" << "78" << false << "30" << "75" << "L" << "0" << "-5" << "25"
        << 40.0 << 0.0 << " 0L" << 0 << QStringList{"70", "30", "40", "78", "75", "0", "50", " 25"};
    // 84 less 75 is 9, which rounds to "10" without the leading blank, so the key is "10M",
    // whereas a difference of exactly 10 with swing M gives " 10M".
    QTest::newRow("10 with swing H is the 10M column")
        << "70" << "75" << false << "30" << "84" << "H" << "15" << "9" << "28"
        << 40.0 << 10.0 << "10M" << 15 << QStringList{"70", "30", "40", "75", "84", "10", "50", " 28"};
    QTest::newRow("55% takes its own grains")
        << "70" << "75" << true << "20" << "95" << "H" << "40" << "31" << "26"
        << 50.0 << 20.0 << " 20H" << 31 << QStringList{"70", "20", "50", "75", "95", "20", "55", " 26"};
    QTest::newRow("55% with its grains empty")
        << "70" << "75" << true << "20" << "95" << "H" << "40" << "" << "26"
        << 50.0 << 20.0 << " 20H" << 0 << QStringList{"70", "20", "50", "75", "95", "20", "55", " 26"};
    // The grains follow the same rule for halves, so 30.5 becomes 30. The range keeps its fraction
    // and its leading blank.
    QTest::newRow("summer indoor with a fraction: 22.5 is 22 (halves to even), then 20")
        << "71" << "75.5" << false << "47" << "98" << "M" << "30.5" << "20" << "21.4"
        << 25.0 << 20.0 << " 20M" << 30 << QStringList{"71", "47", "25", "75.5", "98", "20", "50", " 21.4"};
    // A climate record's fields are read as the database gives them (letters count as 0); the indoor
    // temperatures are the designer's entries, refused unless they are figures in their ranges.
    QTest::newRow("letters in the record give 0")
        << "70" << "75" << false << "abc" << "xyz" << "" << "n/a" << "" << "wide"
        << 70.0 << 0.0 << " 0" << 0 << QStringList{"70", "0", "70", "75", "0", "0", "50", " 0"};
}

void TestCamainSite::locatorFigures()
{
    QFETCH(QString, winterIn);
    QFETCH(QString, summerIn);
    QFETCH(bool, rh55);
    QFETCH(QString, winterDesign);
    QFETCH(QString, summerDesign);
    QFETCH(QString, swing);
    QFETCH(QString, gr50);
    QFETCH(QString, gr55);
    QFETCH(QString, range);
    QFETCH(double, winterDiff);
    QFETCH(double, summerDiff);
    QFETCH(QString, key);
    QFETCH(int, grains);
    QFETCH(QStringList, cells);

    App &app = App::instance();
    DesignModel &d = app.design();
    // A new form is needed for each row because the locator step closes the one it is used on.
    freshSiteForm();
    ctl<TextBox>("txtForName")->setText(QStringLiteral("Client"));
    ctl<TextBox>("txtSiteCity")->setText(QStringLiteral("Columbus"));
    ctl<ComboBox>("Combo1")->setText(QStringLiteral("Ohio"));
    ctl<OptionButton>(rh55 ? "opt55RH" : "opt50RH")->setValue(true);
    ctl<TextBox>("txtWinterInTemp")->setText(winterIn);
    ctl<TextBox>("txtSummerInTemp")->setText(summerIn);
    // The first step must succeed before the record's boxes are changed: it moves to the station
    // and fills them, so values set earlier would be overwritten, and it also enables the second
    // button.
    ctl<CommandButton>("cmdSiteOK")->press();
    QVERIFY(app.dialogs().reports.isEmpty());
    QVERIFY(app.dialogs().messages.isEmpty());
    QVERIFY(ctl<CommandButton>("cmdSiteLocatorOK")->isEnabled());
    // Positioned on the station the city begins.
    QCOMPARE(ctl<TextBox>("txtState")->text(), QStringLiteral("Ohio"));
    QCOMPARE(ctl<TextBox>("txtCity")->text(), QStringLiteral("Columbus/Port Columbus"));

    // The record's values as the case needs them (the boxes are what the step reads).
    ctl<TextBox>("txtWinterTemp")->setText(winterDesign);
    ctl<TextBox>("txtSummerTemp")->setText(summerDesign);
    ctl<TextBox>("txtSwing")->setText(swing);
    ctl<TextBox>("txtGrainsDiff50")->setText(gr50);
    ctl<TextBox>("txtGrainsDiff55")->setText(gr55);
    ctl<TextBox>("txtRange")->setText(range);
    // Row 28 lies in the middle of the rows the locator fills but is not one of them. The marker
    // shows whether the step writes over it.
    SummaryCellWrite(12, 28, QStringLiteral("row 28 stays"));

    ctl<CommandButton>("cmdSiteLocatorOK")->press();

    QVERIFY(app.dialogs().messages.isEmpty());
    QCOMPARE(d.WinterTempDiff.toNumber(), winterDiff);
    QCOMPARE(d.SummerTempDiff.toNumber(), summerDiff);
    QCOMPARE(d.SummerHtmColumn, key);
    QCOMPARE(int(d.GrainsDiff), grains);
    // The expected value goes through the same text conversion as the record's field, so the row
    // with letters compares 0 with 0.
    QCOMPARE(d.WinterOutdoorTemp.toNumber(), num::textValue(winterDesign));
    // These rows pair up with the cells list by position: winter indoor, outdoor and difference,
    // then summer indoor, outdoor and difference, then the humidity and the range. A change to
    // either list has to be made in both.
    const int rows[] = {25, 26, 27, 29, 30, 31, 32, 33};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(SummaryCellRead(12, rows[i]), cells.at(i));
    QCOMPARE(SummaryCellRead(12, 28), QStringLiteral("row 28 stays"));
    // The station whose figures were taken is the design's, beside the typed city.
    QCOMPARE(d.StationName, QStringLiteral("Columbus/Port Columbus"));
    QCOMPARE(SummaryCellRead(11, 20), QStringLiteral("Columbus, Ohio"));
    QCOMPARE(SummaryCellRead(11, 21), QStringLiteral("Columbus/Port Columbus"));
    // The site form has gone, and nothing is left closing by program.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!app.existingForm(QStringLiteral("frmSiteInfo")));
    QCOMPARE(d.ClosingByProgram, qint16(0));
}

// ------------------------------------------------------------------------------------- the site city's station

// Accepting the site puts the locator on the station the typed city points to, in the shipped database.
void TestCamainSite::siteCityFindsItsStation_data()
{
    // The expected names come from the database's contents, so a change to the stations there can
    // require new values here.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("station");
    // Upper and lower case do not matter, and a name that begins with the city is accepted before
    // one that only contains it has to be looked for.
    QTest::newRow("begins with") << "Texas" << "dallas" << "Dallas Executive";
    QTest::newRow("contains") << "Texas" << "love field" << "Dallas Love Field";
    QTest::newRow("San Antonio") << "Texas" << "San Antonio" << "San Antonio International";
    QTest::newRow("Seattle") << "Washington" << "SEATTLE" << "Seattle-Tacoma International";
    // The two Portland rows differ only in the state, so they show that the search stays within
    // the chosen state.
    QTest::newRow("Portland, Oregon") << "Oregon" << "Portland" << "Portland International Airport";
    QTest::newRow("Portland, Maine") << "Maine" << "Portland" << "Portland/International Jetport";
    QTest::newRow("Kotzebue") << "Alaska" << "kotzebue" << "Kotzebue Ralph Wien";
    // A city without a match is no error: the locator rests on the first station of the state, and
    // the designer can go on from there.
    QTest::newRow("none: the state's first") << "Montana" << "Bozeman" << "Baker Municipal";
    QTest::newRow("the only station") << "District Of Columbia" << "Georgetown" << "Washington/National";
}

void TestCamainSite::siteCityFindsItsStation()
{
    QFETCH(QString, state);
    QFETCH(QString, city);
    QFETCH(QString, station);
    App &app = App::instance();
    freshSiteForm();
    ctl<TextBox>("txtForName")->setText(QStringLiteral("Client"));
    ctl<TextBox>("txtSiteCity")->setText(city);
    ctl<ComboBox>("Combo1")->setText(state);
    ctl<OptionButton>("opt50RH")->setValue(true);
    ctl<CommandButton>("cmdSiteOK")->press();
    QVERIFY(app.dialogs().reports.isEmpty());
    // The state is checked along with the station, since a position left over from another state
    // could not satisfy both.
    QCOMPARE(ctl<TextBox>("txtState")->text(), state);
    QCOMPARE(ctl<TextBox>("txtCity")->text(), station);
}

// The macro supplies main with a QApplication, which the widgets in these tests need. The moc file
// is included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestCamainSite)
#include "tst_camain_site.moc"
