#include "core/runtimeerror.h"
#include "db/recordset.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Record sets over a small fixture database made here: whole tables in stored order, navigation, field access,
// and find-first for the two criterion forms, parsed and never handed to the database engine.
class TestRecordSet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void storedOrderEvenWithAnIndex();
    void missingFileTableField_data();
    void missingFileTableField();
    void lockedFileSaysSo();
    void currentMatches_data();
    void currentMatches();
    void navigation();
    void findFirst_data();
    void findFirst();
    void findWithoutMatchKeepsRecord();
    void criteriaRefused_data();
    void criteriaRefused();
    void injectionIsOnlyText();
    void likeMatch_data();
    void likeMatch();
    void likeIsNotExponential();

private:
    QString m_db;
    QTemporaryDir m_dir;
};

void TestRecordSet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_db = m_dir.filePath(QStringLiteral("fixture.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(m_db);
        QVERIFY(db.open());
        QSqlQuery q(db);
        auto run = [&](const QString &sql) { QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + u' ' + sql)); };
        run(QStringLiteral("CREATE TABLE \"Weather Data\" (State TEXT, City TEXT, \"Winter Design\" REAL, Swing TEXT)"));
        const char *rows[][4] = {{"Ohio", "Akron", "1", "M"},        {"Maine", "Bangor", "-11", "M"},
                                 {"Ohio", "Columbus", "5", "M"},     {"Illinois", "O'Hare", "-4", "H"},
                                 {"Texas", "San Antonio", "30", "L"}, {"Texas", "Sun City", "29", NULL}};
        for (auto &r : rows) {
            q.prepare(QStringLiteral("INSERT INTO \"Weather Data\" VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < 4; ++i)
                q.addBindValue(r[i] ? QVariant(QString::fromLatin1(r[i])) : QVariant());
            QVERIFY(q.exec());
        }
        run(QStringLiteral("CREATE TABLE \"WinterSummerHTMs\" (\"General Area\" TEXT, Sheathing TEXT, \"70\" REAL, \"20M\" REAL)"));
        run(QStringLiteral("INSERT INTO \"WinterSummerHTMs\" VALUES ('Doors, wood', '', 31.5, 9.8), "
                           "('Walls, frame', 'R-5', 5.25, 1.9), ('walls, masonry', 'none', 8, 2.5), "
                           "('Floors,over crawl', '', 3.1, 0), ('Floors,Con slab', '', 55, 0)"));
        // An indexed table: records come in the order they were stored, never in the index's order.
        run(QStringLiteral("CREATE TABLE Cities (City TEXT)"));
        run(QStringLiteral("CREATE INDEX byCity ON Cities (City)"));
        run(QStringLiteral("INSERT INTO Cities VALUES ('Zanesville'), ('Akron'), ('Marietta')"));
        run(QStringLiteral("CREATE TABLE Empty (A TEXT)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    QFile notDb(m_dir.filePath(QStringLiteral("notes.sqlite")));
    QVERIFY(notDb.open(QIODevice::WriteOnly));
    notDb.write("This is a text file that only claims to be a database.\n");
}

void TestRecordSet::storedOrderEvenWithAnIndex()
{
    RecordSet rs(m_db, QStringLiteral("Cities"));
    QCOMPARE(rs.recordCount(), 3);
    QCOMPARE(rs.value(1, QStringLiteral("City")).toString(), QStringLiteral("Zanesville"));
    QCOMPARE(rs.value(2, QStringLiteral("City")).toString(), QStringLiteral("Akron"));
    QCOMPARE(rs.value(3, QStringLiteral("City")).toString(), QStringLiteral("Marietta"));

    // Field names with blanks or made of digits; case does not matter, as in the engine.
    RecordSet htm(m_db, QStringLiteral("wintersummerhtms"));
    QCOMPARE(htm.table(), QStringLiteral("WinterSummerHTMs"));
    QCOMPARE(htm.fieldNames(),
             (QStringList{QStringLiteral("General Area"), QStringLiteral("Sheathing"), QStringLiteral("70"), QStringLiteral("20M")}));
    QCOMPARE(htm.fieldText(QStringLiteral("70")), QStringLiteral("31.5"));
    QCOMPARE(htm.valueText(2, QStringLiteral("general area")), QStringLiteral("Walls, frame"));
}

void TestRecordSet::missingFileTableField_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("named");
    QTest::newRow("missing file") << "nowhere.sqlite" << "Weather Data" << 3024 << "nowhere.sqlite";
    QTest::newRow("a folder") << "" << "Weather Data" << 3024 << "";
    QTest::newRow("not a database") << "notes.sqlite" << "Weather Data" << 3024 << "notes.sqlite";
    QTest::newRow("missing table") << "fixture.sqlite" << "Weather" << 3078 << "'Weather'";
}

void TestRecordSet::missingFileTableField()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, number);
    QFETCH(QString, named);
    try {
        RecordSet rs(file.isEmpty() ? m_dir.path() : m_dir.filePath(file), table);
        QFAIL("opened");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), number);
        QVERIFY2(e.description().contains(named), qPrintable(e.description()));
    }
    // The data file itself is left as it was: nothing was created or written.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nowhere.sqlite"))));

    RecordSet rs(m_db, QStringLiteral("Weather Data"));
    for (auto call : {0, 1, 2}) {
        try {
            if (call == 0)
                rs.field(QStringLiteral("Summer Design"));
            else if (call == 1)
                rs.value(1, QStringLiteral("Summer Design"));
            else
                rs.FindFirst(QStringLiteral("[Summer Design] Like '9*'"));
            QFAIL("an unknown field was read");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number(), Err::DbItemNotFound);
            QVERIFY(e.description().contains(QStringLiteral("'Summer Design'")));
        }
    }
}

// A database another program holds locked is reported as locked, with its name; once it is free it opens.
void TestRecordSet::lockedFileSaysSo()
{
    const QString path = m_dir.filePath(QStringLiteral("locked.sqlite"));
    QFile::remove(path);
    QVERIFY(QFile::copy(m_db, path));
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QSqlQuery q(holder);
        QVERIFY2(q.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(q.lastError().text()));
        QElapsedTimer took;
        took.start();
        try {
            RecordSet rs(path, QStringLiteral("Weather Data"));
            QFAIL("a locked file was read");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number(), 3045);
            QVERIFY2(e.description().contains(QStringLiteral("locked")), qPrintable(e.description()));
            QVERIFY2(e.description().contains(QStringLiteral("locked.sqlite")), qPrintable(e.description()));
            QVERIFY2(!e.description().contains(QStringLiteral("isn't a database")), qPrintable(e.description()));
        }
        qInfo("the locked file was refused after %lld ms", qint64(took.elapsed()));
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        holder.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    RecordSet rs(path, QStringLiteral("Weather Data"));
    QCOMPARE(rs.recordCount(), 6);
}

void TestRecordSet::currentMatches_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<bool>("matches");
    QTest::newRow("like") << 2 << "[General Area] Like 'Walls*'" << true;
    QTest::newRow("like, any case") << 3 << "[General Area] Like 'Walls*'" << true;
    QTest::newRow("like, another record") << 1 << "[General Area] Like 'Walls*'" << false;
    QTest::newRow("equals") << 4 << "[General Area] = 'Floors,over crawl'" << true;
    QTest::newRow("unknown field") << 2 << "[Colour] Like 'Walls*'" << false;
    QTest::newRow("malformed") << 2 << "General Area Walls" << false;
    QTest::newRow("no current record") << 0 << "[General Area] Like '*'" << false;
}

void TestRecordSet::currentMatches()
{
    QFETCH(int, record);
    QFETCH(QString, criterion);
    QFETCH(bool, matches);
    RecordSet rs(m_db, QStringLiteral("WinterSummerHTMs"));
    if (record)
        rs.moveTo(record);
    else
        rs.MovePrevious(); // before the first
    QCOMPARE(rs.currentMatches(criterion), matches);
}

void TestRecordSet::navigation()
{
    RecordSet rs(m_db, QStringLiteral("Weather Data"));
    QSignalSpy moved(&rs, &RecordSet::currentChanged);
    QCOMPARE(rs.recordNumber(), 1);
    rs.MoveNext();
    QCOMPARE(rs.fieldText(QStringLiteral("City")), QStringLiteral("Bangor"));
    rs.MoveLast();
    QCOMPARE(rs.recordNumber(), 6);
    QVERIFY(!rs.isEOF());
    rs.MoveNext();
    QVERIFY(rs.isEOF());
    try {
        rs.field(QStringLiteral("City"));
        QFAIL("read past the last record");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 3021);
    }
    rs.MoveFirst();
    rs.MovePrevious();
    QVERIFY(rs.isBOF());
    rs.moveTo(4);
    QCOMPARE(rs.fieldText(QStringLiteral("City")), QStringLiteral("O'Hare"));
    rs.moveTo(99); // ignored
    QCOMPARE(rs.recordNumber(), 4);
    QCOMPARE(moved.count(), 6);
    QCOMPARE(moved.last().at(0).toInt(), 4);
    // A null field reads as "".
    rs.MoveLast();
    QCOMPARE(rs.fieldText(QStringLiteral("Swing")), QString());

    RecordSet empty(m_db, QStringLiteral("Empty"));
    QCOMPARE(empty.recordCount(), 0);
    QCOMPARE(empty.recordNumber(), 0);
    empty.MoveFirst();
    empty.MoveNext();
    QVERIFY(empty.isEOF());
}

void TestRecordSet::findFirst_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<int>("record");
    QTest::newRow("equals") << "Weather Data" << "State = 'Texas'" << 5;
    QTest::newRow("equals, other case") << "Weather Data" << "state = 'OHIO'" << 1;
    QTest::newRow("equals with blanks around") << "Weather Data" << "  State='Maine'  " << 2;
    QTest::newRow("doubled quote") << "Weather Data" << "City = 'O''Hare'" << 4;
    QTest::newRow("bracketed equals") << "Weather Data" << "[Winter Design] = '-4'" << 4;
    QTest::newRow("number field as number") << "Weather Data" << "[Winter Design] = '5.0'" << 3;
    QTest::newRow("like prefix") << "WinterSummerHTMs" << "[General Area] Like 'Walls*'" << 2;
    QTest::newRow("like ignores case") << "WinterSummerHTMs" << "[General Area] Like 'WALLS, M*'" << 3;
    QTest::newRow("like slab floors") << "WinterSummerHTMs" << "[General Area] Like 'Floors,Con*'" << 5;
    QTest::newRow("like crawl floors") << "WinterSummerHTMs" << "[General Area] LIKE 'Floors,over*'" << 4;
    QTest::newRow("like one character") << "Weather Data" << "[City] Like 'S?n *'" << 5;
    QTest::newRow("like whole text") << "Weather Data" << "[City] Like 'Sun City'" << 6;
    QTest::newRow("double-quoted literal") << "Weather Data" << "State = \"Illinois\"" << 4;
}

void TestRecordSet::findFirst()
{
    QFETCH(QString, table);
    QFETCH(QString, criteria);
    QFETCH(int, record);
    RecordSet rs(m_db, table);
    rs.MoveLast();
    rs.FindFirst(criteria);
    QVERIFY(!rs.NoMatch());
    QCOMPARE(rs.recordNumber(), record);
}

void TestRecordSet::findWithoutMatchKeepsRecord()
{
    RecordSet rs(m_db, QStringLiteral("Weather Data"));
    rs.moveTo(3);
    rs.FindFirst(QStringLiteral("State = 'Alaska'"));
    QVERIFY(rs.NoMatch());
    QCOMPARE(rs.recordNumber(), 3);
    // A null never matches, not even an empty pattern's star.
    rs.FindFirst(QStringLiteral("[Swing] Like '*'"));
    QCOMPARE(rs.recordNumber(), 1);
    rs.moveTo(6);
    rs.FindFirst(QStringLiteral("Swing = ''"));
    QVERIFY(rs.NoMatch());
    QCOMPARE(rs.recordNumber(), 6);
    rs.FindFirst(QStringLiteral("State = 'Maine'"));
    QVERIFY(!rs.NoMatch());
}

void TestRecordSet::criteriaRefused_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::newRow("empty") << "";
    QTest::newRow("field only") << "State";
    QTest::newRow("unquoted literal") << "State = Ohio";
    QTest::newRow("unclosed quote") << "State = 'Ohio";
    QTest::newRow("unclosed bracket") << "[General Area Like 'Walls*'";
    QTest::newRow("unknown operator") << "State <> 'Ohio'";
    QTest::newRow("double equals") << "State == 'Ohio'";
    QTest::newRow("two conditions") << "State = 'Ohio' AND City = 'Akron'";
    QTest::newRow("trailing text") << "State = 'Ohio' --";
    QTest::newRow("empty brackets") << "[] = 'x'";
    QTest::newRow("like glued") << "[City] Likeness 'A*'";
}

void TestRecordSet::criteriaRefused()
{
    QFETCH(QString, criteria);
    RecordSet rs(m_db, QStringLiteral("Weather Data"));
    rs.moveTo(2);
    try {
        rs.FindFirst(criteria);
        QFAIL("a malformed criterion was accepted");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Criterion::SyntaxError);
        QVERIFY2(e.description().contains(criteria), qPrintable(e.description()));
    }
    QCOMPARE(rs.recordNumber(), 2);
}

void TestRecordSet::injectionIsOnlyText()
{
    // A state name carrying SQL is a literal like any other: it matches nothing and changes nothing.
    RecordSet rs(m_db, QStringLiteral("Weather Data"));
    rs.FindFirst(QStringLiteral("State = 'x'' OR ''1''=''1'"));
    QVERIFY(rs.NoMatch());
    try {
        rs.FindFirst(QStringLiteral("State = 'x' OR '1'='1'"));
        QFAIL("accepted");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Criterion::SyntaxError);
    }
    rs.FindFirst(QStringLiteral("State = 'x''; DROP TABLE \"Weather Data\"; --'"));
    QVERIFY(rs.NoMatch());
    RecordSet again(m_db, QStringLiteral("Weather Data"));
    QCOMPARE(again.recordCount(), 6);
    const Criterion c = Criterion::parse(QStringLiteral("[General Area] Like 'it''s*'"));
    QCOMPARE(c.field, QStringLiteral("General Area"));
    QCOMPARE(c.op, Criterion::Op::Like);
    QCOMPARE(c.literal, QStringLiteral("it's*"));
}

void TestRecordSet::likeMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("prefix") << "Walls, frame" << "Walls*" << true;
    QTest::newRow("prefix only") << "Wall" << "Walls*" << false;
    QTest::newRow("exact without star") << "Sgl. Pane" << "Sgl. Pane" << true;
    QTest::newRow("no star, longer text") << "Sgl. Pane, tinted" << "Sgl. Pane" << false;
    QTest::newRow("star in the middle") << "Triple Pane low-e" << "Tri*low*" << true;
    QTest::newRow("star backtracks") << "abcabd" << "*abd" << true;
    QTest::newRow("question mark") << "Dbl" << "D?l" << true;
    QTest::newRow("question needs a character") << "Dl" << "D?l" << false;
    QTest::newRow("hash is a digit") << "R-13" << "R-##" << true;
    QTest::newRow("hash not a letter") << "R-1x" << "R-##" << false;
    QTest::newRow("character list") << "Sky" << "[RS]ky" << true;
    QTest::newRow("negated list") << "Sky" << "[!RS]ky" << false;
    QTest::newRow("range") << "c1" << "[a-f]#" << true;
    QTest::newRow("unclosed bracket is literal") << "[x" << "[x" << true;
    QTest::newRow("empty pattern") << "" << "" << true;
    QTest::newRow("star matches empty") << "" << "*" << true;
    QTest::newRow("case folded") << "SLIDING glass" << "sliding*" << true;
}

void TestRecordSet::likeMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(Criterion::likeMatch(text, pattern), matches);
}

void TestRecordSet::likeIsNotExponential()
{
    // A pattern of many stars against a long near-miss would take forever with naive backtracking.
    const QString text(5000, u'a');
    QString pattern;
    for (int i = 0; i < 40; ++i)
        pattern += QStringLiteral("*a");
    QVERIFY(!Criterion::likeMatch(text, pattern + QStringLiteral("*b")));
    QVERIFY(Criterion::likeMatch(text, pattern + u'*'));
}

QTEST_GUILESS_MAIN(TestRecordSet)
#include "tst_recordset.moc"
