// The permit packet read back from the printed PDF (the plan-review page's items in order with the design's
// figures, the equipment's ratios and marks; the assumptions, summary, room loads and duct sizes; every page's foot
// and the program's line), and the export's site, equipment and ducts objects: their keys, their figures worked out
// by hand, null when nothing is entered.
#include "core/design.h"
#include "grid/gridwidget.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"
#include "shell/app.h"
#include "report/designexport.h"
#include "summary/printpacket.h"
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

namespace {

QString templatePath() { return QStringLiteral(CALORA_SOURCE_DIR "/data/runtime/CALORA.SS"); }

RoomRecord room(const char *name, const char *gain, const char *loss)
{
    RoomRecord r;
    r.entries.name = QString::fromLatin1(name);
    r.entries.area = QStringLiteral("200");
    r.entries.ceilingHeight = QStringLiteral("8");
    r.gain = QString::fromLatin1(gain);
    r.loss = QString::fromLatin1(loss);
    return r;
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool hasLine(const QString &text, const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
}

QString printedJustNow()
{
    const QDate today = QDate::currentDate();
    return QStringLiteral("(%1|%2)").arg(QRegularExpression::escape(printedOn(today)),
                                         QRegularExpression::escape(printedOn(today.addDays(-1))));
}

// The pages, each ending with the program's line and then the foot: Prepared For, the date, "Page N of M".
QStringList checkedPages(const QString &text, const QString &preparedFor, QString *fault)
{
    QStringList pages = text.split(u'\f');
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (int i = 0; i < pages.size(); ++i) {
        QStringList lines = pages.at(i).split(u'\n');
        lines.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
        const QString foot = lines.value(lines.size() - 1).trimmed();
        const QString note = lines.value(lines.size() - 2).trimmed();
        const QString want = QStringLiteral("^Prepared For: %1\\s+%2\\s+Page %3 of %4$")
                                 .arg(QRegularExpression::escape(preparedFor), printedJustNow())
                                 .arg(i + 1)
                                 .arg(pages.size());
        if (!QRegularExpression(want).match(foot).hasMatch())
            *fault = QStringLiteral("page %1 ends %2").arg(i + 1).arg(foot);
        else if (note != QStringLiteral("Calora " CALORA_VERSION " · Loads by the Calora HTM method"))
            *fault = QStringLiteral("page %1 has no program line: %2").arg(i + 1).arg(note);
    }
    return pages;
}

} // namespace

class TestPermit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void packetPrintsEveryPage();
    void packetWithNothingEntered();
    void packetBeforeTheFanCfm();
    void exportKeys();
    void exportNullsWhenNothingEntered();

private:
    static grid::Sheet &sheet() { return App::instance().form<Spread>(QStringLiteral("Spread"))->SS->sheet(); }
    QString print(const QString &name);
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
};

void TestPermit::initTestCase()
{
    App::instance().initialise(m_home.path(), true);
    QVERIFY(m_dir.isValid());
}

// A house of two rooms: 24,000 Btuh sensible (18,000 + 6,000), 40,000 heat loss, 6,000 latent infiltration, 30,000
// total; winter 70 °F inside, 17 °F outside. A heat pump with 5 kW of auxiliary heat, 400 cfm of actual fan air.
void TestPermit::init()
{
    LoadSummaryFile(templatePath());
    Design &doc = App::instance().document();
    doc.startNew();
    DesignModel &m = doc.model();
    m.StationName = QStringLiteral("Harrisburg Capital City");
    m.GrainsDiff = 28;
    m.WinterIndoorTemp = 70;
    m.WinterOutdoorTemp = DesignValue(17);
    m.LatentInfilLoad = 6000.0;
    m.FloorArea = 1650;
    doc.setRoom(1, room("Living", "18,000", "30,000"));
    doc.setRoom(2, room("Bed 1", "6,000", "10,000"));
    doc.applyTotals(doc.totalsOf(doc.rooms()));
    SummaryCellWrite(11, 6, QStringLiteral("Ann Owner"));
    SummaryCellWrite(11, 13, QStringLiteral("Sam Designer"));
    SummaryCellWrite(11, 20, QStringLiteral("Harrisburg, Pennsylvania"));
    SummaryCellWrite(11, 21, QStringLiteral("Harrisburg Capital City"));
    const QList<QPair<int, const char *>> conditions = {{25, "70"}, {26, "17"}, {27, "53"}, {29, "75"}, {30, "88"},
                                                        {31, "13"}, {32, "50"}, {33, " 21"}};
    for (const auto &c : conditions)
        SummaryCellWrite(12, c.first, QString::fromLatin1(c.second));
    for (int n = 1; n <= 2; ++n) {
        const RoomRecord &r = doc.rooms().at(n - 1);
        SummaryCellWrite(13, n + 6, r.entries.name);
        SummaryCellWrite(14, n + 6, r.gain);
        SummaryCellWrite(15, n + 6, r.loss);
    }
    WriteHouseTotals();
    doc.setFanBasis(fancfm::Basis{true, 400});

    equipment::Entries e;
    e.system = equipment::System::HeatPumpAux;
    e.make = QStringLiteral("Acme");
    e.model = QStringLiteral("HP-36");
    e.totalCooling = 36000;
    e.sensibleCooling = 25000;
    e.latentCooling = 5000;
    e.heatPumpDesign = 20000;
    e.heatPump47 = 36000;
    e.auxiliaryKw = 5;
    e.heatingCfm = 1150;
    e.coolingCfm = 1200;
    doc.setEquipment(e);
    ductsizing::Entries d;
    d.externalStatic = 0.5;
    d.coil = 0.2;
    d.filter = 0.1;
    d.supplyLength = 120;
    d.returnLength = 80;
    doc.setDucts(d);
    doc.setSiteFacts(SiteFacts{QStringLiteral("SE"), 4, QStringLiteral("LIC-77")});
}

QString TestPermit::print(const QString &name)
{
    const QString pdf = m_dir.filePath(name);
    QFile::remove(pdf);
    App::instance().dialogs().queuePrinter(pdf);
    PrintPermitPacket();
    return pdfText(pdf);
}

void TestPermit::packetPrintsEveryPage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    const QString text = print(QStringLiteral("packet.pdf"));
    QVERIFY2(!text.isEmpty(), "no text in the printed file");
    QString fault;
    const QStringList pages = checkedPages(text, QStringLiteral("Ann Owner"), &fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u'\n' + text));
    QCOMPARE(pages.size(), 5);
    QVERIFY(pages.at(0).contains(QStringLiteral("Calora Plan Review")));
    QVERIFY(pages.at(1).contains(QStringLiteral("DESIGN ASSUMPTIONS")));
    QVERIFY(pages.at(2).contains(QStringLiteral("DESIGN SUMMARY")));
    QVERIFY(pages.at(3).contains(QStringLiteral("Calora Room Loads")));
    QVERIFY(pages.at(4).contains(QStringLiteral("DUCT SIZES BY ROOM")));

    // The review form's items, in its order, each with the design's figure; where a limit applies the ratio, the
    // limit and the mark. 36,000 of 30,000 is 120.0 %: a heat pump where the heating governs may reach 125 %.
    // 20,000 + 5 × 3,412.14 = 37,060.7 of 40,000 is 92.7 %; 5,000 of 6,000 latent is 83.3 %.
    const QString &review = pages.at(0);
    const QStringList lines = {
        "Prepared for\\s+Ann Owner",
        "Designer\\s+Sam Designer",
        "Designer's licence number\\s+LIC-77",
        "Winter outdoor design temperature \\(°F\\)\\s+17",
        "Winter indoor design temperature \\(°F\\)\\s+70",
        "Summer outdoor design temperature \\(°F\\)\\s+88",
        "Summer indoor design temperature \\(°F\\)\\s+75",
        "Design relative humidity \\(%\\)\\s+50",
        "Grains difference at the design RH \\(gr/lb\\)\\s+28",
        "Front door faces\\s+SE",
        "Number of bedrooms\\s+4",
        "Conditioned floor area \\(sq ft\\)\\s+1,650",
        "Number of occupants\\s+0",
        "Heat loss\\s+40,000",
        "Sensible heat gain\\s+24,000",
        "Latent heat gain\\s+6,000",
        "Total heat gain\\s+30,000",
        "System type\\s+Heat pump \\+ auxiliary heat",
        "Make and model\\s+Acme HP-36",
        "Heat pump capacity at winter design temp. \\(Btuh\\)\\s+20,000",
        "Heat pump capacity at 47 °F \\(Btuh\\)\\s+36,000",
        "Thermal balance point\\s+32\\.5 °F",
        "Auxiliary heat \\(kW\\)\\s+5\\.0",
        "Heat pump \\+ auxiliary heat at winter design \\(Btuh\\)\\s+37,061\\s+92\\.7 %\\s+at least 100 %\\s+out of limit",
        "Sensible cooling capacity \\(Btuh\\)\\s+25,000\\s+104\\.2 %\\s+at least 100 %\\s+pass",
        "Latent cooling capacity \\(Btuh\\)\\s+5,000\\s+83\\.3 %\\s+at least 100 %\\s+out of limit",
        "Total cooling capacity \\(Btuh\\)\\s+36,000\\s+120\\.0 %\\s+90–125 %\\s+pass",
        "Heating air flow \\(cfm\\)\\s+1,150",
        "Cooling air flow \\(cfm\\)\\s+1,200",
        "Design air flow \\(cfm\\)\\s+400",
        "External static pressure \\(in. w.c.\\)\\s+0\\.50",
        "Component pressure losses \\(in. w.c.\\)\\s+0\\.30",
        "Available static pressure \\(in. w.c.\\)\\s+0\\.20",
        "Longest supply run, effective length \\(ft\\)\\s+120",
        "Longest return run, effective length \\(ft\\)\\s+80",
        "Total effective length \\(ft\\)\\s+200",
        "Friction rate \\(in. w.c. per 100 ft\\)\\s+0\\.100",
        "Duct material\\s+Sheet metal",
    };
    int at = 0;
    for (const QString &line : lines) {
        const QRegularExpression re(QStringLiteral("^\\s*") + line + QStringLiteral("\\s*$"),
                                    QRegularExpression::MultilineOption);
        const QRegularExpressionMatch found = re.match(review, at);
        QVERIFY2(found.hasMatch(), qPrintable(line + QStringLiteral(" after position %1 in:\n").arg(at) + review));
        at = int(found.capturedEnd());
    }
    // The furnace's check is no heat pump's.
    QVERIFY(!review.contains(QStringLiteral("Heating output")));

    // The rooms' air flow: 400 cfm over 24,000 Btuh; 300 cfm at 0.1 in 9 in at 679 fpm, 100 cfm 6 in at 509 fpm,
    // the trunks 400 cfm 10 in at 733 fpm.
    const QString &ducts = pages.at(4);
    for (const char *line : {"^\\s*Friction rate 0\\.100 in\\. w\\.c\\. per 100 ft\\.\\s*$",
                             "^\\s*1\\s+Living\\s+300\\s+9 in\\s+679\\s*$", "^\\s*2\\s+Bed 1\\s+100\\s+6 in\\s+509\\s*$",
                             "^\\s*Supply trunk\\s+400\\s+10 in\\s+733\\s*$", "^\\s*Return trunk\\s+400\\s+10 in\\s+733\\s*$"})
        QVERIFY2(hasLine(ducts, QString::fromLatin1(line)), qPrintable(QString::fromLatin1(line) + QStringLiteral(" in:\n") + ducts));
    // Shorter runs: 0.2 / 60 × 100 = 0.333; 300 cfm at 0.333 is 6.93 in, 7 in at 1,123 fpm, flagged.
    ductsizing::Entries d = *App::instance().document().ducts();
    d.supplyLength = 40;
    d.returnLength = 20;
    App::instance().document().setDucts(d);
    const QStringList fast = checkedPages(print(QStringLiteral("fast.pdf")), QStringLiteral("Ann Owner"), &fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY2(hasLine(fast.last(), QStringLiteral("^\\s*1\\s+Living\\s+300\\s+7 in\\s+1,123\\s+over 900 fpm\\s*$")),
             qPrintable(fast.last()));
}

void TestPermit::packetWithNothingEntered()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    Design &doc = App::instance().document();
    doc.setEquipment(std::nullopt);
    doc.setDucts(std::nullopt);
    doc.setSiteFacts(SiteFacts());
    QString fault;
    const QStringList pages = checkedPages(print(QStringLiteral("empty.pdf")), QStringLiteral("Ann Owner"), &fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(pages.size(), 5);
    QVERIFY(hasLine(pages.at(0), QStringLiteral("^\\s*No equipment has been entered \\(Design, Equipment\\)\\.\\s*$")));
    QVERIFY(hasLine(pages.at(0), QStringLiteral("^\\s*No duct design has been entered \\(Tools, Duct Sizing\\)\\.\\s*$")));
    QVERIFY(hasLine(pages.at(0), QStringLiteral("^\\s*Front door faces\\s+—\\s*$")));
    QVERIFY(hasLine(pages.at(4), QStringLiteral("^\\s*No duct design has been entered")));
}

void TestPermit::packetBeforeTheFanCfm()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    App::instance().document().setFanBasis(std::nullopt);
    QString fault;
    const QStringList pages = checkedPages(print(QStringLiteral("nofan.pdf")), QStringLiteral("Ann Owner"), &fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString ducts = pages.last().simplified();
    QVERIFY2(ducts.contains(ductsizing::noFanMessage()), qPrintable(ducts));
    QVERIFY(!ducts.contains(QStringLiteral("Supply trunk")));
    QVERIFY(hasLine(pages.at(0), QStringLiteral("^\\s*Design air flow \\(cfm\\)\\s+—\\s*$")));
}

void TestPermit::exportKeys()
{
    const QByteArray text = designexport::json(App::instance().document(), sheet());
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject site = json[QStringLiteral("site")].toObject();
    QCOMPARE(site[QStringLiteral("front_door")].toString(), QStringLiteral("SE"));
    QCOMPARE(site[QStringLiteral("bedrooms")].toInt(), 4);
    QCOMPARE(site[QStringLiteral("licence")].toString(), QStringLiteral("LIC-77"));

    const QJsonObject e = json[QStringLiteral("equipment")].toObject();
    QCOMPARE(e[QStringLiteral("system")].toString(), QStringLiteral("heat-pump-aux"));
    QCOMPARE(e[QStringLiteral("model")].toString(), QStringLiteral("HP-36"));
    QCOMPARE(e[QStringLiteral("total_cooling")].toDouble(), 36000.0);
    QCOMPARE(e[QStringLiteral("auxiliary_kw")].toDouble(), 5.0);
    QVERIFY(e[QStringLiteral("heating_output")].isNull());
    QVERIFY(std::abs(e[QStringLiteral("balance_point")].toDouble() - 32.52734375) < 1e-6);
    const QJsonArray checks = e[QStringLiteral("checks")].toArray();
    QStringList got;
    for (const QJsonValue &v : checks) {
        const QJsonObject c = v.toObject();
        got << QStringLiteral("%1 %2 %3 %4").arg(c[QStringLiteral("check")].toString())
                   .arg(c[QStringLiteral("percent")].toDouble())
                   .arg(c[QStringLiteral("max_percent")].isNull() ? QStringLiteral("-")
                                                                   : QString::number(c[QStringLiteral("max_percent")].toDouble()))
                   .arg(c[QStringLiteral("status")].toString());
    }
    QCOMPARE(got, QStringList({QStringLiteral("heat-pump-coverage 92.7 - out of limit"),
                               QStringLiteral("cooling-sensible 104.2 - pass"),
                               QStringLiteral("cooling-latent 83.3 - out of limit"),
                               QStringLiteral("cooling-total-heat-pump 120 125 pass")}));
    QCOMPARE(checks.at(0).toObject()[QStringLiteral("load")].toDouble(), 40000.0);

    const QJsonObject d = json[QStringLiteral("ducts")].toObject();
    QCOMPARE(d[QStringLiteral("material")].toString(), QStringLiteral("sheet-metal"));
    QVERIFY(std::abs(d[QStringLiteral("available_static")].toDouble() - 0.2) < 1e-12);
    QVERIFY(std::abs(d[QStringLiteral("friction_rate")].toDouble() - 0.1) < 1e-12);
    QCOMPARE(d[QStringLiteral("sized")].toBool(), true);
    QVERIFY(d[QStringLiteral("problem")].isNull());
    QCOMPARE(d[QStringLiteral("house_cfm")].toDouble(), 400.0);
    const QJsonArray rooms = d[QStringLiteral("rooms")].toArray();
    QCOMPARE(rooms.size(), 2);
    const QJsonObject r1 = rooms.at(0).toObject();
    QCOMPARE(r1[QStringLiteral("number")].toInt(), 1);
    QCOMPARE(r1[QStringLiteral("name")].toString(), QStringLiteral("Living"));
    QCOMPARE(r1[QStringLiteral("cfm")].toDouble(), 300.0);
    QCOMPARE(r1[QStringLiteral("size")].toInt(), 9);
    QVERIFY(std::abs(r1[QStringLiteral("velocity")].toDouble() - 679.06) < 0.01);
    QCOMPARE(r1[QStringLiteral("fast")].toBool(), false);
    QCOMPARE(d[QStringLiteral("supply_trunk")].toObject()[QStringLiteral("size")].toInt(), 10);

    // The keys stand in the documented order: the new objects after the totals.
    int at = int(text.indexOf("\"totals\""));
    for (const char *key : {"\"site\"", "\"front_door\"", "\"bedrooms\"", "\"licence\"", "\"equipment\"", "\"system\"",
                            "\"make\"", "\"model\"", "\"total_cooling\"", "\"sensible_cooling\"", "\"latent_cooling\"",
                            "\"heating_output\"", "\"heat_pump_design\"", "\"heat_pump_47\"", "\"auxiliary_kw\"",
                            "\"heating_cfm\"", "\"cooling_cfm\"", "\"balance_point\"", "\"checks\"", "\"check\"",
                            "\"figure\"", "\"load\"", "\"percent\"", "\"min_percent\"", "\"max_percent\"", "\"status\"",
                            "\"ducts\"", "\"material\"", "\"external_static\"", "\"coil\"", "\"filter\"",
                            "\"supply_outlet\"", "\"return_grille\"", "\"damper\"", "\"other\"", "\"supply_length\"",
                            "\"return_length\"", "\"component_losses\"", "\"available_static\"", "\"total_length\"",
                            "\"friction_rate\"", "\"sized\"", "\"problem\"", "\"house_cfm\"", "\"rooms\"", "\"number\"",
                            "\"name\"", "\"cfm\"", "\"size\"", "\"velocity\"", "\"fast\"", "\"too_large\"",
                            "\"supply_trunk\"", "\"return_trunk\""}) {
        QVERIFY(at >= 0);
        const int next = int(text.indexOf(key, at));
        QVERIFY2(next >= 0, key);
        at = next + 1;
    }
    // A saved design file exports the same.
    const QString path = m_dir.filePath(QStringLiteral("permit.SS"));
    grid::SheetFile::save(sheet(), path, App::instance().document().toRecords());
    QCOMPARE(designexport::exportFile(path, designexport::Format::Json), text);
}

void TestPermit::exportNullsWhenNothingEntered()
{
    Design &doc = App::instance().document();
    doc.setEquipment(std::nullopt);
    doc.setDucts(std::nullopt);
    doc.setSiteFacts(SiteFacts());
    const QJsonDocument json = QJsonDocument::fromJson(designexport::json(doc, sheet()));
    QVERIFY(json.object().contains(QStringLiteral("equipment")));
    QVERIFY(json[QStringLiteral("equipment")].isNull());
    QVERIFY(json[QStringLiteral("ducts")].isNull());
    const QJsonObject site = json[QStringLiteral("site")].toObject();
    for (const char *key : {"front_door", "bedrooms", "licence"}) {
        QVERIFY(site.contains(QString::fromLatin1(key)));
        QVERIFY(site[QString::fromLatin1(key)].isNull());
    }
    // Ducts entered before the fan CFM: not sized, and the reason given.
    ductsizing::Entries d;
    d.externalStatic = 0.5;
    doc.setDucts(d);
    doc.setFanBasis(std::nullopt);
    const QJsonObject ducts = QJsonDocument::fromJson(designexport::json(doc, sheet()))[QStringLiteral("ducts")].toObject();
    QCOMPARE(ducts[QStringLiteral("sized")].toBool(), false);
    QCOMPARE(ducts[QStringLiteral("problem")].toString(), ductsizing::noFanMessage());
    QVERIFY(ducts[QStringLiteral("house_cfm")].isNull());
    QVERIFY(ducts[QStringLiteral("rooms")].toArray().isEmpty());
    QVERIFY(ducts[QStringLiteral("friction_rate")].isNull());
}

QTEST_MAIN(TestPermit)
#include "tst_permit.moc"
