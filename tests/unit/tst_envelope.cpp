#include "core/designmodel.h"
#include "core/numbers.h"
#include "core/trace.h"
#include "db/datacontrol.h"
#include "envelope/ss_case.h"
#include "grid/gridwidget.h"
#include "shell/app.h"
#include "summary/summary.h"
#include "util/controls.h"
#include "closeforms.h"

#include <QApplication>
#include <QClipboard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "roomlabels.h"

#include <QTemporaryDir>
#include <QTest>

// The envelope components form on the shipped HTM database. Expected texts and numbers are read from the
// database itself, so the tests follow the data wherever it is regenerated.

namespace {

const auto &kRoomLabels = kRoomHtmLabels;

// The first room as the envelope form sees it: the HTM labels and the ceiling height box.
class FixtureRoom : public Form
{
public:
    FixtureRoom()
        : Form(QStringLiteral("frmRoom"), "FRMROOM", true)
    {
        for (const char *n : kRoomLabels)
            if (m_without != QLatin1String(n))
                new Label(QString::fromLatin1(n), QStringLiteral("kept"), this);
        new TextBox(QStringLiteral("txtCeilHt"), this);
    }
    static inline QString m_without;
};

const int Winter = 70;
const char *const SummerKey = "20M";
const int SummerDiff = 20;

QString grey() { return QStringLiteral("#c0c0c0"); }
QString cyan() { return QStringLiteral("#00ffff"); }
QString green() { return QStringLiteral("#00c000"); }
QString colorOf(QWidget *w) { return ctl::backColor(w).name(); }

} // namespace

class TestEnvelope : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionTake_data();
    void constructionTake();
    void emptyCellTakesZero();
    void wall1ButtonWithoutHighlight();
    void slabDuringSearchIsRefused();
    void resettingKeepsTheHtms();
    void summerGlassBlocks_data();
    void summerGlassBlocks();
    void glazingWithoutShading();
    void glass1WithoutGlazingSearchesTriple();
    void glassTake_data();
    void glassTake();
    void skylightSummer();
    void skylightCellNotANumber();
    void dwellingMessagesAndFocus();
    void maximisingIsNoLeaving();
    void dwellingFiguresAndNext();
    void openingTypedAfterSquareFeet();
    void leavingSquareFeetStartsWallSearch();
    void closingIsRefused();
    void keyWithoutField();
    void transferErrorReachesTheReport();

private:
    SS_Case *form() { return m_form; }
    QVariant db(const QString &table, int record, const QString &field);
    QString dbText(const QString &table, int record, const QString &field) { return db(table, record, field).toString(); }
    // The summer glass grid shows one decimal in its first 15 rows only; further rows show the stored value.
    QString summerShown(int record)
    {
        const QVariant v = db(QStringLiteral("SummerGlass"), record, QString::number(SummerDiff));
        return record <= 15 ? QString::number(v.toDouble(), 'f', 1) : v.toString();
    }
    // A construction HTM as the grid shows it: one decimal with thousands grouping.
    QString oneDecimal(const QString &table, int record, const QString &field)
    {
        return QString::number(db(table, record, field).toDouble(), 'f', 1);
    }
    double field(const char *name) { return App::instance().design().field(QLatin1String(name)).toDouble(); }
    QVariant fieldValue(const char *name) { return App::instance().design().field(QLatin1String(name)); }
    const QList<DialogService::Message> &messages() { return App::instance().dialogs().messages; }
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    void clickOption(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    void focusTo(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void openForm();

    QTemporaryDir m_home;
    QSqlDatabase m_db;
    SS_Case *m_form = nullptr;
};

void TestEnvelope::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
    App::registerForm(QStringLiteral("frmRoom"), [] { return new FixtureRoom; });
    const QString path = App::instance().dataFile(QStringLiteral("HTM.sqlite"));
    QVERIFY2(QFileInfo::exists(path), "the HTM database is generated beside the program");
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("expected"));
    m_db.setDatabaseName(path);
    QVERIFY(m_db.open());
}

QVariant TestEnvelope::db(const QString &table, int record, const QString &field)
{
    QSqlQuery q(m_db);
    const QString sql = QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid LIMIT 1 OFFSET %3")
                            .arg(field, table)
                            .arg(record - 1);
    if (!q.exec(sql) || !q.next())
        qFatal("no record %d of %s", record, qPrintable(table));
    return q.value(0);
}

void TestEnvelope::openForm()
{
    m_form = App::instance().form<SS_Case>(QStringLiteral("SS_Case"));
    QVERIFY(m_form);
    m_form->Show();
    QApplication::setActiveWindow(App::instance().mainWindow());
    QVERIFY(QTest::qWaitForWindowActive(App::instance().mainWindow()));
}

void TestEnvelope::init()
{
    DesignModel &d = App::instance().design();
    d = DesignModel();
    d.WinterTempDiff = DesignValue(double(Winter));
    d.SummerTempDiff = DesignValue(double(SummerDiff));
    d.SummerHtmColumn = QStringLiteral(" 20M"); // as the locator writes it, with the sign's blank
    App::instance().dialogs().messages.clear();
    App::instance().dialogs().reports.clear();
    FixtureRoom::m_without.clear();
    LoadSummaryFile(App::instance().dataFile(QStringLiteral("CALORA.SS")));
    if (QTest::currentTestFunction() != QLatin1String("keyWithoutField"))
        openForm();
    // The focus starts in the ceiling height; with a height there, clicking a button elsewhere is no M1.
    if (m_form)
        m_form->txtCeilingHeight->setText(QStringLiteral("8"));
}

void TestEnvelope::cleanup()
{
    closeDesignWindows();
    m_form = nullptr;
}

// ---------------------------------------------------------------------------------------------- constructions

void TestEnvelope::constructionTake_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("slab");      // "" or the check box to tick first
    QTest::addColumn<int>("firstRow");      // 0: the doors, no search
    QTest::addColumn<int>("steps");         // data control "next" presses before the take
    QTest::addColumn<QList<int>>("summaryRows");
    QTest::addColumn<bool>("wall");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("wall 1") << "Label9" << "Command5" << "" << 16 << 0 << QList<int>{25, 7} << true
                            << "LossHtmWall" << "GainHtmWall" << "";
    QTest::newRow("wall 1, two records on") << "Label9" << "Command5" << "" << 16 << 2 << QList<int>{25, 7}
                                            << true << "LossHtmWall" << "GainHtmWall" << "";
    QTest::newRow("wall 2") << "Label11" << "Command6" << "" << 16 << 1 << QList<int>{26, 8} << true
                            << "LossHtmWall2" << "GainHtmWall2" << "Wall2Chosen";
    QTest::newRow("floor 1") << "Label4" << "Command7" << "" << 132 << 0 << QList<int>{31} << false
                             << "LossHtmFloorA" << "GainHtmFloorA" << "";
    QTest::newRow("floor 1 slab") << "Label4" << "Command7" << "Check3D1" << 153 << 0 << QList<int>{31} << false
                                  << "LossHtmFloorA" << "GainHtmFloorA" << "";
    QTest::newRow("floor 2") << "Label6" << "Command8" << "" << 132 << 3 << QList<int>{32} << false
                             << "LossHtmFloorB" << "GainHtmFloorB" << "Floor2Chosen";
    QTest::newRow("floor 2 slab") << "Label6" << "Command8" << "Check3D2" << 153 << 1 << QList<int>{32} << false
                                  << "LossHtmFloorB" << "GainHtmFloorB" << "Floor2Chosen";
    QTest::newRow("door 1") << "Label5" << "Command1" << "" << 0 << 0 << QList<int>{22} << false << "LossHtmDoorA"
                            << "GainHtmDoorA" << "";
    QTest::newRow("door 2") << "Label7" << "Command3" << "" << 0 << 4 << QList<int>{23} << false << "LossHtmDoorB"
                            << "GainHtmDoorB" << "Door2Chosen";
    QTest::newRow("ceiling 1") << "Label13" << "Command2" << "" << 68 << 0 << QList<int>{28} << false
                               << "LossHtmCeilA" << "GainHtmCeilA" << "";
    QTest::newRow("ceiling 2") << "Label15" << "Command4" << "" << 68 << 5 << QList<int>{29} << false
                               << "LossHtmCeilB" << "GainHtmCeilB" << "Ceiling2Chosen";
}

void TestEnvelope::constructionTake()
{
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(QString, slab);
    QFETCH(int, firstRow);
    QFETCH(int, steps);
    QFETCH(QList<int>, summaryRows);
    QFETCH(bool, wall);
    QFETCH(QString, loss);
    QFETCH(QString, gain);
    QFETCH(QString, chosen);

    auto *l = form()->findChild<Label *>(box);
    auto *b = form()->findChild<CommandButton *>(button);
    QVERIFY(l && b);
    QVERIFY(!b->isEnabled());
    if (!slab.isEmpty()) {
        clickOption(form()->findChild<CheckBox *>(slab));
        QCOMPARE(fieldValue(slab == QLatin1String("Check3D1") ? "Floor1Slab" : "Floor2Slab").toDouble(), -1.0);
    }

    click(l);
    QVERIFY(b->isEnabled());
    QCOMPARE(colorOf(l), cyan());
    QCOMPARE(form()->SS_Bound->backColor().name(), green());
    const int start = firstRow ? firstRow : 1;
    QCOMPARE(form()->SS->activeRow(), start);
    if (firstRow)
        QCOMPARE(form()->SS->topRow(), firstRow);

    for (int i = 0; i < steps; ++i)
        form()->SS_Bound->navigate(QStringLiteral("next"));
    const int r = start + steps;
    QCOMPARE(form()->SS->activeRow(), r);
    click(b);

    const QString table = QStringLiteral("WinterSummerHTMs");
    const QString area = dbText(table, r, QStringLiteral("General Area"));
    const QString expectedText = wall ? area + u',' + dbText(table, r, QStringLiteral("Sheathing")) : area;
    QCOMPARE(l->text(), expectedText);
    QCOMPARE(colorOf(l), cyan()); // the box stays highlighted after a take
    QCOMPARE(form()->SS_Bound->backColor().name(), grey());
    const QString w = oneDecimal(table, r, QString::number(Winter));
    const QString s = oneDecimal(table, r, QLatin1String(SummerKey));
    for (int row : summaryRows) {
        QCOMPARE(SummaryCellRead(2, row), expectedText);
        QCOMPARE(SummaryCellRead(3, row), w);
        QCOMPARE(SummaryCellRead(4, row), s);
    }
    QVERIFY(qAbs(field(loss.toLatin1().constData()) - w.toDouble()) < 1e-5);
    QVERIFY(qAbs(field(gain.toLatin1().constData()) - s.toDouble()) < 1e-5);
    if (!chosen.isEmpty())
        QCOMPARE(field(chosen.toLatin1().constData()), -1.0);
    QVERIFY(messages().isEmpty());
}

void TestEnvelope::emptyCellTakesZero()
{
    // A take never fails on a construction cell: an empty summer cell is an HTM of 0 and an empty sheet cell.
    click(form()->Label13);
    form()->SS->setCellText(4, 68, QString());
    form()->SS->setCellText(3, 68, QStringLiteral("n/a"));
    click(form()->Command2);
    QCOMPARE(SummaryCellRead(4, 28), QString());
    QCOMPARE(field("GainHtmCeilA"), 0.0);
    QCOMPARE(field("LossHtmCeilA"), 0.0);
    QVERIFY(!fieldValue("GainHtmCeilA").isNull());
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

void TestEnvelope::wall1ButtonWithoutHighlight()
{
    form()->Command5->press();
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().last().title, QStringLiteral("Correct Entry Note"));
    QCOMPARE(messages().last().icon, DialogService::Icon::Information);
    QCOMPARE(messages().last().text,
             QStringLiteral("You've tried to click this button without\r\nfirst highlighting the box to the right.  "
                            "Click\r\non this box until it is highlighted and blank.\r\nThen use the search control "
                            "to find your\r\ncomponent and click this command button."));
    QCOMPARE(form()->Label9->text(), QString());
    QVERIFY(fieldValue("LossHtmWall").isNull());
}

void TestEnvelope::slabDuringSearchIsRefused()
{
    click(form()->Label4);
    clickOption(form()->Check3D1);
    QCOMPARE(messages().size(), 1); // once, not again for the unchecking that follows
    QCOMPARE(messages().last().text,
             QStringLiteral("You need to deselect the description box (turns\r\ngray) before clicking on the Slab "
                            "checkbox. \r\nThen click the Slab checkbox again."));
    QCOMPARE(messages().last().icon, DialogService::Icon::Exclamation);
    QCOMPARE(messages().last().title, QStringLiteral("Calora"));
    QVERIFY(!form()->Check3D1->isChecked());
    QCOMPARE(field("Floor1Slab"), 0.0);

    // Checked before the search, it is cleared by the reset of the box, and so is the flag.
    click(form()->Label4); // reset
    clickOption(form()->Check3D1);
    QCOMPARE(field("Floor1Slab"), -1.0);
    click(form()->Label4);
    QCOMPARE(form()->SS->activeRow(), 153);
    click(form()->Label4);
    QVERIFY(!form()->Check3D1->isChecked());
    QCOMPARE(field("Floor1Slab"), 0.0);
    QCOMPARE(form()->SS->topRow(), 1);
    QCOMPARE(messages().size(), 1);
}

void TestEnvelope::resettingKeepsTheHtms()
{
    click(form()->Label11);
    click(form()->Command6);
    QCOMPARE(field("Wall2Chosen"), -1.0);
    const double loss = field("LossHtmWall2");
    QVERIFY(loss > 0);
    click(form()->Label11);
    QCOMPARE(field("Wall2Chosen"), 0.0);
    QCOMPARE(field("LossHtmWall2"), loss);
    QCOMPARE(form()->Label11->text(), QString());
    QCOMPARE(colorOf(form()->Label11), grey());
    QVERIFY(!form()->Command6->isEnabled());
    QCOMPARE(form()->SS->topRow(), 1);
    QCOMPARE(form()->SS->activeRow(), 1);

    // The doors leave the grid where it is on reset.
    click(form()->Label7);
    click(form()->Command3);
    QCOMPARE(field("Door2Chosen"), -1.0);
    click(form()->Label7);
    QCOMPARE(field("Door2Chosen"), 0.0);
}

// ---------------------------------------------------------------------------------------------- glass

void TestEnvelope::summerGlassBlocks_data()
{
    QTest::addColumn<bool>("shade");
    QTest::addColumn<int>("glazing");
    QTest::addColumn<int>("block");
    QTest::newRow("no shading, single") << false << 1 << 1;
    QTest::newRow("no shading, double") << false << 2 << 6;
    QTest::newRow("no shading, triple") << false << 3 << 11;
    QTest::newRow("shading, single") << true << 1 << 26;
    QTest::newRow("shading, double") << true << 2 << 31;
    QTest::newRow("shading, triple") << true << 3 << 36;
}

void TestEnvelope::summerGlassBlocks()
{
    QFETCH(bool, shade);
    QFETCH(int, glazing);
    QFETCH(int, block);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    clickOption(shade ? form()->chkShade : form()->chkNoshade);
    OptionButton *options[] = {form()->Option3D1, form()->Option3D2, form()->Option3D3};
    clickOption(options[glazing - 1]);

    QString clip;
    const char *const gains[] = {"GainHtmN", "GainHtmNE", "GainHtmEW", "GainHtmSE", "GainHtmS"};
    for (int i = 0; i < 5; ++i) {
        const QString shown = summerShown(block + i);
        QCOMPARE(SummaryCellRead(4, 15 + i), shown);
        QVERIFY(qAbs(field(gains[i]) - shown.toDouble()) < 1e-5);
        clip += shown + QStringLiteral("\r\n");
    }
    QCOMPARE(QApplication::clipboard()->text(), clip);
    QCOMPARE(form()->SS3->topRow(), block);
    // The five records are the block's orientations in order.
    QCOMPARE(dbText(QStringLiteral("SummerGlass"), block, QStringLiteral("Orientation")), QStringLiteral("N"));
    QCOMPARE(dbText(QStringLiteral("SummerGlass"), block + 4, QStringLiteral("Orientation")), QStringLiteral("S"));
    // The choice also highlights the Glass 1 box on the new glazing's pane type.
    QCOMPARE(colorOf(form()->Label8), cyan());
    const int paneRow[] = {1, 19, 33};
    QCOMPARE(form()->SS2->activeRow(), paneRow[glazing - 1]);
    QVERIFY(messages().isEmpty());
}

void TestEnvelope::glazingWithoutShading()
{
    QApplication::clipboard()->setText(QStringLiteral("before"));
    clickOption(form()->Option3D2);
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().last().text,
             QStringLiteral("Please enter whether there\r\nis internal shading before\r\nchoosing the general glazing\r\ntype."));
    QCOMPARE(messages().last().title, QStringLiteral("Internal Shading?"));
    QCOMPARE(messages().last().icon, DialogService::Icon::Information);
    QVERIFY(fieldValue("GainHtmN").isNull());
    QCOMPARE(SummaryCellRead(4, 15), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    // Glass 1 still toggles: highlighted on the double panes...
    QCOMPARE(colorOf(form()->Label8), cyan());
    QVERIFY(form()->Command9->isEnabled());
    QCOMPARE(form()->SS2->activeRow(), 19);

    // ... and a second choice resets it.
    clickOption(form()->chkShade);
    clickOption(form()->Option3D3);
    QCOMPARE(colorOf(form()->Label8), grey());
    QVERIFY(!form()->Command9->isEnabled());
    QCOMPARE(form()->Label8->text(), QString());
    QCOMPARE(SummaryCellRead(4, 15), summerShown(36));
    QCOMPARE(messages().size(), 1);
}

void TestEnvelope::glass1WithoutGlazingSearchesTriple()
{
    click(form()->Label8);
    QCOMPARE(form()->SS2->activeRow(), 33);
    QCOMPARE(dbText(QStringLiteral("WinterGlass"), 33, QStringLiteral("Window/Door Type")), QStringLiteral("Triple Pane"));
}

void TestEnvelope::glassTake_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("glazing"); // 0: none chosen
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("topRow"); // 0: not scrolled by the highlight
    QTest::addColumn<int>("summaryRow");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("glass 1 single") << "Label8" << "Command9" << 1 << 1 << 0 << 10 << "LossHtmWinA" << "";
    QTest::newRow("glass 2 double") << "Label10" << "Command10" << 2 << 19 << 0 << 11 << "LossHtmWinB" << "Glass2Chosen";
    QTest::newRow("glass 2 none") << "Label10" << "Command10" << 0 << 33 << 0 << 11 << "LossHtmWinB" << "Glass2Chosen";
    QTest::newRow("glass door") << "Label12" << "Command11" << 0 << 56 << 56 << 12 << "LossHtmDoorGlass"
                                << "GlassDoorChosen";
    QTest::newRow("skylight") << "Label14" << "Command12" << 0 << 44 << 44 << 13 << "LossHtmSky" << "SkylightChosen";
}

void TestEnvelope::glassTake()
{
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(int, glazing);
    QFETCH(int, row);
    QFETCH(int, topRow);
    QFETCH(int, summaryRow);
    QFETCH(QString, loss);
    QFETCH(QString, chosen);

    if (glazing) {
        clickOption(form()->chkNoshade);
        clickOption(glazing == 1 ? form()->Option3D1 : form()->Option3D2);
        if (box != QLatin1String("Label8"))
            click(form()->Label8); // put Glass 1 back to grey; only the box under test searches
    }
    auto *l = form()->findChild<Label *>(box);
    auto *b = form()->findChild<CommandButton *>(button);
    if (colorOf(l) != cyan())
        click(l);
    QCOMPARE(form()->SS_Bound2->backColor().name(), green());
    QCOMPARE(form()->SS2->activeRow(), row);
    if (topRow)
        QCOMPARE(form()->SS2->topRow(), topRow);
    QVERIFY(!form()->SSPanel2->isVisible());
    click(b);

    const QString t = QStringLiteral("WinterGlass");
    const QString text = dbText(t, row, QStringLiteral("Window/Door Type")) + u',' +
                         dbText(t, row, QStringLiteral("Frame Type")) + u',' + dbText(t, row, QStringLiteral("Glass Type"));
    QCOMPARE(l->text(), text);
    QCOMPARE(SummaryCellRead(2, summaryRow), text);
    const double winter = db(t, row, QString::number(Winter)).toDouble();
    QCOMPARE(num::textValue(SummaryCellRead(3, summaryRow)), winter);
    QVERIFY(qAbs(field(loss.toLatin1().constData()) - winter) < 1e-4);
    if (!chosen.isEmpty())
        QCOMPARE(field(chosen.toLatin1().constData()), -1.0);
    QCOMPARE(form()->SSPanel2->isVisible(), box == QLatin1String("Label14"));
    QCOMPARE(form()->SS_Bound2->backColor().name(), grey());

    // Resetting: the glass door keeps its flag, the skylight and Glass 2 clear theirs.
    click(l);
    QCOMPARE(l->text(), QString());
    if (box == QLatin1String("Label12"))
        QCOMPARE(field("GlassDoorChosen"), -1.0);
    else if (!chosen.isEmpty())
        QCOMPARE(field(chosen.toLatin1().constData()), 0.0);
    QVERIFY(messages().isEmpty());
}

void TestEnvelope::skylightSummer()
{
    click(form()->Label14);
    click(form()->Command12);
    QVERIFY(form()->SSPanel2->isVisible());

    // Glazing before direction: refused, the option is cleared, nothing stored.
    clickOption(form()->SSOption2);
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().last().text, QStringLiteral("Please enter Skylight direction first"));
    QCOMPARE(messages().last().icon, DialogService::Icon::None);
    QVERIFY(!form()->SSOption2->isChecked());
    QCOMPARE(field("GainHtmSky"), 0.0);
    QCOMPARE(SummaryCellRead(4, 20), QString());

    // A direction alone does nothing.
    clickOption(form()->SSOption7);
    QCOMPARE(SummaryCellRead(4, 20), QString());

    const QString key = QString::number(SummerDiff);
    clickOption(form()->SSOption2); // double, SE/SW: record 21 + 3
    QCOMPARE(num::textValue(SummaryCellRead(4, 20)), db(QStringLiteral("SummerGlass"), 24, key).toDouble());
    QCOMPARE(field("GainHtmSky"), double(float(db(QStringLiteral("SummerGlass"), 24, key).toDouble())));

    clickOption(form()->SSOption4); // N, then single: record 16
    clickOption(form()->SSOption1);
    QCOMPARE(num::textValue(SummaryCellRead(4, 20)), db(QStringLiteral("SummerGlass"), 16, key).toDouble());
    QCOMPARE(field("GainHtmSky"), double(float(db(QStringLiteral("SummerGlass"), 16, key).toDouble())));
    QCOMPARE(messages().size(), 1);
}

void TestEnvelope::skylightCellNotANumber()
{
    click(form()->Label14);
    form()->SS2->setCellText(4, 44, QStringLiteral("n/a"));
    click(form()->Command12);
    QCOMPARE(App::instance().dialogs().reports.size(), 1);
    QCOMPARE(App::instance().dialogs().reports.last().number, 13);
    // The summary cell is written before the conversion fails; the panel stays hidden.
    QCOMPARE(SummaryCellRead(3, 13), QStringLiteral("n/a"));
    QCOMPARE(field("LossHtmSky"), 0.0);
    QVERIFY(!form()->SSPanel2->isVisible());

    // The summer side too: an empty cell is no number either.
    form()->SS2->setCellText(4, 44, QStringLiteral("12.5"));
    click(form()->Command12);
    QCOMPARE(field("LossHtmSky"), 12.5);
    form()->SS3->setCellText(1, 18, QString());
    clickOption(form()->SSOption6);
    clickOption(form()->SSOption1); // single, E/W: record 18
    QCOMPARE(App::instance().dialogs().reports.size(), 2);
    QCOMPARE(App::instance().dialogs().reports.last().number, 13);
    QCOMPARE(SummaryCellRead(4, 20), QString());
    QCOMPARE(field("GainHtmSky"), 0.0);
}

// ---------------------------------------------------------------------------------------------- dwelling figures

void TestEnvelope::dwellingMessagesAndFocus()
{
    // M1: leaving the ceiling height empty brings the focus back.
    form()->txtCeilingHeight->clear();
    focusTo(form()->txtCeilingHeight);
    focusTo(form()->txtTotOpen);
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().last().text,
             QStringLiteral("You must enter the common\r\nceiling height for the house\r\nbefore continuing."));
    QCOMPARE(messages().last().icon, DialogService::Icon::Exclamation);
    QCOMPARE(messages().last().title, QStringLiteral("Calora"));
    QCOMPARE(QApplication::focusWidget(), form()->txtCeilingHeight);
    QVERIFY(App::instance().design().LastFocusedEntry.isNull());

    // M2: entering the square feet without an opening moves the focus to the opening box.
    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    focusTo(form()->txtSqFt);
    QCOMPARE(messages().size(), 2);
    QCOMPARE(messages().last().text,
             QStringLiteral("You must enter the total square feet\r\nof window and door opening before\r\nyou continue."));
    QCOMPARE(messages().last().icon, DialogService::Icon::Exclamation);
    QCOMPARE(QApplication::focusWidget(), form()->txtTotOpen);
    QCOMPARE(App::instance().design().LastFocusedEntry.data(), form()->txtTotOpen);
    QVERIFY(fieldValue("WindowDoorArea").isNull());

    // M3: "&Next" without square feet; entering the square-feet box then takes the opening.
    focusTo(form()->txtCeilingHeight);
    form()->txtTotOpen->setText(QStringLiteral("120"));
    click(form()->SSCommand1);
    QCOMPARE(messages().size(), 3);
    QCOMPARE(messages().last().text,
             QStringLiteral("You must enter the approximate\r\nSquare feet of conditioned space\r\nbefore continuing."));
    QCOMPARE(messages().last().icon, DialogService::Icon::Exclamation);
    QCOMPARE(QApplication::focusWidget(), form()->txtSqFt);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 120.0);
    QVERIFY(!App::instance().existingForm(QStringLiteral("frmACH")));
    QVERIFY(!App::instance().existingForm(QStringLiteral("frmRoom")));
    QCOMPARE(field("FloorArea"), 0.0);
}

void TestEnvelope::maximisingIsNoLeaving()
{
    // The locator shows the form, maximises it and puts the focus in the empty ceiling height: maximising
    // hides the child window for a moment, which pushes the focus on, but the designer has left nothing.
    form()->txtCeilingHeight->clear();
    form()->setWindowStateTo(Form::WindowState::Normal);
    focusTo(form()->txtCeilingHeight);
    form()->setWindowStateTo(Form::WindowState::Maximized);
    form()->txtCeilingHeight->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QVERIFY(messages().isEmpty());
    QCOMPARE(QApplication::focusWidget(), form()->txtCeilingHeight);
    // Leaving it for real still asks for the height.
    focusTo(form()->txtTotOpen);
    QCOMPARE(messages().size(), 1);
}

void TestEnvelope::dwellingFiguresAndNext()
{
    DesignModel &d = App::instance().design();
    d.GainHtmWall = 23.46f;
    d.DuctLossFactor = 0.15; // the first room's duct labels are not this step's
    focusTo(form()->txtCeilingHeight);
    form()->txtCeilingHeight->setText(QStringLiteral("8.5"));
    focusTo(form()->txtTotOpen);
    QCOMPARE(d.CommonCeilingHeight, qint16(8)); // 8.5 to the even neighbour
    form()->txtTotOpen->setText(QStringLiteral("200"));
    focusTo(form()->txtSqFt);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 200.0);
    QCOMPARE(d.LastFocusedEntry.data(), form()->txtSqFt);
    form()->txtSqFt->setText(QStringLiteral("1500"));
    click(form()->SSCommand1);

    QCOMPARE(d.FloorArea, qint16(1500));
    QCOMPARE(d.HouseVolume, qint32(12750)); // from 8.5 ft, not the rounded 8
    Form *room = App::instance().existingForm(QStringLiteral("frmRoom"));
    QVERIFY(room);
    QCOMPARE(room->findChild<TextBox *>(QStringLiteral("txtCeilHt"))->text(), QStringLiteral("8"));
    QCOMPARE(room->findChild<Label *>(QStringLiteral("lblGainhtmWall"))->text(), QStringLiteral("23.5"));
    QCOMPARE(room->findChild<Label *>(QStringLiteral("lblLosshtmDrA"))->text(), QStringLiteral("0.0"));
    for (const char *n : {"lblGainhtmOpen", "lblLosshtmOpen", "lblDuctGainhtm", "lblDuctLosshtm"})
        QCOMPARE(room->findChild<Label *>(QLatin1String(n))->text(), QStringLiteral("kept"));
    QVERIFY(!room->isVisible()); // loaded, not shown
    QVERIFY(App::instance().dialogs().reports.isEmpty());
    QCOMPARE(form()->cursor().shape(), Qt::ArrowCursor);

    if (App::isRegistered(QStringLiteral("frmACH"))) {
        Form *ach = App::instance().existingForm(QStringLiteral("frmACH"));
        QVERIFY(ach);
        QVERIFY(ach->isVisible());
        QCOMPARE(ach->windowStateNow(), Form::WindowState::Maximized);
    }
}

void TestEnvelope::openingTypedAfterSquareFeet()
{
    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    form()->txtTotOpen->setText(QStringLiteral("200"));
    focusTo(form()->txtSqFt);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 200.0);
    form()->txtSqFt->setText(QStringLiteral("1500"));
    // The opening changed afterwards reaches the design as soon as its box is left.
    focusTo(form()->txtTotOpen);
    form()->txtTotOpen->setText(QStringLiteral("260"));
    focusTo(form()->txtCeilingHeight);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 260.0);
    // A text that is no number is left for the square-feet box to refuse.
    focusTo(form()->txtTotOpen);
    form()->txtTotOpen->setText(QStringLiteral("lots"));
    focusTo(form()->txtCeilingHeight);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 260.0);
    QVERIFY(App::instance().dialogs().reports.isEmpty());
    focusTo(form()->txtSqFt);
    QCOMPARE(App::instance().dialogs().reports.size(), 1);
    QCOMPARE(App::instance().dialogs().reports.last().number, 13);
}

void TestEnvelope::leavingSquareFeetStartsWallSearch()
{
    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    form()->txtTotOpen->setText(QStringLiteral("200"));
    focusTo(form()->txtSqFt);
    QCOMPARE(colorOf(form()->Label9), grey());
    focusTo(form()->txtCeilingHeight);
    QCOMPARE(colorOf(form()->Label9), cyan());
    QVERIFY(form()->Command5->isEnabled());
    QCOMPARE(form()->SS->activeRow(), 16);
    // Already highlighted: leaving again changes nothing.
    focusTo(form()->txtSqFt);
    focusTo(form()->txtCeilingHeight);
    QCOMPARE(colorOf(form()->Label9), cyan());
    QVERIFY(messages().isEmpty());
}

void TestEnvelope::closingIsRefused()
{
    const int depth = Trace::instance().count();
    QVERIFY(!form()->Unload());
    // The refusal is an event handler like any other: in the trace, and off the stack again.
    QCOMPARE(Trace::instance().last(), QStringLiteral("+SS_CASE(Form_QueryUnload)"));
    QCOMPARE(Trace::instance().count(), depth);
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().last().text, QStringLiteral("Envelope Components screen should not be closed.  Use menu "
                                                     "options to go to another screen."));
    QCOMPARE(messages().last().icon, DialogService::Icon::Information);
    QVERIFY(App::instance().existingForm(QStringLiteral("SS_Case")));
    QCOMPARE(form()->caption(), QStringLiteral("Envelope Components"));
    QCOMPARE(form()->tagText(), QStringLiteral("Choose building materials in design house"));
}

void TestEnvelope::keyWithoutField()
{
    App::instance().design().WinterTempDiff = DesignValue(155.0);
    openForm();
    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().last().text.contains(QStringLiteral("\"155\"")), qPrintable(messages().last().text));
    QVERIFY(App::instance().dialogs().reports.isEmpty());
    // The summer column is there and shows; the winter one is empty rather than wrong.
    QCOMPARE(form()->SS->cellText(3, 16), QString());
    QVERIFY(!form()->SS->cellText(4, 16).isEmpty());

    click(form()->Label9);
    click(form()->Command5);
    QCOMPARE(messages().size(), 2);
    QVERIFY2(messages().last().text.contains(QStringLiteral("\"155\"")), qPrintable(messages().last().text));
    QVERIFY(fieldValue("LossHtmWall").isNull());
    QCOMPARE(form()->Label9->text(), QString());
}

void TestEnvelope::transferErrorReachesTheReport()
{
    FixtureRoom::m_without = QStringLiteral("lblGainhtmS");
    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    form()->txtTotOpen->setText(QStringLiteral("100"));
    form()->txtSqFt->setText(QStringLiteral("1000"));
    click(form()->SSCommand1);
    QCOMPARE(App::instance().dialogs().reports.size(), 1);
    QCOMPARE(App::instance().dialogs().reports.last().number, 730);
    QVERIFY(App::instance().dialogs().reports.last().description.contains(QStringLiteral("lblGainhtmS")));
    Form *room = App::instance().existingForm(QStringLiteral("frmRoom"));
    QVERIFY(room);
    QCOMPARE(room->findChild<Label *>(QStringLiteral("lblGainhtmSE"))->text(), QStringLiteral("0.0"));
    QCOMPARE(room->findChild<Label *>(QStringLiteral("lblGainhtmSky"))->text(), QStringLiteral("kept"));
    QCOMPARE(form()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(form()->isEnabled());
}

QTEST_MAIN(TestEnvelope)
#include "tst_envelope.moc"
