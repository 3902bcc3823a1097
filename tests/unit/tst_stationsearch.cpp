#include "core/runtimeerror.h"
#include "db/recordset.h"
#include "db/stationsearch.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The locator's rule for the station a typed name points to, on a small climate table of its own: the stations
// of a few states in stored order, with names that begin with, contain or merely resemble the typed texts, and a
// station of another state placed first to show that only the chosen state's stations count.
namespace {

const char *const Stations[][2] = {
    {"District Of Columbia", "Washington/National"},
    {"Georgia", "Dallas Paulding"},
    {"O'Brien", "Primghar"},
    {"Texas", "Abilene Dyess AFB"},
    {"Texas", "Abilene Municipal"},
    {"Texas", "Dallas Executive"},
    {"Texas", "Dallas Love Field"},
    {"Texas", "Dallas-Fort Worth/F"},
    {"Texas", "Fort Worth Meacham"},
    {"Texas", "Houston/Hobby"},
    {"Texas", "San Antonio International"},
    {"Oklahoma", "Dallas Lake"},
};

} // namespace

class TestStationSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void rule_data();
    void rule();
    void otherTablesAreRefused_data();
    void otherTablesAreRefused();
    void findBoxRule_data();
    void findBoxRule();

private:
    std::unique_ptr<RecordSet> m_set;
    QTemporaryDir m_dir;
};

void TestStationSearch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString file = m_dir.filePath(QStringLiteral("climate.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE \"Weather Data\" (State TEXT, City TEXT, \"Winter Design\" REAL)")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE \"Names\" (State TEXT, Station TEXT)")));
        for (const auto &s : Stations) {
            q.prepare(QStringLiteral("INSERT INTO \"Weather Data\" VALUES (?, ?, 20)"));
            q.addBindValue(QString::fromUtf8(s[0]));
            q.addBindValue(QString::fromUtf8(s[1]));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    m_set = std::make_unique<RecordSet>(file, QStringLiteral("Weather Data"));
    QCOMPARE(m_set->recordCount(), int(std::size(Stations)));
}

void TestStationSearch::cleanupTestCase() { m_set.reset(); }

void TestStationSearch::rule_data()
{
    QTest::addColumn<QString>("within"); // the criterion that selects a state's stations
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // "" when no station is of the state

    QTest::newRow("begins with") << "State = 'Texas'" << "Dallas" << "Dallas Executive";
    QTest::newRow("begins with, the first in order") << "State = 'Texas'" << "Abilene" << "Abilene Dyess AFB";
    QTest::newRow("letter case ignored") << "State = 'Texas'" << "dALLAS lOVE" << "Dallas Love Field";
    QTest::newRow("the whole name") << "State = 'Texas'" << "Houston/Hobby" << "Houston/Hobby";
    QTest::newRow("contains") << "State = 'Texas'" << "love field" << "Dallas Love Field";
    QTest::newRow("contains, the first in order") << "State = 'Texas'" << "worth" << "Dallas-Fort Worth/F";
    QTest::newRow("a beginning before an earlier contains") << "State = 'Texas'" << "fort" << "Fort Worth Meacham";
    QTest::newRow("blanks around ignored") << "State = 'Texas'" << "  san antonio  " << "San Antonio International";
    QTest::newRow("none: the state's first") << "State = 'Texas'" << "Amarillo" << "Abilene Dyess AFB";
    QTest::newRow("nothing typed: the state's first") << "State = 'Texas'" << "" << "Abilene Dyess AFB";
    QTest::newRow("longer than any name") << "State = 'Texas'" << "Dallas Love Field Airport" << "Abilene Dyess AFB";
    QTest::newRow("wildcards are plain text") << "State = 'Texas'" << "Dallas*" << "Abilene Dyess AFB";
    QTest::newRow("pattern letters are plain text") << "State = 'Texas'" << "[D]allas" << "Abilene Dyess AFB";
    QTest::newRow("another state's station is not taken") << "State = 'Texas'" << "Paulding" << "Abilene Dyess AFB";
    QTest::newRow("the same name, another state") << "State = 'Georgia'" << "Dallas" << "Dallas Paulding";
    QTest::newRow("stations of another state before") << "State = 'Oklahoma'" << "dallas" << "Dallas Lake";
    QTest::newRow("a state's only station, matched") << "State = 'District Of Columbia'" << "Washington" << "Washington/National";
    QTest::newRow("a state's only station, not matched") << "State = 'District Of Columbia'" << "Georgetown"
                                                         << "Washington/National";
    QTest::newRow("state name in other letters") << "State = 'TEXAS'" << "Dallas" << "Dallas Executive";
    QTest::newRow("a quote in the state") << "State = 'O''Brien'" << "prim" << "Primghar";
    QTest::newRow("a state without stations") << "State = 'Alaska'" << "Nome" << "";
    QTest::newRow("a quote trying to end the literal") << "State = 'x'' Or State Like ''*'" << "Dallas" << "";
}

void TestStationSearch::rule()
{
    QFETCH(QString, within);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    m_set->moveTo(2);
    const int record = findStation(*m_set, within, typed);
    if (shown.isEmpty()) {
        QCOMPARE(record, 0);
    } else {
        QVERIFY(record > 0);
        QCOMPARE(m_set->valueText(record, QStringLiteral("City")), shown);
    }
    // Finding moves nothing: the caller decides.
    QCOMPARE(m_set->recordNumber(), 2);
}

// A set without the fields the rule reads, or a criterion that does not parse, is an error, not "no station".
void TestStationSearch::otherTablesAreRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("within");
    QTest::addColumn<int>("error");
    QTest::newRow("no City field") << "Names" << "State = 'Texas'" << Err::DbItemNotFound;
    QTest::newRow("no such field in the criterion") << "Weather Data" << "Region = 'Texas'" << Err::DbItemNotFound;
    QTest::newRow("malformed criterion") << "Weather Data" << "State Texas" << Criterion::SyntaxError;
}

void TestStationSearch::otherTablesAreRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, within);
    QFETCH(int, error);
    const RecordSet set(m_dir.filePath(QStringLiteral("climate.sqlite")), table);
    try {
        findStation(set, within, QStringLiteral("Dallas"));
        QFAIL("no error");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), error);
    }
}

// The same rule over a plain list of names, as the envelope's Find boxes use it: best (the first beginning, else
// the first holding) and next (the next holding, round to the start), letter case and outer blanks ignored.
void TestStationSearch::findBoxRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("from");  // where best starts looking
    QTest::addColumn<int>("best");
    QTest::addColumn<int>("after"); // where next starts after
    QTest::addColumn<int>("next");
    // 0 Walls,R-13 brick  1 Walls,R-19 Brick  2 Brick walls,none  3 Ceilings,R-38  4 Doors,Steel
    QTest::newRow("a beginning beats an earlier holder") << "brick" << 0 << 2 << 0 << 1;
    QTest::newRow("letter case is no matter") << "BRICK" << 0 << 2 << 1 << 2;
    QTest::newRow("next goes round to the start") << "brick" << 0 << 2 << 2 << 0;
    QTest::newRow("blanks around are ignored") << "  r-38 " << 0 << 3 << 3 << 3;
    QTest::newRow("the one holder is next of itself") << "steel" << 0 << 4 << 4 << 4;
    QTest::newRow("best looks from where it is asked") << "walls" << 3 << 0 << -1 << 0;
    QTest::newRow("nothing holds it") << "low-e" << 0 << -1 << 0 << -1;
    QTest::newRow("a pattern is plain text") << "R-*" << 0 << -1 << 0 << -1;
}

void TestStationSearch::findBoxRule()
{
    QFETCH(QString, typed);
    QFETCH(int, from);
    QFETCH(int, best);
    QFETCH(int, after);
    QFETCH(int, next);
    const QStringList names = {QStringLiteral("Walls,R-13 brick"), QStringLiteral("Walls,R-19 Brick"),
                               QStringLiteral("Brick walls,none"), QStringLiteral("Ceilings,R-38"),
                               QStringLiteral("Doors,Steel")};
    QCOMPARE(namefind::best(names, typed, from), best);
    QCOMPARE(namefind::next(names, typed, after), next);
    QCOMPARE(namefind::holds(names.at(0), typed), names.at(0).contains(typed.trimmed(), Qt::CaseInsensitive));
}

QTEST_GUILESS_MAIN(TestStationSearch)
#include "tst_stationsearch.moc"
