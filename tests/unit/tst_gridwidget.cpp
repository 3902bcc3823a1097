#include "core/runtimeerror.h"
#include "db/datacontrol.h"
#include "db/recordset.h"
#include "grid/gridprint.h"
#include "grid/gridwidget.h"
#include "shell/app.h"
#include "util/controls.h"
#include "pinnedfont.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>

// The grid widget as the forms drive it: columns bound to a data control's record set (rows in stored order,
// the active row following the navigation, a clicked row moving the set), number cells that read back as shown,
// the top row, and blocks copied and pasted through the system clipboard.
class TestGridWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void boundRowsInStoredOrder();
    void activeRowFollowsNavigation();
    void clickedRowMovesRecordSet();
    void boundBoxesFollowRecord();
    void oneVisibleRowAndTopRow();
    void missingBoundFieldNamed();
    void failedRefreshKeepsSet();
    void dataControlLooks();
    void copyAndPasteBlocks();
    void summerGlassBlockCopiedAsShown();
    void activeCellSurvivesLayoutChange();
    void resetDropsEverything();
    void printFitsTheWidthAndBreaksPagesDown();
    void printedTextStandsInFull_data();
    void printedTextStandsInFull();
    void printedTextReadsBackAsWords();
    void keyboardCopyAndPaste();
    void cutOffTextShownInTooltip();

private:
    void bindConstruction(GridWidget &g, DataControl &dc);
    QString m_db;
    QTemporaryDir m_dir;
    QTemporaryDir m_home;
};

namespace {
// The text of a printed PDF as pdftotext lays it out, pages split at form feeds; "" when it can't be read.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString printToPdf(const GridWidget &g, const grid::PrintOptions &o, const QString &pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    g.printBlock(printer, o);
    return pdfText(pdf);
}
} // namespace

void TestGridWidget::initTestCase()
{
    App::instance().initialise(m_home.path(), true);
    m_db = m_dir.filePath(QStringLiteral("grid.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(m_db);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE WinterSummerHTMs (\"General Area\" TEXT, Sheathing TEXT, \"70\" REAL, \"20M\" REAL)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO WinterSummerHTMs VALUES ('Doors, wood', 'none', 31.5, 9.8), "
                                      "('Walls, frame', 'R-5', 5.25, 1.94), ('Walls, masonry', 'none', 1234.5, 2.5), "
                                      "('Floors,over crawl', '', 3.1, 0), ('Floors,Con slab', '', 55, NULL)")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE SummerGlass (\"20\" REAL)")));
        for (int i = 1; i <= 40; ++i)
            QVERIFY(q.exec(QStringLiteral("INSERT INTO SummerGlass VALUES (%1)").arg(i * 1.5 + 10)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

void TestGridWidget::bindConstruction(GridWidget &g, DataControl &dc)
{
    dc.setDatabaseName(m_db);
    dc.setRecordSource(QStringLiteral("WinterSummerHTMs"));
    g.ResetGrid();
    g.setMaxCols(4);
    g.setBlock(3, 0, 4, -1);
    g.setBlockMode(true);
    g.setNumberFormat(1, -9999999, 9999999, true, u'.');
    g.setBlockMode(false);
    g.bindColumn(1, QStringLiteral("General Area"));
    g.bindColumn(2, QStringLiteral("Sheathing"));
    g.bindColumn(3, QStringLiteral("70"));
    g.bindColumn(4, QStringLiteral("20M"));
    g.setDataControl(&dc);
    dc.Refresh();
}

void TestGridWidget::boundRowsInStoredOrder()
{
    GridWidget g(QStringLiteral("SS"));
    DataControl dc(QStringLiteral("SS_Bound"));
    bindConstruction(g, dc);
    QCOMPARE(g.maxRows(), 5);
    QCOMPARE(g.maxCols(), 4);
    QCOMPARE(g.cellText(1, 1), QStringLiteral("Doors, wood"));
    QCOMPARE(g.cellText(1, 5), QStringLiteral("Floors,Con slab"));
    QCOMPARE(g.cellText(2, 2), QStringLiteral("R-5"));
    // Number cells read back as they are shown: one decimal, thousands grouped.
    QCOMPARE(g.cellText(3, 2), QStringLiteral("5.3"));
    QCOMPARE(g.cellText(4, 2), QStringLiteral("1.9"));
    QCOMPARE(g.cellText(3, 3), QStringLiteral("1,234.5"));
    QCOMPARE(g.cellText(3, 5), QStringLiteral("55.0"));
    QCOMPARE(g.cellText(4, 5), QString());
    QCOMPARE(g.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("70"));
    g.setCol(3);
    g.setRow(1);
    QCOMPARE(g.text(), QStringLiteral("31.5"));
}

void TestGridWidget::activeRowFollowsNavigation()
{
    GridWidget g(QStringLiteral("SS"));
    DataControl dc(QStringLiteral("SS_Bound"));
    bindConstruction(g, dc);
    QCOMPARE(g.activeRow(), 1);
    dc.navigate(QStringLiteral("next"));
    QCOMPARE(g.activeRow(), 2);
    dc.navigate(QStringLiteral("last"));
    QCOMPARE(g.activeRow(), 5);
    // The arrows stay on the set at its ends.
    dc.navigate(QStringLiteral("next"));
    QCOMPARE(dc.Recordset()->recordNumber(), 5);
    dc.navigate(QStringLiteral("first"));
    dc.navigate(QStringLiteral("previous"));
    QCOMPARE(dc.Recordset()->recordNumber(), 1);
    QCOMPARE(g.activeRow(), 1);
    dc.Recordset()->FindFirst(QStringLiteral("[General Area] Like 'Floors,over*'"));
    QCOMPARE(g.activeRow(), 4);
    // The program making a cell active moves the record too: the grid and the set never disagree.
    g.setActiveCell(1, 2);
    QCOMPARE(dc.Recordset()->recordNumber(), 2);
    try {
        dc.navigate(QStringLiteral("sideways"));
        QFAIL("an unknown arrow moved");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::InvalidPropertyValue);
    }
}

void TestGridWidget::clickedRowMovesRecordSet()
{
    QWidget host;
    auto *g = new GridWidget(QStringLiteral("SS"), &host);
    auto *dc = new DataControl(QStringLiteral("SS_Bound"), &host);
    g->setGeometry(0, 0, 600, 300);
    bindConstruction(*g, *dc);
    host.resize(620, 360);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QRect cell = g->visualRect(g->model()->index(3, 1));
    QVERIFY(cell.isValid());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(dc->Recordset()->recordNumber(), 4);
    QCOMPARE(g->activeRow(), 4);
    QCOMPARE(g->activeCol(), 2);
}

void TestGridWidget::boundBoxesFollowRecord()
{
    DataControl dc(QStringLiteral("datState"));
    dc.setDatabaseName(m_db);
    dc.setRecordSource(QStringLiteral("WinterSummerHTMs"));
    TextBox area(QStringLiteral("txtArea"));
    TextBox winter(QStringLiteral("txtWinter"));
    dc.bind(&area, QStringLiteral("General Area"));
    dc.bind(&winter, QStringLiteral("70"));
    dc.Refresh();
    QCOMPARE(area.text(), QStringLiteral("Doors, wood"));
    int changes = 0;
    connect(&winter, &TextBox::Change, this, [&] { ++changes; });
    dc.Recordset()->FindFirst(QStringLiteral("[General Area] = 'walls, masonry'"));
    QCOMPARE(area.text(), QStringLiteral("Walls, masonry"));
    QCOMPARE(winter.text(), QStringLiteral("1234.5"));
    QCOMPARE(changes, 1);
    dc.navigate(QStringLiteral("previous"));
    QCOMPARE(area.text(), QStringLiteral("Walls, frame"));
    QVERIFY(area.isReadOnly());
}

void TestGridWidget::oneVisibleRowAndTopRow()
{
    QWidget host;
    auto *g = new GridWidget(QStringLiteral("SS"), &host);
    auto *dc = new DataControl(QStringLiteral("SS_Bound"), &host);
    bindConstruction(*g, *dc);
    g->setVisibleRows(1);
    g->setFixedWidth(500);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The heading and one record row show.
    QVERIFY(g->horizontalHeader()->isVisible());
    const int rowH = g->verticalHeader()->defaultSectionSize();
    QVERIFY2(g->viewport()->height() >= rowH && g->viewport()->height() < 2 * rowH,
             qPrintable(QStringLiteral("viewport %1, row %2").arg(g->viewport()->height()).arg(rowH)));
    g->setTopRow(4);
    QCOMPARE(g->topRow(), 4);
    QCOMPARE(g->rowAt(1), 3);
    dc->navigate(QStringLiteral("last"));
    QCOMPARE(g->rowAt(1), 4);
    dc->navigate(QStringLiteral("first"));
    QCOMPARE(g->rowAt(1), 0);
    QCOMPARE(g->topRow(), 1);
    dc->navigate(QStringLiteral("next"));
    QCOMPARE(g->topRow(), 2);
    QCOMPARE(g->cellText(1, g->activeRow()), QStringLiteral("Walls, frame"));
}

void TestGridWidget::missingBoundFieldNamed()
{
    GridWidget g(QStringLiteral("SS"));
    DataControl dc(QStringLiteral("SS_Bound"));
    bindConstruction(g, dc);
    // Binding to an open set checks at once, and leaves the column as it was.
    try {
        g.bindColumn(4, QStringLiteral("95H"));
        QFAIL("a missing field was bound");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::DbItemNotFound);
        QVERIFY2(e.description().contains(QStringLiteral("'95H'")), qPrintable(e.description()));
    }
    QCOMPARE(g.boundField(4), QStringLiteral("20M"));
    QCOMPARE(g.cellText(4, 1), QStringLiteral("9.8"));

    GridWidget late(QStringLiteral("SS2"));
    late.bindColumn(1, QStringLiteral("Frame Type"));
    try {
        late.loadRecords(dc.Recordset());
        QFAIL("a missing field was loaded");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::DbItemNotFound);
        QVERIFY(e.description().contains(QStringLiteral("'Frame Type'")));
    }
    // Through the control's refresh the error reaches the error report instead of unwinding through Qt.
    DataControl closed(QStringLiteral("SS_Bound2"));
    closed.setDatabaseName(m_db);
    closed.setRecordSource(QStringLiteral("WinterSummerHTMs"));
    late.setDataControl(&closed);
    const int before = int(App::instance().dialogs().reports.size());
    closed.Refresh();
    QCOMPARE(App::instance().dialogs().reports.size(), before + 1);
    QCOMPARE(App::instance().dialogs().reports.last().number, Err::DbItemNotFound);
}

void TestGridWidget::failedRefreshKeepsSet()
{
    DataControl dc(QStringLiteral("SS_Bound"));
    dc.setDatabaseName(m_db);
    dc.setRecordSource(QStringLiteral("WinterSummerHTMs"));
    dc.Refresh();
    RecordSet *before = dc.Recordset();
    dc.setRecordSource(QStringLiteral("WinterGlass"));
    try {
        dc.Refresh();
        QFAIL("a missing table opened");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::DbTableNotFound);
        QVERIFY(e.description().contains(QStringLiteral("'WinterGlass'")));
    }
    QCOMPARE(dc.Recordset(), before);
    dc.setDatabaseName(QStringLiteral("NOSUCH.sqlite"));
    try {
        dc.Refresh();
        QFAIL("a missing database opened");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::DbFileNotFound);
        QVERIFY(e.description().contains(QStringLiteral("NOSUCH.sqlite")));
    }
}

void TestGridWidget::dataControlLooks()
{
    DataControl dc(QStringLiteral("datState"));
    dc.setCaption(QStringLiteral("  Select Site"));
    QCOMPARE(dc.caption(), QStringLiteral("  Select Site"));
    QCOMPARE(dc.backColor(), QColor(0xC0, 0xC0, 0xC0));
    dc.setBackColor(QColor(0, 192, 0));
    QCOMPARE(dc.backColor(), QColor(0, 192, 0));
    for (const char *arrow : {"_first", "_previous", "_next", "_last"})
        QVERIFY(dc.findChild<QToolButton *>(QStringLiteral("datState") + QLatin1String(arrow)));
    dc.setEnabled(false);
    QVERIFY(!dc.findChild<QToolButton *>(QStringLiteral("datState_next"))->isEnabled());
}

void TestGridWidget::copyAndPasteBlocks()
{
    GridWidget from(QStringLiteral("A"));
    from.setCellText(1, 1, QStringLiteral("a"));
    from.setCellText(2, 1, QStringLiteral("b"));
    from.setCellText(1, 2, QStringLiteral("c"));
    from.setCellText(2, 2, QStringLiteral("d"));
    from.selectBlock(1, 1, 2, 2);
    QCOMPARE(from.selectedBlock(), std::optional(grid::Block{1, 1, 2, 2}));
    from.copySelection();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\tb\r\nc\td\r\n"));
    from.clearSelection();
    QVERIFY(!from.selectedBlock());

    GridWidget to(QStringLiteral("B"));
    to.setMaxCols(16);
    to.setMaxRows(41);
    to.setCellText(5, 16, QStringLiteral("keep"));
    // A one-column block takes only the first field of each line.
    to.selectBlock(4, 15, 4, 16);
    to.pasteSelection();
    QCOMPARE(to.cellText(4, 15), QStringLiteral("a"));
    QCOMPARE(to.cellText(4, 16), QStringLiteral("c"));
    QCOMPARE(to.cellText(5, 16), QStringLiteral("keep"));
    // Text from another program, with LF line ends.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n5\t6"));
    to.selectBlock(1, 1, 2, 2);
    to.pasteSelection();
    QCOMPARE(to.cellText(2, 2), QStringLiteral("4"));
    QCOMPARE(to.cellText(1, 3), QString());
    to.clearSelection();
    try {
        to.pasteSelection();
        QFAIL("pasted without a selection");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::IllegalFunctionCall);
    }
}

void TestGridWidget::summerGlassBlockCopiedAsShown()
{
    GridWidget g(QStringLiteral("SS3"));
    DataControl dc(QStringLiteral("SS_Bound3"));
    dc.setDatabaseName(m_db);
    dc.setRecordSource(QStringLiteral("SummerGlass"));
    g.ResetGrid();
    g.setMaxCols(1);
    g.setBlock(1, 1, 1, 5);
    g.setBlockMode(true);
    g.setNumberFormat(0, -9999999, 9999999, false, u'.');
    g.setBlockMode(false);
    g.bindColumn(1, QStringLiteral("20"));
    g.setDataControl(&dc);
    dc.Refresh();
    g.setBlock(1, 1, 1, 15);
    g.setBlockMode(true);
    g.setNumberFormat(1, -9999999, 9999999, false, u'.');
    g.setBlockMode(false);
    QCOMPARE(g.maxRows(), 40);
    // Records 31 to 35, rows 1..15 carry one decimal and the rest the value as stored.
    g.setTopRow(31);
    g.selectBlock(1, 31, 1, 35);
    g.copySelection();
    g.clearSelection();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("56.5\r\n58\r\n59.5\r\n61\r\n62.5\r\n"));
    g.selectBlock(1, 1, 1, 2);
    g.copySelection();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("11.5\r\n13.0\r\n"));
}

void TestGridWidget::activeCellSurvivesLayoutChange()
{
    GridWidget g(QStringLiteral("SS"));
    g.setMaxCols(8);
    g.setActiveCell(3, 7);
    g.selectBlock(2, 2, 3, 3);
    g.setColWidth(2, 20);
    g.sheet().setColHeading(1, QStringLiteral("Name"));
    g.setCellText(2, 150, QStringLiteral("grows"));
    QCOMPARE(g.activeCol(), 3);
    QCOMPARE(g.activeRow(), 7);
    QCOMPARE(g.selectedBlock(), std::optional(grid::Block{2, 2, 3, 3}));
}

void TestGridWidget::resetDropsEverything()
{
    GridWidget g(QStringLiteral("SS"));
    DataControl dc(QStringLiteral("SS_Bound"));
    bindConstruction(g, dc);
    g.ResetGrid();
    QCOMPARE(g.boundField(1), QString());
    QCOMPARE(g.cellText(1, 1), QString());
    QCOMPARE(g.maxCols(), 26);
    // The old control no longer drives the grid.
    dc.navigate(QStringLiteral("last"));
    g.setCellText(1, 1, QStringLiteral("free"));
    QCOMPARE(g.cellText(1, 1), QStringLiteral("free"));
    QCOMPARE(g.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
}

void TestGridWidget::printFitsTheWidthAndBreaksPagesDown()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    // 200 rows of six columns that together are twice as wide as the page: printed one page across, smaller,
    // every row whole on one line of its page, every cell once, the heading and column headings on each page.
    GridWidget g(QStringLiteral("SS"));
    g.setMaxCols(6);
    g.setMaxRows(200);
    for (int c = 1; c <= 6; ++c)
        g.setColWidth(c, 30);
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 6; ++c)
            g.setCellText(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    QTemporaryDir dir;
    grid::PrintOptions o;
    o.range = grid::Block{1, 0, 6, -1};
    o.heading = QStringLiteral("Long report");
    o.marginLeft = 700;
    o.marginBottom = 450;
    const QString text = printToPdf(g, o, dir.filePath(QStringLiteral("long.pdf")));
    QVERIFY2(!text.isEmpty(), "no text in the printed file");
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 6; ++c) {
            const QString cell = QStringLiteral("c%1r%2").arg(c).arg(r);
            QVERIFY2(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(cell))) == 1, qPrintable(cell));
        }
    int rowsSeen = 0;
    for (const QString &page : pages) {
        if (page.trimmed().isEmpty())
            continue;
        QVERIFY(page.contains(QStringLiteral("Long report")));
        QVERIFY(QRegularExpression(QStringLiteral("\\bA\\s+B\\s+C\\s+D\\s+E\\s+F\\b")).match(page).hasMatch());
        for (const QString &line : page.split(u'\n')) {
            const auto m = QRegularExpression(QStringLiteral("c1r(\\d+)")).match(line);
            if (!m.hasMatch())
                continue;
            ++rowsSeen;
            const QString row = m.captured(1);
            QVERIFY2(QRegularExpression(QStringLiteral("^\\s*c1r%1\\s+c2r%1\\s+c3r%1\\s+c4r%1\\s+c5r%1\\s+c6r%1\\s*$").arg(row))
                         .match(line)
                         .hasMatch(),
                     qPrintable(line));
        }
    }
    QCOMPARE(rowsSeen, 200);
}

// A text wider than its cell, beside a cell that is not empty, is printed in full and the columns keep their
// widths: a description a little too wide is printed a little smaller on its line, a much longer one wraps within
// its cell (its row grows, the figures beside it stay on its first line), and a figure is printed smaller, never
// broken at its separators.
void TestGridWidget::printedTextStandsInFull_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("a little too wide: smaller") << 36.0 << "Walls,Wood frame R-11 cavity wood siding" << false;
    QTest::newRow("much too wide: wrapped")
        << 20.0 << "Walls,Wood frame R-11 cavity wood siding,R-5 expanded polystyrene" << true;
    QTest::newRow("a long word: broken after its commas") << 12.0 << "Doors,Metal,Urethane,Core" << true;
}

void TestGridWidget::printedTextStandsInFull()
{
    QFETCH(double, width);
    QFETCH(QString, description);
    QFETCH(bool, wraps);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    GridWidget g(QStringLiteral("SS"));
    g.setMaxCols(3);
    g.setMaxRows(3);
    g.setColWidth(1, width);
    g.setColWidth(2, 6);
    g.setColWidth(3, 6);
    g.setCellText(1, 1, description);
    g.setCellText(2, 1, QStringLiteral("4.5"));
    g.setCellText(3, 1, QStringLiteral("0.8"));
    g.setCellText(2, 2, QStringLiteral("1,234,567"));
    g.setCellText(3, 2, QStringLiteral("-7,654,321"));
    g.setCellText(1, 3, QStringLiteral("after"));
    QTemporaryDir dir;
    grid::PrintOptions o;
    o.range = grid::Block{1, 1, 3, 3};
    o.colHeaders = false;
    const QString text = printToPdf(g, o, dir.filePath(QStringLiteral("narrow.pdf")));
    QStringList printed;
    for (const QString &l : text.split(u'\n'))
        if (!l.trimmed().isEmpty())
            printed << l.trimmed();
    // The description's first line carries the row's figures; its other lines follow, then the next rows.
    const int lines = int(printed.indexOf(QRegularExpression(QStringLiteral("^1,234,567\\s.*"))));
    QVERIFY2(lines >= 1 && printed.size() == lines + 2, qPrintable(text));
    QCOMPARE(lines > 1, wraps);
    const auto first = QRegularExpression(QStringLiteral("^(.*\\S)\\s+4\\.5\\s+0\\.8$")).match(printed.at(0));
    QVERIFY2(first.hasMatch(), qPrintable(text));
    QString whole = first.captured(1);
    for (int i = 1; i < lines; ++i) {
        // A line broken at a blank lost the blank; one broken after a comma or hyphen kept it.
        if (!whole.endsWith(u',') && !whole.endsWith(u'-') && !whole.endsWith(u'/'))
            whole += u' ';
        whole += printed.at(i);
    }
    QCOMPARE(whole, description);
    QVERIFY2(QRegularExpression(QStringLiteral("^1,234,567\\s+-7,654,321$")).match(printed.at(lines)).hasMatch(),
             qPrintable(text));
    QCOMPARE(printed.at(lines + 1), QStringLiteral("after"));
}

// Printed words read back as words: in a font that joins "ff" and "ffi" when it shapes text, the PDF still holds
// the letters, so a search of the printed file finds "difference".
void TestGridWidget::printedTextReadsBackAsWords()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    const QString family = pinned::loadFamily(pinned::DejaVuSansFile);
    if (family.isEmpty())
        QSKIP(pinned::DejaVuSansMissing);
    GridWidget g(QStringLiteral("SS"));
    g.setMaxCols(2);
    g.setMaxRows(2);
    g.sheet().setDefaultFont(family, 9);
    g.setColWidth(1, 30);
    g.setCellText(1, 1, QStringLiteral("Temperature difference"));
    g.setCellText(1, 2, QStringLiteral("office affluent"));
    QTemporaryDir dir;
    grid::PrintOptions o;
    o.range = grid::Block{1, 1, 1, 2};
    o.heading = QStringLiteral("Staff figures");
    const QString text = printToPdf(g, o, dir.filePath(QStringLiteral("words.pdf")));
    for (const char *words : {"Temperature difference", "office affluent", "Staff figures"})
        QVERIFY2(text.contains(QString::fromLatin1(words)), qPrintable(QString::fromLatin1(words) + QStringLiteral(" not in:\n") + text));
}

void TestGridWidget::keyboardCopyAndPaste()
{
    QWidget host;
    auto *g = new GridWidget(QStringLiteral("SS"), &host);
    g->setGeometry(0, 0, 500, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    g->setCellText(1, 1, QStringLiteral("x"));
    g->setCellText(2, 1, QStringLiteral("y"));
    g->selectBlock(1, 1, 2, 1);
    g->setFocus();
    QTest::keySequence(g, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x\ty\r\n"));
    // Pasting with only the active cell chosen fills from there as far as the text reaches.
    g->clearSelection();
    g->setActiveCell(3, 4);
    QTest::keySequence(g, QKeySequence::Paste);
    QCOMPARE(g->cellText(3, 4), QStringLiteral("x"));
    QCOMPARE(g->cellText(4, 4), QStringLiteral("y"));
}

// On screen a text wider than its column shows cut off; its tooltip gives it whole. A left-aligned word that runs
// on over empty neighbours is shown whole and has none, nor has a text that fits.
void TestGridWidget::cutOffTextShownInTooltip()
{
    GridWidget g(QStringLiteral("SS"));
    g.setMaxCols(4);
    g.setMaxRows(4);
    for (int c = 1; c <= 4; ++c)
        g.setColWidth(c, 6);
    const QString longText = QStringLiteral("Walls,Wood frame R-11 cavity wood siding,R-5 expanded polystyrene");
    g.setCellText(1, 1, longText);
    g.setCellText(2, 1, QStringLiteral("4.5"));
    g.setCellText(1, 2, QStringLiteral("Runs on"));
    g.setCellText(1, 3, QStringLiteral("1,234,567,890"));
    g.setCellText(1, 4, QStringLiteral("Den"));
    g.resize(600, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QCOMPARE(g.cutOffText(1, 1), longText);
    QCOMPARE(g.cutOffText(2, 1), QString());
    QCOMPARE(g.cutOffText(1, 2), QString());
    QCOMPARE(g.cutOffText(1, 3), QStringLiteral("1,234,567,890"));
    QCOMPARE(g.cutOffText(1, 4), QString());
    QCOMPARE(g.cutOffText(3, 3), QString());
    // Once the neighbour is filled the word no longer runs on, and is cut off.
    g.setCellText(2, 2, QStringLiteral("x"));
    QCOMPARE(g.cutOffText(1, 2), QStringLiteral("Runs on"));

    const auto tipAt = [&](int col, int row) {
        const QRect cell = g.visualRect(g.model()->index(row - 1, col - 1));
        QHelpEvent help(QEvent::ToolTip, cell.center(), g.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(g.viewport(), &help);
    };
    tipAt(1, 1);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), longText);
    // Over a cell shown whole the tip goes (after the toolkit's short delay).
    tipAt(1, 4);
    QTRY_VERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(TestGridWidget)
#include "tst_gridwidget.moc"
