// The list of recent designs: newest first, each file once whatever spelling of its path opened it, four at most,
// and kept in the settings store from one run to the next.
#include "core/recentfiles.h"
#include "core/settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Checks recentfiles, whose withFile, withoutFile and caption take their input as arguments and
// return a result, while load and save go through a Settings object. The list cases use made-up
// paths under /d, so paths are tidied and compared as text. Table-driven slots get their rows from
// the matching _data slot. Only the settings case touches the disk, with an ini file in its own
// temporary folder.
class TestRecentFiles : public QObject
{
    Q_OBJECT
private slots:
    void withFile_data()
    {
        // Each row must stream its values in this column order, and QFETCH must use the same names
        // and types.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << QStringList{} << "/d/a.SS" << QStringList{"/d/a.SS"};
        QTest::newRow("newest first") << QStringList{"/d/a.SS"} << "/d/b.SS" << QStringList{"/d/b.SS", "/d/a.SS"};
        QTest::newRow("listed moves up, not twice")
            << QStringList{"/d/a.SS", "/d/b.SS", "/d/c.SS"} << "/d/c.SS" << QStringList{"/d/c.SS", "/d/a.SS", "/d/b.SS"};
        // The expected list holds the cleaned path: /d/x/../b.SS becomes /d/b.SS before it is
        // matched and stored.
        QTest::newRow("another spelling is the same file")
            << QStringList{"/d/a.SS", "/d/b.SS"} << "/d/x/../b.SS" << QStringList{"/d/b.SS", "/d/a.SS"};
        QTest::newRow("fifth pushes out the oldest")
            << QStringList{"/d/d.SS", "/d/c.SS", "/d/b.SS", "/d/a.SS"} << "/d/e.SS"
            << QStringList{"/d/e.SS", "/d/d.SS", "/d/c.SS", "/d/b.SS"};
        // Nothing drops out, because the path is already listed: a goes from fourth to first and
        // the other three move down one.
        QTest::newRow("a full list keeps all when one moves up")
            << QStringList{"/d/d.SS", "/d/c.SS", "/d/b.SS", "/d/a.SS"} << "/d/a.SS"
            << QStringList{"/d/a.SS", "/d/d.SS", "/d/c.SS", "/d/b.SS"};
        QTest::newRow("letter case counts") << QStringList{"/d/a.SS"} << "/d/A.SS" << QStringList{"/d/A.SS", "/d/a.SS"};
        // An empty name must be stopped before it is made absolute, or it would turn into the
        // current folder's path.
        QTest::newRow("no name changes nothing") << QStringList{"/d/a.SS"} << "" << QStringList{"/d/a.SS"};
    }
    void withFile()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        QCOMPARE(recentfiles::withFile(before, added), after);
    }

    void relativeNamesAreListedAbsolute()
    {
        // value(0) gives an empty string for an empty list, so a missing entry fails the
        // comparison below instead of stopping the run.
        const QString listed = recentfiles::withFile({}, QStringLiteral("house.SS")).value(0);
        QCOMPARE(listed, QDir::cleanPath(QDir::current().absoluteFilePath(QStringLiteral("house.SS"))));
    }

    void withoutFile()
    {
        const QStringList files{"/d/a.SS", "/d/b.SS", "/d/c.SS"};
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(recentfiles::withoutFile(files, QStringLiteral("/d/./b.SS")), (QStringList{"/d/a.SS", "/d/c.SS"}));
        QCOMPARE(recentfiles::withoutFile(files, QStringLiteral("/d/z.SS")), files);
    }

    void keptInTheSettings()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("CALORA.ini"));
        {
            Settings s(ini);
            QCOMPARE(recentfiles::load(s), QStringList{});
            recentfiles::save(s, {"/d/c.SS", "/d/b.SS", "/d/a.SS"});
        }
        {
            Settings s(ini);
            QCOMPARE(recentfiles::load(s), (QStringList{"/d/c.SS", "/d/b.SS", "/d/a.SS"}));
            // A shorter list clears the keys it no longer uses.
            recentfiles::save(s, {"/d/a.SS"});
        }
        Settings s(ini);
        // Had File2 and File3 kept b and a from the earlier save, this would give a and b.
        QCOMPARE(recentfiles::load(s), QStringList{"/d/a.SS"});
        // A store edited by hand: gaps and repeats are left out, and never more than four come back.
        s.setValue(QStringLiteral("RecentFiles"), QStringLiteral("File1"), QString());
        s.setValue(QStringLiteral("RecentFiles"), QStringLiteral("File2"), QStringLiteral("/d/a.SS"));
        s.setValue(QStringLiteral("RecentFiles"), QStringLiteral("File3"), QStringLiteral("/d/a.SS"));
        s.setValue(QStringLiteral("RecentFiles"), QStringLiteral("File4"), QStringLiteral("/d/b.SS"));
        // File5 is ignored even though File1 to File4 yield just two names: the limit is on the
        // keys read, not on the names found.
        s.setValue(QStringLiteral("RecentFiles"), QStringLiteral("File5"), QStringLiteral("/d/e.SS"));
        QCOMPARE(recentfiles::load(s), (QStringList{"/d/a.SS", "/d/b.SS"}));
    }

    void caption_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("name without folder") << 1 << "/home/pat/jobs/house.SS" << "&1 house.SS";
        // In menu text a single & marks the shortcut key, here the digit, so one in the file name
        // is doubled to be shown.
        QTest::newRow("an ampersand shows") << 3 << "/d/Smith & Sons.SS" << "&3 Smith && Sons.SS";
    }
    void caption()
    {
        QFETCH(int, index);
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(recentfiles::caption(index, path), caption);
    }
};

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
