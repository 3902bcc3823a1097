#include "core/designmodel.h"

#include <QTest>

class TestDesignModel : public QObject
{
    Q_OBJECT
private slots:
    void startsEmpty();
    void newDesignResets_data();
    void newDesignResets();
    void newDesignKeepsTheRest();
    void lookupByName();
};

void TestDesignModel::startsEmpty()
{
    DesignModel m;
    QCOMPARE(m.OccupantCount, QString());
    QVERIFY(m.WindowDoorArea.isEmpty());
    QVERIFY(m.WindowDoorArea.equalsText(QString()));
    QCOMPARE(m.FloorArea, qint16(0));
}

void TestDesignModel::newDesignResets_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("after");
    const QVariant zero(0.0);
    const QVariant falseFlag(0.0);
    for (const char *f : {"WholeHouseSensibleGain", "WholeHouseLatentLoad", "WholeHouseHeatLoss", "LatentInfilLoad",
                          "WindowDoorArea", "CoolingFactor", "OccupantLatentGain", "LastRoomTag", "FloorArea",
                          "RoomArea", "CeilingAArea", "CeilingBArea", "FloorAArea", "FloorBArea", "HouseVolume",
                          "Wall2Chosen", "GlassDoorChosen", "SkylightChosen"})
        QTest::newRow(f) << QString::fromLatin1(f) << zero;
    for (const char *f :
         {"Ceiling2Chosen", "Floor2Chosen", "Door2Chosen", "Glass2Chosen", "Floor1Slab", "Floor2Slab", "SiteInfoDone"})
        QTest::newRow(f) << QString::fromLatin1(f) << falseFlag;
    // Every envelope multiplier, the single-precision ones among them.
    for (const char *f : {"LossHtmDoorA", "GainHtmDoorA", "LossHtmDoorB", "GainHtmDoorB", "LossHtmCeilA",
                          "GainHtmCeilA", "LossHtmCeilB", "GainHtmCeilB", "LossHtmWall", "GainHtmWall2",
                          "LossHtmFloorA", "GainHtmFloorA", "LossHtmFloorB", "GainHtmFloorB", "LossHtmWinA", "GainHtmN",
                          "LossHtmWinB", "LossHtmDoorGlass", "GainHtmEW", "GainHtmSE", "GainHtmS"})
        QTest::newRow(f) << QString::fromLatin1(f) << zero;
    for (const char *f : {"GainHtmWall", "LossHtmWall2", "GainHtmNE", "LossHtmSky", "GainHtmSky"})
        QTest::newRow(f) << QString::fromLatin1(f) << QVariant::fromValue(0.0f);
    QTest::newRow("OccupantCount") << "OccupantCount" << QVariant(QStringLiteral("0"));
    QTest::newRow("StationName") << "StationName" << QVariant(QString());
    // The previous house's window rating: a new house's glass starts unchosen, so empty, not 0.
    QTest::newRow("GlassRatedU") << "GlassRatedU" << QVariant();
    QTest::newRow("GlassRatedSHGC") << "GlassRatedSHGC" << QVariant();
}

void TestDesignModel::newDesignResets()
{
    QFETCH(QString, field);
    QFETCH(QVariant, after);
    DesignModel m;
    // A design in progress.
    m.WholeHouseSensibleGain = 30000.0;
    m.WholeHouseLatentLoad = 6000.0;
    m.WholeHouseHeatLoss = 42000.0;
    m.LatentInfilLoad = 686.0;
    m.WindowDoorArea = QStringLiteral("300");
    m.CoolingFactor = 0.04f;
    m.OccupantLatentGain = 1150;
    m.OccupantCount = QStringLiteral("5");
    m.LastRoomTag = 15;
    m.FloorArea = 1500;
    m.RoomArea = 180;
    m.CeilingAArea = m.CeilingBArea = m.FloorAArea = m.FloorBArea = 90;
    m.HouseVolume = 12000;
    m.Wall2Chosen = m.GlassDoorChosen = m.SkylightChosen = -1;
    m.Ceiling2Chosen = m.Floor2Chosen = m.Door2Chosen = m.Glass2Chosen = DesignValue::boolean(true);
    m.Floor1Slab = m.Floor2Slab = DesignValue::boolean(true);
    m.SiteInfoDone = -1;
    m.StationName = QStringLiteral("Dallas Love Field");
    // The previous house's envelope: every multiplier taken.
    for (DesignValue *htm : {&m.LossHtmDoorA, &m.GainHtmDoorA, &m.LossHtmDoorB, &m.GainHtmDoorB, &m.LossHtmCeilA,
                             &m.GainHtmCeilA, &m.LossHtmCeilB, &m.GainHtmCeilB, &m.LossHtmWall, &m.GainHtmWall2,
                             &m.LossHtmFloorA, &m.GainHtmFloorA, &m.LossHtmFloorB, &m.GainHtmFloorB, &m.LossHtmWinA,
                             &m.GainHtmN, &m.LossHtmWinB, &m.LossHtmDoorGlass, &m.GainHtmEW, &m.GainHtmSE, &m.GainHtmS})
        *htm = 18.7;
    m.GainHtmWall = m.LossHtmWall2 = m.GainHtmNE = m.LossHtmSky = m.GainHtmSky = 30.2f;
    m.GlassRatedU = 0.30;
    m.GlassRatedSHGC = 0.25;

    m.ResetForNewDesign();
    bool ok = false;
    const QVariant v = m.field(field, &ok);
    QVERIFY(ok);
    QCOMPARE(v, after);
}

void TestDesignModel::newDesignKeepsTheRest()
{
    DesignModel m;
    m.WinterTempDiff = 70.0;
    m.SummerHtmColumn = QStringLiteral("20M");
    m.DuctLossFactor = 0.15;
    m.CommonCeilingHeight = 8;
    m.WholeHouseTotalGain = 36000.0;
    m.ResetForNewDesign();
    QCOMPARE(m.WinterTempDiff.toNumber(), 70.0);
    QCOMPARE(m.SummerHtmColumn, QStringLiteral("20M"));
    QCOMPARE(m.DuctLossFactor.toNumber(), 0.15);
    QCOMPARE(m.CommonCeilingHeight, qint16(8));
    QCOMPARE(m.WholeHouseTotalGain.toNumber(), 36000.0);
}

void TestDesignModel::lookupByName()
{
    DesignModel m;
    m.GainHtmNE = 41.15f;
    bool ok = false;
    QCOMPARE(m.field(QStringLiteral("GainHtmNE"), &ok).typeId(), int(QMetaType::Float));
    QCOMPARE(m.field(QStringLiteral("GainHtmNE")).toFloat(), 41.15f);
    QVERIFY(ok);
    QCOMPARE(m.field(QStringLiteral("SummerHtmColumn")).toString(), QString());
    QVERIFY(!m.field(QStringLiteral("WindowDoorArea"), &ok).isValid()); // empty
    QVERIFY(ok);
    QVERIFY(!m.field(QStringLiteral("NoSuchField"), &ok).isValid());
    QVERIFY(!ok);
    // The box the calculator copies into is the windows' state, not a field of the design.
    QVERIFY(!DesignModel::fieldNames().contains(QStringLiteral("LastFocusedEntry")));
}

QTEST_GUILESS_MAIN(TestDesignModel)
#include "tst_designmodel.moc"
