// The design's reports and its export: each room's loads line by line (the surfaces in the room form's order, the
// constructions of the material summary, slab floors in running feet, rows without an area left out), the
// assumptions, the printed document (three reports, every page's foot, texts never cut, rooms past the 35th, a room
// kept on one page), one room printed alone, and the export as JSON and CSV of a design, of a saved design file and
// of a file that holds only its summary sheet, with the errors Open reports.
#include "core/design.h"
#include "core/runtimeerror.h"
#include "grid/gridwidget.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"
#include "shell/app.h"
#include "report/designexport.h"
#include "report/designreport.h"
#include "summary/printsummaries.h"
#include "summary/spread.h"
#include "summary/summary.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestReports : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before the first case and init before each case and each
    // data row; the remaining slots run in the order they are declared.
    void initTestCase();
    void init();

    void roomLoadsLines();
    void roomBeingEnteredAndMissingRooms();
    void summaryOnlyRoomsFromTheSheet();

    void exportJson();
    void exportCsv();
    void exportCsvGuardsFormulas_data();
    void exportCsvGuardsFormulas();
    void exportOfASavedFile();
    void exportFromTheDesignAlone();
    void exportOfASummaryOnlyFile();
    void exportErrors_data();
    void exportErrors();

    void printsEveryReport();
    void roomsPastTheThirtyFifthPrinted();
    void roomsKeptOnOnePage();
    void printsOneRoom();

private:
    // Returns the application's own sheet, not a copy, so a cell written by a case is what the
    // reports and exports then see.
    static grid::Sheet &sheet();
    // Gives an empty string when the text can't be extracted, so callers see a failed conversion
    // as missing text.
    static QString pdfText(const QString &pdf);
    // Sends whatever the command prints to a PDF of the given name and returns its text.
    QString print(const std::function<void()> &command, const QString &name);
    QTemporaryDir m_home;
    // Holds the saved, damaged and printed files of all the cases. Cases share it, so each uses
    // file names of its own; the directory is deleted with the test object.
    QTemporaryDir m_dir;
};

namespace {

// The path is fixed when the test is compiled, so the template is found whatever directory the
// test is run from.
QString templatePath() { return QStringLiteral(CALORA_SOURCE_DIR "/data/runtime/CALORA.SS"); }
DialogService &dialogs() { return App::instance().dialogs(); }

// Long enough to need wrapping in a printed row, which is how the print case shows that no part of
// it is cut. It also describes a slab edge, so Floor A is measured in running feet.
const QString LongFloor = QStringLiteral("Floors,Concrete slab unheated R-10 2 ft horizontal (no thermal break) under "
                                         "a heated room, edge insulated");

// The multipliers of the fixture's rooms, written out by hand.
roomload::Multipliers fixtureMultipliers()
{
    roomload::Multipliers m;
    const QList<QPair<const char *, const char *>> labels = {
        {"lblGainhtmN", "18.5"},       {"lblGainhtmNE", "42.4"},      {"lblGainhtmEW", "60.5"},
        {"lblGainhtmSE", "51.8"},      {"lblGainhtmS", "30.7"},       {"lblGainhtmSky", "88.0"},
        {"lblLosshtmWinA", "23.0"},    {"lblLosshtmWinB", "19.0"},    {"lblLosshtmDrGlass", "25.0"},
        {"lblLosshtmSky", "50.0"},     {"lblGainhtmDrA", "10.4"},     {"lblGainhtmDrB", "5.0"},
        {"lblLosshtmDrA", "18.0"},     {"lblLosshtmDrB", "4.5"},      {"lblGainhtmWall", "1.9"},
        {"lblGainhtmWall2", "2.5"},    {"lblLosshtmWall", "3.9"},     {"lblLosshtmWall2", "3.4"},
        {"lblGainhtmCeilA", "4.6"},    {"lblGainhtmCeilB", "2.0"},    {"lblLosshtmCeilA", "4.1"},
        {"lblLosshtmCeilB", "1.5"},    {"lblGainhtmFloorA", "0.0"},   {"lblGainhtmFloorB", "0.9"},
        {"lblLosshtmFloorA", "31.5"},  {"lblLosshtmFloorB", "1.5"},   {"lblGainhtmOpen", "6.73"},
        {"lblLosshtmOpen", "40.42"},   {"lblDuctGainhtm", ".05"},     {"lblDuctLosshtm", ".15"}};
    for (const auto &l : labels)
        m.setCaption(QString::fromLatin1(l.first), QString::fromLatin1(l.second));
    m.wall2Chosen = true;
    return m;
}

// Room 1 has a window in every wall and of every kind, both doors (Door B in Wall 2), a slab floor measured by its
// edge and no Ceiling B or Floor B; room 2 is a small den whose name needs quoting in a CSV line.
RoomRecord livingRoom()
{
    // The gross walls are 44 x 8 = 352 sq ft and, for Wall 2, 10 x 8 = 80 sq ft; windows and doors
    // are taken off the wall they stand in.
    RoomRecord r;
    roomload::Entries &e = r.entries;
    e.name = QStringLiteral("Living Room");
    e.area = QStringLiteral("400");
    e.ceilingHeight = QStringLiteral("8");
    e.runFt = QStringLiteral("44");
    e.wall2 = true;
    e.runFt2 = QStringLiteral("10");
    e.window[roomload::North] = QStringLiteral("24");
    e.window[roomload::EastWest] = QStringLiteral("10");
    // Takes the E/W window's 10 sq ft off Wall 2 instead of Wall. With Door B also there, Wall 2
    // is 80 - 10 - 21 = 49 sq ft.
    e.windowOnWall2[roomload::EastWest] = true;
    e.window[roomload::South] = QStringLiteral("30");
    e.skylight = QStringLiteral("8");
    // Window B and the glass door are parts of the 24 + 10 + 30 = 64 sq ft entered by orientation,
    // not additions to it. What remains, 64 - 10 - 20 = 34, is Window A.
    e.windowB = QStringLiteral("10");
    e.glassDoor = QStringLiteral("20");
    e.doorA = QStringLiteral("20");
    e.doorB = QStringLiteral("21");
    e.doorBOnWall2 = true;
    e.ceilingA = QStringLiteral("400");
    e.floorA = QStringLiteral("44");
    // A zero area must drop the row just as a blank one does. Ceiling B has multipliers of 2.0 and
    // 1.5, so it is the area alone that keeps it out of the report.
    e.ceilingB = QStringLiteral("0");
    e.surfacesFilled = true;
    e.people = QStringLiteral("2");
    e.appliances = QStringLiteral("1");
    r.multipliers = fixtureMultipliers();
    // These stored totals must agree with the entries and multipliers above: 7,984 + 399 for the
    // ducts is 8,383, and 10,848 + 1,627 is 12,475. Work them out again if any entry changes.
    r.gain = QStringLiteral("8,383");
    r.loss = QStringLiteral("12,475");
    // The number of people is held twice, as text in the entries and as a number here; keep the
    // two in step.
    r.people = 2;
    return r;
}

RoomRecord den()
{
    RoomRecord r;
    roomload::Entries &e = r.entries;
    e.name = QStringLiteral("Den, \"West\"");
    e.area = QStringLiteral("150");
    e.ceilingHeight = QStringLiteral("8");
    e.runFt = QStringLiteral("20");
    e.window[roomload::North] = QStringLiteral("15");
    e.ceilingA = QStringLiteral("150");
    e.floorA = QStringLiteral("20");
    e.surfacesFilled = true;
    r.multipliers = fixtureMultipliers();
    r.gain = QStringLiteral("1,412");
    r.loss = QStringLiteral("3,176");
    return r;
}

// One expected row of a room's loads. Figures are text so that decimals and rounding are compared
// as shown, an empty string stands for a column with no figure, and feet marks an area given in
// running feet.
struct Line
{
    const char *surface, *construction, *area, *gainHtm, *gain, *lossHtm, *loss;
    bool feet;
};

} // namespace

void TestReports::initTestCase()
{
    // The application has to be set up before init runs, because init already reaches for its
    // document and its Spread form. Its home is a temporary directory, so the test leaves nothing
    // behind there.
    App::instance().initialise(m_home.path(), true);
    QVERIFY(m_dir.isValid());
}

grid::Sheet &TestReports::sheet()
{
    // Looked up afresh on each call rather than kept, so there is no reference here that could
    // outlive the form's sheet.
    return App::instance().form<Spread>(QStringLiteral("Spread"))->SS->sheet();
}

// Each case starts from the template and a design of two rooms in Atlanta, entered as far as the fan calculator.
void TestReports::init()
{
    LoadSummaryFile(templatePath());
    Design &doc = App::instance().document();
    doc.startNew();
    DesignModel &m = doc.model();
    m.StationName = QStringLiteral("Atlanta Municipal");
    m.GrainsDiff = 35;
    m.Floor1Slab = DesignValue::boolean(true);
    m.SummerACH = double(0.9f); // as the infiltration table gives it, a single-precision figure
    m.WinterACH = 1.2f;
    // Typed before the rooms: their windows and doors come to 105 + 15 = 120.
    m.WindowDoorArea = 260.0;
    m.LatentInfilLoad = 1748.0;
    m.DuctLossFactor = 0.15;
    m.DuctGainFactor = 0.05f;
    doc.setInputs(QStringLiteral("frmSiteInfo"), {{QStringLiteral("Combo1"), QStringLiteral("Georgia")}});
    doc.setInputs(QStringLiteral("frmACH"),
                  {{QStringLiteral("SSCheck2"), QStringLiteral("1")}, {QStringLiteral("SSOption2"), QStringLiteral("1")},
                   {QStringLiteral("Option3D8"), QStringLiteral("1")}, {QStringLiteral("Option3D22"), QStringLiteral("1")},
                   {QStringLiteral("Option3D26"), QStringLiteral("1")}, {QStringLiteral("Option3D32"), QStringLiteral("1")},
                   {QStringLiteral("Option3D4"), QStringLiteral("0")}});
    doc.setRoom(1, livingRoom());
    doc.setRoom(2, den());
    doc.applyTotals(doc.totalsOf(doc.rooms()));

    const QList<QPair<int, const char *>> descriptions = {
        {7, "Walls,Frame R-13"},      {8, "Walls,Block R-5"},          {10, "Dbl. Pane,Wood,Clear"},
        {11, "Sgl. Pane,Metal,Clear"}, {12, "Sliding Glass Door,Wood"}, {13, "Skylight,Double"},
        {22, "Doors,Wood solid"},     {23, "Doors,Metal urethane"},    {28, "Ceilings,Attic R-30"},
        {29, "Ceilings,Cathedral"}};
    for (const auto &d : descriptions)
        SummaryCellWrite(2, d.first, QString::fromUtf8(d.second));
    SummaryCellWrite(2, 31, LongFloor);
    SummaryCellWrite(11, 6, QStringLiteral("Jane Doe"));
    SummaryCellWrite(11, 20, QStringLiteral("Atlanta, Georgia"));
    SummaryCellWrite(11, 21, QStringLiteral("Atlanta Municipal"));
    const QList<QPair<int, const char *>> conditions = {{25, "70"}, {26, "26"}, {27, "45"}, {29, "75"}, {30, "92"},
                                                        {31, "15"}, {32, "50"}, {33, " 17"}};
    for (const auto &c : conditions)
        SummaryCellWrite(12, c.first, QString::fromLatin1(c.second));
    for (int n = 1; n <= 2; ++n) {
        const RoomRecord &r = doc.rooms().at(n - 1);
        SummaryCellWrite(13, n + 6, r.entries.name);
        SummaryCellWrite(14, n + 6, r.gain);
        SummaryCellWrite(15, n + 6, r.loss);
    }
    SummaryCellWrite(16, 7, QStringLiteral(" 331"));
    WriteHouseTotals();
}

// Room 1's loads, worked out by hand: every surface that has an area, in the room form's order, with its
// construction, area, multipliers and Btuh; Ceiling B (0 sq ft) and the orientations without windows left out.
void TestReports::roomLoadsLines()
{
    const QList<report::RoomLoads> rooms = report::houseRooms(App::instance().document(), sheet());
    QCOMPARE(rooms.size(), 2);
    const report::RoomLoads &r = rooms.at(0);
    QCOMPARE(r.number, 1);
    QCOMPARE(r.name, QStringLiteral("Living Room"));
    QVERIFY(r.detailed);
    QCOMPARE(r.area, QStringLiteral("400"));
    QCOMPARE(r.ceilingHeight, QStringLiteral("8"));
    // The table keeps pointers: the long description's bytes must outlive it.
    const QByteArray longFloor = LongFloor.toUtf8();
    const Line expected[] = {
        {"North", "Dbl. Pane,Wood,Clear", "24", "18.5", "444", "", "", false},
        // in Wall 2
        {"E/W", "Dbl. Pane,Wood,Clear", "10", "60.5", "605", "", "", false},
        {"South", "Dbl. Pane,Wood,Clear", "30", "30.7", "921", "", "", false},
        {"Skylight", "Skylight,Double", "8", "88.0", "704", "50.0", "400", false},
        // 64 sq ft of windows less Window B and the glass door
        {"Window A", "Dbl. Pane,Wood,Clear", "34", "", "", "23.0", "782", false},
        {"Window B", "Sgl. Pane,Metal,Clear", "10", "", "", "19.0", "190", false},
        {"Glass Door", "Sliding Glass Door,Wood", "20", "", "", "25.0", "500", false},
        {"Door A", "Doors,Wood solid", "20", "10.4", "208", "18.0", "360", false},
        // a door's loss is not rounded
        {"Door B", "Doors,Metal urethane", "21", "5.0", "105", "4.5", "94.5", false},
        // 352 sq ft less the North and South windows and Door A
        {"Wall", "Walls,Frame R-13", "278", "1.9", "528", "3.9", "1084", false},
        // 80 sq ft less the E/W window and Door B; 122.5 goes to the even 122
        {"Wall2", "Walls,Block R-5", "49", "2.5", "122", "3.4", "167", false},
        {"Ceiling A", "Ceilings,Attic R-30", "400", "4.6", "1840", "4.1", "1640", false},
        {"Floor A", longFloor.constData(), "44", "0.0", "0", "31.5", "1386", true},
        // windows by orientation and both doors
        {"Openings", "Infiltration", "105", "6.73", "707", "40.42", "4244", false},
    };
    QCOMPARE(r.surfaces.size(), int(std::size(expected)));
    for (int i = 0; i < r.surfaces.size(); ++i) {
        const report::SurfaceLine &got = r.surfaces.at(i);
        const Line &want = expected[i];
        const QString what = QStringLiteral("line %1 (%2)").arg(i + 1).arg(QString::fromLatin1(want.surface));
        QVERIFY2(got.surface == QString::fromLatin1(want.surface), qPrintable(what + ": " + got.surface));
        QVERIFY2(got.construction == QString::fromUtf8(want.construction), qPrintable(what + ": " + got.construction));
        QVERIFY2(got.area == QString::fromLatin1(want.area), qPrintable(what + ": " + got.area));
        QVERIFY2(got.gainHtm == QString::fromLatin1(want.gainHtm), qPrintable(what + ": " + got.gainHtm));
        QVERIFY2(got.gain == QString::fromLatin1(want.gain), qPrintable(what + ": " + got.gain));
        QVERIFY2(got.lossHtm == QString::fromLatin1(want.lossHtm), qPrintable(what + ": " + got.lossHtm));
        QVERIFY2(got.loss == QString::fromLatin1(want.loss), qPrintable(what + ": " + got.loss));
        QCOMPARE(got.runningFeet, want.feet);
    }
    // 2 people and an appliance; the sub-totals, the ducts and the totals.
    QCOMPARE(r.internalGain, QStringLiteral("1800"));
    QCOMPARE(r.gainSubtotal, QStringLiteral("7,984"));
    QCOMPARE(r.lossSubtotal, QStringLiteral("10,848"));
    QCOMPARE(r.ductGainFactor, QStringLiteral(".05"));
    QCOMPARE(r.ductLossFactor, QStringLiteral(".15"));
    QCOMPARE(r.ductGain, QStringLiteral("399"));
    QCOMPARE(r.ductLoss, QStringLiteral("1,627"));
    QCOMPARE(r.totalGain, QStringLiteral("8,383"));
    QCOMPARE(r.totalLoss, QStringLiteral("12,475"));
    QCOMPARE(r.cfm, QStringLiteral("331"));
    // The den: 278 + 276 + 690 + 101 gain and 345 + 566 + 615 + 630 + 606 loss, with the ducts; no fan CFM yet.
    QCOMPARE(rooms.at(1).totalGain, QStringLiteral("1,412"));
    QCOMPARE(rooms.at(1).totalLoss, QStringLiteral("3,176"));
    QCOMPARE(rooms.at(1).cfm, QString());
}

// Asks for rooms by number at the edges of the list. With two rooms, 3 is an error until a next
// room is set, and from then on it is answered from that record.
void TestReports::roomBeingEnteredAndMissingRooms()
{
    Design &doc = App::instance().document();
    // No room 3 yet.
    for (int n : {0, 3, -1}) {
        // QFAIL returns from the test, so a room that is wrongly found can't slip past the catch.
        try {
            report::roomLoads(doc, sheet(), n);
            QFAIL(qPrintable(QStringLiteral("room %1 was found").arg(n)));
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number(), Err::SubscriptOutOfRange);
        }
    }
    // The room being entered is room 3 until it is added.
    RoomRecord next = den();
    next.entries.name = QStringLiteral("Study");
    // The room is set as the next one and not added, so the document still has two rooms and this
    // one answers to 3, the number after them.
    doc.setNextRoom(next);
    const report::RoomLoads r = report::roomLoads(doc, sheet(), 3);
    QCOMPARE(r.number, 3);
    QCOMPARE(r.name, QStringLiteral("Study"));
    QCOMPARE(r.totalGain, QStringLiteral("1,412"));
    // Room 3 would have its CFM in row 9 of the sheet, which the fixture leaves empty.
    QCOMPARE(r.cfm, QString());
}

// A design opened from a summary sheet alone has its rooms' names, totals and fan CFM, not their surfaces.
void TestReports::summaryOnlyRoomsFromTheSheet()
{
    Design &doc = App::instance().document();
    // The document still holds both rooms' full records. The flag alone has to make the report
    // turn to the sheet, which is why room 1 is expected without surfaces below.
    doc.setSummaryOnly(true);
    // Row 40 is room 34, since 34 + 6 = 40. The rows between it and room 2 stay empty.
    SummaryCellWrite(13, 40, QStringLiteral("Room 34"));
    SummaryCellWrite(14, 40, QStringLiteral("2,000"));
    const QList<report::RoomLoads> rooms = report::houseRooms(doc, sheet());
    // Empty rows are skipped, not listed as blank rooms. The room after the gap is third in the
    // list but keeps the number its row gives it, 34.
    QCOMPARE(rooms.size(), 3);
    QCOMPARE(rooms.at(0).name, QStringLiteral("Living Room"));
    QCOMPARE(rooms.at(0).totalGain, QStringLiteral("8,383"));
    QCOMPARE(rooms.at(0).cfm, QStringLiteral("331"));
    QVERIFY(!rooms.at(0).detailed);
    QVERIFY(rooms.at(0).surfaces.isEmpty());
    QCOMPARE(rooms.at(2).number, 34);
    QCOMPARE(rooms.at(2).totalLoss, QString());
    // roomLoads takes the room's number, not its place in the list, so 34 works although there are
    // three rooms.
    QCOMPARE(report::roomLoads(doc, sheet(), 34).totalGain, QStringLiteral("2,000"));
}

// ---------------------------------------------------------------------------------------------------- export

void TestReports::exportJson()
{
    const QByteArray text = designexport::json(App::instance().document(), sheet());
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject design = json[QStringLiteral("design")].toObject();
    QCOMPARE(design[QStringLiteral("prepared_for")].toString(), QStringLiteral("Jane Doe"));
    QCOMPARE(design[QStringLiteral("station")].toString(), QStringLiteral("Atlanta Municipal"));
    QCOMPARE(design[QStringLiteral("state")].toString(), QStringLiteral("Georgia"));
    const QJsonObject c = design[QStringLiteral("conditions")].toObject();
    const QList<QPair<const char *, double>> conditions = {{"winter_indoor", 70}, {"winter_outdoor", 26},
                                                           {"winter_td", 45},     {"summer_indoor", 75},
                                                           {"summer_outdoor", 92}, {"summer_td", 15},
                                                           {"daily_range", 17},   {"grains", 35}};
    QCOMPARE(c.size(), int(conditions.size()));
    for (const auto &k : conditions) {
        QVERIFY2(c[QString::fromLatin1(k.first)].isDouble(), k.first);
        QCOMPARE(c[QString::fromLatin1(k.first)].toDouble(), k.second);
    }
    const QJsonArray rooms = json[QStringLiteral("rooms")].toArray();
    QCOMPARE(rooms.size(), 2);
    const QJsonObject r1 = rooms.at(0).toObject();
    QCOMPARE(r1[QStringLiteral("number")].toInt(), 1);
    QCOMPARE(r1[QStringLiteral("area")].toDouble(), 400.0);
    QCOMPARE(r1[QStringLiteral("sensible_gain")].toDouble(), 8383.0);
    QCOMPARE(r1[QStringLiteral("heat_loss")].toDouble(), 12475.0);
    QCOMPARE(r1[QStringLiteral("cfm")].toDouble(), 331.0);
    const QJsonArray surfaces = r1[QStringLiteral("surfaces")].toArray();
    QCOMPARE(surfaces.size(), 14);
    const QJsonObject north = surfaces.at(0).toObject();
    QCOMPARE(north[QStringLiteral("surface")].toString(), QStringLiteral("North"));
    QCOMPARE(north[QStringLiteral("construction")].toString(), QStringLiteral("Dbl. Pane,Wood,Clear"));
    QCOMPARE(north[QStringLiteral("gain_htm")].toDouble(), 18.5);
    QCOMPARE(north[QStringLiteral("gain")].toDouble(), 444.0);
    // A window's orientation has no loss of its own.
    QVERIFY(north[QStringLiteral("loss_htm")].isNull());
    QVERIFY(north[QStringLiteral("loss")].isNull());
    const QJsonObject doorB = surfaces.at(8).toObject();
    QCOMPARE(doorB[QStringLiteral("surface")].toString(), QStringLiteral("Door B"));
    QCOMPARE(doorB[QStringLiteral("loss")].toDouble(), 94.5);
    const QJsonObject slab = surfaces.at(12).toObject();
    QCOMPARE(slab[QStringLiteral("surface")].toString(), QStringLiteral("Floor A"));
    QCOMPARE(slab[QStringLiteral("area")].toDouble(), 44.0);
    const QJsonObject r2 = rooms.at(1).toObject();
    QCOMPARE(r2[QStringLiteral("name")].toString(), QStringLiteral("Den, \"West\""));
    QCOMPARE(r2[QStringLiteral("area")].toDouble(), 150.0);
    QVERIFY(r2[QStringLiteral("cfm")].isNull());
    // The fixture's glass is chosen by type: no rating is stated.
    QVERIFY(json[QStringLiteral("design")].toObject().contains(QStringLiteral("glass_rating")));
    QVERIFY(json[QStringLiteral("design")].toObject()[QStringLiteral("glass_rating")].isNull());
    const QJsonObject t = json[QStringLiteral("totals")].toObject();
    // 8,383 + 1,412 sensible, the infiltration's 1,748 and two occupants' 460 latent.
    QCOMPARE(t[QStringLiteral("heat_loss")].toDouble(), 15651.0);
    QCOMPARE(t[QStringLiteral("sensible_gain")].toDouble(), 9795.0);
    QCOMPARE(t[QStringLiteral("latent")].toDouble(), 2208.0);
    QCOMPARE(t[QStringLiteral("total_gain")].toDouble(), 12003.0);
    QCOMPARE(t[QStringLiteral("tons")].toDouble(), 1.0);
    // The keys stand in the documented order.
    int at = 0;
    for (const char *key : {"\"design\"", "\"prepared_for\"", "\"station\"", "\"state\"", "\"conditions\"",
                            "\"winter_indoor\"", "\"winter_outdoor\"", "\"winter_td\"", "\"summer_indoor\"",
                            "\"summer_outdoor\"", "\"summer_td\"", "\"daily_range\"", "\"grains\"", "\"glass_rating\"", "\"rooms\"",
                            "\"number\"", "\"name\"", "\"area\"", "\"sensible_gain\"", "\"heat_loss\"", "\"cfm\"",
                            "\"surfaces\"", "\"surface\"", "\"construction\"", "\"area\"", "\"gain_htm\"", "\"gain\"",
                            "\"loss_htm\"", "\"loss\""}) {
        const int next = int(text.indexOf(key, at));
        QVERIFY2(next >= 0, key);
        at = next + 1;
    }
    QVERIFY(text.indexOf("\"totals\"") > text.lastIndexOf("\"loss\""));
}

void TestReports::exportCsv()
{
    const QByteArray text = designexport::csv(App::instance().document(), sheet());
    QCOMPARE(text, QByteArray("number,name,area,sensible_gain,heat_loss,cfm\n"
                              "1,Living Room,400,8383,12475,331\n"
                              "2,\"Den, \"\"West\"\"\",150,1412,3176,\n"));
}

// A room name a spreadsheet would take for a formula is written as text, with the usual leading apostrophe; the
// figures stay numbers, a negative one too, and the JSON keeps the name as it was entered.
void TestReports::exportCsvGuardsFormulas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("equals") << "=1+2" << "150.5" << QByteArray("2,'=1+2,150.5,");
    QTest::newRow("command") << "=cmd|' /C calc'!A0" << "150.5" << QByteArray("2,'=cmd|' /C calc'!A0,150.5,");
    QTest::newRow("plus") << "+Den" << "150.5" << QByteArray("2,'+Den,150.5,");
    QTest::newRow("minus") << "-2+3" << "150.5" << QByteArray("2,'-2+3,150.5,");
    QTest::newRow("at") << "@SUM(A1)" << "150.5" << QByteArray("2,'@SUM(A1),150.5,");
    QTest::newRow("tab first") << "\t=1" << "150.5" << QByteArray("2,'\t=1,150.5,");
    QTest::newRow("carriage return first") << "\r=1" << "150.5" << QByteArray("2,\"'\r=1\",150.5,");
    QTest::newRow("with a comma too") << "=A1,B1" << "150.5" << QByteArray("2,\"'=A1,B1\",150.5,");
    QTest::newRow("sign inside") << "Den = West" << "150.5" << QByteArray("2,Den = West,150.5,");
    QTest::newRow("blank before it") << " =1" << "150.5" << QByteArray("2,\" =1\",150.5,");
    QTest::newRow("negative area is a number") << "Den" << "-12" << QByteArray("2,Den,-12,");
}

void TestReports::exportCsvGuardsFormulas()
{
    QFETCH(QString, name);
    QFETCH(QString, area);
    QFETCH(QByteArray, line);
    Design &doc = App::instance().document();
    RoomRecord r = doc.rooms().at(1);
    r.entries.name = name;
    r.entries.area = area;
    doc.setRoom(2, r);
    const QList<QByteArray> lines = designexport::csv(doc, sheet()).split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(1), QByteArray("1,Living Room,400,8383,12475,331"));
    QVERIFY2(lines.at(2).startsWith(line), lines.at(2).constData());
    // The JSON is no spreadsheet: the name goes as it is.
    const QJsonDocument json = QJsonDocument::fromJson(designexport::json(doc, sheet()));
    const QJsonObject room = json[QStringLiteral("rooms")].toArray().at(1).toObject();
    QCOMPARE(room[QStringLiteral("name")].toString(), name);
}

// A saved design file exports what the design it was saved from exports.
void TestReports::exportOfASavedFile()
{
    const QString path = m_dir.filePath(QStringLiteral("saved.SS"));
    // The sheet's cells and the design's records go into the same file. The records are needed for
    // the rooms' entries, without which the surfaces could not match below.
    grid::SheetFile::save(sheet(), path, App::instance().document().toRecords());
    // Compared byte for byte with the export of the open design, so any value altered by saving
    // and loading shows up.
    QCOMPARE(designexport::exportFile(path, designexport::Format::Json),
             designexport::json(App::instance().document(), sheet()));
    QCOMPARE(designexport::exportFile(path, designexport::Format::Csv),
             designexport::csv(App::instance().document(), sheet()));
}

// The export has one source, the design's own figures: the house totals a designer typed over in the summary
// window, or left from an older pass, are not what the rooms add up to and are not exported.
void TestReports::exportFromTheDesignAlone()
{
    const Design &doc = App::instance().document();
    const QByteArray json = designexport::json(doc, sheet());
    const QByteArray csv = designexport::csv(doc, sheet());
    for (int row : {36, 39, 40, 41, 42})
        SummaryCellWrite(12, row, QStringLiteral("1"));
    SummaryCellWrite(14, 7, QStringLiteral("5"));
    QCOMPARE(designexport::json(doc, sheet()), json);
    QCOMPARE(designexport::csv(doc, sheet()), csv);
    const report::HouseTotals t = report::houseTotals(doc, sheet());
    QCOMPARE(t.sensibleGain, QStringLiteral("9,795"));
    QCOMPARE(t.heatLoss, QStringLiteral("15,651"));
    QCOMPARE(t.coolingTons, QStringLiteral("1.0"));
}

// A file of the old version holds its summary sheet alone: its rooms' names and totals, no surfaces; what the sheet
// does not hold is null.
void TestReports::exportOfASummaryOnlyFile()
{
    const QString path = QStringLiteral(CALORA_TEST_DATA "/summary_design.SS");
    const QJsonDocument json = QJsonDocument::fromJson(designexport::exportFile(path, designexport::Format::Json));
    const QJsonObject design = json[QStringLiteral("design")].toObject();
    QCOMPARE(design[QStringLiteral("prepared_for")].toString(), QStringLiteral("Fixture Client"));
    QCOMPARE(design[QStringLiteral("state")].toString(), QStringLiteral("Ohio"));
    QCOMPARE(design[QStringLiteral("station")].toString(), QString());
    QVERIFY(design[QStringLiteral("conditions")].toObject()[QStringLiteral("grains")].isNull());
    const QJsonArray rooms = json[QStringLiteral("rooms")].toArray();
    QCOMPARE(rooms.size(), 2);
    const QJsonObject kitchen = rooms.at(0).toObject();
    QCOMPARE(kitchen[QStringLiteral("number")].toInt(), 1);
    QCOMPARE(kitchen[QStringLiteral("name")].toString(), QStringLiteral("Kitchen"));
    // kitchen is const, so looking up a missing key doesn't add it: the area has to be in the
    // export, as null.
    QVERIFY(kitchen[QStringLiteral("area")].isNull());
    QCOMPARE(kitchen[QStringLiteral("sensible_gain")].toDouble(), 12000.0);
    QCOMPARE(kitchen[QStringLiteral("heat_loss")].toDouble(), 9500.0);
    QCOMPARE(kitchen[QStringLiteral("cfm")].toDouble(), 480.0);
    QVERIFY(kitchen[QStringLiteral("surfaces")].toArray().isEmpty());
    // The number comes from the room's row in the sheet, so the gap after room 1 is kept.
    QCOMPARE(rooms.at(1).toObject()[QStringLiteral("number")].toInt(), 34);
    QCOMPARE(rooms.at(1).toObject()[QStringLiteral("name")].toString(), QStringLiteral("Room 34"));
    QVERIFY(rooms.at(1).toObject()[QStringLiteral("sensible_gain")].isNull());
    const QJsonObject t = json[QStringLiteral("totals")].toObject();
    QCOMPARE(t[QStringLiteral("heat_loss")].toDouble(), 41250.0);
    QVERIFY(t[QStringLiteral("total_gain")].isNull());
    QVERIFY(t[QStringLiteral("tons")].isNull());
    // Missing figures leave their fields empty, but the commas stay, so each line has six fields.
    QCOMPARE(designexport::exportFile(path, designexport::Format::Csv),
             QByteArray("number,name,area,sensible_gain,heat_loss,cfm\n1,Kitchen,,12000,9500,480\n34,Room 34,,,,\n"));
}

// A file that can't be exported is refused as Open refuses it: the same error, the same words.
void TestReports::exportErrors_data()
{
    // content is what the file is made of, number the expected error number and says a part of its
    // message. Empty content means that no file is created at all.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << QByteArray() << 53 << "was not found";
    QTest::newRow("not a sheet") << QByteArray("Room,Gain\r\nKitchen,1200\r\n") << 321 << "is not a sheet file";
    // The text of the last cell is cut off before its closing quote.
    QTest::newRow("truncated") << QByteArray("CALORA-SHEET 1\nsize 16 41\ncell 11 6 \"half") << 321 << "truncated";
    QTest::newRow("a room with a multiplier it can't have")
        << QByteArray("CALORA-SHEET 2\nsize 16 41\nstage rooms\nroom 1 added\nroom 1 htm lblBogus \"1\"\nend 4\n")
        << 321 << "damaged at line 5";
}

// Opens each bad file the way the application does and keeps the message, then exports the same
// file and expects the same message, along with the number, the key words and the path.
void TestReports::exportErrors()
{
    QFETCH(QByteArray, content);
    QFETCH(int, number);
    QFETCH(QString, says);
    // The row's name goes into the file name, with underscores for blanks, so no row finds a file
    // written by another and the missing file really is missing.
    const QString path = m_dir.filePath(QStringLiteral("bad_%1.SS").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    if (!content.isEmpty()) {
        // The file object lives in this block alone, so it is flushed and closed before the file
        // is read below.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Stays empty if opening succeeds, and the comparison at the end then fails.
    QString openSays;
    try {
        // Loads into a sheet and a design of its own, so a half-read file can't disturb the shared
        // ones. Both steps are tried because either reading the file or building the design from
        // its records may raise the error.
        grid::Sheet s;
        TextRecords records;
        grid::SheetFile::load(path, s, &records);
        Design d;
        Design::fromRecords(records, path, d);
    } catch (const RuntimeError &e) {
        openSays = e.description();
    }
    try {
        designexport::exportFile(path, designexport::Format::Json);
        QFAIL("the file was exported");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), number);
        QVERIFY2(e.description().contains(says), qPrintable(e.description()));
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        QCOMPARE(e.description(), openSays);
    }
}

// ---------------------------------------------------------------------------------------------------- printing

QString TestReports::pdfText(const QString &pdf)
{
    QProcess p;
    // -layout keeps the columns side by side, which the line patterns rely on, and the final dash
    // sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished also returns false when the program could not be started, so a missing tool,
    // a timeout and a failed conversion all end as an empty string.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString TestReports::print(const std::function<void()> &command, const QString &name)
{
    const QString pdf = m_dir.filePath(name);
    // Removes the file of an earlier run, so a command that prints nothing can't pass on old
    // output.
    QFile::remove(pdf);
    // The printer must be queued before the command runs, because the print dialog takes its
    // answer from this queue.
    dialogs().queuePrinter(pdf);
    command();
    return pdfText(pdf);
}

namespace {
// The multiline option lets ^ and $ match at each line of the text and not just at its two ends.
bool hasLine(const QString &text, const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
}

int matches(const QString &text, const QString &pattern)
{
    int n = 0;
    // The loop's step takes the match that hasNext announced; without it the loop would never end.
    for (auto it = QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

// The date a page printed just now carries (the print may have begun before midnight).
QString printedJustNow()
{
    const QDate today = QDate::currentDate();
    return QStringLiteral("(%1|%2)").arg(QRegularExpression::escape(printedOn(today)),
                                         QRegularExpression::escape(printedOn(today.addDays(-1))));
}

// The pages of a printed text, each with its foot checked: the Prepared For name, the date printed, "Page N of M".
QStringList checkedPages(const QString &text, const QString &preparedFor)
{
    // pdftotext ends each page with a form feed, so the split leaves an empty last piece. It has
    // to go before counting, or "of M" would be expected one too high.
    QStringList pages = text.split(u'\f');
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (int i = 0; i < pages.size(); ++i) {
        QStringList lines = pages.at(i).split(u'\n');
        lines.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
        // The last line with text on it is taken as the foot, so anything printed below the foot
        // is reported as an error too.
        const QString foot = lines.isEmpty() ? QString() : lines.last().trimmed();
        const QString want = QStringLiteral("^Prepared For: %1\\s+%2\\s+Page %3 of %4$")
                                 .arg(QRegularExpression::escape(preparedFor), printedJustNow())
                                 .arg(i + 1)
                                 .arg(pages.size());
        // A bad foot gives back a single entry that describes it in place of the pages. Callers
        // then fail on their page count or on the text they look for, and those that print the
        // pages show what was wrong.
        if (!QRegularExpression(want).match(foot).hasMatch())
            return {QStringLiteral("page %1 ends %2").arg(i + 1).arg(foot)};
    }
    return pages;
}
} // namespace

void TestReports::printsEveryReport()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    const QString text = print([] { PrintSummaries(); }, QStringLiteral("all.pdf"));
    QVERIFY2(!text.isEmpty(), "no text in the printed file");
    const QStringList pages = checkedPages(text, QStringLiteral("Jane Doe"));
    QVERIFY2(pages.size() >= 4, qPrintable(pages.join(u'\n')));

    // The assumptions on a page of their own under the design summary's title, then the summary, the material
    // summary and the room loads, each from a new page.
    QVERIFY(pages.at(0).contains(QStringLiteral("Calora Design Summary")));
    QVERIFY(pages.at(0).contains(QStringLiteral("DESIGN ASSUMPTIONS")));
    QVERIFY(!pages.at(0).contains(QStringLiteral("DESIGN SUMMARY")));
    QVERIFY(pages.at(1).contains(QStringLiteral("DESIGN SUMMARY")));
    QVERIFY(pages.at(2).contains(QStringLiteral("Calora Material and Multiplier Summary")));
    QVERIFY(pages.at(3).contains(QStringLiteral("Calora Room Loads")));

    const QString &assumptions = pages.at(0);
    const QList<QPair<const char *, const char *>> facts = {
        {"Weather station", "Atlanta Municipal"},
        {"Winter outdoor design temp. (°F)", "26"},
        {"Summer temperature difference (°F)", "15"},
        {"Daily temperature range (°F)", "17"},
        {"Grains difference (gr/lb)", "35"},
        {"Design relative humidity (%)", "50"},
        {"Winter air changes per hour", "1.2"},
        {"Summer air changes per hour", "0.9"},
        {"Construction quality", "Average"},
        {"Floor-area class (sq ft)", "1500-2100"},
        {"Fireplaces", "1, Average"},
        {"Window and door opening (sq ft)", "260"},
        {"Rooms' windows and doors (sq ft)", "120"},
        {"Infiltration latent load (Btuh)", "1,748"},
        {"Duct location", "Outdoor Ambient"},
        {"Duct insulation", "R2"},
        {"Supply temperature", "120° or greater"},
        {"Duct loss factor", ".15"},
        {"Duct gain factor", ".05"},
        {"Occupants", "2"},
        {"Occupants' latent gain (Btuh)", "460"},
    };
    for (const auto &f : facts)
        QVERIFY2(hasLine(assumptions, QStringLiteral("^\\s*%1\\s+%2\\s*$")
                                          .arg(QRegularExpression::escape(QString::fromUtf8(f.first)),
                                               QRegularExpression::escape(QString::fromUtf8(f.second)))),
                 qPrintable(QString::fromUtf8(f.first) + QStringLiteral(" in:\n") + assumptions));

    // The whole-house block ends with the cooling capacity: 12,003 Btuh is 1.0 ton.
    QVERIFY2(hasLine(pages.at(1), QStringLiteral("Total gain \\(Btuh\\)\\s+12,003\\s*$")), qPrintable(pages.at(1)));
    QVERIFY2(hasLine(pages.at(1), QStringLiteral("Cooling capacity \\(tons\\)\\s+1\\.0\\s*$")), qPrintable(pages.at(1)));

    // The room loads, in the room form's columns; the long floor description printed whole, wrapped in its row
    // with the figures on its first line.
    const QString loads = pages.mid(3).join(u'\n');
    for (const char *line : {"^\\s*Room 1\\s+Living Room\\s*$", "^\\s*Area \\(sq ft\\)\\s+400\\s*$",
                             "^\\s*Ceiling height \\(ft\\)\\s+8\\s*$",
                             "^\\s*Surface\\s+Construction\\s+Area\\s+xGain\\s+Btuh Gain\\s+xLoss\\s+Btuh Loss\\s*$",
                             "^\\s*North\\s+Dbl\\. Pane,Wood,Clear\\s+24\\s+18\\.5\\s+444\\s*$",
                             "^\\s*Window A\\s+Dbl\\. Pane,Wood,Clear\\s+34\\s+23\\.0\\s+782\\s*$",
                             "^\\s*Door B\\s+Doors,Metal urethane\\s+21\\s+5\\.0\\s+105\\s+4\\.5\\s+94\\.5\\s*$",
                             "^\\s*Internal gain\\s+2 people, 1 appliance\\s+1800\\s*$",
                             "^\\s*Sub-total\\s+7,984\\s+10,848\\s*$", "^\\s*Duct Multiplier\\s+\\.05\\s+\\.15\\s*$",
                             "^\\s*Duct Btuh\\s+399\\s+1,627\\s*$", "^\\s*Room total\\s+8,383\\s+12,475\\s*$",
                             "^\\s*Fan CFM\\s+331\\s*$", "^\\s*Room 2\\s+Den, \"West\"\\s*$", "^\\s*Fan CFM\\s*$"})
        QVERIFY2(hasLine(loads, QString::fromLatin1(line)), qPrintable(QString::fromLatin1(line) + QStringLiteral(" in:\n") + loads));
    const QStringList lines = loads.split(u'\n');
    const int slab = int(lines.indexOf(QRegularExpression(QStringLiteral("^\\s*Floor A\\s.*\\s44 ft\\s+0\\.0\\s+0\\s+31\\.5\\s+1386\\s*$"))));
    QVERIFY2(slab >= 0, qPrintable(loads));
    QString whole = QRegularExpression(QStringLiteral("^\\s*Floor A\\s+(.*\\S)\\s+44 ft")).match(lines.at(slab)).captured(1);
    for (int i = slab + 1; i < lines.size() && whole.size() < LongFloor.size(); ++i) {
        if (!whole.endsWith(u',') && !whole.endsWith(u'-') && !whole.endsWith(u'/'))
            whole += u' ';
        whole += lines.at(i).trimmed();
    }
    QCOMPARE(whole, LongFloor);
    // The same description whole in the material summary too.
    QVERIFY(pages.at(2).contains(QStringLiteral("Floors,Concrete slab unheated")));
}

// Every room in the sheet is printed in the design summary, past the 35th too, and the sheet grows its room rows:
// the template's right-aligned figure columns go on below its last row.
void TestReports::roomsPastTheThirtyFifthPrinted()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    Design &doc = App::instance().document();
    // Rooms are now read from the sheet, so forty of them can be set up by writing cells, without
    // forty room records.
    doc.setSummaryOnly(true);
    // Clears room 1's CFM. The pattern below expects each line to end after the loss, and 331
    // would break that for room 1.
    SummaryCellWrite(16, 7, QString());
    for (int n = 1; n <= 40; ++n) {
        SummaryCellWrite(13, n + 6, QStringLiteral("Room %1").arg(n));
        SummaryCellWrite(14, n + 6, QStringLiteral("%1,000").arg(n));
        SummaryCellWrite(15, n + 6, QStringLiteral("%1,500").arg(n));
    }
    // Room 40 stands in row 40 + 6 = 46, so writing to it has to extend the sheet that far.
    QCOMPARE(sheet().maxRows(), 46);
    QCOMPARE(sheet().style(14, 46).horizontalAlignment(QStringLiteral("40,000")), Qt::AlignRight);
    // The printed range has to follow the sheet's last row; one that stopped at a fixed row would
    // leave out the rooms after it.
    QCOMPARE(summaryReports(sheet()).at(0).range, (grid::Block{10, 4, 16, 46}));
    const QString text = print([] { PrintSummaries(); }, QStringLiteral("rooms40.pdf"));
    // Keeps the text between the two headings, so that a room found elsewhere in the printout
    // doesn't count.
    const QString design = text.section(QStringLiteral("DESIGN SUMMARY"), 1).section(QStringLiteral("Calora Material"), 0, 0);
    // The whole-house figures may stand to the left on the same line, so the room may start after
    // a blank and not just at the line's start. For n = 7 it looks for "Room 7", "7,000" and
    // "7,500"; "Room 4" can't match "Room 40", as a blank must follow.
    for (int n = 1; n <= 40; ++n)
        QVERIFY2(hasLine(design, QStringLiteral("(^|\\s)Room %1\\s+%1,000\\s+%1,500\\s*$").arg(n)),
                 qPrintable(QStringLiteral("room %1 in:\n").arg(n) + design));
    // A summary sheet alone has no room loads to print.
    QVERIFY(!text.contains(QStringLiteral("Calora Room Loads")));
    QVERIFY(checkedPages(text, QStringLiteral("Jane Doe")).size() >= 3);
}

// A room is never split over two pages: each page of the room loads holds whole rooms.
void TestReports::roomsKeptOnOnePage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    Design &doc = App::instance().document();
    // Adds ten rooms to the fixture's two, in rising order. Odd ones are the long living room and
    // even ones the short den, so page breaks come after rooms of different heights.
    for (int n = 3; n <= 12; ++n) {
        RoomRecord r = n % 2 ? livingRoom() : den();
        r.entries.name = QStringLiteral("Room %1").arg(n);
        doc.setRoom(n, r);
    }
    const QString text = print([] { PrintSummaries(); }, QStringLiteral("twelve.pdf"));
    const QStringList pages = checkedPages(text, QStringLiteral("Jane Doe"));
    int rooms = 0, loadPages = 0;
    for (const QString &page : pages) {
        if (!page.contains(QStringLiteral("Calora Room Loads")))
            continue;
        ++loadPages;
        // A room's first line has its number after "Room", which leaves out "Room total", and its
        // last line is the fan CFM. A room named "Room 3" counts once because the pattern is tied
        // to the start of the line.
        const int starts = matches(page, QStringLiteral("^ *Room \\d+ +\\S"));
        const int ends = matches(page, QStringLiteral("^ *Fan CFM\\b"));
        // A room running over would leave the page it began on with more starts than ends.
        QVERIFY2(starts == ends && starts > 0,
                 qPrintable(QStringLiteral("%1 rooms begin, %2 end on:\n").arg(starts).arg(ends) + page));
        rooms += starts;
    }
    // Shows that no room was lost or printed twice while being kept whole.
    QCOMPARE(rooms, 12);
    // Three pages mean at least two page breaks, so the rule is really put to the test.
    QVERIFY(loadPages >= 3);
}

// Prints single rooms and follows the printer queue to see when the print dialog is asked: not for
// a room that doesn't exist, once for one that does. The queue is not reset by init, so the counts
// here rely on earlier cases having used up the printers they queued.
void TestReports::printsOneRoom()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    const QString text = print([] { PrintRoomLoads(2); }, QStringLiteral("room2.pdf"));
    const QStringList pages = checkedPages(text, QStringLiteral("Jane Doe"));
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.at(0).contains(QStringLiteral("Calora Room Loads")));
    QVERIFY(hasLine(pages.at(0), QStringLiteral("^\\s*Room 2\\s+Den, \"West\"\\s*$")));
    // 15 x 18.5 = 277.5, which goes to the even 278.
    QVERIFY(hasLine(pages.at(0), QStringLiteral("^\\s*North\\s+Dbl\\. Pane,Wood,Clear\\s+15\\s+18\\.5\\s+278\\s*$")));
    QVERIFY(!pages.at(0).contains(QStringLiteral("Living Room")));
    QVERIFY(!pages.at(0).contains(QStringLiteral("DESIGN SUMMARY")));

    // No room 3: said before the printer is asked for, so the printer queued for it is still there.
    const QString pdf = m_dir.filePath(QStringLiteral("room3.pdf"));
    dialogs().queuePrinter(pdf);
    try {
        PrintRoomLoads(3);
        QFAIL("room 3 was printed");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::SubscriptOutOfRange);
    }
    QCOMPARE(dialogs().pendingPrinters(), 1);
    // Uses the printer still waiting from the refused room, so room 1 ends up in the file named
    // for room 3.
    PrintRoomLoads(1);
    QCOMPARE(dialogs().pendingPrinters(), 0);
    QVERIFY(hasLine(pdfText(pdf), QStringLiteral("^\\s*Room 1\\s+Living Room\\s*$")));
    // A cancelled printer dialog prints nothing.
    QFile::remove(pdf);
    // An empty file name stands for a cancelled dialog. It still counts as an answer, so the queue
    // must be empty afterwards although nothing is printed.
    dialogs().queuePrinter(QString());
    PrintRoomLoads(1);
    QCOMPARE(dialogs().pendingPrinters(), 0);
    QVERIFY(!QFile::exists(pdf));

    // A room as its form shows it, before it is added: its own entries under its number.
    RoomRecord shown = den();
    shown.entries.name = QStringLiteral("Study");
    // Differs from the den's 15 sq ft, so the 20 x 18.5 = 370 expected below proves that the
    // entries passed in were used.
    shown.entries.window[roomload::North] = QStringLiteral("20");
    // The record is handed straight to the print call and not to the document, where room 3 was
    // refused above.
    const QString study = print([&] { PrintRoomLoads(3, shown); }, QStringLiteral("study.pdf"));
    QVERIFY2(hasLine(study, QStringLiteral("^\\s*Room 3\\s+Study\\s*$")), qPrintable(study));
    QVERIFY2(hasLine(study, QStringLiteral("^\\s*North\\s+Dbl\\. Pane,Wood,Clear\\s+20\\s+18\\.5\\s+370\\s*$")),
             qPrintable(study));
}

// Supplies main with an application object, which the forms need. The moc output is included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
