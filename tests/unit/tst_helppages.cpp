// The help pages beside the program: every window's F1 topic has a page, every page has the title the help window
// shows, and no link in them leads nowhere.
#include "shell/app.h"
#include "shell/helpwindow.h"
#include "util/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// The macro has to be a string literal, because the path is joined to it at compile time. The
// tests therefore read the pages in the source tree.
QString helpDir() { return QStringLiteral(CALORA_SOURCE_DIR "/data/runtime/help"); }

// Gives an empty string when the page cannot be opened, so a missing file and an empty one look
// the same to the tests.
QString readPage(const QString &name)
{
    QFile f(QDir(helpDir()).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// A page without a title element and one with an empty title both give an empty string. Entities
// are not decoded, so a title is compared as it is written in the HTML.
QString titleOf(const QString &html)
{
    static const QRegularExpression re(QStringLiteral("<title>([^<]*)</title>"));
    return re.match(html).captured(1);
}
} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, so the two must be renamed together.
class TestHelpPages : public QObject
{
    Q_OBJECT
private slots:
    void everyWindowHasItsPage_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("title");
        QTest::newRow("site") << "frmSiteInfo" << "Site Information";
        QTest::newRow("envelope") << "SS_Case" << "Envelope Components";
        QTest::newRow("other considerations") << "frmACH" << "Other Considerations";
        QTest::newRow("room") << "frmRoom" << "Rooms";
        QTest::newRow("worksheet") << "CeilFloor" << "Ceiling and Floor Worksheet";
        QTest::newRow("additional wall") << "frmAddWall" << "Additional Wall Sq.Ft.";
        QTest::newRow("summary") << "Spread" << "Summary Sheet";
        QTest::newRow("fan cfm") << "frmCFM" << "Fan CFM Calculator";
        QTest::newRow("calculator") << "Calculator" << "Feet-and-Inches Calculator";
        QTest::newRow("load chart") << "frmChart" << "Load Chart";
        QTest::newRow("equipment") << "frmEquip" << "Equipment, duct sizing and the permit packet";
        QTest::newRow("duct sizing") << "frmDuct" << "Equipment, duct sizing and the permit packet";
        QTest::newRow("about") << "frmAbout" << "Obtaining Technical Support";
        QTest::newRow("error report") << "frmErrorReport" << "Obtaining Technical Support";
    }
    // Follows the way from form name to topic number to page name to title. Each step is checked
    // before the next, so a failure shows where the chain broke.
    void everyWindowHasItsPage()
    {
        QFETCH(QString, form);
        QFETCH(QString, title);
        // A name the program has no window of would make the row meaningless.
        if (form != QLatin1String("frmErrorReport"))
            QVERIFY2(App::isRegistered(form), qPrintable(form));
        const int topic = HelpWindow::formTopic(form);
        // Zero is the answer for a form without a topic, as windowsWithoutAPageOfTheirOwn expects.
        QVERIFY2(topic > 0, qPrintable(form));
        const QString page = HelpWindow::pageFor(DialogService::HelpContext, topic);
        const QString html = readPage(page);
        QVERIFY2(!html.isEmpty(), qPrintable(page));
        QCOMPARE(titleOf(html), title);
    }

    void theMenusTopicsHaveTheirPages_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("title");
        QTest::newRow("contents") << int(DialogService::HelpContents) << 0 << "Contents";
        QTest::newRow("quick start") << int(DialogService::HelpContext) << 1008 << "Quick Start";
        QTest::newRow("support") << int(DialogService::HelpContext) << 1015 << "Obtaining Technical Support";
        QTest::newRow("using help") << int(DialogService::HelpOnHelp) << 0 << "Using Help";
    }
    void theMenusTopicsHaveTheirPages()
    {
        QFETCH(int, command);
        QFETCH(int, context);
        QFETCH(QString, title);
        // A missing page needs no check of its own: its title comes back empty and differs from
        // the one in the row.
        QCOMPARE(titleOf(readPage(HelpWindow::pageFor(command, context))), title);
    }

    void windowsWithoutAPageOfTheirOwn()
    {
        QCOMPARE(HelpWindow::formTopic(QStringLiteral("frmToolTip")), 0);
        QCOMPARE(HelpWindow::formTopic(QString()), 0);
    }

    void noLinkLeadsNowhere()
    {
        const QStringList pages = QDir(helpDir()).entryList({QStringLiteral("*.html")}, QDir::Files);
        // With a wrong folder the list would be empty and the loop below would pass without
        // checking a page.
        QVERIFY(pages.size() > 10);
        // The capture stops at a quote or #, so "rooms.html#walls" is checked as "rooms.html",
        // while "#walls" alone is not matched. Whether an anchor exists is not tested.
        static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)"));
        for (const QString &page : pages) {
            const QString html = readPage(page);
            QVERIFY2(!titleOf(html).isEmpty(), qPrintable(page + QStringLiteral(" has no title")));
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                // Each target is taken as a file name relative to the help folder, so a web
                // address in an href would fail here.
                QVERIFY2(QFile::exists(QDir(helpDir()).filePath(target)),
                         qPrintable(page + QStringLiteral(" links to ") + target));
            }
        }
    }

    // The words are sought in the raw HTML, so tags, double spaces and line breaks must agree with
    // the page exactly.
    void theDesignersWordsAreThere_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("words");
        // The choices a designer stops at: each page says what they mean.
        QTest::newRow("outdoor ambient") << "other.html" << "Outdoor Ambient</b>: a space that is as hot or cold as outdoors: a vented attic, an open (vented) crawl";
        QTest::newRow("enclosed area") << "other.html" << "Unconditioned Enclosed  Area</b>: a closed space";
        QTest::newRow("construction quality") << "other.html" << "Construction quality (the air-change grids)";
        QTest::newRow("fireplaces") << "other.html" << "<h2>Fireplaces</h2>";
        QTest::newRow("supply temperature") << "other.html" << "<h2>Supply temperature</h2>";
        QTest::newRow("duct factors") << "other.html" << "<b>.00 / .00</b> means the rooms will carry no duct load";
        QTest::newRow("worksheet") << "ceilfloor.html" << "Same as room sq.ft.";
        // Matches only while the page breaks its line at this point with a bare line feed;
        // rewrapping the paragraph means changing this row too.
        QTest::newRow("slab edge") << "ceilfloor.html" << "running feet of\nslab edge";
        QTest::newRow("additional walls") << "addwall.html" << "a gable end";
        QTest::newRow("save as") << "summary.html" << "Save Design Summary As...";
    }
    void theDesignersWordsAreThere()
    {
        QFETCH(QString, page);
        QFETCH(QString, words);
        QVERIFY2(readPage(page).contains(words), qPrintable(page + QStringLiteral(": ") + words));
    }
};

QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
