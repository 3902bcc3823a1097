/*
 * Checks the generated climate and HTM databases against the CSV tables they are built from and
 * against figures worked out separately. initTestCase() opens both files read-only under fixed
 * connection names; records() finds a connection by name and loads a whole table in rowid order,
 * so record n sits at index n - 1. readCsv() keeps the header as row 0, so source row n lines up
 * with record n, and many tests lean on that offset. The below-grade and psychrometric relations
 * come from the headers in data/gen and are themselves held against published values here.
 */
#include "../../data/gen/belowgrade.h"
#include "../../data/gen/psychrometrics.h"
#include "shell/camain.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <cmath>
#include <functional>

// The generated climate and HTM databases, read the way the program reads them (whole tables in
// rowid order): the record positions the searches rely on, a field for every key the site form
// can produce, values that grow with the temperature difference, and figures that trace back to
// the source tables and to published psychrometric examples.
namespace {

// The three directory macros must be defined by the build as string literals, because they are
// joined to the text beside them at compile time.
QString runtimeFile(const QString &name) { return QStringLiteral(CALORA_RUNTIME_DIR "/") + name; }
QString sourceFile(const QString &name) { return QStringLiteral(CALORA_SOURCE_DIR "/data/") + name; }
QString testData(const QString &name) { return QStringLiteral(CALORA_TEST_DATA "/") + name; }

// The 29 winter fields "10" to "150" in steps of 5, in rising order, which
// valuesGrowWithTheTemperatureDifference relies on when it compares neighbours.
QStringList winterKeys()
{
    QStringList keys;
    for (int td = 10; td <= 150; td += 5)
        keys << QString::number(td);
    return keys;
}

// Summer fields join a temperature difference to a letter L, M or H, the same letters the climate
// table keeps in Swing. The first five are spelt out because there is no "10H"; from 15 on all
// three letters exist.
QStringList constructionSummerKeys()
{
    QStringList keys = {"0L", "0M", "0H", "10L", "10M"};
    for (int td = 15; td <= 50; td += 5)
        for (const char *r : {"L", "M", "H"})
            keys << QString::number(td) + QLatin1String(r);
    return keys;
}

// Summer glass fields carry no letter, and the series jumps from 0 to 10, which makes ten keys.
QStringList glassSummerKeys()
{
    QStringList keys = {"0"};
    for (int td = 10; td <= 50; td += 5)
        keys << QString::number(td);
    return keys;
}

// Rounds halves away from zero. The tiny push in the direction of the sign catches products that
// binary arithmetic leaves a hair under a half: 0.065 x 70 = 4.55 must become 4.6 even if it is
// held as 4.5499999.
double oneDecimal(double v) { return std::round(v * 10.0 + std::copysign(1e-9, v)) / 10.0; }

// A minimal reader for the repository's source tables (quoted fields allowed).
QList<QStringList> readCsv(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty list, the same as an empty file, so callers notice it by
    // the size or by a missing row.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    // Lines are cut before quotes are looked at, so a quoted field cannot hold a line break. Blank
    // lines are dropped and therefore do not shift the row numbers.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QStringList fields;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (quoted) {
                // Inside quotes a doubled quote stands for one: "a ""b"" c" in quotes reads as a
                // "b" c. The extra step of i keeps the second quote from closing the field.
                if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else if (c == u'"') {
                    quoted = false;
                } else {
                    field += c;
                }
            } else if (c == u'"') {
                // Quotes may open anywhere in a field; commas up to the closing quote are then
                // part of the text, as the descriptions such as "Walls,Wood frame" need.
                quoted = true;
            } else if (c == u',') {
                fields << field;
                field.clear();
            } else if (c != u'\r') {
                // A carriage return outside quotes is left out, so files with Windows line ends
                // give the same last field.
                field += c;
            }
        }
        // The last field has no comma after it and is added here; a line ending in a comma gets an
        // empty last field.
        fields << field;
        rows << fields;
    }
    return rows;
}

// Where each block of the construction source begins and ends (record numbers, as the database stores them):
// the first and last source row whose description begins with the block's search.
std::pair<int, int> constructionBlock(const QString &prefix)
{
    const auto source = readCsv(sourceFile(QStringLiteral("htm-constructions.csv")));
    // value(0) gives an empty row if the file could not be read; the loop then has nothing to
    // visit and the result is {0, 0}.
    const int area = source.value(0).indexOf("General Area");
    // 0 means not found, since row 0 is the header and record numbers start at 1.
    int first = 0, last = 0;
    for (int i = 1; i < source.size(); ++i)
        if (source[i].value(area).startsWith(prefix)) {
            if (!first)
                first = i;
            // Moves on with each match, so rows of another kind between first and last would go
            // unnoticed here; recordsBeforeEachBlockDoNotMatchItsSearch checks that there are
            // none.
            last = i;
        }
    return {first, last};
}

// Minus one for the header. An unreadable source gives -1, which no record count can equal.
int constructionRows() { return int(readCsv(sourceFile(QStringLiteral("htm-constructions.csv"))).size()) - 1; }

// Kinds of construction that gain nothing in summer: slabs and whatever lies against the ground.
bool gainsNothing(const QString &kind)
{
    return kind == QLatin1String("slab") || kind == QLatin1String("basement-wall") || kind == QLatin1String("floor-basement");
}

}  // namespace

// The test functions read and never write, so they share the two open connections; each loads the
// tables it needs afresh through records() or a query of its own.
class TestDatabases : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void tablesAreOrdinaryRowidTablesInRecordOrder_data();
    void tablesAreOrdinaryRowidTablesInRecordOrder();

    void firstRecordOfEachSearch_data();
    void firstRecordOfEachSearch();
    void recordsBeforeEachBlockDoNotMatchItsSearch_data();
    void recordsBeforeEachBlockDoNotMatchItsSearch();
    void summerGlassHoldsEightBlocksOfFiveOrientations();

    void everyKeyFieldExists_data();
    void everyKeyFieldExists();
    void valuesGrowWithTheTemperatureDifference_data();
    void valuesGrowWithTheTemperatureDifference();

    void winterHtmIsUTimesDifference();
    void summerHtmsFollowTheWorkedChecks_data();
    void summerHtmsFollowTheWorkedChecks();
    void belowGradeRowsWorkedByHand_data();
    void belowGradeRowsWorkedByHand();
    void basementWallAgreesWithTheWashingtonTable_data();
    void basementWallAgreesWithTheWashingtonTable();
    void basementWallAgreesWithTheAshraeTable_data();
    void basementWallAgreesWithTheAshraeTable();

    void climateFieldsAndStates();
    void climateRecordsInStateThenCityOrder();
    void stationSpotCheck_data();
    void stationSpotCheck();
    void stationsPerState_data();
    void stationsPerState();
    void addedStations_data();
    void addedStations();
    void earlierStationsUnchanged();

    void psychrometricWorkedExamples();

private:
    QList<QSqlRecord> records(const QString &connection, const QString &table);
    // These handles keep the connections alive for the whole run; the tests reach them either
    // directly or by connection name.
    QSqlDatabase m_climate;
    QSqlDatabase m_htm;
};

void TestDatabases::initTestCase()
{
    // Looked for first, so that a missing file is reported by its path as not generated and not as
    // a general failure to open.
    for (const QString &name : {QStringLiteral("CLIMATE.sqlite"), QStringLiteral("HTM.sqlite")})
        QVERIFY2(QFile::exists(runtimeFile(name)), qPrintable(runtimeFile(name) + QStringLiteral(" was not generated")));
    // The name is what the data rows and records() pass to QSqlDatabase::database(), so a change
    // here must be made there and in cleanupTestCase() too.
    m_climate = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_databases_climate"));
    m_climate.setDatabaseName(runtimeFile(QStringLiteral("CLIMATE.sqlite")));
    // Must be set before open(). Read-only also keeps SQLite from creating an empty database where
    // the file is missing.
    m_climate.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY2(m_climate.open(), qPrintable(m_climate.lastError().text()));
    m_htm = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_databases_htm"));
    m_htm.setDatabaseName(runtimeFile(QStringLiteral("HTM.sqlite")));
    m_htm.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY2(m_htm.open(), qPrintable(m_htm.lastError().text()));
}

void TestDatabases::cleanupTestCase()
{
    m_climate.close();
    m_htm.close();
    // Qt requires that no QSqlDatabase object still refers to a connection when it is removed, so
    // both members are replaced by empty handles before removeDatabase() is called.
    m_climate = QSqlDatabase();
    m_htm = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("tst_databases_climate"));
    QSqlDatabase::removeDatabase(QStringLiteral("tst_databases_htm"));
}

// Loads a table in the order the program sees it. A failed query returns the same empty list as an
// empty table, so a caller needs a size or match check of its own before a loop over the records
// can prove anything.
QList<QSqlRecord> TestDatabases::records(const QString &connection, const QString &table)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    QList<QSqlRecord> out;
    // The quotes around the name are needed for "Weather Data", which contains a blank. ORDER BY
    // states the record order outright, since SQL promises none without it.
    if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)))
        return out;
    while (q.next())
        out << q.record();
    return out;
}

void TestDatabases::tablesAreOrdinaryRowidTablesInRecordOrder_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    QTest::newRow("Weather Data") << "tst_databases_climate" << "Weather Data" << 1313;
    // Counted from the source, so added constructions need no change here, while the other three
    // counts are fixed.
    QTest::newRow("WinterSummerHTMs") << "tst_databases_htm" << "WinterSummerHTMs" << constructionRows();
    QTest::newRow("WinterGlass") << "tst_databases_htm" << "WinterGlass" << 64;
    QTest::newRow("SummerGlass") << "tst_databases_htm" << "SummerGlass" << 40;
}

void TestDatabases::tablesAreOrdinaryRowidTablesInRecordOrder()
{
    QFETCH(QString, connection);
    QFETCH(QString, table);
    QFETCH(int, count);
    QSqlQuery q(QSqlDatabase::database(connection));
    // SQLite refuses this query for a table created WITHOUT ROWID, so its success already shows
    // half of what the test is named for.
    QVERIFY2(q.exec(QStringLiteral("SELECT rowid FROM \"%1\" ORDER BY rowid").arg(table)), qPrintable(q.lastError().text()));
    int expected = 0;
    // The first rowid must be 1 and each next one larger by one; a deleted or renumbered record
    // fails at the first gap.
    while (q.next())
        QCOMPARE(q.value(0).toInt(), ++expected);  // rowid = record number, no gaps
    // The loop alone would also pass on an empty or shortened table.
    QCOMPARE(expected, count);
}

void TestDatabases::firstRecordOfEachSearch_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");  // the search's Like pattern, * as wildcard
    QTest::addColumn<int>("record");
    // The walls follow the fifteen doors; the other blocks begin where the source's rows put them.
    QTest::newRow("walls") << "WinterSummerHTMs" << "General Area" << "Walls*" << 16;
    // Taken from the source because added walls push the ceilings down; the search in the database
    // must land on the same row.
    QTest::newRow("ceilings") << "WinterSummerHTMs" << "General Area" << "Ceilings*" << constructionBlock("Ceilings").first;
    QTest::newRow("floors over") << "WinterSummerHTMs" << "General Area" << "Floors,over*" << constructionBlock("Floors,over").first;
    QTest::newRow("slab floors") << "WinterSummerHTMs" << "General Area" << "Floors,Con*" << constructionBlock("Floors,Con").first;
    // The same group is searched in two ways, by the exact text and by the prefix "Sgl*", and both
    // must arrive at record 1.
    QTest::newRow("single pane") << "WinterGlass" << "Window/Door Type" << "Sgl. Pane" << 1;
    QTest::newRow("single, Glass 2") << "WinterGlass" << "Window/Door Type" << "Sgl*" << 1;
    QTest::newRow("double pane") << "WinterGlass" << "Window/Door Type" << "Dbl. Pane" << 19;
    QTest::newRow("double, Glass 2") << "WinterGlass" << "Window/Door Type" << "Dbl*" << 19;
    QTest::newRow("triple pane") << "WinterGlass" << "Window/Door Type" << "Triple Pane" << 33;
    QTest::newRow("triple, Glass 2") << "WinterGlass" << "Window/Door Type" << "Triple*" << 33;
    QTest::newRow("skylights") << "WinterGlass" << "Window/Door Type" << "Sky*" << 44;
    QTest::newRow("sliding doors") << "WinterGlass" << "Window/Door Type" << "Sliding*" << 56;
}

// Handles just the two pattern forms used here: a trailing * compares the beginning, as "Sky*"
// does with "Sky", and anything else must be equal in full. The comparison is case-sensitive.
static bool likeMatch(const QString &value, const QString &pattern)
{
    if (pattern.endsWith(u'*'))
        return value.startsWith(pattern.chopped(1));
    return value == pattern;
}

void TestDatabases::firstRecordOfEachSearch()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    QFETCH(int, record);
    const auto recs = records(QStringLiteral("tst_databases_htm"), table);
    QVERIFY(!recs.isEmpty());
    // Doubles as the stop sign of the loop: it stays 0 until a match sets it to the record number,
    // which is the index plus one.
    int first = 0;
    for (int i = 0; i < recs.size() && first == 0; ++i)
        if (likeMatch(recs[i].value(field).toString(), pattern))
            first = i + 1;
    QCOMPARE(first, record);
}

void TestDatabases::recordsBeforeEachBlockDoNotMatchItsSearch_data()
{
    // Each block runs unbroken from its first record up to the next block.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The construction blocks follow one another in the order doors, walls, ceilings, floors over, slabs.
    const auto walls = constructionBlock("Walls"), ceilings = constructionBlock("Ceilings"),
               floors = constructionBlock("Floors,over"), slabs = constructionBlock("Floors,Con");
    // These comparisons run while the rows are being built. Together with the fifteen doors they
    // form a chain: each block starts one record after the previous one ends, and the last ends at
    // the last record, so no construction lies outside a block.
    QCOMPARE(walls.first, 16);
    QCOMPARE(ceilings.first, walls.second + 1);
    QCOMPARE(floors.first, ceilings.second + 1);
    QCOMPARE(slabs.first, floors.second + 1);
    QCOMPARE(slabs.second, constructionRows());
    QTest::newRow("doors 1-15") << "WinterSummerHTMs" << "General Area" << "Doors,*" << 1 << 15;
    QTest::newRow("walls") << "WinterSummerHTMs" << "General Area" << "Walls*" << walls.first << walls.second;
    QTest::newRow("ceilings") << "WinterSummerHTMs" << "General Area" << "Ceilings*" << ceilings.first << ceilings.second;
    QTest::newRow("floors over") << "WinterSummerHTMs" << "General Area" << "Floors,over*" << floors.first << floors.second;
    QTest::newRow("slabs") << "WinterSummerHTMs" << "General Area" << "Floors,Con*" << slabs.first << slabs.second;
    // The five glass blocks cover the table without a gap: 18 + 14 + 11 + 12 + 9 = 64 records.
    QTest::newRow("single 1-18") << "WinterGlass" << "Window/Door Type" << "Sgl. Pane" << 1 << 18;
    QTest::newRow("double 19-32") << "WinterGlass" << "Window/Door Type" << "Dbl. Pane" << 19 << 32;
    QTest::newRow("triple 33-43") << "WinterGlass" << "Window/Door Type" << "Triple Pane" << 33 << 43;
    QTest::newRow("skylights 44-55") << "WinterGlass" << "Window/Door Type" << "Sky*" << 44 << 55;
    QTest::newRow("sliding doors 56-64") << "WinterGlass" << "Window/Door Type" << "Sliding*" << 56 << 64;
}

void TestDatabases::recordsBeforeEachBlockDoNotMatchItsSearch()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    QFETCH(int, from);
    QFETCH(int, to);
    const auto recs = records(QStringLiteral("tst_databases_htm"), table);
    // Without this a table that ends inside the block would pass, because the loop visits just the
    // records that exist.
    QVERIFY(recs.size() >= to);
    for (int i = 0; i < recs.size(); ++i) {
        // Compared both ways: a record inside the range must match the pattern and a record
        // outside it, before or after, must not. For ceilings that means no "Ceilings" row hidden
        // among the walls or the floors.
        const bool inBlock = i + 1 >= from && i + 1 <= to;
        QVERIFY2(likeMatch(recs[i].value(field).toString(), pattern) == inBlock,
                 qPrintable(QStringLiteral("record %1: %2").arg(i + 1).arg(recs[i].value(field).toString())));
    }
}

void TestDatabases::summerGlassHoldsEightBlocksOfFiveOrientations()
{
    const auto recs = records(QStringLiteral("tst_databases_htm"), QStringLiteral("SummerGlass"));
    QCOMPARE(recs.size(), 40);
    const QStringList orientations = {"N", "NE or NW", "E or W", "SE or SW", "S"};
    const QStringList glazing = {"Single glass", "Double glass", "Triple glass", "Skylight single", "Skylight double",
                                 "Single glass, internal shading", "Double glass, internal shading",
                                 "Triple glass, internal shading"};
    // Glazing changes slowly and orientation fast: i = 12 gives 12 / 5 = 2, triple glass, and 12 %
    // 5 = 2, E or W. The shading check below uses the same layout, five blocks or 25 records
    // further on: i = 7, double glass E or W, meets its shaded partner at 32.
    for (int i = 0; i < 40; ++i) {
        QCOMPARE(recs[i].value("Orientation").toString(), orientations[i % 5]);
        QCOMPARE(recs[i].value("Glazing").toString(), glazing[i / 5]);
    }
    // Internal shading lowers the solar part; the glazing without shading gains more.
    for (int i = 0; i < 15; ++i)
        QVERIFY(recs[i].value("20").toDouble() > recs[i + 25].value("20").toDouble());
}

void TestDatabases::everyKeyFieldExists_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("constructions, winter") << "WinterSummerHTMs" << winterKeys();
    QTest::newRow("constructions, summer") << "WinterSummerHTMs" << constructionSummerKeys();
    // The text fields are held to the same rule as the figures, because the searches and the other
    // tests identify a record by them.
    QTest::newRow("constructions, text") << "WinterSummerHTMs" << QStringList{"General Area", "Sheathing"};
    QTest::newRow("winter glass") << "WinterGlass" << winterKeys();
    QTest::newRow("winter glass, text") << "WinterGlass" << QStringList{"Window/Door Type", "Frame Type", "Glass Type"};
    QTest::newRow("summer glass") << "SummerGlass" << glassSummerKeys();
}

void TestDatabases::everyKeyFieldExists()
{
    QFETCH(QString, table);
    QFETCH(QStringList, keys);
    const auto recs = records(QStringLiteral("tst_databases_htm"), table);
    QVERIFY(!recs.isEmpty());
    for (const QString &key : keys) {
        // The fields are the same for all records of a table, so looking at the first is enough.
        // This must come before the values, as a field that does not exist would otherwise be
        // reported as an empty record.
        QVERIFY2(recs.first().indexOf(key) >= 0, qPrintable(table + QStringLiteral(" has no field ") + key));
        for (int i = 0; i < recs.size(); ++i)
            QVERIFY2(!recs[i].value(key).isNull() && !recs[i].value(key).toString().isEmpty(),
                     qPrintable(QStringLiteral("%1 record %2, %3 is empty").arg(table).arg(i + 1).arg(key)));
    }
    // Five keys spelt out plus eight differences of three letters, 5 + 24 = 29. This guards the
    // key list itself, since a list that lost a key would simply check less.
    QCOMPARE(constructionSummerKeys().size(), 29);
    QVERIFY(!constructionSummerKeys().contains(QStringLiteral("10H")));
}

void TestDatabases::valuesGrowWithTheTemperatureDifference_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("series");
    // False for the summer construction series, where some rows stay at 0 throughout and are
    // counted instead of being refused.
    QTest::addColumn<bool>("mustRise");  // the whole series must end above its start
    QTest::newRow("constructions, winter") << "WinterSummerHTMs" << winterKeys() << true;
    // The summer keys are split by their last letter, which keeps the rising order within each:
    // ten keys for L, ten for M and nine for H, where 10 is missing. A mixed series would compare
    // values of different daily ranges.
    QStringList l, m, h;
    for (const QString &k : constructionSummerKeys())
        (k.endsWith(u'L') ? l : k.endsWith(u'M') ? m : h) << k;
    QTest::newRow("constructions, summer L") << "WinterSummerHTMs" << l << false;
    QTest::newRow("constructions, summer M") << "WinterSummerHTMs" << m << false;
    QTest::newRow("constructions, summer H") << "WinterSummerHTMs" << h << false;
    QTest::newRow("winter glass") << "WinterGlass" << winterKeys() << true;
    QTest::newRow("summer glass") << "SummerGlass" << glassSummerKeys() << true;
}

void TestDatabases::valuesGrowWithTheTemperatureDifference()
{
    QFETCH(QString, table);
    QFETCH(QStringList, series);
    QFETCH(bool, mustRise);
    const auto recs = records(QStringLiteral("tst_databases_htm"), table);
    QVERIFY(!recs.isEmpty());
    int rising = 0;
    for (int i = 0; i < recs.size(); ++i) {
        // Equal neighbours are allowed because the values are rounded to one decimal: at U 0.0167
        // a step of 5 degrees adds just 0.08, which may not show.
        for (int k = 1; k < series.size(); ++k)
            QVERIFY2(recs[i].value(series[k]).toDouble() >= recs[i].value(series[k - 1]).toDouble(),
                     qPrintable(QStringLiteral("%1 record %2: %3 below %4").arg(table).arg(i + 1).arg(series[k], series[k - 1])));
        // First against last, so that a long series with small steps still has to end higher than
        // it began.
        const bool rose = recs[i].value(series.last()).toDouble() > recs[i].value(series.first()).toDouble();
        if (mustRise)
            QVERIFY2(rose, qPrintable(QStringLiteral("%1 record %2 does not rise").arg(table).arg(i + 1)));
        // Adds 1 for a row that rose and 0 otherwise.
        rising += rose;
    }
    // Summer series: everything but the slabs and what lies against the ground (which gain nothing) rises.
    if (table == QStringLiteral("WinterSummerHTMs") && !mustRise) {
        // The Kind column is in the source and is not among the fields read from the database
        // here, so the number of rising rows is compared with the number of source rows that
        // should gain.
        const auto source = readCsv(sourceFile(QStringLiteral("htm-constructions.csv")));
        const int kind = source[0].indexOf("Kind");
        int gaining = 0;
        for (int i = 1; i < source.size(); ++i)
            gaining += !gainsNothing(source[i][kind]);
        QCOMPARE(rising, gaining);
    }
}

// Winter HTM = U x TD (slabs: F x TD per foot of edge); floors over crawl spaces and basements
// carry only the partition share of the difference, so they stay below U x TD.
void TestDatabases::winterHtmIsUTimesDifference()
{
    const auto source = readCsv(sourceFile(QStringLiteral("htm-constructions.csv")));
    const auto recs = records(QStringLiteral("tst_databases_htm"), QStringLiteral("WinterSummerHTMs"));
    // Besides the count, this makes source[i + 1] a valid row for each record in the loop below.
    QCOMPARE(recs.size(), source.size() - 1);
    const int kind = source[0].indexOf("Kind"), area = source[0].indexOf("General Area"), u = source[0].indexOf("U");
    for (int i = 0; i < recs.size(); ++i) {
        const QStringList &row = source[i + 1];
        // Confirms that record and source row are the same construction before their figures are
        // compared; a shift by one row would otherwise look like wrong arithmetic.
        QCOMPARE(recs[i].value("General Area").toString(), row[area]);
        // Walls and floors against the ground have no U of their own in the source (the soil method gives it;
        // their figures are worked by hand in belowGradeRowsWorkedByHand).
        if (row[kind] == QLatin1String("basement-wall") || row[kind] == QLatin1String("floor-basement")) {
            // A U entered here would be a second value beside the one from the soil method, so the
            // field must stay empty.
            QVERIFY2(row[u].isEmpty(), qPrintable(row[area]));
            continue;
        }
        for (const QString &td : winterKeys()) {
            // Rounded in the same way as the stored figure, so the two can be compared as equal: U
            // 0.065 at 70 is 4.55, held as 4.6.
            const double expected = oneDecimal(row[u].toDouble() * td.toDouble());
            const double stored = recs[i].value(td).toDouble();
            if (row[kind] == QLatin1String("floor-vented") || row[kind] == QLatin1String("floor-unvented"))
                QVERIFY(stored < expected);
            else
                QCOMPARE(stored, expected);
        }
    }

    const auto glass = readCsv(sourceFile(QStringLiteral("htm-winter-glass.csv")));
    const auto glassRecs = records(QStringLiteral("tst_databases_htm"), QStringLiteral("WinterGlass"));
    // The glass table has its own source file, again with one header row more than there are
    // records.
    QCOMPARE(glass.size(), glassRecs.size() + 1);
    const int gu = glass[0].indexOf("U"), storm = glass[0].indexOf("Storm");
    for (int i = 0; i < glassRecs.size(); ++i) {
        const QStringList &row = glass[i + 1];
        QCOMPARE(glassRecs[i].value("Frame Type").toString(), row[glass[0].indexOf("Frame Type")]);
        // The U of the window alone, used as it stands when Storm is empty. A clear panel takes a
        // U of 1.00 down to 1.00 - (0.6435 - 0.1533) = 0.5098, so 51.0 at a difference of 100. Any
        // other text in Storm gets the second relation, so a misspelt "clear" would count as
        // low-e.
        const double u0 = row[gu].toDouble();
        // A storm panel over the window lowers U by the panel relation (clear and low-e panels).
        const double uw = row[storm].isEmpty() ? u0
                          : row[storm] == QLatin1String("clear") ? u0 - (0.6435 * u0 - 0.1533)
                                                                 : u0 - (0.766 * u0 - 0.1532);
        for (const QString &td : winterKeys())
            QCOMPARE(glassRecs[i].value(td).toDouble(), oneDecimal(uw * td.toDouble()));
    }
}

void TestDatabases::summerHtmsFollowTheWorkedChecks_data()
{
    // Worked checks of the cooling procedure (section 4 and 5 of the HTM fact sheet), rounded as
    // the grid shows them.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("detail");  // Sheathing, or Orientation for summer glass
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("htm");
    // The key "20M" is a difference of 20 degrees in the M class of daily range; the figure is
    // compared as stored, with one decimal.
    QTest::newRow("wall R-11 wood siding 20M") << "WinterSummerHTMs" << "Walls,Wood frame R-11 cavity wood siding" << "None" << "20M" << 2.3;
    QTest::newRow("door U 0.40 20M") << "WinterSummerHTMs" << "Doors,Wood solid-core flush 1-3/4 in" << "No storm door" << "20M" << 12.4;
    QTest::newRow("ceiling R-30 vented dark 20M") << "WinterSummerHTMs" << "Ceilings,Under vented attic R-30 dark shingles"
                                                  << "Vented attic, dark asphalt shingles" << "20M" << 1.8;
    QTest::newRow("slab has no cooling gain") << "WinterSummerHTMs" << "Floors,Concrete slab unheated no edge insulation"
                                              << "Unheated slab" << "50L" << 0.0;
    // This row and the next differ in both shading and orientation, so they are two separate
    // checks and not a comparison.
    QTest::newRow("double clear N 20") << "SummerGlass" << "Double glass" << "N" << "20" << 21.0;
    QTest::newRow("double clear W shaded 20") << "SummerGlass" << "Double glass, internal shading" << "E or W" << "20" << 41.3;
}

void TestDatabases::summerHtmsFollowTheWorkedChecks()
{
    QFETCH(QString, table);
    QFETCH(QString, area);
    QFETCH(QString, detail);
    QFETCH(QString, key);
    QFETCH(double, htm);
    // Summer glass names its records by Glazing and Orientation, the constructions by General Area
    // and Sheathing, so one test can serve both once the field names are chosen.
    const QString areaField = table == QLatin1String("SummerGlass") ? QStringLiteral("Glazing") : QStringLiteral("General Area");
    const QString detailField = table == QLatin1String("SummerGlass") ? QStringLiteral("Orientation") : QStringLiteral("Sheathing");
    // Exactly one record must fit both texts. Without the count a misspelt description would match
    // nothing and the row would pass unchecked.
    int found = 0;
    for (const QSqlRecord &r : records(QStringLiteral("tst_databases_htm"), table))
        if (r.value(areaField).toString() == area && r.value(detailField).toString() == detail) {
            ++found;
            QCOMPARE(r.value(key).toDouble(), htm);
        }
    QCOMPARE(found, 1);
}

void TestDatabases::belowGradeRowsWorkedByHand_data()
{
    // Figures worked by hand from the facts (8 in concrete R 8/12.5 = 0.64, inside film 0.68, soil k 0.8, soil
    // storage 0.85; floor R_other 1.47, insulated x 0.70), rounded to one decimal as the grid shows them.
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("sheathing");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("htm");
    // 4 ft R-0: bands at mid-depth 0.5, 1.5, 2.5, 3.5 ft, soil (pi d / 2) / 0.8 = 0.982, 2.945, 4.909, 6.872;
    // each + 1.32: 1/2.302 + 1/4.265 + 1/6.229 + 1/8.192 = 0.9515; / 4 x 0.85 = U 0.2022.
    QTest::newRow("wall 4 ft R-0, 70") << "Walls,Below grade 4 ft concrete R-0" << "Uninsulated" << "70" << 14.2;
    // The same U at a second difference: 0.2022 x 40 = 8.09.
    QTest::newRow("wall 4 ft R-0, 40") << "Walls,Below grade 4 ft concrete R-0" << "Uninsulated" << "40" << 8.1;
    // 8 ft R-0: four more bands (8.836, 10.80, 12.76, 14.73 + 1.32): sum 1.2658, / 8 x 0.85 = U 0.1345.
    QTest::newRow("wall 8 ft R-0, 70") << "Walls,Below grade 8 ft concrete R-0" << "Uninsulated" << "70" << 9.4;
    // R-10 adds 10 to every band: 4 ft sum 0.2680 -> U 0.0570; 8 ft sum 0.4427 -> U 0.0470.
    QTest::newRow("wall 4 ft R-10, 70") << "Walls,Below grade 4 ft concrete R-10" << "Continuous insulation" << "70" << 4.0;
    // 0.0470 x 70 = 3.29. The deeper wall has the lower average U, because its lower bands have
    // more soil in front of them.
    QTest::newRow("wall 8 ft R-10, 70") << "Walls,Below grade 8 ft concrete R-10" << "Continuous insulation" << "70" << 3.3;
    // A summer key on a soil row: walls against the ground are among the kinds for which
    // gainsNothing() is true.
    QTest::newRow("wall gains nothing") << "Walls,Below grade 4 ft concrete R-0" << "Uninsulated" << "50L" << 0.0;
    // Floor 8 ft deep, 24 ft wide: k R / pi = 0.3743; 2 x 0.8 / (pi 24) x [ln 16.374 - ln 4.374] = 0.02801;
    // x 0.85 = U 0.0238; insulated x 0.70 = 0.0167.
    QTest::newRow("floor 8 ft 24 ft, 70") << "Floors,over ground: basement floor 8 ft below grade 24 ft wide uninsulated"
                                          << "Uninsulated basement floor" << "70" << 1.7;
    // 0.0238 x 100 = 2.38.
    QTest::newRow("floor 8 ft 24 ft, 100") << "Floors,over ground: basement floor 8 ft below grade 24 ft wide uninsulated"
                                           << "Uninsulated basement floor" << "100" << 2.4;
    // 0.0167 x 100 = 1.67. That the uninsulated floor shows the same 1.7 at 70 is a coincidence of
    // rounding, 0.0238 x 70 = 1.67.
    QTest::newRow("floor 8 ft 24 ft insulated, 100")
        << "Floors,over ground: basement floor 8 ft below grade 24 ft wide insulated" << "Insulated basement floor" << "100" << 1.7;
    QTest::newRow("floor gains nothing") << "Floors,over ground: basement floor 8 ft below grade 24 ft wide uninsulated"
                                         << "Uninsulated basement floor" << "35H" << 0.0;
    // Closed crawl space with R-11 walls (effective R 11.6, U 0.0862) under an R-0 floor (U 0.169): share
    // 0.0862 / (4 x 0.169 + 0.0862) = 0.1131 of both differences; 0.169 x 0.1131 x 70 = 1.34, x 20 = 0.38.
    QTest::newRow("crawl R-11 walls, floor R-0, 70") << "Floors,over closed crawl space with R-11 walls, floor R-0"
                                                     << "Wood frame floor" << "70" << 1.3;
    // The summer figure uses the same share of the difference as the winter one, so it checks that
    // both seasons treat the crawl space alike.
    QTest::newRow("crawl R-11 walls, floor R-0, 20M") << "Floors,over closed crawl space with R-11 walls, floor R-0"
                                                      << "Wood frame floor" << "20M" << 0.4;
    // Knee wall R-19 (U 0.065) toward the dark-shingle attic: winter the whole difference, 0.065 x 70 = 4.55;
    // summer the attic's 130 F + (95 - 95) + 0 - 75 = 55 at 20M, 0.065 x 55 = 3.58.
    QTest::newRow("knee wall R-19, 70") << "Walls,Knee wall to attic R-19 cavity dark shingles"
                                        << "Vented attic, dark asphalt shingles" << "70" << 4.6;
    QTest::newRow("knee wall R-19, 20M") << "Walls,Knee wall to attic R-19 cavity dark shingles"
                                         << "Vented attic, dark asphalt shingles" << "20M" << 3.6;
}

void TestDatabases::belowGradeRowsWorkedByHand()
{
    QFETCH(QString, area);
    QFETCH(QString, sheathing);
    QFETCH(QString, key);
    QFETCH(double, htm);
    // Counted as in summerHtmsFollowTheWorkedChecks. The area text alone is not relied on to be
    // unique; the sheathing must fit as well.
    int found = 0;
    for (const QSqlRecord &r : records(QStringLiteral("tst_databases_htm"), QStringLiteral("WinterSummerHTMs")))
        if (r.value("General Area").toString() == area && r.value("Sheathing").toString() == sheathing) {
            ++found;
            QCOMPARE(r.value(key).toDouble(), htm);
        }
    QCOMPARE(found, 1);
}

// Depth is in feet, insulation as R and the last column as U, all in inch-pound units, so no
// conversion is needed before wallU().
void TestDatabases::basementWallAgreesWithTheWashingtonTable_data()
{
    // The Washington code's below-grade wall U (target component values) at 2, 3.5 and 7 ft.
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("insulation");
    QTest::addColumn<double>("washington");
    QTest::newRow("R-19 interior, 2 ft") << 2.0 << 19.0 << 0.043;
    QTest::newRow("R-19 interior, 3.5 ft") << 3.5 << 19.0 << 0.041;
    QTest::newRow("R-19 interior, 7 ft") << 7.0 << 19.0 << 0.037;
    QTest::newRow("R-10 exterior, 2 ft") << 2.0 << 10.0 << 0.070;
    QTest::newRow("R-10 exterior, 3.5 ft") << 3.5 << 10.0 << 0.064;
    QTest::newRow("R-10 exterior, 7 ft") << 7.0 << 10.0 << 0.056;
    QTest::newRow("R-12 exterior, 2 ft") << 2.0 << 12.0 << 0.061;
    QTest::newRow("R-12 exterior, 3.5 ft") << 3.5 << 12.0 << 0.057;
    QTest::newRow("R-12 exterior, 7 ft") << 7.0 << 12.0 << 0.050;
}

// The two sources differ by the soil storage factor: the Washington figures are steady-state U-factors and agree
// with the band average before the 0.85 within 9 %; the design U the database uses is the lower one.
void TestDatabases::basementWallAgreesWithTheWashingtonTable()
{
    QFETCH(double, depth);
    QFETCH(double, insulation);
    QFETCH(double, washington);
    // The coefficients are read from the source table and not written out here, so a change to the
    // table is held against the published figures at once.
    const auto coefficients = readCsv(sourceFile(QStringLiteral("htm-coefficients.csv")));
    // Looks a coefficient up by its name in the first column and reads the third. An unknown name
    // ends the program through qFatal(), because a silent 0 for a conductivity would turn into a
    // division by zero; the return after it is not reached.
    auto value = [&](const char *name) {
        for (const QStringList &r : coefficients)
            if (r.value(0) == QLatin1String(name))
                return r.value(2).toDouble();
        qFatal("no coefficient %s", name);
        return 0.0;
    };
    calora_belowgrade::WallFacts f;
    // Thickness over conductivity gives the resistance of the bare wall, 8 / 12.5 = 0.64 in the
    // worked figures above.
    f.rMaterial = value("foundation wall thickness") / value("concrete k_in");
    f.rInsideFilm = value("inside film");
    f.soilK = value("soil conductivity");
    f.storage = value("soil storage factor");
    const double u = calora_belowgrade::wallU(depth, insulation, f);
    // The storage factor lowers the stored U below the published one; this fails if the factor is
    // lost on the way.
    QVERIFY2(u < washington, qPrintable(QString::number(u)));
    // Takes the storage factor out again to get the steady-state value. For R-10 at 2 ft the two
    // bands give (1/12.30 + 1/14.27) / 2 = 0.0757, 8 % above the table's 0.070, while x 0.85 gives
    // 0.064, below it.
    const double steady = u / f.storage;
    QVERIFY2(std::fabs(steady - washington) / washington < 0.09, qPrintable(QString::number(steady)));
    // The database's rows come from the same relation: its 2 ft rows at a difference of 100.
    if (depth == 2.0 && (insulation == 19.0 || insulation == 10.0)) {
        // arg() writes 19.0 as "19", so the text comes out as in the database, "R-19".
        const QString area = QStringLiteral("Walls,Below grade 2 ft concrete R-%1").arg(insulation);
        bool found = false;
        for (const QSqlRecord &r : records(QStringLiteral("tst_databases_htm"), QStringLiteral("WinterSummerHTMs")))
            if (r.value("General Area").toString() == area) {
                // The factor of 100 matches the field "100", and the product is rounded like the
                // stored value: 0.064 becomes 6.4.
                QCOMPARE(r.value("100").toDouble(), oneDecimal(u * 100));
                found = true;
            }
        // A flag and not a count, because the rows are picked by area alone.
        QVERIFY(found);
    }
}

void TestDatabases::basementWallAgreesWithTheAshraeTable_data()
{
    // ASHRAE Handbook—Fundamentals 2021, ch. 18: average U of a basement wall wholly below grade to a depth, by
    // uniform insulation, in SI as published (depth m, R m²·K/W, U W/(m²·K)).
    QTest::addColumn<double>("depthM");
    QTest::addColumn<double>("rSi");
    QTest::addColumn<double>("uSi");
    QTest::newRow("1.8 m, uninsulated") << 1.8 << 0.0 << 1.075;
    QTest::newRow("1.8 m, R 0.88") << 1.8 << 0.88 << 0.505;
    QTest::newRow("1.8 m, R 1.76") << 1.8 << 1.76 << 0.343;
    QTest::newRow("1.8 m, R 2.64") << 1.8 << 2.64 << 0.262;
    QTest::newRow("2.1 m, uninsulated") << 2.1 << 0.0 << 0.98;
    QTest::newRow("2.1 m, R 0.88") << 2.1 << 0.88 << 0.476;
    QTest::newRow("2.1 m, R 1.76") << 2.1 << 1.76 << 0.328;
    QTest::newRow("2.1 m, R 2.64") << 2.1 << 2.64 << 0.252;
    QTest::newRow("2.4 m, R 0.88") << 2.4 << 0.88 << 0.45;
    QTest::newRow("2.4 m, R 1.76") << 2.4 << 1.76 << 0.315;
}

// The handbook's figures are steady-state too: the band average before the storage factor agrees within 1 %.
void TestDatabases::basementWallAgreesWithTheAshraeTable()
{
    QFETCH(double, depthM);
    QFETCH(double, rSi);
    QFETCH(double, uSi);
    // One factor serves both ways: R is multiplied by it to get inch-pound units, and the
    // resulting U is multiplied by it to get back to SI.
    const double siPerIp = 5.678263; // W/(m²·K) per Btu/(h·ft²·°F)
    const auto coefficients = readCsv(sourceFile(QStringLiteral("htm-coefficients.csv")));
    auto value = [&](const char *name) {
        for (const QStringList &r : coefficients)
            if (r.value(0) == QLatin1String(name))
                return r.value(2).toDouble();
        qFatal("no coefficient %s", name);
        return 0.0;
    };
    calora_belowgrade::WallFacts f;
    f.rMaterial = value("foundation wall thickness") / value("concrete k_in");
    f.rInsideFilm = value("inside film");
    f.soilK = value("soil conductivity");
    // A storage factor of 1 leaves the plain band average, so the result needs no division
    // afterwards, unlike in the Washington check.
    f.storage = 1.0;
    // wallU() takes feet and inch-pound R: 1.8 m is 5.91 ft, and R 0.88 x 5.678 = 5.0. The depths
    // are not whole feet, so this also covers a lowest band that is cut short.
    const double u = calora_belowgrade::wallU(depthM / 0.3048, rSi * siPerIp, f) * siPerIp;
    // The tolerance is relative to the published value, so 0.252 is held as strictly as 1.075.
    QVERIFY2(std::fabs(u - uSi) / uSi < 0.01, qPrintable(QStringLiteral("%1 W/(m²·K)").arg(u)));
}

void TestDatabases::climateFieldsAndStates()
{
    const auto recs = records(QStringLiteral("tst_databases_climate"), QStringLiteral("Weather Data"));
    QCOMPARE(recs.size(), 1313);
    const QStringList fields = {"State", "City", "Winter Design", "Summer Design", "Wet Bulb", "Daily Range", "Swing",
                                "Gr_Diff_50_RH", "Gr_Diff_55_RH", "HDD"};
    // Count and order are both fixed, so an added or moved column fails here.
    QCOMPARE(recs.first().count(), fields.size());
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(recs.first().fieldName(i), fields[i]);

    // The site form's state list: every entry must find a first record.
    const QStringList &states = StateNames();
    QSet<QString> seen;
    for (const QSqlRecord &r : recs) {
        // One half of the comparison: no record may name a state that the form cannot choose. The
        // count after the loop is the other half.
        QVERIFY2(states.contains(r.value("State").toString()), qPrintable(r.value("State").toString()));
        seen.insert(r.value("State").toString());
        const double range = r.value("Daily Range").toDouble();
        // Both limits belong to M: a range of 16 or 25 gives M, 15 gives L and 26 gives H.
        QCOMPARE(r.value("Swing").toString(), range < 16 ? QStringLiteral("L") : range <= 25 ? QStringLiteral("M") : QStringLiteral("H"));
        // More moisture allowed indoors leaves a smaller difference to the outdoor air, so the 55
        // % figure must be the lower one at each station.
        QVERIFY(r.value("Gr_Diff_55_RH").toDouble() < r.value("Gr_Diff_50_RH").toDouble());
        QVERIFY(!r.value("HDD").isNull());
        QVERIFY(!r.value("City").toString().isEmpty());
    }
    // As each state seen is in the list, equal counts mean that no listed state is left without a
    // station.
    QCOMPARE(seen.size(), states.size());
}

// States must run in one unbroken order, and the cities within a state in theirs, so that a
// state's stations stand together as one block.
void TestDatabases::climateRecordsInStateThenCityOrder()
{
    const auto recs = records(QStringLiteral("tst_databases_climate"), QStringLiteral("Weather Data"));
    QVERIFY(!recs.isEmpty());
    for (int i = 1; i < recs.size(); ++i) {
        const QString s0 = recs[i - 1].value("State").toString(), s1 = recs[i].value("State").toString();
        // States compare by character code, cities without regard to case, so "McAllen" and
        // "MCALLEN" would count as equal.
        QVERIFY2(s0 <= s1, qPrintable(s0 + " after " + s1));
        if (s0 == s1)
            QVERIFY2(QString::compare(recs[i - 1].value("City").toString(), recs[i].value("City").toString(), Qt::CaseInsensitive) <= 0,
                     qPrintable(recs[i].value("City").toString()));
    }
}

void TestDatabases::stationSpotCheck_data()
{
    // Station name as the source gives it; the degree-days for Alaska and Hawaii come from the
    // fill table (degC-days base 18.3 C x 1.8).
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("city");
    // A figure of 0 or more must be met exactly. -1 means that no separate figure is given here
    // and the HDD is checked against the source alone.
    QTest::addColumn<double>("hdd");
    QTest::newRow("Boston") << "Boston/Logan Intl" << "Boston/Logan International" << 5596.0;
    QTest::newRow("Denver, dry and high") << "Denver/Stapleton" << "Denver/Stapleton" << -1.0;
    QTest::newRow("Phoenix") << "Phoenix/Sky Harbor" << "Phoenix/Sky Harbor" << -1.0;
    QTest::newRow("Miami") << "Miami" << "Miami" << -1.0;
    QTest::newRow("Anniston, name completed") << "Anniston Metropolit" << "Anniston Metropolitan" << -1.0;
    // Rounded to whole degree-days: 5623 x 1.8 = 10121.4 becomes 10121.
    QTest::newRow("Anchorage, HDD filled") << "Anchorage Intl Arpt" << "Anchorage International Airport" << std::round(5623 * 1.8);
    QTest::newRow("Fairbanks, HDD filled") << "Fairbanks Intl Arpt" << "Fairbanks International Airport" << std::round(7509 * 1.8);
    QTest::newRow("Honolulu, HDD filled") << "Honolulu Intl" << "Honolulu International" << 0.0;
}

void TestDatabases::stationSpotCheck()
{
    QFETCH(QString, station);
    QFETCH(QString, city);
    QFETCH(double, hdd);
    const auto source = readCsv(sourceFile(QStringLiteral("climate-stations.csv")));
    QVERIFY(source.size() > 1);
    const QStringList &h = source[0];
    QStringList row;
    // The source is searched by its own Station text, which can differ from the City the program
    // shows: "Anniston Metropolit" leads to "Anniston Metropolitan".
    for (const QStringList &r : source)
        if (r.value(h.indexOf("Station")) == station)
            row = r;
    QVERIFY2(!row.isEmpty(), qPrintable(station));
    QCOMPARE(row[h.indexOf("City")], city);

    // State and city together pick the record, and bound values keep any punctuation in a name out
    // of the SQL text.
    QSqlQuery q(m_climate);
    q.prepare(QStringLiteral("SELECT * FROM \"Weather Data\" WHERE State = ? AND City = ?"));
    q.addBindValue(row[h.indexOf("State")]);
    q.addBindValue(city);
    QVERIFY(q.exec());
    QVERIFY2(q.next(), qPrintable(city));
    const QSqlRecord r = q.record();
    for (const char *f : {"Winter Design", "Summer Design", "Wet Bulb", "Daily Range"})
        QCOMPARE(r.value(f).toDouble(), row[h.indexOf(f)].toDouble());
    const QString sourceHdd = row[h.indexOf("HDD")];
    // Where the source has no HDD, the database must hold the filled figure given by the row. If
    // such a station were listed with -1, this line would fail, so the missing figure cannot pass
    // unnoticed.
    QCOMPARE(r.value("HDD").toDouble(), sourceHdd.isEmpty() ? hdd : sourceHdd.toDouble());
    if (hdd >= 0)
        QCOMPARE(r.value("HDD").toDouble(), hdd);

    const double db = row[h.indexOf("Summer Design")].toDouble(), wb = row[h.indexOf("Wet Bulb")].toDouble();
    const double elevation = row[h.indexOf("Elevation")].toDouble();
    // Recomputed from the source's dry bulb, wet bulb and elevation for indoor air at 75 F. The
    // relation comes from data/gen, so this checks the inputs and the rounding;
    // psychrometricWorkedExamples checks the relation itself.
    QCOMPARE(r.value("Gr_Diff_50_RH").toDouble(), oneDecimal(calora_psychro::grainsDifference(db, wb, elevation, 75, 0.50)));
    QCOMPARE(r.value("Gr_Diff_55_RH").toDouble(), oneDecimal(calora_psychro::grainsDifference(db, wb, elevation, 75, 0.55)));
    // A second record would mean that the state and city do not identify a station.
    QVERIFY(!q.next());
}

void TestDatabases::stationsPerState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("stations");
    // The counts cover 51 names and add up to 1313, the size of the whole table, so a station
    // moved to another state changes two rows here even though the total stays the same.
    const QList<QPair<const char *, int>> counts = {
        {"Alabama", 17},       {"Alaska", 91},         {"Arizona", 20},        {"Arkansas", 26},
        {"California", 91},    {"Colorado", 29},       {"Connecticut", 7},     {"Delaware", 3},
        {"District Of Columbia", 1}, {"Florida", 53},  {"Georgia", 27},        {"Hawaii", 8},
        {"Idaho", 16},         {"Illinois", 28},       {"Indiana", 13},        {"Iowa", 47},
        {"Kansas", 29},        {"Kentucky", 13},       {"Louisiana", 18},      {"Maine", 19},
        {"Maryland", 6},       {"Massachusetts", 20},  {"Michigan", 56},       {"Minnesota", 79},
        {"Mississippi", 13},   {"Missouri", 19},       {"Montana", 21},        {"Nebraska", 25},
        {"Nevada", 13},        {"New Hampshire", 10},  {"New Jersey", 10},     {"New Mexico", 19},
        {"New York", 30},      {"North Carolina", 33}, {"North Dakota", 13},   {"Ohio", 27},
        {"Oklahoma", 20},      {"Oregon", 25},         {"Pennsylvania", 28},   {"Rhode Island", 3},
        {"South Carolina", 13}, {"South Dakota", 19},  {"Tennessee", 10},      {"Texas", 83},
        {"Utah", 12},          {"Vermont", 6},         {"Virginia", 38},       {"Washington", 34},
        {"West Virginia", 11}, {"Wisconsin", 43},      {"Wyoming", 18},
    };
    for (const auto &[state, n] : counts)
        QTest::newRow(state) << QString::fromLatin1(state) << n;
}

void TestDatabases::stationsPerState()
{
    QFETCH(QString, state);
    QFETCH(int, stations);
    QSqlQuery q(m_climate);
    q.prepare(QStringLiteral("SELECT count(*) FROM \"Weather Data\" WHERE State = ?"));
    q.addBindValue(state);
    // count(*) returns one row even for an unknown state, with 0 in it, so next() fails here on a
    // broken query and not on a missing state.
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toInt(), stations);
}

void TestDatabases::addedStations_data()
{
    // Stations of the ASHRAE 2013 tables that the first extract had skipped, with their figures as published
    // (converted to degrees F and F-days as the whole table is).
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("city");
    // The order inside the list must match the fields array in addedStations(), which pairs the
    // two by position.
    QTest::addColumn<QList<double>>("figures"); // winter, summer, wet bulb, daily range, HDD
    QTest::addColumn<QString>("swing");
    QTest::newRow("Kotzebue") << "Alaska" << "Kotzebue Ralph Wien" << QList<double>{-31, 64, 58, 9, 15350} << "L";
    QTest::newRow("Nome") << "Alaska" << "Nome" << QList<double>{-24, 64, 55, 11, 13700} << "L";
    QTest::newRow("San Antonio") << "Texas" << "San Antonio International" << QList<double>{33, 97, 74, 20, 1418} << "M";
    QTest::newRow("Brownsville") << "Texas" << "Brownsville International" << QList<double>{42, 94, 78, 17, 538} << "M";
    QTest::newRow("Corpus Christi") << "Texas" << "Corpus Christi/International" << QList<double>{38, 95, 78, 18, 860}
                                    << "M";
    QTest::newRow("Laredo") << "Texas" << "Laredo International Airport" << QList<double>{38, 100, 73, 21, 839} << "M";
    QTest::newRow("Lubbock") << "Texas" << "Lubbock/Lubbock International" << QList<double>{20, 97, 67, 23, 3274} << "M";
    QTest::newRow("Seattle-Tacoma") << "Washington" << "Seattle-Tacoma International"
                                    << QList<double>{30, 82, 64, 19, 4705} << "M";
    QTest::newRow("Portland, Oregon") << "Oregon" << "Portland International Airport"
                                      << QList<double>{29, 87, 67, 22, 4214} << "M";
    // A daily range of 30 is above 25, hence H; the letters in these rows follow the limits
    // checked in climateFieldsAndStates.
    QTest::newRow("Boise") << "Idaho" << "Boise Municipal" << QList<double>{16, 95, 63, 30, 5452} << "H";
    QTest::newRow("Billings") << "Montana" << "Billings/Logan International" << QList<double>{-3, 91, 62, 26, 6705} << "H";
    QTest::newRow("Great Falls") << "Montana" << "Great Falls International" << QList<double>{-9, 89, 60, 29, 7470} << "H";
    QTest::newRow("Cheyenne") << "Wyoming" << "Cheyenne/Warren AFB" << QList<double>{3, 87, 58, 26, 7051} << "H";
    QTest::newRow("Denver International") << "Colorado" << "Denver International" << QList<double>{7, 92, 60, 28, 5960}
                                          << "H";
    QTest::newRow("Omaha") << "Nebraska" << "Omaha" << QList<double>{0, 91, 75, 17, 5981} << "M";
    QTest::newRow("Fort Smith") << "Arkansas" << "Fort Smith Municipal" << QList<double>{22, 97, 76, 20, 3157} << "M";
    QTest::newRow("JFK") << "New York" << "New York/John F. Kennedy" << QList<double>{18, 87, 72, 13, 4844} << "L";
    QTest::newRow("Duluth") << "Minnesota" << "Duluth International Airport" << QList<double>{-12, 81, 67, 19, 9326}
                            << "M";
    QTest::newRow("Fargo") << "North Dakota" << "Fargo/Hector Field" << QList<double>{-14, 88, 70, 21, 8728} << "M";
}

void TestDatabases::addedStations()
{
    QFETCH(QString, state);
    QFETCH(QString, city);
    QFETCH(QList<double>, figures);
    QFETCH(QString, swing);
    QSqlQuery q(m_climate);
    q.prepare(QStringLiteral("SELECT * FROM \"Weather Data\" WHERE State = ? AND City = ?"));
    q.addBindValue(state);
    q.addBindValue(city);
    QVERIFY(q.exec());
    QVERIFY2(q.next(), qPrintable(city));
    const QSqlRecord r = q.record();
    // Same order as the figures in the data rows: element 3 is the daily range, element 4 the HDD.
    const char *fields[] = {"Winter Design", "Summer Design", "Wet Bulb", "Daily Range", "HDD"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(r.value(fields[i]).toDouble(), figures.at(i));
    QCOMPARE(r.value("Swing").toString(), swing);
    // Adding a station that was already there under the same name would show up here as a second
    // record.
    QVERIFY(!q.next());
}

// The stations of the earlier table keep every figure the program reads, generated ones included (grains
// differences, filled degree-days), and their order among themselves: the earlier table's records, as its
// database held them, against today's.
void TestDatabases::earlierStationsUnchanged()
{
    const auto earlier = readCsv(testData(QStringLiteral("weather-data-685.csv")));
    // 685 stations and the header row.
    QCOMPARE(earlier.size(), 686);
    const QStringList &header = earlier.first();
    const auto recs = records(QStringLiteral("tst_databases_climate"), QStringLiteral("Weather Data"));
    // Maps a station to its index in today's table. The bar between state and city keeps two
    // different pairs from running together into the same key.
    QHash<QString, int> at;
    for (int i = 0; i < recs.size(); ++i)
        at.insert(recs[i].value("State").toString() + u'|' + recs[i].value("City").toString(), i);
    // Below the first valid index, so a station at index 0 already counts as moving forward.
    int previous = -1;
    for (int row = 1; row < earlier.size(); ++row) {
        const QStringList &e = earlier[row];
        // Checked before the fields are used by position; a row cut short would otherwise be read
        // past its end.
        QCOMPARE(e.size(), header.size());
        const QString key = e[0] + u'|' + e[1];
        QVERIFY2(at.contains(key), qPrintable(key));
        const QSqlRecord &r = recs[at.value(key)];
        QCOMPARE(r.count(), header.size());
        // The first two columns, state and city, formed the key and are equal by the lookup; the
        // others are found in the record by their header name.
        for (int f = 2; f < header.size(); ++f) {
            const QVariant v = r.value(header[f]);
            // Swing is the one text column left, and converting its letter to a number would make
            // any two letters equal to 0.
            if (header[f] == QLatin1String("Swing"))
                QCOMPARE(v.toString(), e[f]);
            else
                QVERIFY2(v.toDouble() == e[f].toDouble(),
                         qPrintable(key + u' ' + header[f] + QStringLiteral(": ") + v.toString() + QStringLiteral(" was ") + e[f]));
        }
        // New stations may stand between earlier ones, so the indexes need not be consecutive, but
        // they must keep rising in the order of the earlier table.
        QVERIFY2(at.value(key) > previous, qPrintable(key + QStringLiteral(" moved before an earlier station")));
        previous = at.value(key);
    }
}

// The grains relation against published figures: ASHRAE Handbook-Fundamentals (2017) ch. 1,
// Example 1 (100 F dry bulb, 65 F wet bulb, 14.696 psia: W = 0.00523 lb/lb) and the standard
// atmosphere table of the same chapter (5000 ft: 12.228 psia).
void TestDatabases::psychrometricWorkedExamples()
{
    using namespace calora_psychro;
    // The arguments are dry bulb, wet bulb and pressure. The tolerance of 0.0001 is about 2 % of
    // the expected 0.00523.
    QVERIFY(std::fabs(humidityRatioFromWetBulb(100, 65, 14.696) - 0.00523) < 0.0001);
    // Zero elevation must give back the sea-level pressure almost exactly, while the next line
    // allows for the rounding of a published value.
    QVERIFY(std::fabs(stationPressurePsia(0) - 14.696) < 1e-9);
    QVERIFY(std::fabs(stationPressurePsia(5000) - 12.228) < 0.002);
    // Saturated air: the wet bulb equals the dry bulb and the humidity ratio is the saturation one.
    QVERIFY(std::fabs(humidityRatioFromWetBulb(80, 80, 14.696) - humidityRatioFromRelHum(80, 1.0, 14.696)) < 1e-12);
    // Drier outdoor air than the indoor design gives a negative difference; higher indoor humidity less.
    QVERIFY(grainsDifference(92, 60, 5400, 75, 0.50) < 0);
    // Just the indoor humidity differs between the two calls, so the comparison depends on nothing
    // else; climateFieldsAndStates expects the same of the stored figures.
    QVERIFY(grainsDifference(95, 77, 151, 75, 0.55) < grainsDifference(95, 77, 151, 75, 0.50));
}

// No widgets or windows are used, so a QCoreApplication is enough and the test runs without a
// display. It is still needed, because Qt loads the SQLite driver as a plugin.
QTEST_GUILESS_MAIN(TestDatabases)
#include "tst_databases.moc"
