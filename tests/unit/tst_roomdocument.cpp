// The rooms of a design as a document: a room in the house corrected equals the room entered right the first
// time, a deleted room takes its share out and the rooms after it move up, and a changed design's multipliers
// reach the rooms only when the designer says so.
#include "core/design.h"
#include "core/numbers.h"
#include "core/roomload.h"
#include "grid/sheet.h"
#include "report/designexport.h"
#include "report/designreport.h"
#include "report/reportsheets.h"
#include "rooms/frmroom.h"
#include "shell/camain.h"
#include "summary/summary.h"
#include "closeforms.h"
#include "roomfixture.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

FrmRoom *roomForm(int n)
{
    return qobject_cast<FrmRoom *>(app().existingForm(n == 1 ? QStringLiteral("frmRoom")
                                                             : QStringLiteral("frmRoom[%1]").arg(n)));
}

// Everything a room form shows, by control name: its figures, its multipliers and its entries.
QMap<QString, QString> shown(FrmRoom *room)
{
    QMap<QString, QString> m;
    for (const QString &n : roomload::figureNames())
        if (auto *l = room->findChild<Label *>(n))
            m.insert(n, l->text());
        else if (auto *b = room->findChild<TextBox *>(n))
            m.insert(n, b->text());
    const QMap<QString, QString> e = room->entries().toMap();
    for (auto it = e.cbegin(); it != e.cend(); ++it)
        m.insert(QStringLiteral("entry ") + it.key(), it.value());
    m.remove(QStringLiteral("entry cboRm"));
    return m;
}

// A room as a designer enters it: its name, area, the worksheet closed as it opened, then its entries.
struct Typed
{
    QString runFt = QStringLiteral("25");
    QString runFt2;
    QString north;
    bool northOnWall2 = false;
    QString doorA;
    QString ceilingA;
    QString floorA;
    QString people;
};

void type(FrmRoom *room, const QString &name, const Typed &t)
{
    leaveCombo(room->cboRm, name);
    enter(room->Text1, QStringLiteral("180"));
    if (Form *sheet = app().existingForm(QStringLiteral("CeilFloor")))
        sheet->Unload();
    enter(room->txtRunFt, t.runFt);
    if (Form *add = app().existingForm(QStringLiteral("frmAddWall")))
        add->Unload();
    if (!t.runFt2.isEmpty()) {
        room->chkWall2->setValue(true);
        enter(room->txtRunFt2, t.runFt2);
        if (Form *add = app().existingForm(QStringLiteral("frmAddWall")))
            add->Unload();
    }
    room->chkInWall2N->setValue(t.northOnWall2);
    enter(room->txtNgainft, t.north);
    enter(room->txtDrAft, t.doorA);
    if (!t.ceilingA.isEmpty())
        enter(room->txtCeilAft, t.ceilingA);
    if (!t.floorA.isEmpty())
        enter(room->txtFloorAft, t.floorA);
    enter(room->txtPeople, t.people);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

Q_DECLARE_METATYPE(Typed)

class TestRoomDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void correctionEqualsFirstEntry_data();
    void correctionEqualsFirstEntry();
    void deleteRoom_data();
    void deleteRoom();
    void changedMultipliers_data();
    void changedMultipliers();
    void multipliersInOneFormat_data();
    void multipliersInOneFormat();
    void correctionNotAdded_data();
    void correctionNotAdded();
    void blankNextRoomIsNoRoom_data();
    void blankNextRoomIsNoRoom();

private:
    FrmRoom *addRooms(const QList<Typed> &rooms);
    QTemporaryDir m_home;
};

void TestRoomDocument::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::setMainWindowFactory([] { return makeMainWindow(); });
    app().initialise(m_home.path(), true);
}

void TestRoomDocument::init()
{
    app().document().startNew();
    setHouse();
    design().Wall2Chosen = -1;
    design().Door2Chosen = DesignValue::boolean(true);
    dialogs().messages.clear();
    dialogs().reports.clear();
    for (int row = 7; row <= 12; ++row)
        for (int col = 13; col <= 16; ++col)
            SummaryCellWrite(col, row, QString());
}

void TestRoomDocument::cleanup() { closeDesignWindows(); }

// Rooms entered and added one after another; returns the form of the room being entered after them.
FrmRoom *TestRoomDocument::addRooms(const QList<Typed> &rooms)
{
    auto *room = qobject_cast<FrmRoom *>(app().form(QStringLiteral("frmRoom")));
    TransferMultipliers(room);
    room->Show();
    for (int i = 0; i < rooms.size(); ++i) {
        type(room, QStringLiteral("Room %1").arg(i + 1), rooms.at(i));
        room->cmdNextRm->press();
        room = roomForm(i + 2);
        if (!room)
            return nullptr;
    }
    return room;
}

// Room 1 is entered right; room 2 wrong, added, then corrected in one of its entries and added again. Room 2 must
// then be room 1 in every figure, its sheet row room 1's, and the house two of it.
void TestRoomDocument::correctionEqualsFirstEntry_data()
{
    QTest::addColumn<Typed>("right");
    QTest::addColumn<Typed>("wrong");
    Typed right;
    right.runFt2 = QStringLiteral("12");
    right.north = QStringLiteral("15");
    right.northOnWall2 = true;
    right.doorA = QStringLiteral("21");
    right.ceilingA = QStringLiteral("180");
    right.floorA = QStringLiteral("120");
    right.people = QStringLiteral("2");

    Typed wall = right;
    wall.runFt = QStringLiteral("52");
    QTest::newRow("the wall's running feet") << right << wall;
    Typed window = right;
    window.north = QStringLiteral("40");
    QTest::newRow("a window in Wall 2") << right << window;
    Typed windowWall = right;
    windowWall.northOnWall2 = false;
    QTest::newRow("the wall a window is in") << right << windowWall;
    Typed door = right;
    door.doorA = QStringLiteral("36");
    QTest::newRow("a door") << right << door;
    Typed ceiling = right;
    ceiling.ceilingA = QStringLiteral("95");
    QTest::newRow("a ceiling") << right << ceiling;
    Typed floor = right;
    floor.floorA = QStringLiteral("300");
    QTest::newRow("a floor") << right << floor;
    Typed people = right;
    people.people = QStringLiteral("7");
    QTest::newRow("people") << right << people;
}

void TestRoomDocument::correctionEqualsFirstEntry()
{
    QFETCH(Typed, right);
    QFETCH(Typed, wrong);
    FrmRoom *next = addRooms({right, wrong});
    QVERIFY(next);
    FrmRoom *first = roomForm(1), *second = roomForm(2);
    QVERIFY(shown(second) != shown(first));
    const QString wrongGain = SummaryCellRead(14, 8);

    // Put right, entry by entry over what was there, then added again: an update, not a new room.
    if (wrong.runFt != right.runFt) {
        enter(second->txtRunFt, right.runFt);
        if (Form *add = app().existingForm(QStringLiteral("frmAddWall")))
            add->Unload();
    }
    if (wrong.northOnWall2 != right.northOnWall2)
        second->chkInWall2N->setValue(right.northOnWall2);
    enter(second->txtNgainft, right.north);
    enter(second->txtDrAft, right.doorA);
    enter(second->txtCeilAft, right.ceilingA);
    enter(second->txtFloorAft, right.floorA);
    enter(second->txtPeople, right.people);
    // Until added again, the house keeps the room's old share.
    QCOMPARE(SummaryCellRead(14, 8), wrongGain);
    second->cmdNextRm->press();
    QVERIFY(dialogs().reports.isEmpty());
    QVERIFY(!roomForm(4));

    QCOMPARE(shown(second), shown(first));
    QCOMPARE(SummaryCellRead(14, 8), SummaryCellRead(14, 7));
    QCOMPARE(SummaryCellRead(15, 8), SummaryCellRead(15, 7));
    const double gain = num::implicitNumber(first->lblTotSenGain->text());
    const double loss = num::implicitNumber(first->lblTotLoss->text());
    QCOMPARE(design().WholeHouseSensibleGain.toNumber(), 2 * gain);
    QCOMPARE(design().WholeHouseHeatLoss.toNumber(), 2 * loss);
    QCOMPARE(design().OccupantCount, num::plainText(2 * right.people.toInt()));
    QCOMPARE(design().WholeHouseLatentLoad.toNumber(), 686.0 + 2 * 230 * right.people.toInt());
    QCOMPARE(app().document().roomCount(), 2);
}

// Four rooms of different sizes; one is deleted. Its share leaves the house, the rooms after it move up one
// number and one row (their fan air flow too), and the room being entered follows.
void TestRoomDocument::deleteRoom_data()
{
    QTest::addColumn<int>("deleted");
    QTest::newRow("the first") << 1;
    QTest::newRow("a middle one") << 2;
    QTest::newRow("the last") << 4;
}

void TestRoomDocument::deleteRoom()
{
    QFETCH(int, deleted);
    QList<Typed> rooms;
    for (int i = 0; i < 4; ++i) {
        Typed t;
        t.runFt = QString::number(10 + 5 * i);
        t.people = QString::number(i + 1);
        rooms << t;
    }
    QVERIFY(addRooms(rooms));
    QStringList gains, cfms;
    double sensible = 0;
    for (int n = 1; n <= 4; ++n) {
        SummaryCellWrite(16, 6 + n, QStringLiteral(" %1").arg(100 * n));
        gains << SummaryCellRead(14, 6 + n);
        cfms << SummaryCellRead(16, 6 + n);
        if (n != deleted)
            sensible += num::implicitNumber(gains.last());
    }

    dialogs().queueAnswer(DialogService::Answer::No);
    roomForm(deleted)->cmdDeleteRm->press();
    QCOMPARE(app().document().roomCount(), 4);
    QVERIFY(roomForm(5));

    dialogs().queueAnswer(DialogService::Answer::Yes);
    roomForm(deleted)->cmdDeleteRm->press();
    QCOMPARE(dialogs().messages.last().title, QStringLiteral("Delete Room"));
    QCOMPARE(dialogs().messages.last().icon, DialogService::Icon::Question);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(app().document().roomCount(), 3);
    QVERIFY(!roomForm(5));
    int n = 1;
    for (int was = 1; was <= 4; ++was) {
        if (was == deleted)
            continue;
        FrmRoom *room = roomForm(n);
        QVERIFY2(room, qPrintable(QStringLiteral("no room %1").arg(n)));
        QCOMPARE(room->lblRmNum->text(), QString::number(n));
        QCOMPARE(room->caption(), QStringLiteral("Room %1 Data - Room %2").arg(n).arg(was));
        // Room 1's window is the form's own, which the first walk gives no tag; the others carry number + 10.
        if (n > 1)
            QCOMPARE(room->tagText(), num::signedText(n + 10));
        QCOMPARE(SummaryCellRead(13, 6 + n), QStringLiteral("Room %1").arg(was));
        QCOMPARE(SummaryCellRead(14, 6 + n), gains.at(was - 1));
        QCOMPARE(SummaryCellRead(16, 6 + n), cfms.at(was - 1));
        QCOMPARE(app().document().rooms().at(n - 1).entries.name, QStringLiteral("Room %1").arg(was));
        ++n;
    }
    QCOMPARE(SummaryCellRead(13, 10), QString());
    QCOMPARE(SummaryCellRead(16, 10), QString());
    FrmRoom *entering = roomForm(4);
    QVERIFY(entering);
    QVERIFY(!entering->isAdded());
    QCOMPARE(entering->caption(), QStringLiteral("Room 4 Data"));
    QCOMPARE(int(design().LastRoomTag), 14);
    QCOMPARE(design().WholeHouseSensibleGain.toNumber(), sensible);
    QCOMPARE(design().OccupantCount, QString::number(1 + 2 + 3 + 4 - deleted));
    QCOMPARE(SummaryCellRead(12, 39), num::formatPattern(sensible, QStringLiteral("###,###")));
}

// The wall's summer multiplier changes (another construction taken on a revisit): Yes recalculates the rooms in
// the house and the house with them; No keeps them; the room being entered takes it either way.
void TestRoomDocument::changedMultipliers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestRoomDocument::changedMultipliers()
{
    QFETCH(bool, yes);
    Typed t;
    FrmRoom *entering = addRooms({t, t});
    QVERIFY(entering);
    const QString before = SummaryCellRead(14, 7);
    const double houseBefore = design().WholeHouseSensibleGain.toNumber();
    // Nothing changed: nothing asked.
    app().run(QStringLiteral("OfferRecalculation"));
    QVERIFY(dialogs().messages.isEmpty());

    design().GainHtmWall = 4.0f;
    dialogs().queueAnswer(yes ? DialogService::Answer::Yes : DialogService::Answer::No);
    app().run(QStringLiteral("OfferRecalculation"));
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.last().text, QStringLiteral("Recalculate the rooms already added with the changed design?"));
    QCOMPARE(dialogs().messages.last().icon, DialogService::Icon::Question);
    QCOMPARE(entering->lblGainhtmWall->text(), QStringLiteral("4.0"));
    // 200 sq ft: 500 at 2.5 became 800 at 4.0; with the duct's .15, 575 became 920.
    for (int n : {1, 2}) {
        FrmRoom *room = roomForm(n);
        QCOMPARE(room->lblGainhtmWall->text(), yes ? QStringLiteral("4.0") : QStringLiteral("2.5"));
        QCOMPARE(room->lblTotSenGain->text(), yes ? QStringLiteral("920") : QStringLiteral("575"));
        QCOMPARE(SummaryCellRead(14, 6 + n), yes ? QStringLiteral("920") : before);
    }
    QCOMPARE(design().WholeHouseSensibleGain.toNumber(), yes ? 1840.0 : houseBefore);
    QCOMPARE(SummaryCellRead(12, 39), yes ? QStringLiteral("1,840") : QStringLiteral("1,150"));
}

// Duct factors of .1 and 0 show as ".10" and ".00" in every room, however the rooms came to be: added, deleted,
// corrected, recalculated or not. The printed Room Loads of such a house are those of the same house entered
// right at once.
void TestRoomDocument::multipliersInOneFormat_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("recalculated") << true;
    QTest::newRow("kept") << false;
}

void TestRoomDocument::multipliersInOneFormat()
{
    QFETCH(bool, yes);
    const auto useFactors = [] {
        design().DuctGainFactor = 0.1f;
        design().DuctLossFactor = DesignValue(0.0);
    };
    useFactors();
    QList<Typed> rooms;
    for (int i = 0; i < 4; ++i) {
        Typed t;
        t.runFt = QString::number(10 + 5 * i);
        t.north = QStringLiteral("12");
        t.people = QString::number(i + 1);
        rooms << t;
    }
    // Room 3 goes in wrong and is put right after room 1 was deleted.
    QList<Typed> typed = rooms;
    typed[2].people = QStringLiteral("9");
    QVERIFY(addRooms(typed));
    dialogs().queueAnswer(DialogService::Answer::Yes);
    roomForm(1)->cmdDeleteRm->press();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    enter(roomForm(2)->txtPeople, rooms.at(2).people);
    roomForm(2)->cmdNextRm->press();
    design().GainHtmWall = 4.0f;
    dialogs().queueAnswer(yes ? DialogService::Answer::Yes : DialogService::Answer::No);
    app().run(QStringLiteral("OfferRecalculation"));
    QVERIFY(dialogs().reports.isEmpty());

    for (int n = 1; n <= 4; ++n) {
        FrmRoom *room = roomForm(n);
        QVERIFY2(room, qPrintable(QStringLiteral("no room %1").arg(n)));
        QCOMPARE(room->lblDuctGainhtm->text(), QStringLiteral(".10"));
        QCOMPARE(room->lblDuctLosshtm->text(), QStringLiteral(".00"));
    }
    const grid::Sheet noSummary;
    grid::Sheet corrected;
    const QList<report::RoomLoads> printed = report::houseRooms(app().document(), noSummary);
    QCOMPARE(printed.size(), 3);
    for (const report::RoomLoads &r : printed) {
        QCOMPARE(r.ductGainFactor, QStringLiteral(".10"));
        QCOMPARE(r.ductLossFactor, QStringLiteral(".00"));
    }
    QVERIFY(report::fillRoomLoads(corrected, printed, nullptr) > 3 * 10);

    // The same three rooms entered right at once, with the multipliers they ended with.
    closeDesignWindows();
    app().document().startNew();
    setHouse();
    design().Wall2Chosen = -1;
    design().Door2Chosen = DesignValue::boolean(true);
    useFactors();
    if (yes)
        design().GainHtmWall = 4.0f;
    auto *room = qobject_cast<FrmRoom *>(app().form(QStringLiteral("frmRoom")));
    TransferMultipliers(room);
    room->Show();
    for (int i = 1; i < 4; ++i) {
        type(room, QStringLiteral("Room %1").arg(i + 1), rooms.at(i));
        room->cmdNextRm->press();
        room = roomForm(i + 1);
        QVERIFY(room);
    }
    grid::Sheet clean;
    report::fillRoomLoads(clean, report::houseRooms(app().document(), noSummary), nullptr);
    for (int row = 1; row <= std::max(clean.maxRows(), corrected.maxRows()); ++row)
        for (int col = 1; col <= std::max(clean.maxCols(), corrected.maxCols()); ++col)
            QVERIFY2(clean.text(col, row) == corrected.text(col, row),
                     qPrintable(QStringLiteral("column %1 row %2: \"%3\" printed, \"%4\" when entered right")
                                    .arg(col).arg(row).arg(corrected.text(col, row), clean.text(col, row))));
}

// A finished room corrected and not added again (left so, or refused at Add To Load): the house, its sheet row,
// its totals, the reports and the export keep what was added, so the rows add up to the totals; the correction is
// kept with the design (a file keeps it and gives it back), marked on the form, and counts once it is added.
void TestRoomDocument::correctionNotAdded_data()
{
    QTest::addColumn<QString>("people");
    QTest::addColumn<bool>("refused");
    QTest::newRow("left as typed") << "5" << false;
    // 99 and the other room's 60 are more than the house can count.
    QTest::newRow("refused by the occupant limit") << "99" << true;
}

void TestRoomDocument::correctionNotAdded()
{
    QFETCH(QString, people);
    QFETCH(bool, refused);
    Typed t;
    t.people = QStringLiteral("60");
    QVERIFY(addRooms({t, t}));
    Design &doc = app().document();
    const RoomRecord added = doc.rooms().at(0);
    const QString row = SummaryCellRead(14, 7), total = SummaryCellRead(12, 39);
    FrmRoom *room = roomForm(1);
    QVERIFY(!room->lblNotAdded->isVisibleTo(room));

    enter(room->txtPeople, people);
    if (refused) {
        room->cmdNextRm->press();
        QVERIFY(!dialogs().messages.isEmpty());
        QVERIFY2(dialogs().messages.last().text.contains(QStringLiteral("at most 142")), qPrintable(dialogs().messages.last().text));
    }
    QVERIFY(room->lblNotAdded->isVisibleTo(room));
    QCOMPARE(room->lblNotAdded->text(), QStringLiteral("Changes not yet added to the load"));
    QVERIFY(room->lblTotSenGain->text() != added.gain);
    QCOMPARE(doc.rooms().at(0).entries, added.entries);
    QCOMPARE(doc.rooms().at(0).gain, added.gain);
    QVERIFY(doc.rooms().at(0).correction);
    QCOMPARE(doc.rooms().at(0).correction->entries.people, people);
    QCOMPARE(SummaryCellRead(14, 7), row);
    QCOMPARE(SummaryCellRead(12, 39), total);

    // Recalculated with a changed design, what was added follows it and the correction stays a correction.
    design().GainHtmWall = 4.0f;
    dialogs().queueAnswer(DialogService::Answer::Yes);
    app().run(QStringLiteral("OfferRecalculation"));
    QVERIFY(doc.rooms().at(0).correction);
    QCOMPARE(doc.rooms().at(0).correction->entries.people, people);
    QCOMPARE(doc.rooms().at(0).entries, added.entries);
    QVERIFY(room->lblNotAdded->isVisibleTo(room));
    QCOMPARE(room->txtPeople->text(), people);
    const QString recalculated = doc.rooms().at(0).gain;
    QCOMPARE(SummaryCellRead(14, 7), recalculated);

    // The export's rooms add up to its totals, and its rooms are the sheet's rows.
    grid::Sheet &sheet = SummaryGridSheet();
    const QList<report::RoomLoads> rooms = report::houseRooms(doc, sheet);
    double sum = 0;
    for (const report::RoomLoads &r : rooms) {
        QCOMPARE(r.totalGain, SummaryCellRead(14, 6 + r.number).trimmed());
        sum += num::implicitNumber(r.totalGain);
    }
    QCOMPARE(sum, design().WholeHouseSensibleGain.toNumber());
    QVERIFY(designexport::csv(doc, sheet).contains(QByteArray(",") + QByteArray::number(sum / 2) + ','));

    // Kept with the design: its records give it back, and a design without it saves none.
    Design reread;
    TextRecords records;
    int line = 0;
    for (const QStringList &w : doc.toRecords())
        records << TextRecord{++line, w};
    Design::fromRecords(records, QStringLiteral("fixture"), reread);
    QCOMPARE(reread.rooms().at(0).correction, doc.rooms().at(0).correction);
    QCOMPARE(reread.rooms().at(0).entries, added.entries);
    QVERIFY(!reread.rooms().at(1).correction);

    if (refused)
        return;
    // Added, it counts: the row, the totals and the record are the room as corrected.
    room->cmdNextRm->press();
    QVERIFY(!doc.rooms().at(0).correction);
    QVERIFY(!room->lblNotAdded->isVisibleTo(room));
    QCOMPARE(doc.rooms().at(0).entries.people, people);
    QCOMPARE(SummaryCellRead(14, 7), doc.rooms().at(0).gain);
    QCOMPARE(design().OccupantCount, QString::number(people.toInt() + 60));
}

// The room form that opens after a room is added holds nothing but the ceiling height it was given: it is no room
// being entered, so a design saved with it is saved without it (and reopened and saved again, the same). Once
// something is typed in it, it is.
void TestRoomDocument::blankNextRoomIsNoRoom_data()
{
    QTest::addColumn<float>("height");
    QTest::newRow("whole feet") << 8.0f;
    QTest::newRow("a decimal height") << 8.5f;
}

void TestRoomDocument::blankNextRoomIsNoRoom()
{
    QFETCH(float, height);
    design().CommonCeilingHeight = height;
    Typed t;
    FrmRoom *next = addRooms({t});
    QVERIFY(next);
    Design &doc = app().document();
    QCOMPARE(next->txtCeilHt->text(), roomload::ceilingHeightText(design()));
    QVERIFY(!doc.nextRoom());
    // Given the design's multipliers again (as a reopened design gives them), it is still none.
    TransferMultipliers(next);
    next->recalculate();
    QVERIFY(!doc.nextRoom());
    for (const QStringList &r : doc.toRecords())
        QVERIFY2(!(r.value(0) == QLatin1String("room") && r.value(2) == QLatin1String("next")), qPrintable(r.join(u' ')));
    leaveCombo(next->cboRm, QStringLiteral("Den"));
    QVERIFY(doc.nextRoom());
    QCOMPARE(doc.nextRoom()->entries.name, QStringLiteral("Den"));
}

QTEST_MAIN(TestRoomDocument)
#include "tst_roomdocument.moc"
