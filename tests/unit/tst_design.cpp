// The design as a document: its records in a design file read back whole or not at all, and the house's totals
// worked out from the rooms it holds.
#include "core/design.h"
#include "core/designcheck.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

RoomRecord roomOf(const QString &name, const QString &gain, const QString &loss, int people)
{
    RoomRecord r;
    r.entries.name = name;
    r.entries.area = QStringLiteral("150");
    r.entries.ceilingHeight = QStringLiteral("8");
    r.entries.runFt = QStringLiteral("25");
    r.entries.window[roomload::North] = QStringLiteral("15");
    r.entries.people = QString::number(people);
    r.multipliers.setCaption(QStringLiteral("lblGainhtmWall"), QStringLiteral("2.5"));
    r.multipliers.setCaption(QStringLiteral("lblDuctGainhtm"), QStringLiteral(".15"));
    r.multipliers.wall2Chosen = true;
    r.gain = gain;
    r.loss = loss;
    r.people = people;
    return r;
}

// A design of two rooms in the house and a third being entered.
void fill(Design &d)
{
    // Clears whatever the design held, so that two filled designs start from the same state.
    d.startNew();
    DesignModel &m = d.model();
    m.WinterIndoorTemp = 70;
    // One DesignValue is given a number here and another gets the text 1,250 below, so both forms
    // pass through the file.
    m.SummerIndoorTemp = DesignValue(75.5);
    m.StationName = QStringLiteral("Columbus/Port Columbus");
    // The leading space belongs to the value and must survive the file.
    m.SummerHtmColumn = QStringLiteral(" 20M");
    m.GainHtmWall = 2.5f;
    m.LatentInfilLoad = 686;
    m.WindowDoorArea = DesignValue(QStringLiteral("1,250"));
    d.setStage(Design::Stage::Rooms);
    // The quotes inside the name test the quoting of fields when the records are written and
    // parsed.
    d.setInputs(QStringLiteral("frmSiteInfo"), {{QStringLiteral("txtForName"), QStringLiteral("Jane \"JD\" Doe")},
                                                 {QStringLiteral("opt50RH"), QStringLiteral("1")}});
    // Rooms are numbered from 1 and must be added in order, since a number that leaves a gap is
    // refused.
    d.setRoom(1, roomOf(QStringLiteral("Kitchen"), QStringLiteral("12,000"), QStringLiteral("9,500"), 2));
    d.setRoom(2, roomOf(QStringLiteral("Den"), QStringLiteral("3,200"), QString(), 1));
    // The room being entered has no gain or loss yet and is kept apart: roomCount() stays at 2
    // after this.
    RoomRecord next = roomOf(QStringLiteral("Bath #1"), QString(), QString(), 0);
    d.setNextRoom(next);
    d.setFanBasis(fancfm::Basis{false, 425});
}

// The design's records as a design file would carry them, read back as that file's reader gives them.
TextRecords recordsOf(const QList<QStringList> &design)
{
    // An empty sheet is enough, as only the design records matter. They go through the real writer
    // and parser instead of being built by hand, so they arrive the way a design file would
    // deliver them.
    grid::Sheet s;
    const QByteArray bytes = grid::SheetFile::serialize(s, design);
    grid::Sheet back;
    TextRecords records;
    grid::SheetFile::parse(bytes, back, QStringLiteral("house.SS"), &records);
    return records;
}

} // namespace

class TestDesign : public QObject
{
    Q_OBJECT
private slots:
    void recordsReadBackWhole();
    void damagedRecordsRefusedWhole_data();
    void damagedRecordsRefusedWhole();
    void figuresOutOfRangeRefused_data();
    void figuresOutOfRangeRefused();
    void summaryOnlyVersion2Refused();
    void boundsComeFromTheDatabases();
    void totals_data();
    void totals();
    void totalsPastTheSheet();
    void removeRoomMovesTheRest();
    void modifiedFollowsChanges();
    void multipliersKeptAsFigures_data();
    void multipliersKeptAsFigures();
};

void TestDesign::recordsReadBackWhole()
{
    Design d;
    fill(d);
    const TextRecords records = recordsOf(d.toRecords());
    Design back;
    Design::fromRecords(records, QStringLiteral("house.SS"), back);
    QCOMPARE(back.stage(), Design::Stage::Rooms);
    QCOMPARE(back.model().WinterIndoorTemp, qint16(70));
    QCOMPARE(back.model().SummerIndoorTemp, DesignValue(75.5));
    QCOMPARE(back.model().StationName, QStringLiteral("Columbus/Port Columbus"));
    QCOMPARE(back.model().SummerHtmColumn, QStringLiteral(" 20M"));
    QCOMPARE(back.model().GainHtmWall, 2.5f);
    QCOMPARE(back.model().WindowDoorArea, DesignValue(QStringLiteral("1,250")));
    QCOMPARE(back.inputs(QStringLiteral("frmSiteInfo")).value(QStringLiteral("txtForName")),
             QStringLiteral("Jane \"JD\" Doe"));
    QCOMPARE(back.roomCount(), 2);
    // The list counts from 0 while setRoom counts from 1, so at(0) is room 1, the kitchen.
    QVERIFY(back.rooms().at(0).entries == d.rooms().at(0).entries);
    QVERIFY(back.rooms().at(1).multipliers == d.rooms().at(1).multipliers);
    QCOMPARE(back.rooms().at(0).gain, QStringLiteral("12,000"));
    // A null and an empty QString compare equal, so this holds whichever of the two the reader
    // produces for a missing loss.
    QCOMPARE(back.rooms().at(1).loss, QString());
    QCOMPARE(back.rooms().at(1).people, 1);
    // Must stand before the next line, which dereferences the result; a failed QVERIFY leaves the
    // function.
    QVERIFY(back.nextRoom());
    QCOMPARE(back.nextRoom()->entries.name, QStringLiteral("Bath #1"));
    QVERIFY(back.fanBasis() == (fancfm::Basis{false, 425}));
    // Written again, the records are the same.
    QCOMPARE(back.toRecords(), d.toRecords());
}

// A design file damaged anywhere in its design is refused as a whole, saying where; the design it was to fill
// keeps everything it had.
void TestDesign::damagedRecordsRefusedWhole_data()
{
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QString>("says");
    // These three records are sound, and the rows below put them before the broken one so that
    // nothing else can be the cause of the refusal.
    const QStringList stage{"stage", "rooms"};
    const QStringList room1{"room", "1", "added"};
    // A room that was added needs this record as well; room1 alone is refused further down.
    const QStringList share1{"room", "1", "share", "100", "90", "1"};
    QTest::newRow("no stage") << QList<QStringList>{{"model", "FloorArea", "1500"}} << "no stage";
    QTest::newRow("unknown stage") << QList<QStringList>{{"stage", "attic"}} << "unknown stage";
    QTest::newRow("unknown record") << QList<QStringList>{stage, {"basement", "1"}} << "unknown record";
    QTest::newRow("unknown field") << QList<QStringList>{stage, {"model", "Colour", "n", "1"}} << "no field Colour";
    QTest::newRow("a field of the wrong kind") << QList<QStringList>{stage, {"model", "FloorArea", "lots"}}
                                               << "FloorArea";
    // 99999 is a proper number but lies beyond what 16 bits can hold, so it has to be refused and
    // not wrapped round.
    QTest::newRow("a 16-bit field out of range") << QList<QStringList>{stage, {"model", "FloorArea", "99999"}}
                                                 << "FloorArea";
    // Qt's text to number conversion accepts inf, so a check that the text is a number would let
    // it through; the value must also be finite.
    QTest::newRow("an infinite figure") << QList<QStringList>{stage, {"model", "WholeHouseHeatLoss", "n", "inf"}}
                                        << "WholeHouseHeatLoss";
    QTest::newRow("a field twice") << QList<QStringList>{stage, {"model", "FloorArea", "1"}, {"model", "FloorArea", "2"}}
                                   << "given twice";
    // Room 2 is complete with its share, which leaves the missing room 1 as the only fault.
    QTest::newRow("a room out of order")
        << QList<QStringList>{stage, {"room", "2", "added"}, {"room", "2", "share", "1", "1", "0"}} << "room 2 comes";
    QTest::newRow("a room without its share") << QList<QStringList>{stage, room1} << "no share";
    QTest::newRow("a share that is no number")
        << QList<QStringList>{stage, room1, {"room", "1", "share", "lots", "90", "1"}} << "not a number";
    QTest::newRow("an unknown entry")
        << QList<QStringList>{stage, room1, share1, {"room", "1", "entry", "txtNowhere", "1"}} << "txtNowhere";
    QTest::newRow("an unknown multiplier")
        << QList<QStringList>{stage, room1, share1, {"room", "1", "htm", "lblNowhere", "1"}} << "lblNowhere";
    // The entry itself is a usable one, but no record has introduced room 1 before it.
    QTest::newRow("figures before the room") << QList<QStringList>{stage, {"room", "1", "entry", "Text1", "1"}}
                                             << "not declared";
    // The room being entered takes number 1 here and an added room follows it, whereas it has to
    // come after all added rooms.
    QTest::newRow("the room being entered not last")
        << QList<QStringList>{stage, {"room", "1", "next"}, {"room", "2", "added"}, {"room", "2", "share", "1", "1", "0"}}
        << "must be the last";
    QTest::newRow("a room number that is no number") << QList<QStringList>{stage, {"room", "x", "added"}}
                                                     << "no room number";
    QTest::newRow("a fan air flow of no basis") << QList<QStringList>{stage, {"fan", "guess", "400"}} << "based on";
    // Zero reads as a number, yet it is no usable air flow.
    QTest::newRow("a fan air flow of none") << QList<QStringList>{stage, {"fan", "actual", "0"}}
                                            << "no fan air flow";
    QTest::newRow("an infinite fan air flow") << QList<QStringList>{stage, {"fan", "perton", "inf"}}
                                              << "no fan air flow";
    // The two records differ in basis, but a design holds a single fan air flow, so the second is
    // refused all the same.
    QTest::newRow("the fan air flow twice")
        << QList<QStringList>{stage, {"fan", "actual", "1200"}, {"fan", "perton", "400"}} << "given twice";
}

void TestDesign::damagedRecordsRefusedWhole()
{
    QFETCH(QList<QStringList>, records);
    QFETCH(QString, says);
    Design d;
    fill(d);
    // The target is filled beforehand and its records are kept, so the comparison at the end
    // reveals even a partly applied read.
    const QList<QStringList> before = d.toRecords();
    try {
        Design::fromRecords(recordsOf(records), QStringLiteral("house.SS"), d);
        // Reached only if nothing was thrown. QFAIL returns from the function, so the comparison
        // after the block is then skipped.
        QFAIL("a damaged design was read");
    } catch (const RuntimeError &e) {
        // Every kind of damage raises the same error number; what differs is the description,
        // which must give the reason, the file name and a line.
        QCOMPARE(e.number(), 321);
        QVERIFY2(e.description().contains(says), qPrintable(e.description()));
        QVERIFY2(e.description().contains(QStringLiteral("house.SS")), qPrintable(e.description()));
        QVERIFY2(e.description().contains(QStringLiteral("line ")), qPrintable(e.description()));
    }
    QCOMPARE(d.toRecords(), before);
}

// A design file whose records are well formed but hold a figure the program could never have made (typed, taken
// from the databases or worked out) is refused like a damaged one, at the line of that record: the rules are the
// ones the forms apply as the figures are typed.
void TestDesign::figuresOutOfRangeRefused_data()
{
    // The record to change (its first words), what it becomes, and what the refusal says.
    QTest::addColumn<QStringList>("find");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QString>("says");
    // The record the refusal names, when not the changed one.
    QTest::addColumn<QStringList>("named");
    const auto row = [](const char *name, QStringList find, QStringList record, const char *says,
                        QStringList named = {}) {
        QTest::newRow(name) << find << record << QString::fromLatin1(says) << named;
    };
    const QStringList wall{"room", "1", "htm", "lblGainhtmWall"};
    row("a multiplier beyond any the databases hold", wall, wall + QStringList{"1e300"}, "lblGainhtmWall");
    row("a multiplier of nan", wall, wall + QStringList{"nan"}, "lblGainhtmWall");
    row("a negative multiplier", wall, wall + QStringList{"-2.5"}, "lblGainhtmWall");
    row("a duct factor of a whole load", {"room", "1", "htm", "lblDuctGainhtm"},
        {"room", "1", "htm", "lblDuctGainhtm", "5"}, "lblDuctGainhtm");
    const QStringList area{"room", "1", "entry", "Text1"};
    row("an area of nan", area, area + QStringList{"nan"}, "Room square feet");
    row("an area below zero", area, area + QStringList{"-400"}, "Room square feet");
    row("an area of 1e308", area, area + QStringList{"1e308"}, "Room square feet");
    row("an area with decimals where a whole number is typed", area, area + QStringList{"150.5"}, "Text1");
    const QStringList people{"room", "2", "entry", "txtPeople"};
    row("200 people in a room", people, people + QStringList{"200"}, "People");
    row("a share of 200 occupants", {"room", "1", "share"}, {"room", "1", "share", "12,000", "9,500", "200"},
        "200 occupants");
    row("a share beyond a 32-bit load", {"room", "1", "share"}, {"room", "1", "share", "1e300", "9,500", "2"},
        "beyond");
    row("a room wall of 1e300 ft", {"room", "3", "entry", "txtRunFt"}, {"room", "3", "entry", "txtRunFt", "1e300"},
        "Wall 1 running feet");
    // Every figure is in range, but 32,767 running feet of 8 ft wall overflow the 16-bit gross wall: the room
    // can't be worked out. The refusal names the room's first line.
    row("a room whose figures overflow", {"room", "1", "entry", "txtRunFt"}, {"room", "1", "entry", "txtRunFt", "32,767"},
        "room 1 can't be worked out", {"room", "1", "added"});
    row("a temperature difference of 1e308", {"model", "WinterTempDiff"}, {"model", "WinterTempDiff", "n", "1e308"},
        "WinterTempDiff");
    row("an indoor temperature of 500", {"model", "WinterIndoorTemp"}, {"model", "WinterIndoorTemp", "500"},
        "WinterIndoorTemp");
    row("a design multiplier of nan", {"model", "LossHtmWall"}, {"model", "LossHtmWall", "n", "nan"}, "LossHtmWall");
    row("a design multiplier of 1e300", {"model", "GainHtmWall"}, {"model", "GainHtmWall", "1e30"}, "GainHtmWall");
    row("20,000 occupants", {"model", "OccupantCount"}, {"model", "OccupantCount", "20,000"}, "OccupantCount");
    row("occupants that are no number", {"model", "OccupantCount"}, {"model", "OccupantCount", "many"},
        "OccupantCount");
    row("a floor area of -5", {"model", "FloorArea"}, {"model", "FloorArea", "-5"}, "FloorArea");
    row("a flag of 7", {"model", "Wall2Chosen"}, {"model", "Wall2Chosen", "7"}, "Wall2Chosen");
    row("a duct factor of 40", {"model", "DuctLossFactor"}, {"model", "DuctLossFactor", "n", "40"}, "DuctLossFactor");
    row("a rated U-factor of 9", {"model", "GlassRatedU"}, {"model", "GlassRatedU", "n", "9"}, "GlassRatedU");
}

void TestDesign::figuresOutOfRangeRefused()
{
    QFETCH(QStringList, find);
    QFETCH(QStringList, record);
    QFETCH(QString, says);
    QFETCH(QStringList, named);
    Design d;
    fill(d);
    QList<QStringList> records = d.toRecords();
    int at = -1;
    for (int i = 0; i < records.size() && at < 0; ++i)
        if (records.at(i).mid(0, find.size()) == find)
            at = i;
    if (at < 0) // the fixture has no such record yet: it comes after the rest
        records << record;
    else
        records[at] = record;
    const TextRecords read = recordsOf(records);
    int line = 0;
    for (const TextRecord &r : read)
        if (r.words == (named.isEmpty() ? record : named))
            line = r.line;
    QVERIFY(line > 0);

    // The sound file reads; the damaged one is refused, naming the file and the line, and changes nothing.
    Design sound;
    Design::fromRecords(recordsOf(d.toRecords()), QStringLiteral("house.SS"), sound);
    Design open;
    fill(open);
    open.model().FloorArea = 1234;
    const QList<QStringList> before = open.toRecords();
    try {
        Design::fromRecords(read, QStringLiteral("house.SS"), open);
        QFAIL("a design with a figure out of range was read");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 321);
        QVERIFY2(e.description().contains(says), qPrintable(e.description()));
        QVERIFY2(e.description().contains(QStringLiteral("house.SS is damaged at line %1:").arg(line)),
                 qPrintable(e.description()));
    }
    QCOMPARE(open.toRecords(), before);
}

// A design file is of version 2 because it carries its design; one whose design records were all cut would open
// as a summary alone and be saved back as one, so it is refused.
void TestDesign::summaryOnlyVersion2Refused()
{
    Design d;
    fill(d);
    grid::Sheet s;
    s.setText(13, 7, QStringLiteral("Kitchen"));
    QByteArray bytes = grid::SheetFile::serialize(s, d.toRecords());
    const QList<QByteArray> lines = bytes.split('\n');
    QByteArray cut;
    int kept = 0;
    for (const QByteArray &l : lines) {
        if (l.isEmpty() || l.startsWith("CALORA-SHEET") || l.startsWith("end "))
            continue;
        if (l.startsWith("size") || l.startsWith("font") || l.startsWith("headers") || l.startsWith("cell")
            || l.startsWith("style") || l.startsWith("width")) {
            cut += l + '\n';
            ++kept;
        }
    }
    cut = "CALORA-SHEET 2\n" + cut + "end " + QByteArray::number(kept) + '\n';
    grid::Sheet into;
    TextRecords records;
    try {
        grid::SheetFile::parse(cut, into, QStringLiteral("house.SS"), &records);
        QFAIL("a design file without its design was read");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 321);
        QVERIFY2(e.description().contains(QStringLiteral("house.SS")), qPrintable(e.description()));
        QVERIFY2(e.description().contains(QStringLiteral("without its design")), qPrintable(e.description()));
    }
    QVERIFY(into.cells().isEmpty());
    // The same sheet as version 1 is a summary sheet, and reads.
    cut.replace("CALORA-SHEET 2", "CALORA-SHEET 1");
    grid::SheetFile::parse(cut, into, QStringLiteral("house.SS"), &records);
    QCOMPARE(into.rawText(13, 7), QStringLiteral("Kitchen"));
    QVERIFY(records.isEmpty());
}

// The largest multiplier and the outdoor extremes a file may hold are those of the shipped databases: the
// figure at the bound reads, one step past it is refused.
void TestDesign::boundsComeFromTheDatabases()
{
    const designcheck::DataRanges &r = designcheck::dataRanges();
    QVERIFY2(r.htmMax && r.winterOutdoorMin && r.summerOutdoorMax,
             "HTM.sqlite and CLIMATE.sqlite must be readable from the tests' folder");
    QVERIFY(*r.htmMax > 100 && *r.htmMax < 1000); // single glass at the largest temperature difference
    const QString top = num::formatPattern(*r.htmMax, QStringLiteral("##0.0"));
    QCOMPARE(designcheck::multiplierProblem(QStringLiteral("lblLosshtmWinA"), top), QString());
    QVERIFY(!designcheck::multiplierProblem(QStringLiteral("lblLosshtmWinA"),
                                            num::formatPattern(*r.htmMax + 0.2, QStringLiteral("##0.0")))
                 .isEmpty());

    // However a file writes a figure that can be: the shortest text of a double, a caption, none at all.
    for (const char *fine : {"1e-05", "0.15000000000000002", ".", "0.0", ""})
        QCOMPARE(designcheck::multiplierProblem(QStringLiteral("lblGainhtmWall"), QString::fromLatin1(fine)), QString());
    QCOMPARE(designcheck::multiplierProblem(QStringLiteral("lblLosshtmOpen"), QStringLiteral("1e+06")), QString());
    QCOMPARE(designcheck::multiplierProblem(QStringLiteral("lblLosshtmOpen"), QStringLiteral("-12.5")), QString());
    for (const char *bad : {"inf", "nan", "-0.5", "1e400", "3.9x"})
        QVERIFY2(!designcheck::multiplierProblem(QStringLiteral("lblGainhtmWall"), QString::fromLatin1(bad)).isEmpty(),
                 bad);

    DesignModel m;
    m.WinterOutdoorTemp = DesignValue(*r.winterOutdoorMin);
    QCOMPARE(designcheck::fieldProblem(m, QStringLiteral("WinterOutdoorTemp")), QString());
    m.WinterOutdoorTemp = DesignValue(*r.winterOutdoorMin - 1);
    QVERIFY(designcheck::fieldProblem(m, QStringLiteral("WinterOutdoorTemp")).contains(QStringLiteral("outside")));
    m.SummerOutdoorTemp = qint16(*r.summerOutdoorMax);
    QCOMPARE(designcheck::fieldProblem(m, QStringLiteral("SummerOutdoorTemp")), QString());
    m.SummerOutdoorTemp = qint16(*r.summerOutdoorMax + 1);
    QVERIFY(!designcheck::fieldProblem(m, QStringLiteral("SummerOutdoorTemp")).isEmpty());
}

void TestDesign::totals_data()
{
    QTest::addColumn<int>("people");
    QTest::addColumn<double>("latentInfiltration");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<double>("latent");
    // Each occupant adds 230 to the latent load: 686 + 5 * 230 = 1836.
    QTest::newRow("occupants") << 5 << 686.0 << "" << 686.0 + 5 * 230;
    // 142 * 230 = 32660 stays below 32767, the largest signed 16-bit value, while 143 * 230 =
    // 32890 would pass it.
    QTest::newRow("142 occupants, as far as the field goes") << 142 << 0.0 << "" << 142.0 * 230;
    // The last figure is a filler: the test stops after comparing the problem text.
    QTest::newRow("143 occupants") << 143 << 0.0 << "People: the rooms would bring the house to 143 occupants; at "
                                                   "most 142 can be counted." << 0.0;
    // In a dry climate the outside air dries the house: its latent load counts as none.
    QTest::newRow("negative latent infiltration") << 2 << -1242.0 << "" << 460.0;
}

void TestDesign::totals()
{
    QFETCH(int, people);
    QFETCH(double, latentInfiltration);
    QFETCH(QString, problem);
    QFETCH(double, latent);
    Design d;
    d.startNew();
    d.model().LatentInfilLoad = DesignValue(latentInfiltration);
    // Room B has no loss and adds nothing to it, so the house loses 9,000. The gains are read
    // despite their separators: 12,000 + 1,500 = 13,500.
    const QList<RoomRecord> rooms = {roomOf(QStringLiteral("A"), QStringLiteral("12,000"), QStringLiteral("9,000"), people),
                                     roomOf(QStringLiteral("B"), QStringLiteral("1,500"), QString(), 0)};
    const Design::HouseTotals t = d.totalsOf(rooms);
    QCOMPARE(t.problem, problem);
    // With a problem reported, the other totals are not examined.
    if (!problem.isEmpty())
        return;
    QCOMPARE(t.sensible, DesignValue(13500.0));
    QCOMPARE(t.loss, DesignValue(9000.0));
    QCOMPARE(t.occupants, QString::number(people));
    QCOMPARE(t.latent, DesignValue(latent));
    // The total is latent plus sensible; for the five occupants that is 1836 + 13500 = 15336.
    QCOMPARE(t.total, DesignValue(latent + 13500));
}

// A house whose rooms add up past what its totals hold is refused with the figure it would be.
void TestDesign::totalsPastTheSheet()
{
    Design d;
    d.startNew();
    const QList<RoomRecord> rooms = {roomOf(QStringLiteral("A"), QStringLiteral("1,000"), QStringLiteral("2,000,000,000"), 0),
                                     roomOf(QStringLiteral("B"), QStringLiteral("1,000"), QStringLiteral("200,000,000"), 0)};
    QCOMPARE(d.totalsOf(rooms).problem,
             QStringLiteral("The rooms would make the house's heat loss 2,200,000,000 Btuh; it can be at most "
                            "2,147,483,647 Btuh."));
    QCOMPARE(d.totalsOf(rooms.mid(0, 1)).problem, QString());
}

void TestDesign::removeRoomMovesTheRest()
{
    Design d;
    fill(d);
    // With two rooms present, number 3 is the next free one, so this appends a room.
    d.setRoom(3, roomOf(QStringLiteral("Bath #1"), QStringLiteral("900"), QStringLiteral("800"), 0));
    // Taking out the kitchen moves the den from 2 to 1 and the bath from 3 to 2.
    d.removeRoom(1);
    QCOMPARE(d.roomCount(), 2);
    QCOMPARE(d.rooms().at(0).entries.name, QStringLiteral("Den"));
    QCOMPARE(d.rooms().at(1).entries.name, QStringLiteral("Bath #1"));
    // Number 3 was valid before the removal and no longer is.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, d.removeRoom(3));
    // With two rooms left, 5 would leave a gap, so it is refused instead of padding the list.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, d.setRoom(5, RoomRecord()));
}

void TestDesign::modifiedFollowsChanges()
{
    Design d;
    fill(d);
    // Filling the design makes changes of its own, so the flag is cleared to watch only the steps
    // below.
    d.setModified(false);
    // Recording the inputs of a form does not by itself mark the design as modified.
    d.setInputs(QStringLiteral("frmCFM"), {{QStringLiteral("SSOpt400"), QStringLiteral("1")}});
    QVERIFY(!d.isModified());
    // Only the gain differs from the room already there, 12,500 against 12,000.
    d.setRoom(1, roomOf(QStringLiteral("Kitchen"), QStringLiteral("12,500"), QStringLiteral("9,500"), 2));
    QVERIFY(d.isModified());
    // Starting anew drops the rooms, the room being entered and the fan basis, and it also clears
    // the flag raised just above.
    d.startNew();
    QVERIFY(!d.isModified());
    QCOMPARE(d.roomCount(), 0);
    QVERIFY(!d.nextRoom());
    QVERIFY(!d.fanBasis());
    QVERIFY(d.fileName().isEmpty());
    // Unlike form inputs, the fan basis counts as a change to the design.
    d.setFanBasis(fancfm::Basis{true, 1200});
    QVERIFY(d.isModified());
}

// A room's multipliers are figures: a file keeps the figure, a file of before kept the label's caption in whatever
// form the label had (".10" for room 1, ".1" for the others, a lone "." for 0), and both read as the same figure,
// shown in its label's one pattern. What is read is written again the same.
void TestDesign::multipliersKeptAsFigures_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("inFile");
    QTest::addColumn<double>("figure");
    QTest::addColumn<QString>("caption");
    QTest::newRow("duct, room 1's caption") << "lblDuctGainhtm" << ".10" << 0.1 << ".10";
    QTest::newRow("duct, a later room's caption") << "lblDuctGainhtm" << ".1" << 0.1 << ".10";
    QTest::newRow("duct 0 as a lone point") << "lblDuctLosshtm" << "." << 0.0 << ".00";
    QTest::newRow("duct as a figure") << "lblDuctLosshtm" << "0.15" << 0.15 << ".15";
    QTest::newRow("wall caption") << "lblGainhtmWall" << "7.0" << 7.0 << "7.0";
    QTest::newRow("wall figure") << "lblGainhtmWall" << "23.5" << 23.5 << "23.5";
    QTest::newRow("infiltration caption") << "lblGainhtmOpen" << "12." << 12.0 << "12.";
}

void TestDesign::multipliersKeptAsFigures()
{
    QFETCH(QString, label);
    QFETCH(QString, inFile);
    QFETCH(double, figure);
    QFETCH(QString, caption);
    Design d;
    fill(d);
    QList<QStringList> records = d.toRecords();
    bool replaced = false;
    for (QStringList &r : records)
        if (r.value(0) == QLatin1String("room") && r.value(1) == QLatin1String("1") && r.value(2) == QLatin1String("htm")
            && r.value(3) == label) {
            r[4] = inFile;
            replaced = true;
        }
    if (!replaced)
        records << QStringList{QStringLiteral("room"), QStringLiteral("1"), QStringLiteral("htm"), label, inFile};
    // The room's records must stay together, after its declaration: put a new one after room 1's first record.
    if (!replaced) {
        const QStringList added = records.takeLast();
        int at = 0;
        while (!(records.at(at).value(0) == QLatin1String("room") && records.at(at).value(1) == QLatin1String("1")))
            ++at;
        records.insert(at + 1, added);
    }
    Design back;
    Design::fromRecords(recordsOf(records), QStringLiteral("house.SS"), back);
    QCOMPARE(back.rooms().at(0).multipliers.value(label.toLatin1().constData()), figure);
    QCOMPARE(back.rooms().at(0).multipliers.caption(label), caption);
    // Written again and read again: the same records.
    Design again;
    Design::fromRecords(recordsOf(back.toRecords()), QStringLiteral("house.SS"), again);
    QCOMPARE(again.toRecords(), back.toRecords());
}

QTEST_GUILESS_MAIN(TestDesign)
#include "tst_design.moc"
