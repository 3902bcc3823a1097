#include "core/designmodel.h"
#include "util/lastentry.h"
#include "core/numbers.h"
#include "core/trace.h"
#include "db/datacontrol.h"
#include "envelope/ss_case.h"
#include "grid/gridwidget.h"
#include "shell/app.h"
#include "summary/summary.h"
#include "util/controls.h"
#include "util/forminputs.h"
#include "closeforms.h"

#include <QApplication>
#include <QClipboard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "roomlabels.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QListWidget>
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

    void choicesKeptWhenMadeAgain_data();
    void choicesKeptWhenMadeAgain();
    void constructionTake_data();
    void constructionTake();
    void emptyCellTakesZero();
    void wall1ButtonWithoutHighlight();
    void slabDuringSearchIsRefused();
    void resettingKeepsTheHtms();
    void summerGlassBlocks_data();
    void summerGlassBlocks();
    void reopenedSummerGlass_data() { summerGlassBlocks_data(); }
    void reopenedSummerGlass();
    void findBoxes_data();
    void findBoxes();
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
    void keyMissingStopsNext_data();
    void keyMissingStopsNext();
    void transferErrorReachesTheReport();

    void dwellingRefusals_data();
    void dwellingRefusals();
    void nextReadsTheBoxesAsTheyStand();
    void oneBoxSearchesAtATime();
    void takeButtonFollowsTheRecord();
    void searchFindingNothingTakesNothing();
    void databaseNotOpenedTakesNothing();
    void ratedGlassTakesGlass1AndTheOrientations();
    void ratingWithoutGlassFactorsTakesNothing();

private:
    SS_Case *form() { return m_form; }
    QVariant db(const QString &table, int record, const QString &field);
    QString dbText(const QString &table, int record, const QString &field) { return db(table, record, field).toString(); }
    // The first construction whose description begins so: where the database's block of that search starts.
    int firstConstruction(const QString &prefix);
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

int TestEnvelope::firstConstruction(const QString &prefix)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT rowid, \"General Area\" FROM WinterSummerHTMs ORDER BY rowid")))
        qFatal("no constructions");
    while (q.next())
        if (q.value(1).toString().startsWith(prefix))
            return q.value(0).toInt();
    qFatal("no construction begins %s", qPrintable(prefix));
    return 0;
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
    // These open the form themselves, on design conditions or a database of their own.
    static const QSet<QString> ownOpening = {QStringLiteral("keyWithoutField"), QStringLiteral("keyMissingStopsNext"),
                                             QStringLiteral("searchFindingNothingTakesNothing"),
                                             QStringLiteral("databaseNotOpenedTakesNothing"),
                                             QStringLiteral("ratingWithoutGlassFactorsTakesNothing")};
    if (!ownOpening.contains(QLatin1String(QTest::currentTestFunction())))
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

// The envelope's choices are the design's: the form made again (a revisit from the Design menu) shows them and
// changes none; a design that never reached the envelope starts with none chosen.
void TestEnvelope::choicesKeptWhenMadeAgain_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("all chosen") << true;
    QTest::newRow("none chosen") << false;
}

void TestEnvelope::choicesKeptWhenMadeAgain()
{
    QFETCH(bool, chosen);
    DesignModel &d = App::instance().design();
    const DesignValue flag = DesignValue::boolean(chosen);
    for (DesignValue *v : {&d.Floor1Slab, &d.Floor2Slab, &d.Ceiling2Chosen, &d.Floor2Chosen, &d.Door2Chosen,
                           &d.Glass2Chosen})
        *v = flag;
    const qint16 mark = chosen ? -1 : 0;
    d.Wall2Chosen = mark;
    d.SkylightChosen = mark;
    d.GlassDoorChosen = mark;
    closeDesignWindows();
    openForm();
    for (const char *name : {"Floor1Slab", "Floor2Slab", "Ceiling2Chosen", "Floor2Chosen", "Door2Chosen",
                             "Glass2Chosen", "Wall2Chosen", "SkylightChosen", "GlassDoorChosen"})
        QVERIFY2(field(name) == (chosen ? -1.0 : 0.0), name);

    // Never reached: nothing chosen yet, and the form starts them as not chosen.
    closeDesignWindows();
    d = DesignModel();
    d.WinterTempDiff = DesignValue(double(Winter));
    d.SummerTempDiff = DesignValue(double(SummerDiff));
    d.SummerHtmColumn = QStringLiteral(" 20M");
    QVERIFY(d.Floor2Chosen.isEmpty());
    openForm();
    for (const char *name : {"Floor1Slab", "Floor2Slab", "Ceiling2Chosen", "Floor2Chosen", "Door2Chosen",
                             "Glass2Chosen"}) {
        QVERIFY2(!fieldValue(name).isNull(), name);
        QVERIFY2(field(name) == 0.0, name);
    }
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

    // The blocks begin where the database's records put them.
    const int floorsOver = firstConstruction(QStringLiteral("Floors,over"));
    const int slabs = firstConstruction(QStringLiteral("Floors,Con"));
    const int ceilings = firstConstruction(QStringLiteral("Ceilings"));
    QTest::newRow("wall 1") << "Label9" << "Command5" << "" << 16 << 0 << QList<int>{25, 7} << true
                            << "LossHtmWall" << "GainHtmWall" << "";
    QTest::newRow("wall 1, two records on") << "Label9" << "Command5" << "" << 16 << 2 << QList<int>{25, 7}
                                            << true << "LossHtmWall" << "GainHtmWall" << "";
    QTest::newRow("wall 2") << "Label11" << "Command6" << "" << 16 << 1 << QList<int>{26, 8} << true
                            << "LossHtmWall2" << "GainHtmWall2" << "Wall2Chosen";
    QTest::newRow("floor 1") << "Label4" << "Command7" << "" << floorsOver << 0 << QList<int>{31} << false
                             << "LossHtmFloorA" << "GainHtmFloorA" << "";
    QTest::newRow("floor 1 slab") << "Label4" << "Command7" << "Check3D1" << slabs << 0 << QList<int>{31} << false
                                  << "LossHtmFloorA" << "GainHtmFloorA" << "";
    QTest::newRow("floor 2") << "Label6" << "Command8" << "" << floorsOver << 3 << QList<int>{32} << false
                             << "LossHtmFloorB" << "GainHtmFloorB" << "Floor2Chosen";
    QTest::newRow("floor 2 slab") << "Label6" << "Command8" << "Check3D2" << slabs << 1 << QList<int>{32} << false
                                  << "LossHtmFloorB" << "GainHtmFloorB" << "Floor2Chosen";
    QTest::newRow("door 1") << "Label5" << "Command1" << "" << 0 << 0 << QList<int>{22} << false << "LossHtmDoorA"
                            << "GainHtmDoorA" << "";
    QTest::newRow("door 2") << "Label7" << "Command3" << "" << 0 << 4 << QList<int>{23} << false << "LossHtmDoorB"
                            << "GainHtmDoorB" << "Door2Chosen";
    QTest::newRow("ceiling 1") << "Label13" << "Command2" << "" << ceilings << 0 << QList<int>{28} << false
                               << "LossHtmCeilA" << "GainHtmCeilA" << "";
    QTest::newRow("ceiling 2") << "Label15" << "Command4" << "" << ceilings << 5 << QList<int>{29} << false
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
    const int ceiling = firstConstruction(QStringLiteral("Ceilings"));
    form()->SS->setCellText(4, ceiling, QString());
    form()->SS->setCellText(3, ceiling, QStringLiteral("n/a"));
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
    QCOMPARE(form()->SS->activeRow(), firstConstruction(QStringLiteral("Floors,Con")));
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

// The design shown again (a reopened design, the Design menu) puts the summer glass grid on the block the design
// took its window glass from, wherever the grid stood.
void TestEnvelope::reopenedSummerGlass()
{
    QFETCH(bool, shade);
    QFETCH(int, glazing);
    QFETCH(int, block);
    clickOption(shade ? form()->chkShade : form()->chkNoshade);
    OptionButton *options[] = {form()->Option3D1, form()->Option3D2, form()->Option3D3};
    clickOption(options[glazing - 1]);
    const double north = field("GainHtmN");
    form()->SS3->setTopRow(1);
    form()->ShowDesign(false);
    QCOMPARE(form()->SS3->topRow(), block);
    QCOMPARE(field("GainHtmN"), north); // shown, not taken again
    QCOMPARE(form()->SS3->cellText(1, form()->SS3->topRow()), summerShown(block));
}

// Typing part of a description moves the search to it, within the highlighted box's search; Enter and F3 go on
// to the next; the list holds every record of the search that holds the text; a take shows its multipliers.
void TestEnvelope::findBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("area"); // what the take puts in the box: its "General Area" begins so
    QTest::newRow("R-38 ceiling") << "Label13" << "Command2" << "R-38" << "Ceilings,";
    QTest::newRow("brick wall, any case") << "Label9" << "Command5" << "BRICK" << "Walls,";
    QTest::newRow("metal door") << "Label5" << "Command1" << "metal" << "Doors,";
    QTest::newRow("low-e glass") << "Label10" << "Command10" << "low-e" << "Sgl";
}

void TestEnvelope::findBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, area);
    auto *label = form()->findChild<Label *>(box);
    auto *take = form()->findChild<CommandButton *>(button);
    const bool glass = area.startsWith(QLatin1String("Sgl"));
    if (glass)
        clickOption(form()->chkNoshade), clickOption(form()->Option3D1), click(form()->Label8);
    click(label);
    QCOMPARE(colorOf(label), cyan());
    TextBox *find = glass ? form()->txtFindGlass : form()->txtFindConstruction;
    QListWidget *list = glass ? form()->lstFindGlass : form()->lstFindConstruction;
    GridWidget *grid = glass ? form()->SS2 : form()->SS;
    find->setText(typed);
    const auto name = [&](int r) {
        return glass ? grid->cellText(1, r) + u',' + grid->cellText(2, r) + u',' + grid->cellText(3, r)
                     : grid->cellText(1, r) + u',' + grid->cellText(2, r);
    };
    const int first = grid->activeRow();
    QVERIFY2(name(first).contains(typed, Qt::CaseInsensitive), qPrintable(name(first)));
    QVERIFY2(name(first).startsWith(area), qPrintable(name(first)));
    QVERIFY(take->isEnabled());
    // The list: every record of the search holding the text, in stored order, the grid's chosen.
    QVERIFY(list->count() >= 2);
    for (int i = 0; i < list->count(); ++i) {
        const int r = list->item(i)->data(Qt::UserRole).toInt();
        QVERIFY(name(r).contains(typed, Qt::CaseInsensitive));
        QVERIFY(name(r).startsWith(area));
        QVERIFY(list->item(i)->text().endsWith(name(r)));
    }
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toInt(), first);
    // F3 and Enter: the next holders, in order.
    QTest::keyClick(find, Qt::Key_F3);
    const int second = grid->activeRow();
    QCOMPARE(second, list->item(1)->data(Qt::UserRole).toInt());
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(grid->activeRow(), list->item(list->count() > 2 ? 2 : 0)->data(Qt::UserRole).toInt());
    // Choosing in the list moves the grid; the take takes that record and shows its multipliers.
    list->setCurrentRow(1);
    QCOMPARE(grid->activeRow(), second);
    click(take);
    // Walls and glass show the whole description, the others their "General Area".
    QCOMPARE(label->text(), glass || box == QLatin1String("Label9") ? name(second) : grid->cellText(1, second));
    Label *htm = form()->findChild<Label *>(QStringLiteral("lblHtm") + QString::fromLatin1(
        box == QLatin1String("Label13") ? "Ceil1" : box == QLatin1String("Label9") ? "Wall1"
        : box == QLatin1String("Label5") ? "Door1" : "Glass2"));
    QVERIFY(htm);
    const QString winter = glass ? grid->cellText(4, second) : grid->cellText(3, second);
    QVERIFY2(htm->text().startsWith(num::formatPattern(num::textValue(winter), QStringLiteral("##0.0"))),
             qPrintable(htm->text()));
    // What a Find box holds is no choice of the design: it is not kept with it.
    const QMap<QString, QString> kept = forminputs::capture(form());
    QVERIFY(kept.contains(QStringLiteral("txtTotOpen")));
    QVERIFY(!kept.contains(QStringLiteral("txtFindConstruction")) && !kept.contains(QStringLiteral("txtFindGlass")));
    // Text that nothing holds leaves the grid where it is and lists no record.
    find->setText(QStringLiteral("no such thing"));
    QCOMPARE(grid->activeRow(), second);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 0);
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
    QVERIFY(lastFocusedEntry().isNull());

    // M2: entering the square feet without an opening moves the focus to the opening box.
    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    focusTo(form()->txtSqFt);
    QCOMPARE(messages().size(), 2);
    QCOMPARE(messages().last().text,
             QStringLiteral("You must enter the total square feet\r\nof window and door opening before\r\nyou continue."));
    QCOMPARE(messages().last().icon, DialogService::Icon::Exclamation);
    QCOMPARE(QApplication::focusWidget(), form()->txtTotOpen);
    QCOMPARE(lastFocusedEntry().data(), form()->txtTotOpen);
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
    QCOMPARE(d.CommonCeilingHeight, 8.5f); // as typed, never rounded
    form()->txtTotOpen->setText(QStringLiteral("200"));
    focusTo(form()->txtSqFt);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 200.0);
    QCOMPARE(lastFocusedEntry().data(), form()->txtSqFt);
    form()->txtSqFt->setText(QStringLiteral("1500"));
    click(form()->SSCommand1);

    QCOMPARE(d.FloorArea, qint16(1500));
    QCOMPARE(d.HouseVolume, qint32(12750)); // from 8.5 ft
    Form *room = App::instance().existingForm(QStringLiteral("frmRoom"));
    QVERIFY(room);
    // The rooms get the height the envelope shows, decimal and all.
    QCOMPARE(room->findChild<TextBox *>(QStringLiteral("txtCeilHt"))->text(), QStringLiteral("8.5"));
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
    // A text that is no number is refused there, by name and range, and the focus goes back.
    focusTo(form()->txtTotOpen);
    form()->txtTotOpen->setText(QStringLiteral("lots"));
    focusTo(form()->txtCeilingHeight);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 260.0);
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().last().text,
             QStringLiteral("Total window and door opening: enter a whole number from 1 to 32,767 sq ft."));
    QCOMPARE(QApplication::focusWidget(), form()->txtTotOpen);
    QVERIFY(App::instance().dialogs().reports.isEmpty());
    // Set by program and never left, it is read when the square feet are entered: the same plain refusal, never
    // the error report, and the focus in the opening box.
    form()->txtTotOpen->setText(QStringLiteral("200"));
    focusTo(form()->txtCeilingHeight);
    form()->txtTotOpen->setText(QStringLiteral("lots"));
    focusTo(form()->txtSqFt);
    QVERIFY(App::instance().dialogs().reports.isEmpty());
    QCOMPARE(QApplication::focusWidget(), form()->txtTotOpen);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 200.0);
    QCOMPARE(messages().size(), 2);
    QCOMPARE(messages().last().text,
             QStringLiteral("Total window and door opening: enter a whole number from 1 to 32,767 sq ft."));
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

// A design key that names no column of its table: the form says so when it opens, and "&Next" will not hand
// the rooms HTMs of 0 (nor, for a summer key without its daily range letter, the winter column of that number).
void TestEnvelope::keyMissingStopsNext_data()
{
    QTest::addColumn<QString>("summerColumn");
    QTest::addColumn<double>("summerDiff");
    QTest::addColumn<QString>("named");
    QTest::newRow("no daily range letter") << " 15" << 15.0 << "summer column \"15\"";
    QTest::newRow("no such summer column") << " 55L" << 55.0 << "summer column \"55L\"";
    QTest::newRow("no such summer glass column") << " 20M" << 55.0 << "summer temperature difference \"55\"";
}

void TestEnvelope::keyMissingStopsNext()
{
    QFETCH(QString, summerColumn);
    QFETCH(double, summerDiff);
    QFETCH(QString, named);
    DesignModel &d = App::instance().design();
    d.SummerHtmColumn = summerColumn;
    d.SummerTempDiff = DesignValue(summerDiff);
    openForm();
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().last().text.contains(named), qPrintable(messages().last().text));
    if (summerColumn == QLatin1String(" 15"))
        QCOMPARE(form()->SS->cellText(4, 16), QString()); // not the winter column "15"

    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    form()->txtTotOpen->setText(QStringLiteral("200"));
    form()->txtSqFt->setText(QStringLiteral("1500"));
    click(form()->SSCommand1);
    QCOMPARE(messages().size(), 2);
    QCOMPARE(messages().last().title, QStringLiteral("HTM Database"));
    QCOMPARE(messages().last().icon, DialogService::Icon::Exclamation);
    QVERIFY2(messages().last().text.contains(named), qPrintable(messages().last().text));
    QVERIFY(messages().last().text.contains(QStringLiteral("site form")));
    QCOMPARE(d.FloorArea, qint16(0));
    QCOMPARE(d.HouseVolume, qint32(0));
    QVERIFY(!App::instance().existingForm(QStringLiteral("frmRoom")));
    QVERIFY(App::instance().dialogs().reports.isEmpty());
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

// ---------------------------------------------------------------------------------------------- refused entries

// Each dwelling box refuses what is not a plain number in its range, once, with the focus back in it and nothing
// derived from it changed. Where the form was designed to convert the text there (the ceiling height and a
// numeric opening when left, the square feet at "&Next") the conversion's runtime error is that refusal;
// elsewhere the entry rule's message is.
void TestEnvelope::dwellingRefusals_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byNext"); // pressing "&Next" with the mouse, else leaving the box for another
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("error");

    const QString height = QStringLiteral("Ceiling height: enter a number from 6 to 30 ft.");
    const QString opening = QStringLiteral("Total window and door opening: enter a whole number from 1 to 32,767 sq ft.");
    const QString area = QStringLiteral("Conditioned square feet: enter a whole number from 0 to 32,767 sq ft.");
    QTest::newRow("height, letter O") << "txtCeilingHeight" << "7O" << false << height << 0;
    QTest::newRow("height, blank inside") << "txtCeilingHeight" << "8 5" << false << height << 0;
    QTest::newRow("height, negative") << "txtCeilingHeight" << "-8" << false << height << 0;
    QTest::newRow("height, too low") << "txtCeilingHeight" << "5.5" << false << height << 0;
    QTest::newRow("height, too high") << "txtCeilingHeight" << "31" << false << height << 0;
    // A figure no field holds is a slip like any other: the rule's message, never the error report.
    QTest::newRow("height, beyond 16 bits") << "txtCeilingHeight" << "99999" << false << height << 0;
    QTest::newRow("height, infinity") << "txtCeilingHeight" << "1e400" << false << height << 0;
    QTest::newRow("height, beyond 16 bits at Next") << "txtCeilingHeight" << "99999" << true << height << 0;
    QTest::newRow("height, letters at Next") << "txtCeilingHeight" << "eight" << true << height << 0;
    QTest::newRow("opening, letters") << "txtTotOpen" << "lots" << false << opening << 0;
    QTest::newRow("opening, negative") << "txtTotOpen" << "-200" << false << opening << 0;
    // A house lets its infiltration in through its windows and doors: none at all leaves nothing to spread it over.
    QTest::newRow("opening, none") << "txtTotOpen" << "0" << false << opening << 0;
    QTest::newRow("opening, decimals") << "txtTotOpen" << "200.5" << false << opening << 0;
    QTest::newRow("opening, beyond 16 bits") << "txtTotOpen" << "40000" << false << opening << 0;
    QTest::newRow("opening, letters at Next") << "txtTotOpen" << "lots" << true << opening << 0;
    QTest::newRow("square feet, negative") << "txtSqFt" << "-1500" << false << area << 0;
    QTest::newRow("square feet, letters") << "txtSqFt" << "lots" << false << area << 0;
    QTest::newRow("square feet, blank inside") << "txtSqFt" << "1 500" << false << area << 0;
    QTest::newRow("square feet, negative at Next") << "txtSqFt" << "-1500" << true << area << 0;
    QTest::newRow("square feet, letters at Next") << "txtSqFt" << "lots" << true << area << 0;
    QTest::newRow("square feet, beyond 16 bits at Next") << "txtSqFt" << "40000" << true << area << 0;
}

void TestEnvelope::dwellingRefusals()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, byNext);
    QFETCH(QString, message);
    QFETCH(int, error);

    DesignModel &d = App::instance().design();
    // Good figures everywhere, taken; then the box under test gets the bad one.
    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    form()->txtTotOpen->setText(QStringLiteral("200"));
    focusTo(form()->txtSqFt);
    form()->txtSqFt->setText(QStringLiteral("1500"));
    focusTo(form()->txtCeilingHeight);
    QVERIFY2(messages().isEmpty(), "the good figures were refused");

    auto *entry = form()->findChild<TextBox *>(box);
    focusTo(entry);
    d.CommonCeilingHeight = 9; // what a refusal must leave alone
    const double openingBefore = fieldValue("WindowDoorArea").toDouble();
    entry->setText(text);
    if (byNext)
        click(form()->SSCommand1);
    else
        focusTo(entry == form()->txtCeilingHeight ? static_cast<QWidget *>(form()->txtTotOpen)
                                                  : form()->txtCeilingHeight);

    const auto &reports = App::instance().dialogs().reports;
    QCOMPARE(messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(messages().last().text, message);
        QCOMPARE(messages().last().icon, DialogService::Icon::Exclamation);
    }
    QCOMPARE(reports.size(), error ? 1 : 0);
    if (error)
        QCOMPARE(reports.last().number, error);
    QCOMPARE(QApplication::focusWidget(), entry);
    QCOMPARE(d.CommonCeilingHeight, 9.0f);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), openingBefore);
    QCOMPARE(d.FloorArea, qint16(0));
    QCOMPARE(d.HouseVolume, qint32(0));
    QVERIFY(!App::instance().existingForm(QStringLiteral("frmRoom")));
}

// "&Next" reads every box as it stands: an opening emptied or changed after the square feet, and a height set
// without leaving its box, are what count, and a refused one stops it.
void TestEnvelope::nextReadsTheBoxesAsTheyStand()
{
    DesignModel &d = App::instance().design();
    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    form()->txtTotOpen->setText(QStringLiteral("200"));
    focusTo(form()->txtSqFt);
    form()->txtSqFt->setText(QStringLiteral("1,500"));
    focusTo(form()->txtCeilingHeight);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 200.0);

    // Emptied by program, never left: the opening's own message, and the old figure goes nowhere.
    form()->txtTotOpen->setText(QString());
    click(form()->SSCommand1);
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().last().text,
             QStringLiteral("You must enter the total square feet\r\nof window and door opening before\r\nyou continue."));
    QCOMPARE(QApplication::focusWidget(), form()->txtTotOpen);
    QCOMPARE(d.FloorArea, qint16(0));
    QVERIFY(!App::instance().existingForm(QStringLiteral("frmRoom")));

    // Made no number: refused by name and range.
    form()->txtTotOpen->setText(QStringLiteral("n/a"));
    focusTo(form()->txtCeilingHeight);
    QCOMPARE(messages().size(), 2);
    form()->txtTotOpen->setText(QStringLiteral("n/a")); // left again: the same refusal, by program this time
    click(form()->SSCommand1);
    QCOMPARE(messages().size(), 3);
    QCOMPARE(messages().last().text,
             QStringLiteral("Total window and door opening: enter a whole number from 1 to 32,767 sq ft."));

    // The ceiling height emptied: its own message at "&Next" too.
    form()->txtTotOpen->setText(QStringLiteral("260"));
    form()->txtCeilingHeight->setText(QString());
    click(form()->SSCommand1);
    QCOMPARE(messages().size(), 4);
    QCOMPARE(messages().last().text,
             QStringLiteral("You must enter the common\r\nceiling height for the house\r\nbefore continuing."));
    QCOMPARE(QApplication::focusWidget(), form()->txtCeilingHeight);

    // All figures plain: the opening typed last, the height set without leaving its box, the grouped area.
    form()->txtCeilingHeight->setText(QStringLiteral("9.5"));
    click(form()->SSCommand1);
    QCOMPARE(messages().size(), 4);
    QCOMPARE(fieldValue("WindowDoorArea").toDouble(), 260.0);
    QCOMPARE(d.CommonCeilingHeight, 9.5f); // as typed
    QCOMPARE(d.FloorArea, qint16(1500));
    QCOMPARE(d.HouseVolume, qint32(14250));
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

// ---------------------------------------------------------------------------------------------- one search at a time

void TestEnvelope::oneBoxSearchesAtATime()
{
    click(form()->Label9);
    click(form()->Command5);
    const QString wall = form()->Label9->text();
    QVERIFY(!wall.isEmpty());
    const double wallLoss = field("LossHtmWall");

    // A second box takes the search over: the first keeps what it shows, but no longer searches.
    click(form()->Label13);
    QCOMPARE(colorOf(form()->Label13), cyan());
    QVERIFY(form()->Command2->isEnabled());
    QCOMPARE(colorOf(form()->Label9), grey());
    QVERIFY(!form()->Command5->isEnabled());
    QCOMPARE(form()->Label9->text(), wall);
    QCOMPARE(form()->SS->activeRow(), firstConstruction(QStringLiteral("Ceilings")));
    // Wall 1 cannot take the ceiling record the grid now shows (its button's own note says why).
    form()->Command5->press();
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().last().title, QStringLiteral("Correct Entry Note"));
    QCOMPARE(field("LossHtmWall"), wallLoss);
    QCOMPARE(form()->Label9->text(), wall);
    QCOMPARE(SummaryCellRead(2, 25), wall);

    // A choice of the other section too: the ceiling stops searching and its data control goes grey.
    click(form()->Label12);
    QCOMPARE(colorOf(form()->Label12), cyan());
    QCOMPARE(colorOf(form()->Label13), grey());
    QVERIFY(!form()->Command2->isEnabled());
    QCOMPARE(form()->SS_Bound->backColor().name(), grey());
    QCOMPARE(form()->SS_Bound2->backColor().name(), green());
    QVERIFY(form()->Command11->isEnabled());

    // A box that stopped searching is highlighted again by a click, and reset by the next.
    click(form()->Label9);
    QCOMPARE(colorOf(form()->Label9), cyan());
    QCOMPARE(colorOf(form()->Label12), grey());
    click(form()->Label9);
    QCOMPARE(form()->Label9->text(), QString());
    QCOMPARE(messages().size(), 1);
}

// The take button follows the record: it is enabled only on a record of its own component.
void TestEnvelope::takeButtonFollowsTheRecord()
{
    click(form()->Label13); // ceilings from the first ceiling record
    QVERIFY(form()->Command2->isEnabled());
    form()->SS_Bound->navigate(QStringLiteral("previous")); // the last wall
    QCOMPARE(form()->SS->activeRow(), firstConstruction(QStringLiteral("Ceilings")) - 1);
    QVERIFY(!form()->Command2->isEnabled());
    form()->Command2->press();
    QCOMPARE(form()->Label13->text(), QString());
    QVERIFY(fieldValue("LossHtmCeilA").isNull());
    form()->SS_Bound->navigate(QStringLiteral("next"));
    QVERIFY(form()->Command2->isEnabled());

    // Doors are not searched for, but a door button takes doors only.
    click(form()->Label5);
    QVERIFY(form()->Command1->isEnabled());
    form()->SS->setActiveCell(1, 16); // a wall, picked in the grid
    QVERIFY(!form()->Command1->isEnabled());

    // Glass 1 on single panes takes single panes only.
    clickOption(form()->chkNoshade);
    clickOption(form()->Option3D1);
    QVERIFY(form()->Command9->isEnabled());
    form()->SS2->setActiveCell(1, 19); // double pane
    QVERIFY(!form()->Command9->isEnabled());
    form()->SS2->setActiveCell(1, 18);
    QVERIFY(form()->Command9->isEnabled());
}

namespace {
// A copy of the HTM database in a folder of its own, made the current one so the form opens it.
struct OwnDatabase
{
    QTemporaryDir dir;
    QString before = QDir::currentPath();
    explicit OwnDatabase(const QByteArray &contents = QByteArray())
    {
        const QString target = dir.filePath(QStringLiteral("HTM.sqlite"));
        if (contents.isNull()) {
            QFile::copy(App::instance().dataFile(QStringLiteral("HTM.sqlite")), target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            QFile f(target);
            if (f.open(QIODevice::WriteOnly))
                f.write(contents);
        }
        QDir::setCurrent(dir.path());
    }
    ~OwnDatabase() { QDir::setCurrent(before); }
};
} // namespace

void TestEnvelope::searchFindingNothingTakesNothing()
{
    OwnDatabase own;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("nowalls"));
        db.setDatabaseName(own.dir.filePath(QStringLiteral("HTM.sqlite")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM WinterSummerHTMs WHERE \"General Area\" LIKE 'Walls%'")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("nowalls"));
    openForm();
    click(form()->Label9);
    QCOMPARE(colorOf(form()->Label9), cyan());
    QVERIFY(!form()->Command5->isEnabled());
    form()->Command5->press();
    QCOMPARE(form()->Label9->text(), QString());
    QCOMPARE(SummaryCellRead(2, 25), QString());
    QVERIFY(fieldValue("LossHtmWall").isNull());
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

void TestEnvelope::databaseNotOpenedTakesNothing()
{
    OwnDatabase own("this is not a database");
    openForm();
    auto &reports = App::instance().dialogs().reports;
    QVERIFY(!reports.isEmpty()); // the form says so when it loads
    const int before = int(reports.size());
    click(form()->Label9);
    QCOMPARE(int(reports.size()), before + 1);
    QCOMPARE(reports.last().number, int(Err::DbFileNotFound));
    QCOMPARE(colorOf(form()->Label9), grey());
    QVERIFY(!form()->Command5->isEnabled());
    form()->Command5->press(); // the Wall 1 button's own note, and nothing written
    QCOMPARE(form()->Label9->text(), QString());
    QCOMPARE(SummaryCellRead(2, 25), QString());
    QVERIFY(fieldValue("LossHtmWall").isNull());
    clickOption(form()->chkNoshade);
    clickOption(form()->Option3D1); // the glazing choice highlights Glass 1: refused the same way
    QCOMPARE(colorOf(form()->Label8), grey());
    QVERIFY(!form()->Command9->isEnabled());
}

// The rated window is Glass 1 and the five orientations at once; the glass search is not started for it.
void TestEnvelope::ratedGlassTakesGlass1AndTheOrientations()
{
    clickOption(form()->chkShade);
    form()->txtGlassU->setText(QStringLiteral("0.30"));
    form()->txtGlassSHGC->setText(QStringLiteral("0.25"));
    clickOption(form()->optGlassRated);
    QVERIFY(messages().isEmpty());
    // The differences of this fixture: winter and summer as set up; the factors the database keeps.
    const double winter = std::round(0.30 * Winter * 10) / 10;
    QCOMPARE(field("LossHtmWinA"), winter);
    QCOMPARE(SummaryCellRead(2, 10), QStringLiteral("By rating,U 0.30,SHGC 0.25"));
    QCOMPARE(form()->Label8->text(), QStringLiteral("By rating,U 0.30,SHGC 0.25"));
    QCOMPARE(colorOf(form()->Label8), grey());
    QVERIFY(!form()->Command9->isEnabled());
    QCOMPARE(field("GlassRatedU"), 0.30);
    QCOMPARE(field("GlassRatedSHGC"), 0.25);
    // The shaded north row of the fixture's summer difference, by hand: 35 x 0.29 x 0.25 x 0.70 / 0.87 + 0.30 x d.
    const double north = std::round((35 * 0.29 * 0.25 * 0.70 / 0.87 + 0.30 * SummerDiff) * 10) / 10;
    QCOMPARE(field("GainHtmN"), north);
    QCOMPARE(SummaryCellRead(4, 15), QString::number(north, 'f', 1));
    QVERIFY(form()->SS4->isVisible());
    QVERIFY(!form()->SS3->isVisible());
    QCOMPARE(form()->SS4->cellText(1, 1), QString::number(north, 'f', 1));

    // A figure out of range, typed after the take: refused when the box is left, the rating unchanged.
    focusTo(form()->txtGlassU);
    form()->txtGlassU->setText(QStringLiteral("1.31"));
    focusTo(form()->txtGlassSHGC);
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().last().text, QString::fromUtf8("Rated U-factor: enter a number from 0.10 to 1.30 Btuh/sq ft·°F."));
    QCOMPARE(field("GlassRatedU"), 0.30);
    QCOMPARE(field("LossHtmWinA"), winter);

    // "&Next" reads the rating as it stands: the refused figure stops it with one message, a good one is taken.
    form()->txtTotOpen->setText(QStringLiteral("200"));
    form()->txtSqFt->setText(QStringLiteral("1500"));
    form()->SSCommand1->press();
    QCOMPARE(messages().size(), 2);
    QCOMPARE(messages().last().text, QString::fromUtf8("Rated U-factor: enter a number from 0.10 to 1.30 Btuh/sq ft·°F."));
    QCOMPARE(field("GlassRatedU"), 0.30);
    QCOMPARE(field("FloorArea"), 0.0);
    form()->txtGlassU->setText(QStringLiteral("0.40"));
    form()->txtGlassSHGC->setText(QStringLiteral("0.25"));
    focusTo(form()->txtCeilingHeight);
    form()->SSCommand1->press();
    QCOMPARE(messages().size(), 2);
    QCOMPARE(field("GlassRatedU"), 0.40);
    QCOMPARE(field("LossHtmWinA"), std::round(0.40 * Winter * 10) / 10);
    QCOMPARE(field("FloorArea"), 1500.0);
}

// A database of one's own without the glass factors: the rating says why and takes nothing.
void TestEnvelope::ratingWithoutGlassFactorsTakesNothing()
{
    OwnDatabase own;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("nofactors"));
        db.setDatabaseName(own.dir.filePath(QStringLiteral("HTM.sqlite")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DROP TABLE GlassFactors")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("nofactors"));
    openForm();
    form()->txtCeilingHeight->setText(QStringLiteral("8"));
    clickOption(form()->chkNoshade);
    form()->txtGlassU->setText(QStringLiteral("0.30"));
    form()->txtGlassSHGC->setText(QStringLiteral("0.25"));
    clickOption(form()->optGlassRated);
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().last().text.startsWith(QStringLiteral("The HTM database has no glass factors")));
    QCOMPARE(messages().last().title, QStringLiteral("HTM Database"));
    QVERIFY(fieldValue("GlassRatedU").isNull());
    QVERIFY(fieldValue("LossHtmWinA").isNull());
    QCOMPARE(SummaryCellRead(2, 10), QString());
    QVERIFY(App::instance().dialogs().reports.isEmpty());
}

QTEST_MAIN(TestEnvelope)
#include "tst_envelope.moc"
