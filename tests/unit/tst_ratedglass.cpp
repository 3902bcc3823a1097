// A window by the rating on its label: the multipliers worked by hand for every orientation, with and without
// internal shading, from the factors the shipped HTM database holds (the same ones its glass rows come from).
#include "core/ratedglass.h"
#include "core/runtimeerror.h"
#include "db/glassfactors.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestRatedGlass : public QObject
{
    Q_OBJECT
private slots:
    void factorsAreTheGlassTablesOwn();
    void multipliersWorkedByHand_data();
    void multipliersWorkedByHand();
    void sameAsTheTablesWindowRows_data();
    void sameAsTheTablesWindowRows();
    void halvesRoundAwayFromZero();
    void databaseWithoutFactorsRefuses();
    void description();

private:
    static QString htm() { return QStringLiteral(CALORA_RUNTIME_DIR "/HTM.sqlite"); }
};

// The peak solar factors at 40° N and the cooling load factors of the glass table's source.
void TestRatedGlass::factorsAreTheGlassTablesOwn()
{
    const ratedglass::Factors f = readGlassFactors(htm());
    const double psf[] = {35, 135, 216, 196, 149};
    const double clf[] = {0.48, 0.40, 0.38, 0.35, 0.24};
    const double shaded[] = {0.29, 0.32, 0.32, 0.29, 0.18};
    const char *const names[] = {"N", "NE or NW", "E or W", "SE or SW", "S"};
    for (int i = 0; i < ratedglass::Orientations; ++i) {
        QCOMPARE(f.orientation[i].orientation, QString::fromLatin1(names[i]));
        QCOMPARE(f.orientation[i].psf, psf[i]);
        QCOMPARE(f.orientation[i].clf, clf[i]);
        QCOMPARE(f.orientation[i].clfShaded, shaded[i]);
    }
    QCOMPARE(f.iacShaded, 0.70);
    QCOMPARE(f.shgcReference, 0.87);
}

void TestRatedGlass::multipliersWorkedByHand_data()
{
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("shgc");
    QTest::addColumn<bool>("shading");
    QTest::addColumn<double>("winterTd");
    QTest::addColumn<double>("summerTd");
    QTest::addColumn<double>("winter");
    QTest::addColumn<QList<double>>("summer"); // N, NE or NW, E or W, SE or SW, S

    // U 0.30, SHGC 0.25, no shading, summer 20 (U x 20 = 6.0):
    //   N   35 x 0.48 x 0.25 / 0.87 =  4.83 -> 10.8     NE 135 x 0.40 x 0.25 / 0.87 = 15.52 -> 21.5
    //   E/W 216 x 0.38 x 0.25 / 0.87 = 23.59 -> 29.6    SE 196 x 0.35 x 0.25 / 0.87 = 19.71 -> 25.7
    //   S  149 x 0.24 x 0.25 / 0.87 = 10.28 -> 16.3;    winter 0.30 x 70 = 21.0
    QTest::newRow("U 0.30 SHGC 0.25, no shading") << 0.30 << 0.25 << false << 70.0 << 20.0 << 21.0
                                                  << QList<double>{10.8, 21.5, 29.6, 25.7, 16.3};
    // The same with blinds: the shaded CLF and x 0.70:
    //   N   35 x 0.29 x 0.25 x 0.70 / 0.87 =  2.04 -> 8.0   NE 135 x 0.32 ... =  8.69 -> 14.7
    //   E/W 216 x 0.32 ... = 13.90 -> 19.9                  SE 196 x 0.29 ... = 11.43 -> 17.4
    //   S  149 x 0.18 ... =  5.39 -> 11.4
    QTest::newRow("U 0.30 SHGC 0.25, internal shading") << 0.30 << 0.25 << true << 70.0 << 20.0 << 21.0
                                                        << QList<double>{8.0, 14.7, 19.9, 17.4, 11.4};
    // U 1.30, SHGC 0.90 (the highest a label may carry), no shading, summer 35 (U x 35 = 45.5), winter 100:
    //   N 35 x 0.48 x 0.9 / 0.87 = 17.38 -> 62.9; NE 55.86 -> 101.4; E/W 84.91 -> 130.4; SE 70.97 -> 116.5;
    //   S 36.99 -> 82.5; winter 130.0
    QTest::newRow("U 1.30 SHGC 0.90, no shading, hot") << 1.30 << 0.90 << false << 100.0 << 35.0 << 130.0
                                                       << QList<double>{62.9, 101.4, 130.4, 116.5, 82.5};
    // U 0.10, SHGC 0.10, shading, summer 0 (no conduction), winter 10:
    //   N 35 x 0.29 x 0.1 x 0.7 / 0.87 = 0.82 -> 0.8; NE 3.48 -> 3.5; E/W 5.56 -> 5.6; SE 4.57 -> 4.6;
    //   S 2.16 -> 2.2; winter 1.0
    QTest::newRow("U 0.10 SHGC 0.10, shading, summer 0") << 0.10 << 0.10 << true << 10.0 << 0.0 << 1.0
                                                         << QList<double>{0.8, 3.5, 5.6, 4.6, 2.2};
}

void TestRatedGlass::multipliersWorkedByHand()
{
    QFETCH(double, u);
    QFETCH(double, shgc);
    QFETCH(bool, shading);
    QFETCH(double, winterTd);
    QFETCH(double, summerTd);
    QFETCH(double, winter);
    QFETCH(QList<double>, summer);
    const ratedglass::Multipliers m =
        ratedglass::multipliers(readGlassFactors(htm()), u, shgc, shading, winterTd, summerTd);
    QCOMPARE(m.winter, winter);
    for (int i = 0; i < ratedglass::Orientations; ++i)
        QVERIFY2(qFuzzyCompare(m.summer[i], summer[i]),
                 qPrintable(QStringLiteral("orientation %1: %2, not %3").arg(i).arg(m.summer[i]).arg(summer[i])));
}

// A window rated like the table's double clear glass (U 0.51, SHGC 0.56) gets the table's own rows.
void TestRatedGlass::sameAsTheTablesWindowRows_data()
{
    QTest::addColumn<bool>("shading");
    QTest::addColumn<int>("firstRecord");
    QTest::newRow("no shading") << false << 6;
    QTest::newRow("internal shading") << true << 31;
}

void TestRatedGlass::sameAsTheTablesWindowRows()
{
    QFETCH(bool, shading);
    QFETCH(int, firstRecord);
    const ratedglass::Factors f = readGlassFactors(htm());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rated"));
    db.setDatabaseName(htm());
    QVERIFY(db.open());
    {
        for (int td : {0, 20, 35, 50}) {
            const ratedglass::Multipliers m = ratedglass::multipliers(f, 0.51, 0.56, shading, 70, td);
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT \"%1\" FROM SummerGlass WHERE rowid BETWEEN %2 AND %3 ORDER BY rowid")
                               .arg(td)
                               .arg(firstRecord)
                               .arg(firstRecord + 4)));
            for (int i = 0; i < ratedglass::Orientations; ++i) {
                QVERIFY(q.next());
                QCOMPARE(m.summer[i], q.value(0).toDouble());
            }
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("rated"));
}

void TestRatedGlass::halvesRoundAwayFromZero()
{
    // 0.35 x 15 = 5.25 and 0.15 x 15 = 2.25 fall just short of the half in binary: still rounded up.
    QCOMPARE(ratedglass::oneDecimal(0.35 * 15), 5.3);
    QCOMPARE(ratedglass::oneDecimal(0.15 * 15), 2.3);
    QCOMPARE(ratedglass::oneDecimal(2.24), 2.2);
    QCOMPARE(ratedglass::oneDecimal(0.0), 0.0);
}

void TestRatedGlass::databaseWithoutFactorsRefuses()
{
    // A database of one's own made before the factors were kept: the rating can't be worked, and says so.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HTM.sqlite"));
    QVERIFY(QFile::copy(htm(), path));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("own"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DROP TABLE GlassFactors")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("own"));
    try {
        (void)readGlassFactors(path);
        QFAIL("read factors the database does not have");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 3078);
    }
}

void TestRatedGlass::description()
{
    QCOMPARE(ratedglass::description(0.3, 0.25), QStringLiteral("By rating,U 0.30,SHGC 0.25"));
    QVERIFY(ratedglass::isRatedDescription(ratedglass::description(1.3, 0.9)));
    QVERIFY(!ratedglass::isRatedDescription(QStringLiteral("Dbl. Pane,Wood or vinyl,Clear, air")));
}

QTEST_GUILESS_MAIN(TestRatedGlass)
#include "tst_ratedglass.moc"
