// The database generator run on a copy of the sources: a malformed row or a broken rule must fail the run,
// name the file and line, and leave the databases already beside the program untouched.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The macro has to expand to a string literal, because it is joined to the rest of the path at
// compile time.
const QString kGenerator = QStringLiteral(CALORA_RUNTIME_DIR "/../data/calora_datagen");

// Copies only the CSV files at the top of the data folder, so a test can damage its copy and leave
// the shipped sources alone. QFile::copy never overwrites, so `to` must be an existing folder
// without files of those names.
bool copySources(const QString &to)
{
    const QDir from(QStringLiteral(CALORA_SOURCE_DIR "/data"));
    for (const QString &name : from.entryList({QStringLiteral("*.csv")}, QDir::Files))
        if (!QFile::copy(from.filePath(name), to + u'/' + name))
            return false;
    return true;
}

// Replaces the first occurrence of `from` in the file by `to`.
bool edit(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = f.readAll();
    // The same QFile is opened again for writing below, and open() fails on a file that is still
    // open.
    f.close();
    const qsizetype at = text.indexOf(from);
    // Text that isn't found is a failure. Otherwise a data row that no longer matches the shipped
    // CSV would run the generator on undamaged sources.
    if (at < 0)
        return false;
    text.replace(at, from.size(), to);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

struct Run
{
    // Stays -1 when the generator doesn't start, crashes or runs out of time, so such a run
    // matches neither the 0 nor the 1 the tests expect.
    int exitCode = -1;
    QString err;
};

Run generate(const QString &src, const QString &out)
{
    QProcess p;
    p.start(kGenerator, {src, out});
    // Also false when the program never started. The limit is two minutes, in milliseconds.
    if (!p.waitForFinished(120000))
        return {};
    // exitCode() means something only after a normal exit, so a crash is turned into -1 here.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

class TestDatagen : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this first and skips the other tests if it fails, so a generator that isn't
    // built is reported once, by its path.
    void initTestCase() { QVERIFY2(QFileInfo(kGenerator).isExecutable(), qPrintable(kGenerator)); }

    void sourcesAsShippedBuildBothDatabases()
    {
        QTemporaryDir src, out;
        QVERIFY(copySources(src.path()));
        const Run r = generate(src.path(), out.path());
        QCOMPARE(r.exitCode, 0);
        // size() is 0 for a missing file too, so this covers both a missing and an empty database.
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("CLIMATE.sqlite"))).size() > 0);
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("HTM.sqlite"))).size() > 0);
    }

    // Each row makes one edit: `from` must be in the shipped `file`, and its first occurrence
    // becomes `to`. Standard error must then contain both `where` and `message`. Where `where`
    // ends in a line number, moving rows in that CSV means changing it here.
    void brokenSourceFailsAndKeepsTheOldDatabases_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("message");
        // The figure gets a capital letter O in place of its first decimal zero.
        QTest::newRow("not a number") << "htm-constructions.csv" << QByteArray(",11.5,0.087,") << QByteArray(",11.5,0.O87,")
                                      << "htm-constructions.csv:21:" << "is not a number";
        QTest::newRow("field missing") << "climate-stations.csv" << QByteArray("Anniston Metropolit,722287,")
                                       << QByteArray("Anniston Metropolit,") << "climate-stations.csv:2:" << "fields";
        QTest::newRow("unterminated quote") << "htm-constructions.csv" << QByteArray("door,\"Doors,Wood solid 1 in\"")
                                            << QByteArray("door,\"Doors,Wood solid 1 in") << "htm-constructions.csv:"
                                            << "quote";
        QTest::newRow("wall out of its block") << "htm-constructions.csv" << QByteArray("wall,\"Walls,Wood frame R-0 cavity brick veneer\"")
                                               << QByteArray("door,\"Doors,Wood frame R-0 cavity brick veneer\"")
                                               << "htm-constructions.csv:" << "record";
        QTest::newRow("a typed U on a wall below grade")
            << "htm-constructions.csv" << QByteArray("\"Walls,Below grade 2 ft concrete R-0\",Uninsulated,2,0,,")
            << QByteArray("\"Walls,Below grade 2 ft concrete R-0\",Uninsulated,2,0,0.2,") << "htm-constructions.csv:87:"
            << "comes from the soil method";
        QTest::newRow("a basement floor shallower than the floor relation")
            << "htm-constructions.csv" << QByteArray("basement floor 4 ft below grade 16 ft wide uninsulated\",Uninsulated basement floor,4|16|no")
            << QByteArray("basement floor 4 ft below grade 16 ft wide uninsulated\",Uninsulated basement floor,1|16|no")
            << "htm-constructions.csv:" << "depth below grade";
        // The edit is in one file but the error names another, which is why `where` is a column
        // apart from `file`.
        QTest::newRow("a crawl wall with no effective R") << "htm-constructions.csv" << QByteArray(",R-19 insulated crawl wall,")
                                                          << QByteArray(",R-20 insulated crawl wall,") << "htm-coefficients.csv"
                                                          << "crawl wall effective R";
        QTest::newRow("unknown state") << "climate-stations.csv" << QByteArray("Alabama,Anniston") << QByteArray("Alabamma,Anniston")
                                       << "climate-stations.csv:2:" << "not one of the site form's states";
        QTest::newRow("station name twice in a state") << "climate-stations.csv" << QByteArray("Alabama,Birmingham Municipal,")
                                                       << QByteArray("Alabama,Birmingham,") << "climate-stations.csv:5:"
                                                       << "already the name of a station of Alabama on line 4";
        QTest::newRow("the same name in other letters") << "climate-stations.csv" << QByteArray("Alabama,Birmingham Municipal,")
                                                        << QByteArray("Alabama,BIRMINGHAM,") << "climate-stations.csv:5:"
                                                        << "already the name";
    }
    void brokenSourceFailsAndKeepsTheOldDatabases()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, where);
        QFETCH(QString, message);
        QTemporaryDir src, out;
        QVERIFY(copySources(src.path()));
        // This run on sound sources makes the old databases that the second run, into the same
        // folder, must leave alone.
        QVERIFY(generate(src.path(), out.path()).exitCode == 0);
        const QString climate = out.filePath(QStringLiteral("CLIMATE.sqlite"));
        const QString htm = out.filePath(QStringLiteral("HTM.sqlite"));
        const qint64 climateSize = QFileInfo(climate).size(), htmSize = QFileInfo(htm).size();
        const QDateTime htmTime = QFileInfo(htm).lastModified();

        QVERIFY(edit(src.filePath(file), from, to));
        const Run r = generate(src.path(), out.path());
        // Exactly 1, not just nonzero: a crash or a timeout gives -1 and must not pass as a
        // refusal.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(where) && r.err.contains(message), qPrintable(r.err));
        QCOMPARE(QFileInfo(climate).size(), climateSize);
        QCOMPARE(QFileInfo(htm).size(), htmSize);
        // A rewrite with the same content would keep the size, so the time is compared as well.
        QCOMPARE(QFileInfo(htm).lastModified(), htmTime);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2); // no temporary file left behind
    }
};

// Supplies a main() with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestDatagen)
#include "tst_datagen.moc"
