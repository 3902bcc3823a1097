// The load chart's figures and drawing: each room's totals and the house's heat loss by kind come from the
// room-load calculation of the rooms' entries, and the bars are drawn in proportion to them.
#include "core/design.h"
#include "core/roomload.h"
#include "grid/sheet.h"
#include "report/loadchart.h"
#include "report/summarycells.h"
#include "summary/printsummaries.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

roomload::Multipliers multipliers()
{
    roomload::Multipliers m;
    const QList<QPair<const char *, const char *>> labels = {
        {"lblGainhtmN", "18.5"},      {"lblLosshtmWinA", "23.0"},   {"lblLosshtmWinB", "19.0"},
        {"lblLosshtmDrGlass", "25.0"}, {"lblLosshtmSky", "50.0"},   {"lblGainhtmSky", "88.0"},
        {"lblGainhtmDrA", "10.4"},    {"lblLosshtmDrA", "18.0"},    {"lblGainhtmDrB", "5.0"},
        {"lblLosshtmDrB", "4.5"},     {"lblGainhtmWall", "1.9"},    {"lblLosshtmWall", "3.9"},
        {"lblGainhtmCeilA", "4.6"},   {"lblLosshtmCeilA", "4.1"},   {"lblGainhtmFloorA", "0.0"},
        {"lblLosshtmFloorA", "31.5"}, {"lblGainhtmOpen", "6.73"},   {"lblLosshtmOpen", "40.42"},
        {"lblDuctGainhtm", ".05"},    {"lblDuctLosshtm", ".15"}};
    for (const auto &l : labels)
        m.setCaption(QString::fromLatin1(l.first), QString::fromLatin1(l.second));
    return m;
}

// 20 running feet of 8 ft wall with 15 sq ft of north glass, 150 sq ft of ceiling and 20 ft of slab edge.
RoomRecord den(const QString &name = QStringLiteral("Den"))
{
    RoomRecord r;
    roomload::Entries &e = r.entries;
    e.name = name;
    e.area = QStringLiteral("150");
    e.ceilingHeight = QStringLiteral("8");
    e.runFt = QStringLiteral("20");
    e.window[roomload::North] = QStringLiteral("15");
    e.ceilingA = QStringLiteral("150");
    e.floorA = QStringLiteral("20");
    e.surfacesFilled = true;
    r.multipliers = multipliers();
    return r;
}

// The den with a skylight, Door A (21 x 18 = 378) and Door B (10 x 4.5 = 45): glass and doors of their own.
RoomRecord hall()
{
    RoomRecord r = den(QStringLiteral(" Hall "));
    r.entries.skylight = QStringLiteral("4");
    r.entries.doorA = QStringLiteral("21");
    r.entries.doorB = QStringLiteral("10");
    return r;
}

using K = report::LoadChart;

// The run of the colour along one row of the picture, in pixels.
int runOf(const QImage &img, int y, QRgb colour)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += img.pixel(x, y) == colour ? 1 : 0;
    return n;
}
} // namespace

class TestLoadChart : public QObject
{
    Q_OBJECT
private slots:
    void figuresFromTheRoomLoads()
    {
        Design doc;
        doc.setRoom(1, den());
        const report::LoadChart c = report::loadChart(doc);
        QCOMPARE(c.rooms.size(), 1);
        QCOMPARE(c.rooms.at(0).number, 1);
        QCOMPARE(c.rooms.at(0).name, QStringLiteral("Den"));
        // Net wall 160 - 15 = 145 x 3.9 = 565.5, to the even 566; glass 15 x 23; ceiling 150 x 4.1; slab edge
        // 20 x 31.5; openings 15 x 40.42 = 606.3; the sub-total 2762 x .15 = 414 for the ducts.
        QCOMPARE(c.lossByKind[K::Walls], 566.0);
        QCOMPARE(c.lossByKind[K::Glass], 345.0);
        QCOMPARE(c.lossByKind[K::Doors], 0.0);
        QCOMPARE(c.lossByKind[K::Ceilings], 615.0);
        QCOMPARE(c.lossByKind[K::Floors], 630.0);
        QCOMPARE(c.lossByKind[K::Infiltration], 606.0);
        QCOMPARE(c.lossByKind[K::Ducts], 414.0);
        // The kinds make up the room's heat loss, as its form totals it.
        const roomload::Figures f = roomload::compute(den().entries, den().multipliers);
        QCOMPARE(c.rooms.at(0).heatLoss, f.totalLoss());
        QCOMPARE(c.rooms.at(0).heatLoss, 3176.0);
        QCOMPARE(c.totalLoss(), 3176.0);
        QCOMPARE(c.rooms.at(0).sensibleGain, f.totalGain());
    }

    void kindsAddUpOverTheHouse()
    {
        Design doc;
        doc.setRoom(1, den());
        doc.setRoom(2, hall());
        const report::LoadChart c = report::loadChart(doc);
        QCOMPARE(c.rooms.size(), 2);
        QCOMPARE(c.rooms.at(1).number, 2);
        QCOMPARE(c.rooms.at(1).name, QStringLiteral("Hall"));
        // Skylight 4 x 50 on top of the window; doors 21 x 18 + 10 x 4.5.
        QCOMPARE(c.lossByKind[K::Glass], 345.0 + 345.0 + 200.0);
        QCOMPARE(c.lossByKind[K::Doors], 378.0 + 45.0);
        double rooms = 0;
        for (const K::Room &r : c.rooms)
            rooms += r.heatLoss;
        // Each room's total is its rounded sub-total plus its rounded duct loss: the kinds may differ from it by
        // the rounding of the door losses (shown unrounded) only.
        QVERIFY2(std::abs(c.totalLoss() - rooms) < 1.0, qPrintable(QString::number(c.totalLoss() - rooms)));
    }

    void followsTheDesign()
    {
        Design doc;
        doc.setRoom(1, den());
        doc.setRoom(2, hall());
        int signalled = 0;
        connect(&doc, &Design::houseChanged, this, [&] { ++signalled; });
        connect(&doc, &Design::replaced, this, [&] { ++signalled; });
        doc.removeRoom(1);
        QCOMPARE(signalled, 1);
        const report::LoadChart c = report::loadChart(doc);
        QCOMPARE(c.rooms.size(), 1);
        QCOMPARE(c.rooms.at(0).name, QStringLiteral("Hall"));
        QCOMPARE(c.rooms.at(0).number, 1);
        doc.setRoom(1, den());
        QCOMPARE(signalled, 2);
        doc.startNew();
        QCOMPARE(signalled, 3);
        const report::LoadChart none = report::loadChart(doc);
        QVERIFY(none.rooms.isEmpty());
        QCOMPARE(none.totalLoss(), 0.0);
    }

    void figures_data()
    {
        QTest::addColumn<double>("btuh");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("hundreds") << 414.0 << "414";
        QTest::newRow("thousands") << 12345.0 << "12,345";
        QTest::newRow("rounded") << 94.5 << "95";
    }
    void figures()
    {
        QFETCH(double, btuh);
        QFETCH(QString, shown);
        QCOMPARE(report::chartFigure(btuh), shown);
    }

    // The chart printed alone, as the chart window prints it: one page, its title, each room's number and name with
    // its gain and loss in the order they are drawn, the kinds, and the foot of every page of the design.
    void printedPage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
        Design doc;
        doc.setRoom(1, den());
        doc.setRoom(2, hall());
        const report::LoadChart chart = report::loadChart(doc);
        grid::Sheet summary;
        summary.setText(cells::JobCol, cells::PreparedForNameRow, QStringLiteral("Chart Client"));
        DesignReports reports(summary, chart, QDate(2027, 1, 4));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        reports.document().print(printer);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        QStringList lines;
        for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
            if (!l.trimmed().isEmpty() && l.trimmed() != QLatin1String("\f"))
                lines << l.trimmed().remove(u'\f');
        QCOMPARE(lines.value(0), QStringLiteral("Calora Load Chart"));
        const auto after = [&](const QString &label) { return lines.mid(int(lines.indexOf(label)) + 1, 2); };
        QVERIFY2(lines.contains(QStringLiteral("1 Den")), qPrintable(lines.join(u'|')));
        QCOMPARE(after(QStringLiteral("1 Den")),
                 (QStringList{report::chartFigure(chart.rooms.at(0).sensibleGain), QStringLiteral("3,176")}));
        QCOMPARE(after(QStringLiteral("2 Hall")), (QStringList{report::chartFigure(chart.rooms.at(1).sensibleGain),
                                                               report::chartFigure(chart.rooms.at(1).heatLoss)}));
        QVERIFY(lines.contains(QStringLiteral("Whole-house heat loss by kind: %1 Btuh").arg(report::chartFigure(chart.totalLoss()))));
        QVERIFY(lines.contains(QStringLiteral("Doors %1 (%2%)")
                                   .arg(report::chartFigure(chart.lossByKind[K::Doors]))
                                   .arg(std::lround(100.0 * chart.lossByKind[K::Doors] / chart.totalLoss()))));
        QCOMPARE(lines.last(), QStringLiteral("Prepared For: Chart Client Printed January 4, 2027 Page 1 of 1"));
        // The job is named for what it is and whose design: a print queue lists it so.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Calora Load Chart - Chart Client")),
                 "the document's title");
    }

    // However many rooms, the drawing stays within the area it is given (a page keeps its foot clear).
    void staysWithinItsArea_data()
    {
        QTest::addColumn<int>("rooms");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("a large house") << 24;
        QTest::newRow("more than a page holds at ease") << 120;
    }
    void staysWithinItsArea()
    {
        QFETCH(int, rooms);
        Design doc;
        for (int n = 1; n <= rooms; ++n)
            doc.setRoom(n, n % 2 ? den(QStringLiteral("Den with a name far too long to be shown whole %1").arg(n)) : hall());
        const report::LoadChart c = report::loadChart(doc);
        const QRectF area(30, 40, 600, 780); // a Letter page's body, in points
        QPicture picture;
        {
            QPainter p(&picture);
            report::drawLoadChart(p, area, c);
        }
        const QRectF drawn = picture.boundingRect();
        QVERIFY2(area.adjusted(-1, -1, 1, 1).contains(drawn),
                 qPrintable(QStringLiteral("drawn %1,%2 - %3,%4").arg(drawn.left()).arg(drawn.top()).arg(drawn.right()).arg(drawn.bottom())));
    }

    void barsInProportion()
    {
        // One room: its gain bar and its loss bar are as long as the figures are to each other, the longer one
        // reaching across the room the chart leaves for bars.
        Design doc;
        doc.setRoom(1, den());
        const report::LoadChart c = report::loadChart(doc);
        QImage img(1000, 1000, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            report::drawLoadChart(p, QRectF(0, 0, 1000, 1000), c);
        }
        const QRgb gain = QColor(232, 160, 64).rgb(), loss = QColor(47, 85, 151).rgb();
        int gainRun = 0, lossRun = 0;
        // The room's bars lie below the legend and above the split by kind.
        for (int y = 100; y < 160; ++y) {
            gainRun = std::max(gainRun, runOf(img, y, gain));
            lossRun = std::max(lossRun, runOf(img, y, loss));
        }
        QVERIFY(lossRun > 500);
        QVERIFY2(std::abs(double(gainRun) / lossRun - c.rooms.at(0).sensibleGain / c.rooms.at(0).heatLoss) < 0.01,
                 qPrintable(QStringLiteral("%1 / %2").arg(gainRun).arg(lossRun)));
    }
};

QTEST_MAIN(TestLoadChart)
#include "tst_loadchart.moc"
