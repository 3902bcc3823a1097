// One room's figures from its entries and multipliers alone, worked out by hand: the order the entries were made
// in plays no part, and a room reads back from its entries the figures it showed.
#include "core/design.h"
#include "core/openings.h"
#include "core/roomload.h"
#include "core/runtimeerror.h"

#include <QTest>

#include <algorithm>

using roomload::Entries;
using roomload::Figures;
using roomload::Multipliers;
using Shown = QMap<QString, QString>;

namespace {

// The multipliers of a plain test house, as the room form shows them.
Multipliers house()
{
    Multipliers m;
    const QMap<QString, QString> captions = {
        {"lblGainhtmN", "35.0"},     {"lblGainhtmNE", "40.0"},    {"lblGainhtmEW", "55.0"},
        {"lblGainhtmSE", "45.0"},    {"lblGainhtmS", "30.0"},     {"lblGainhtmSky", "80.0"},
        {"lblLosshtmWinA", "16.0"},  {"lblLosshtmWinB", "12.0"},  {"lblLosshtmDrGlass", "14.0"},
        {"lblLosshtmSky", "18.0"},   {"lblGainhtmDrA", "3.3"},    {"lblGainhtmDrB", "2.0"},
        {"lblLosshtmDrA", "4.5"},    {"lblLosshtmDrB", "3.0"},    {"lblGainhtmWall", "2.5"},
        {"lblGainhtmWall2", "1.5"},  {"lblLosshtmWall", "5.1"},   {"lblLosshtmWall2", "3.0"},
        {"lblGainhtmCeilA", "1.9"},  {"lblGainhtmCeilB", "1.0"},  {"lblLosshtmCeilA", "2.6"},
        {"lblLosshtmCeilB", "2.0"},  {"lblGainhtmFloorA", "0.0"}, {"lblGainhtmFloorB", "0.5"},
        {"lblLosshtmFloorA", "1.5"}, {"lblLosshtmFloorB", "1.0"}, {"lblGainhtmOpen", "2."},
        {"lblLosshtmOpen", "10."},   {"lblDuctGainhtm", ".15"},   {"lblDuctLosshtm", ".15"},
    };
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        m.setCaption(it.key(), it.value());
    m.wall2Chosen = true;
    return m;
}

Entries room(const QString &height, const QString &runFt)
{
    Entries e;
    e.area = QStringLiteral("180");
    e.ceilingHeight = height;
    e.runFt = runFt;
    return e;
}

} // namespace

Q_DECLARE_METATYPE(roomload::Entries)

class TestRoomLoad : public QObject
{
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void subTotalsAndDucts_data();
    void subTotalsAndDucts();
    void lossesToZero();
    void orderPlaysNoPart();
    void problems_data();
    void problems();
    void overflow();
    void tooLargeNamesTheEntry_data();
    void tooLargeNamesTheEntry();
    void openingsAgainstRooms_data();
    void openingsAgainstRooms();
    void entriesByName();
};

// Rooms worked out by hand with the test house's multipliers: name of a figure -> what it shows.
void TestRoomLoad::figures_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<Shown>("expected");

    QTest::newRow("nothing entered") << Entries() << Shown{
        {"lblGrossWall", ""}, {"txtWallft", ""}, {"lblGainSub", ""}, {"lblDuctGain", ""}, {"lblTotSenGain", ""},
        {"lblTotLoss", ""}};

    // 8 x 25 = 200 sq ft: gain 200 x 2.5 = 500, loss 200 x 5.1 = 1020; ducts .15: 75 and 153.
    QTest::newRow("a wall alone") << room("8", "25") << Shown{
        {"lblGrossWall", "200"}, {"txtWallft", " 200"}, {"lblGainWall", "500"}, {"lblLossWall", "1020"},
        {"lblGainSub", "500"}, {"lblDuctGain", "75"}, {"lblTotSenGain", "575"}, {"lblLossSub", "1,020"},
        {"lblDuctLoss", "153"}, {"lblTotLoss", "1,173"}};

    // A north window of 15: net wall 185 (x 2.5 = 462.5 -> 462 to even; x 5.1 = 943.5 in binary a hair below -> 943),
    // gain 15 x 35 = 525, Window A 15 x 16 = 240, openings 15: 30 / 150.
    Entries north = room("8", "25");
    north.window[roomload::North] = QStringLiteral("15");
    QTest::newRow("a north window") << north << Shown{
        {"txtWallft", "185"}, {"lblGainWall", "462"}, {"lblLossWall", "943"}, {"lblGainN", "525"},
        {"lblLossftWinA", "15"}, {"lblLossWinA", "240"}, {"lblOpengainft", "15"}, {"lblGainOpen", "30"},
        {"lblLossOpen", "150"}};

    // Wall 2 of 10.5 ft: 8 x 10.5 = 84 unrounded; a window of 12 on it: 84 - 12 = 72 (x 1.5 = 108, x 3.0 = 216);
    // Wall 1 keeps its 200.
    Entries wall2 = room("8", "25");
    wall2.wall2 = true;
    wall2.runFt2 = QStringLiteral("10.5");
    wall2.window[roomload::South] = QStringLiteral("12");
    wall2.windowOnWall2[roomload::South] = true;
    QTest::newRow("a window in Wall 2") << wall2 << Shown{
        {"lblGrossW2", " 84"}, {"txtWall2ft", "72"}, {"lblGainWall2", "108"}, {"lblLossWall2", "216"},
        {"txtWallft", " 200"}, {"lblGainS", "360"}};

    // Additional wall: 200 + 40 = 240, shown with its blank.
    Entries added = room("8", "25");
    added.addWall1 = QStringLiteral("40");
    QTest::newRow("additional wall") << added << Shown{
        {"lblGrossWall", " 240"}, {"txtWallft", " 240"}, {"lblGainWall", "600"}, {"lblLossWall", "1224"}};

    // Door A 21: gain 21 x 3.3 = 69.3 -> 69, loss 21 x 4.5 = 94.5 unrounded; off the wall: 179.
    Entries door = room("8", "25");
    door.doorA = QStringLiteral("21");
    QTest::newRow("a door") << door << Shown{
        {"lblGainDrA", "69"}, {"lblLossDrA", "94.5"}, {"txtWallft", "179"}, {"lblOpengainft", "21"}};

    // Windows 50 + 70, Window B 20 and a glass door 30 taken out of Window A: 120 - 20 - 30 = 70.
    Entries glass = room("8", "40");
    glass.window[roomload::North] = QStringLiteral("50");
    glass.window[roomload::South] = QStringLiteral("70");
    glass.windowB = QStringLiteral("20");
    glass.glassDoor = QStringLiteral("30");
    QTest::newRow("window B and a glass door") << glass << Shown{
        {"lblLossftWinA", "70"}, {"lblLossWinA", "1120"}, {"lblLossWinB", "240"}, {"lblLossDrGlass", "420"},
        {"txtWallft", "200"}, {"lblOpengainft", "120"}};

    // A skylight of 10: 800 gain, 180 loss; neither off the wall nor an opening.
    Entries sky = room("8", "25");
    sky.skylight = QStringLiteral("10");
    QTest::newRow("a skylight") << sky << Shown{
        {"lblGainSky", "800"}, {"LossftSky", "10"}, {"lblLossSky", "180"}, {"txtWallft", " 200"},
        {"lblOpengainft", ""}};

    // Ceilings and floors from the worksheet: Ceiling A 180 (342 / 468), Floor A 0 shows its "0"s, B rows empty.
    Entries surfaces = room("8", "25");
    surfaces.surfacesFilled = true;
    surfaces.ceilingA = QStringLiteral("180");
    surfaces.floorA = QStringLiteral("0");
    QTest::newRow("ceilings and floors") << surfaces << Shown{
        {"lblGainCeilA", "342"}, {"lblLossCeilA", "468"}, {"lblGainFloorA", "0"}, {"lblLossFloorA", "0"},
        {"lblGainCeilB", ""}, {"lblLossFloorB", ""}};

    // People and appliances: 2 x 300 + 1 x 1200.
    Entries people;
    people.people = QStringLiteral("2");
    people.appliances = QStringLiteral("1");
    QTest::newRow("people and appliances") << people << Shown{
        {"lblPeopleAppl", "1800"}, {"lblGainSub", "1,800"}, {"lblDuctGain", "270"}, {"lblTotSenGain", "2,070"},
        {"lblLossSub", ""}, {"lblTotLoss", ""}};

    // Figures typed as the program shows them: 1,200 sq ft of ceiling.
    Entries grouped = room("8", "25");
    grouped.ceilingA = QStringLiteral("1,200");
    QTest::newRow("thousands in an entry") << grouped << Shown{
        {"lblGainCeilA", "2280"}, {"lblLossCeilA", "3120"}};
}

void TestRoomLoad::figures()
{
    QFETCH(Entries, entries);
    QFETCH(Shown, expected);
    const Figures f = roomload::compute(entries, house());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(f.shown.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(it.key(), f.shown.value(it.key()), it.value())));
}

// The gains N 525, wall 500, Ceiling A 342 and people and appliances 1800 make 3167, raised by the duct factor.
void TestRoomLoad::subTotalsAndDucts_data()
{
    QTest::addColumn<QString>("ductGain");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("duct");
    QTest::addColumn<QString>("total");
    QTest::newRow(".15") << ".15" << "3,167" << "475" << "3,642";
    QTest::newRow("zero factor") << "." << "3,167" << "0" << "3,167";
    QTest::newRow("empty factor") << "" << "3,167" << "0" << "3,167";
    QTest::newRow("1.5") << "1.5" << "3,167" << "4,751" << "7,918";
}

void TestRoomLoad::subTotalsAndDucts()
{
    QFETCH(QString, ductGain);
    QFETCH(QString, sub);
    QFETCH(QString, duct);
    QFETCH(QString, total);
    Multipliers m = house();
    m.setCaption(QStringLiteral("lblDuctGainhtm"), ductGain);
    // The window sits in Wall 2 (a room without Wall 2 running feet), so Wall 1 keeps its 200 sq ft; its
    // opening counts nothing with a zero infiltration multiplier.
    m.setCaption(QStringLiteral("lblGainhtmOpen"), QStringLiteral("."));
    m.setCaption(QStringLiteral("lblGainhtmN"), QStringLiteral("525.0"));
    Entries e = room("8", "25");
    e.window[roomload::North] = QStringLiteral("1");
    e.windowOnWall2[roomload::North] = true;
    e.surfacesFilled = true;
    e.ceilingA = QStringLiteral("180");
    e.floorA = QStringLiteral("0");
    e.people = QStringLiteral("2");
    e.appliances = QStringLiteral("1");
    const Figures f = roomload::compute(e, m);
    QCOMPARE(f.roomGain, 3167.0);
    QCOMPARE(f.text("lblGainSub"), sub);
    QCOMPARE(f.text("lblDuctGain"), duct);
    QCOMPARE(f.text("lblTotSenGain"), total);
}

void TestRoomLoad::lossesToZero()
{
    // Wall 1020 and a door 94.5: 1114.5 is a 32-bit whole number, to the even neighbour.
    Entries e = room("8", "25");
    e.doorA = QStringLiteral("21");
    e.doorAOnWall2 = true;
    Multipliers m = house();
    m.setCaption(QStringLiteral("lblLosshtmOpen"), QStringLiteral("."));
    m.setCaption(QStringLiteral("lblGainhtmOpen"), QStringLiteral("."));
    Figures f = roomload::compute(e, m);
    QCOMPARE(f.roomLoss, 1114);
    QCOMPARE(f.text("lblLossSub"), QStringLiteral("1,114"));
    QCOMPARE(f.text("lblDuctLoss"), QStringLiteral("167"));
    QCOMPARE(f.text("lblTotLoss"), QStringLiteral("1,281"));
    // Losses that sum to 0: the sub-total and total show nothing, the duct row 0.
    const Figures zero = roomload::compute(room("8", "0"), m);
    QCOMPARE(zero.text("lblLossWall"), QStringLiteral("0"));
    QCOMPARE(zero.text("lblLossSub"), QString());
    QCOMPARE(zero.text("lblDuctLoss"), QStringLiteral("0"));
    QCOMPARE(zero.text("lblTotLoss"), QString());
}

// The same entries give the same figures however they came: the calculation has no memory of an order, so a
// room corrected box by box equals the room entered right at once.
void TestRoomLoad::orderPlaysNoPart()
{
    Entries full = room("8", "40");
    full.window[roomload::North] = QStringLiteral("20");
    full.window[roomload::EastWest] = QStringLiteral("12.5");
    full.doorA = QStringLiteral("21");
    full.windowB = QStringLiteral("10");
    full.people = QStringLiteral("3");
    full.surfacesFilled = true;
    full.ceilingA = QStringLiteral("180");
    const Figures expected = roomload::compute(full, house());

    // A room first entered wrong (other areas, an extra window), then put right entry by entry.
    Entries wrong = full;
    wrong.runFt = QStringLiteral("14");
    wrong.window[roomload::North] = QStringLiteral("35");
    wrong.window[roomload::South] = QStringLiteral("8");
    wrong.doorA = QStringLiteral("30");
    wrong.people = QStringLiteral("1");
    QVERIFY(roomload::compute(wrong, house()).shown != expected.shown);
    Entries mended = wrong;
    mended.window[roomload::South].clear();
    mended.people = full.people;
    mended.doorA = full.doorA;
    mended.runFt = full.runFt;
    mended.window[roomload::North] = full.window[roomload::North];
    const Figures f = roomload::compute(mended, house());
    QCOMPARE(f.shown, expected.shown);
    QCOMPARE(f.netWall1, expected.netWall1);
    QCOMPARE(f.roomGain, expected.roomGain);
    QCOMPARE(f.roomLoss, expected.roomLoss);
}

void TestRoomLoad::problems_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QString>("problem");
    Entries noWall;
    noWall.window[roomload::North] = QStringLiteral("15");
    QTest::newRow("a window without a wall") << noWall
        << "Wall 1: the windows and doors in it (15 sq ft) need the wall's running feet.";
    Entries tooMuch = room("8", "5");
    tooMuch.window[roomload::North] = QStringLiteral("30");
    tooMuch.doorA = QStringLiteral("21");
    QTest::newRow("more glass than wall") << tooMuch
        << "Wall 1: the windows and doors in it (51 sq ft) are more than the wall (40 sq ft).";
    Entries noWall2 = room("8", "25");
    noWall2.doorB = QStringLiteral("20");
    noWall2.doorBOnWall2 = true;
    QTest::newRow("a door in a Wall 2 the room lacks") << noWall2
        << "Wall 2: the windows and doors in it (20 sq ft) need the room's Wall 2 running feet.";
    Entries windowB = room("8", "25");
    windowB.window[roomload::North] = QStringLiteral("10");
    windowB.windowB = QStringLiteral("25");
    QTest::newRow("window B beyond the windows") << windowB
        << "Window B and the glass door (25 sq ft) are more than the windows entered by orientation (10 sq ft): "
           "enter them in their orientation rows too.";
    QTest::newRow("a sound room") << room("8", "25") << "";
}

void TestRoomLoad::problems()
{
    QFETCH(Entries, entries);
    QFETCH(QString, problem);
    const Figures f = roomload::compute(entries, house());
    QCOMPARE(f.problems.isEmpty() ? QString() : f.problems.first(), problem);
}

void TestRoomLoad::overflow()
{
    // 1200 sq ft of south glass at 30: 36000 does not fit the 16-bit gain.
    Entries e = room("8", "250");
    e.window[roomload::South] = QStringLiteral("1200");
    try {
        roomload::compute(e, house());
        QFAIL("an overflowing gain was worked out");
    } catch (const RuntimeError &err) {
        QCOMPARE(err.number(), 6);
    }
}

// A figure too large for its field names the entry it comes from and what it would be, in the designer's words.
void TestRoomLoad::tooLargeNamesTheEntry_data()
{
    QTest::addColumn<QString>("control"); // the entry given the figure
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");    // the box the designer left, "" for none
    QTest::addColumn<QString>("named");   // the entry the refusal is about
    QTest::addColumn<QString>("message");
    QTest::newRow("north glass gain") << "txtNgainft" << "3000" << "" << "txtNgainft"
        << "North window area: 3,000 sq ft would make the N glass gain 105,000 Btuh; it can be at most 32,767 Btuh.";
    QTest::newRow("door gain, with a thousands comma") << "txtDrAft" << "10,000" << "" << "txtDrAft"
        << "Door A area: 10,000 sq ft would make the Door A gain 33,000 Btuh; it can be at most 32,767 Btuh.";
    QTest::newRow("gross wall from running feet") << "txtRunFt" << "5000" << "" << "txtRunFt"
        << "Wall 1 running feet: 5,000 ft would make a gross Wall 1 of 40,000 sq ft; it can be at most 32,767 sq ft.";
    QTest::newRow("additional wall") << "addWall1" << "32600" << "" << "addWall1"
        << "Additional wall area: 32,600 sq ft would make a gross Wall 1 of 32,800 sq ft; it can be at most "
           "32,767 sq ft.";
    QTest::newRow("the box left is the one named") << "txtRunFt" << "5000" << "txtCeilHt" << "txtRunFt"
        << "Room ceiling height: 8 ft would make a gross Wall 1 of 40,000 sq ft; it can be at most 32,767 sq ft.";
    QTest::newRow("ceiling loss past 32 bits, decimals kept") << "txtCeilAft" << "32767" << "" << "txtCeilAft" << "";
}

void TestRoomLoad::tooLargeNamesTheEntry()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, left);
    QFETCH(QString, named);
    QFETCH(QString, message);
    Entries e = room("8", "25");
    QMap<QString, QString> map = e.toMap();
    map.insert(control, text);
    QString error;
    QVERIFY2(Entries::fromMap(map, &e, &error), qPrintable(error));
    Multipliers m = house();
    if (control == QLatin1String("txtCeilAft")) {
        // A multiplier no ceiling has, to reach the 32-bit end.
        m.set(QStringLiteral("lblLosshtmCeilA"), 70000.0);
        e.surfacesFilled = true;
    }
    try {
        roomload::compute(e, m);
        if (!message.isEmpty() || control == QLatin1String("txtCeilAft"))
            QFAIL("a figure too large was worked out");
    } catch (const roomload::TooLarge &big) {
        QCOMPARE(big.number(), 6);
        QCOMPARE(big.control, named);
        if (control == QLatin1String("txtCeilAft")) {
            QCOMPARE(big.limit, 2147483647.0);
            QCOMPARE(big.value, 32767.0 * 70000.0);
            QVERIFY(big.message().startsWith(QStringLiteral("Ceiling A area: 32,767 sq ft would make the Ceiling A loss")));
            return;
        }
        QCOMPARE(left.isEmpty() ? big.message() : big.message(left, e.ceilingHeight), message);
    }
}

// The envelope's total opening against the rooms' windows and doors: said only once rooms are in and they differ.
void TestRoomLoad::openingsAgainstRooms_data()
{
    QTest::addColumn<QString>("envelope");
    QTest::addColumn<QStringList>("rooms"); // each room's north window and door A, "window/door"
    QTest::addColumn<double>("sum");
    QTest::addColumn<QString>("notice");
    QTest::newRow("no rooms yet") << "301" << QStringList() << 0.0 << "";
    QTest::newRow("the same") << "60" << QStringList{"20/20", "20/"} << 60.0 << "";
    // Each room's openings as its form rounds them: 200 + 21 is 221, 50 + 24.5 is 74 (halves to even).
    QTest::newRow("a room deleted") << "301" << QStringList{"200/21", "50/24.5"} << 295.0
        << "The envelope's total window and door opening is 301 sq ft; the rooms' windows and doors add up to "
           "295 sq ft.\r\nEvery room's infiltration is worked out from the envelope's figure: Design > Openings "
           "From Rooms takes the rooms' sum and recalculates.";
}

void TestRoomLoad::openingsAgainstRooms()
{
    QFETCH(QString, envelope);
    QFETCH(QStringList, rooms);
    QFETCH(double, sum);
    QFETCH(QString, notice);
    Design doc;
    doc.model().WindowDoorArea = DesignValue(roomload::entryValue(envelope));
    for (const QString &r : rooms) {
        RoomRecord record;
        record.entries = room("8", "200");
        record.entries.window[roomload::North] = r.section(u'/', 0, 0);
        record.entries.doorA = r.section(u'/', 1, 1);
        record.multipliers = house();
        doc.setRoom(doc.roomCount() + 1, record);
    }
    const openings::Comparison c = openings::compare(doc);
    QCOMPARE(c.roomCount, int(rooms.size()));
    QCOMPARE(c.rooms, sum);
    QCOMPARE(c.differs(), !notice.isEmpty());
    QCOMPARE(openings::notice(c), notice);
}

void TestRoomLoad::entriesByName()
{
    Entries e = room("8.5", "25");
    e.name = QStringLiteral("Kitchen");
    e.window[roomload::SouthEast] = QStringLiteral("12");
    e.windowOnWall2[roomload::SouthEast] = true;
    e.surfacesFilled = true;
    e.addWall2 = QStringLiteral("30");
    const QMap<QString, QString> map = e.toMap();
    QCOMPARE(map.value(QStringLiteral("txtSEgainft")), QStringLiteral("12"));
    QCOMPARE(map.value(QStringLiteral("chkInWall2SE")), QStringLiteral("1"));
    QCOMPARE(map.value(QStringLiteral("cboRm")), QStringLiteral("Kitchen"));
    Entries back;
    QString why;
    QVERIFY(Entries::fromMap(map, &back, &why));
    QVERIFY(back == e);
    // A name no room has, or a flag that is no flag, is refused.
    QMap<QString, QString> bad = map;
    bad.insert(QStringLiteral("txtNowhere"), QStringLiteral("1"));
    QVERIFY(!Entries::fromMap(bad, &back, &why));
    QVERIFY(why.contains(QStringLiteral("txtNowhere")));
    bad = map;
    bad[QStringLiteral("chkWall2")] = QStringLiteral("yes");
    QVERIFY(!Entries::fromMap(bad, &back, &why));
}



QTEST_GUILESS_MAIN(TestRoomLoad)
#include "tst_roomload.moc"
