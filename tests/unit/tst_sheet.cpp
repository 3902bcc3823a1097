#include "core/runtimeerror.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace grid;

// The sheet model (texts, number cells, formats by block) and its file: what is saved loads back cell for cell,
// and a file that is not a whole sheet is refused without touching the sheet it was to fill.
class TestSheet : public QObject
{
    Q_OBJECT
private slots:
    void numberCellShowsFormattedText_data();
    void numberCellShowsFormattedText();
    void blockFormatsReachEveryRow();
    void laterFormatWins();
    void currentCellAndGrowth();
    void blockTextAndPaste();

    void roundTrip();
    void saveOverLongerFile();
    void acceptsWhatEditorsWrite_data();
    void acceptsWhatEditorsWrite();
    void escapedPairIsOneCharacter();
    void refusesMalformed_data();
    void refusesMalformed();
    void longWordsAreQuotedShort_data();
    void longWordsAreQuotedShort();
    void missingAndUnreadableFiles();
    void saveFailureReports();

    void templateHasEveryWrittenCellBesideALabel_data();
    void templateHasEveryWrittenCellBesideALabel();

private:
    static void fillSample(Sheet &s);
    static QByteArray sampleBytes()
    {
        Sheet s;
        fillSample(s);
        return SheetFile::serialize(s);
    }
};

void TestSheet::numberCellShowsFormattedText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("thousands");
    QTest::addColumn<QString>("decimalChar");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one decimal") << "12.34" << 1 << true << "." << "12.3";
    QTest::newRow("half away from zero") << "0.05" << 1 << true << "." << "0.1";
    QTest::newRow("negative half") << "-3.25" << 1 << false << "." << "-3.3";
    QTest::newRow("whole stays with one decimal") << "7" << 1 << true << "." << "7.0";
    QTest::newRow("thousands grouped") << "1234.5" << 1 << true << "." << "1,234.5";
    QTest::newRow("no grouping") << "1234.5" << 1 << false << "." << "1234.5";
    QTest::newRow("grouped input read") << "1,250" << 0 << false << "." << "1250";
    QTest::newRow("whole number has no point") << "41.6" << 0 << false << "." << "42";
    QTest::newRow("decimal comma") << "12.5" << 2 << false << "," << "12,50";
    QTest::newRow("clamped to maximum") << "12345678" << 0 << true << "." << "9,999,999";
    QTest::newRow("clamped to minimum") << "-12345678" << 0 << false << "." << "-9999999";
    QTest::newRow("words stay words") << "n/a" << 1 << true << "." << "n/a";
}

void TestSheet::numberCellShowsFormattedText()
{
    QFETCH(QString, raw);
    QFETCH(int, decimals);
    QFETCH(bool, thousands);
    QFETCH(QString, decimalChar);
    QFETCH(QString, shown);
    Sheet s;
    s.setCol(3);
    s.setRow(4);
    s.setNumberFormat(NumberFormat{decimals, -9999999, 9999999, thousands, decimalChar.at(0)});
    s.setCurrentText(raw);
    QCOMPARE(s.currentText(), shown);
    QCOMPARE(s.rawText(3, 4), raw);
    // A neighbour keeps text format.
    s.setText(2, 4, raw);
    QCOMPARE(s.text(2, 4), raw);
}

void TestSheet::blockFormatsReachEveryRow()
{
    Sheet s;
    s.setMaxCols(4);
    s.setBlock(Block{3, 0, 4, -1});
    s.setBlockMode(true);
    s.setNumberFormat(NumberFormat{1, -9999999, 9999999, true, u'.'});
    s.setBlockMode(false);
    // Rows that come later (a bound grid grows to its records) are covered too.
    s.setMaxRows(500);
    s.setText(3, 450, QStringLiteral("2.25"));
    s.setText(4, 1, QStringLiteral("1000"));
    s.setText(2, 1, QStringLiteral("1000"));
    QCOMPARE(s.text(3, 450), QStringLiteral("2.3"));
    QCOMPARE(s.text(4, 1), QStringLiteral("1,000.0"));
    QCOMPARE(s.text(2, 1), QStringLiteral("1000"));
    // Outside the block mode a format goes to the current cell only.
    s.setCol(2);
    s.setRow(2);
    s.setNumberFormat(NumberFormat{2, -10, 10, false, u'.'});
    s.setText(2, 2, QStringLiteral("3"));
    s.setText(2, 3, QStringLiteral("3"));
    QCOMPARE(s.text(2, 2), QStringLiteral("3.00"));
    QCOMPARE(s.text(2, 3), QStringLiteral("3"));
}

void TestSheet::laterFormatWins()
{
    // Rows 1 to 5 as whole numbers, then rows 1 to 15 with one decimal: the second setting holds for all 15.
    Sheet s;
    s.setMaxCols(1);
    s.setNumberFormat(Block{1, 1, 1, 5}, NumberFormat{0, -9999999, 9999999, false, u'.'});
    s.setNumberFormat(Block{1, 1, 1, 15}, NumberFormat{1, -9999999, 9999999, false, u'.'});
    s.setText(1, 3, QStringLiteral("25"));
    s.setText(1, 12, QStringLiteral("25"));
    QCOMPARE(s.text(1, 3), QStringLiteral("25.0"));
    QCOMPARE(s.text(1, 12), QStringLiteral("25.0"));
    // A whole-column setting after a cell setting replaces it.
    s.setAlign(Block{1, 2, 1, 2}, HAlign::Right);
    s.setAlign(Block{1, 0, 1, -1}, HAlign::Center);
    QCOMPARE(s.style(1, 2).align, HAlign::Center);
    // A cell setting after a column setting refines it.
    s.setAlign(Block{1, 2, 1, 2}, HAlign::Left);
    QCOMPARE(s.style(1, 2).align, HAlign::Left);
    QCOMPARE(s.style(1, 3).align, HAlign::Center);
}

void TestSheet::currentCellAndGrowth()
{
    Sheet s;
    s.setMaxCols(16);
    s.setMaxRows(41);
    // Room 36 lands on row 42: the sheet grows rather than losing it.
    s.setText(13, 42, QStringLiteral("Den"));
    QCOMPARE(s.maxRows(), 42);
    QCOMPARE(s.text(13, 42), QStringLiteral("Den"));
    s.setText(13, 42, QString());
    QCOMPARE(s.text(13, 42), QString());
    QVERIFY(s.cells().isEmpty());
    for (auto [c, r] : {std::pair(0, 1), std::pair(1, 0), std::pair(-1, 5), std::pair(1, Sheet::MaxRows + 1)}) {
        try {
            s.setText(c, r, QStringLiteral("x"));
            QFAIL("a cell outside the sheet was written");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number(), Err::InvalidPropertyValue);
        }
    }
}

void TestSheet::blockTextAndPaste()
{
    Sheet s;
    s.setText(1, 1, QStringLiteral("a"));
    s.setText(2, 1, QStringLiteral("b"));
    s.setText(2, 2, QStringLiteral("d"));
    QCOMPARE(s.blockText(Block{1, 1, 2, 2}), QStringLiteral("a\tb\r\n\td\r\n"));

    Sheet t;
    // Cells beyond the block are not written; missing fields leave cells alone.
    t.setText(5, 3, QStringLiteral("keep"));
    const int written = t.pasteText(Block{4, 2, 5, 3}, QStringLiteral("1\t2\t3\r\n4\n5\t6\n"));
    QCOMPARE(written, 3);
    QCOMPARE(t.text(4, 2), QStringLiteral("1"));
    QCOMPARE(t.text(5, 2), QStringLiteral("2"));
    QCOMPARE(t.text(6, 2), QString());
    QCOMPARE(t.text(4, 3), QStringLiteral("4"));
    QCOMPARE(t.text(5, 3), QStringLiteral("keep"));
    QCOMPARE(t.text(4, 4), QString());
}

void TestSheet::fillSample(Sheet &s)
{
    s.setMaxCols(16);
    s.setMaxRows(41);
    s.setDefaultFont(QStringLiteral("DejaVu Sans"), 10);
    s.setColWidth(2, 44);
    s.setColWidth(7, 0);
    s.setColHeading(3, QStringLiteral("Winter \"HTM\""));
    s.setShowGridLines(false);
    s.setText(1, 1, QStringLiteral("MATERIAL SUMMARY"));
    s.setText(2, 7, QStringLiteral("Walls,Frame R-13 \"2x4\" \\ back\\slash"));
    s.setText(3, 7, QStringLiteral("3.4"));
    s.setText(11, 6, QStringLiteral("Tab\there\r\nnew line"));
    s.setText(11, 20, QStringLiteral("Zürich °F – 漢字 😀"));
    s.setText(16, 41, QStringLiteral(" 480"));
    s.setText(5, 5, QString(QChar(0x01)) + QStringLiteral("ctl"));
    s.setFont(Block{1, 1, 1, 1}, FontSpec{QStringLiteral("Arial"), 11, true, false, true});
    s.setAlign(Block{0, 0, -1, -1}, HAlign::Left);
    s.setAlign(Block{12, 0, 12, -1}, HAlign::Right);
    s.setAlign(Block{12, 25, 12, 25}, HAlign::Center);
    s.setNumberFormat(Block{3, 0, 3, -1}, NumberFormat{1, -100, 100.5, true, u','});
    s.setNumberFormat(Block{3, 7, 3, 7}, std::nullopt);
    s.setFont(Block{0, 4, -1, 4}, FontSpec{QString(), 0, false, true, false});
}

void TestSheet::roundTrip()
{
    Sheet s;
    fillSample(s);
    const QByteArray bytes = SheetFile::serialize(s);
    Sheet back;
    SheetFile::parse(bytes, back, QStringLiteral("memory"));
    QVERIFY(back.sameContent(s));
    for (auto it = s.cells().cbegin(); it != s.cells().cend(); ++it)
        QCOMPARE(back.rawText(Sheet::keyCol(it.key()), Sheet::keyRow(it.key())), it.value());
    QCOMPARE(back.text(3, 8), QString());
    QCOMPARE(back.style(12, 25).align, HAlign::Center);
    QCOMPARE(back.style(12, 30).align, HAlign::Right);
    QCOMPARE(back.style(11, 30).align, HAlign::Left);
    QVERIFY(!back.style(3, 7).number);
    QVERIFY(back.style(3, 9).number);
    // Writing what was read gives the same bytes: nothing is lost or reordered on a second pass.
    QCOMPARE(SheetFile::serialize(back), bytes);
}

void TestSheet::saveOverLongerFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("house.SS"));
    Sheet big;
    fillSample(big);
    for (int r = 1; r <= 41; ++r)
        big.setText(13, r, QStringLiteral("A room with a long name, row %1").arg(r));
    SheetFile::save(big, path);
    const qint64 longSize = QFileInfo(path).size();

    Sheet small;
    small.setText(1, 1, QStringLiteral("short"));
    SheetFile::save(small, path);
    QVERIFY(QFileInfo(path).size() < longSize);
    Sheet back;
    SheetFile::load(path, back);
    QVERIFY(back.sameContent(small));
    // No temporary files are left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("house.SS")});
}

// A sheet saved by Calora and then opened in an editor may come back with a byte-order mark in front, with
// carriage returns, or with a blank line after its last one: it is still the same sheet.
void TestSheet::acceptsWhatEditorsWrite_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = sampleBytes();
    QByteArray crlf = good;
    crlf.replace("\n", "\r\n");
    QTest::newRow("as written") << good;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + good;
    QTest::newRow("blank line after the end") << good + "\n";
    QTest::newRow("several blank lines") << good + "\n\n\n";
    QTest::newRow("blank line of blanks, no line feed") << good + "  \t";
    QTest::newRow("carriage returns and a blank line") << crlf + "\r\n";
    QTest::newRow("mark, carriage returns, blank line") << QByteArray("\xEF\xBB\xBF") + crlf + "\r\n";
}

void TestSheet::acceptsWhatEditorsWrite()
{
    QFETCH(QByteArray, bytes);
    Sheet expected;
    fillSample(expected);
    Sheet back;
    SheetFile::parse(bytes, back, QStringLiteral("edited.SS"));
    QVERIFY(back.sameContent(expected));
    // Saved again it is Calora's own text: no mark, no blank line.
    QCOMPARE(SheetFile::serialize(back), sampleBytes());
}

// Both halves of a character, escaped in order, are the character: it loads, and saves back as itself.
void TestSheet::escapedPairIsOneCharacter()
{
    Sheet s;
    SheetFile::parse("CALORA-SHEET 1\nsize 2 2\ncell 1 1 \"a\\ud83d\\ude00b\"\nend 2\n", s, QStringLiteral("pair.SS"));
    QCOMPARE(s.rawText(1, 1), QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("b"));
    Sheet back;
    SheetFile::parse(SheetFile::serialize(s), back, QStringLiteral("resaved.SS"));
    QVERIFY(back.sameContent(s));
}

void TestSheet::refusesMalformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    const QByteArray good = sampleBytes();
    const QByteArray head = "CALORA-SHEET 1\nsize 16 41\n";
    QTest::newRow("empty") << QByteArray() << "not a sheet";
    QTest::newRow("another format") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << "not a sheet";
    QTest::newRow("plain text") << QByteArray("Room,Gain\nKitchen,1200\n") << "not a sheet";
    QTest::newRow("magic only") << QByteArray("CALORA-SHEET") << "not a sheet";
    QTest::newRow("newer version") << QByteArray("CALORA-SHEET 3\nsize 1 1\nend 1\n") << "version 3";
    // A template or summary is read without a design: a file that carries one is not what it claims to be.
    QTest::newRow("a design where a sheet was asked for")
        << QByteArray("CALORA-SHEET 2\nsize 1 1\nstage rooms\nend 2\n") << "a design, not a sheet";
    QTest::newRow("design record in a version 1 file") << QByteArray("CALORA-SHEET 1\nsize 1 1\nstage rooms\nend 2\n")
                                                       << "unknown record \"stage\"";
    QTest::newRow("version not a number") << QByteArray("CALORA-SHEET one\nend 0\n") << "version";
    QTest::newRow("cut after the header") << QByteArray("CALORA-SHEET 1\n") << "truncated";
    QTest::newRow("cut before the end record") << good.left(good.lastIndexOf("end ")) << "truncated";
    QTest::newRow("cut inside the end record") << good.left(good.size() - 2) << "";
    QTest::newRow("cut in the middle") << good.left(good.size() / 2) << "";
    QTest::newRow("end without line feed") << good.left(good.size() - 1) << "truncated";
    QTest::newRow("a record missing") << QByteArray(good).replace("cell 1 1 \"MATERIAL SUMMARY\"\n", "") << "end record counts";
    QTest::newRow("more after the end") << good + "cell 1 2 \"x\"\n" << "after the end";
    QTest::newRow("size not first") << QByteArray("CALORA-SHEET 1\ncell 1 1 \"x\"\nsize 2 2\nend 2\n") << "size record must come first";
    QTest::newRow("no size") << QByteArray("CALORA-SHEET 1\nend 0\n") << "no size";
    QTest::newRow("column 0") << head + "cell 0 1 \"x\"\nend 2\n" << "column";
    QTest::newRow("column beyond size") << head + "cell 17 1 \"x\"\nend 2\n" << "column";
    QTest::newRow("row beyond size") << head + "cell 1 42 \"x\"\nend 2\n" << "row";
    QTest::newRow("negative row") << head + "cell 1 -1 \"x\"\nend 2\n" << "row";
    QTest::newRow("row not a number") << head + "cell 1 1e3 \"x\"\nend 2\n" << "row";
    QTest::newRow("huge size") << QByteArray("CALORA-SHEET 1\nsize 99999999 99999999\nend 1\n") << "columns";
    QTest::newRow("cell twice") << head + "cell 1 1 \"x\"\ncell 1 1 \"y\"\nend 3\n" << "twice";
    QTest::newRow("empty cell text") << head + "cell 1 1 \"\"\nend 2\n" << "empty";
    QTest::newRow("unquoted text") << head + "cell 1 1 x\nend 2\n" << "quoted";
    QTest::newRow("unclosed quote") << head + "cell 1 1 \"x\nend 2\n" << "closing quote";
    QTest::newRow("bad escape") << head + "cell 1 1 \"a\\qb\"\nend 2\n" << "escape";
    QTest::newRow("short unicode escape") << head + "cell 1 1 \"\\u12\"\nend 2\n" << "hex digits";
    QTest::newRow("unknown record") << head + "formula 1 1 \"=A1\"\nend 2\n" << "unknown record";
    QTest::newRow("extra field") << head + "cell 1 1 \"x\" 3\nend 2\n" << "fields";
    QTest::newRow("unknown style") << head + "style cell 1 1 colour red\nend 2\n" << "unknown style property";
    QTest::newRow("style cut short") << head + "style cell 1 1 font \"Arial\" 9\nend 2\n" << "cut short";
    QTest::newRow("minimum above maximum") << head + "style col 1 number 1 5 1 0 \".\"\nend 2\n" << "minimum";
    QTest::newRow("too many decimals") << head + "style col 1 number 99 0 1 0 \".\"\nend 2\n" << "decimals";
    QTest::newRow("digit as decimal char") << head + "style col 1 number 1 0 1 0 \"5\"\nend 2\n" << "decimal character";
    QTest::newRow("infinite width") << head + "width 1 inf\nend 2\n" << "number";
    QTest::newRow("blank line") << head + "\nend 2\n" << "empty line";
    QTest::newRow("not UTF-8") << head + "cell 1 1 \"\xff\xfe\"\nend 2\n" << "UTF-8";
    QTest::newRow("NUL byte") << head + QByteArray("cell 1 1 \"a\0b\"\nend 2\n", 20) << "binary";
    QTest::newRow("count not a number") << head + "end two\n" << "record count";
    // Half a character cannot be written back (it would save as "?"): the file is damaged.
    QTest::newRow("lone high surrogate") << head + "cell 1 1 \"a\\ud800b\"\nend 2\n" << "half of a character";
    QTest::newRow("lone low surrogate") << head + "cell 1 1 \"\\udc00\"\nend 2\n" << "half of a character";
    QTest::newRow("surrogates reversed") << head + "cell 1 1 \"\\ude00\\ud83d\"\nend 2\n" << "half of a character";
    QTest::newRow("high surrogate at the end") << head + "cell 1 1 \"x\\ud83d\"\nend 2\n" << "half of a character";
    QTest::newRow("surrogate in a heading") << head + "heading 1 \"\\ud800\"\nend 2\n" << "half of a character";
    QTest::newRow("a mark in the middle") << head + "\xEF\xBB\xBF" + "end 1\n" << "unknown record";
    QTest::newRow("blank line before the end") << head + "\n\nend 1\n" << "empty line";
}

void TestSheet::refusesMalformed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    Sheet target;
    target.setText(2, 2, QStringLiteral("before"));
    Sheet copy;
    copy.assign(target);
    try {
        SheetFile::parse(bytes, target, QStringLiteral("house.SS"));
        QFAIL("a malformed file was accepted");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), SheetFile::FormatError);
        QVERIFY2(e.description().contains(QStringLiteral("house.SS")), qPrintable(e.description()));
        QVERIFY2(e.description().contains(says), qPrintable(e.description()));
    }
    QVERIFY(target.sameContent(copy));
}

// A bad word is quoted in the error at most 60 characters long, with "…": a file of one 20 MB word makes a
// description of a line, not a log line of 20 MB and a report window to match.
void TestSheet::longWordsAreQuotedShort_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    const QByteArray head = "CALORA-SHEET 1\nsize 16 41\n";
    const QByteArray huge(2 * 1024 * 1024, 'x');
    QTest::newRow("record kind") << head + huge + " 1\nend 1\n" << "unknown record";
    QTest::newRow("column") << head + "cell " + QByteArray(100000, '9') + " 1 \"x\"\nend 1\n" << "the column";
    QTest::newRow("version") << "CALORA-SHEET " + huge + "\nend 0\n" << "the version";
    QTest::newRow("style property") << head + "style sheet " + huge + "\nend 1\n" << "unknown style property";
    QTest::newRow("alignment") << head + "style sheet align " + huge + "\nend 1\n" << "unknown alignment";
    QTest::newRow("flag") << head + "headers " + huge + " 1 1\nend 1\n" << "must be 0 or 1";
    QTest::newRow("width") << head + "width 1 " + huge + "\nend 1\n" << "not a number";
    QTest::newRow("style scope") << head + "style " + huge + "\nend 1\n" << "unknown style scope";
}

void TestSheet::longWordsAreQuotedShort()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    Sheet target;
    try {
        SheetFile::parse(bytes, target, QStringLiteral("house.SS"));
        QFAIL("a malformed file was accepted");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), SheetFile::FormatError);
        QVERIFY2(e.description().contains(says), qPrintable(e.description().left(300)));
        QVERIFY2(e.description().size() < 200, qPrintable(e.description().left(300)));
        QVERIFY2(e.description().contains(QChar(0x2026)), qPrintable(e.description()));
    }
}

void TestSheet::missingAndUnreadableFiles()
{
    QTemporaryDir dir;
    Sheet s;
    try {
        SheetFile::load(dir.filePath(QStringLiteral("nowhere.SS")), s);
        QFAIL("a missing file loaded");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::FileNotFound);
        QVERIFY(e.description().contains(QStringLiteral("nowhere.SS")));
    }
    try {
        SheetFile::load(dir.path(), s);
        QFAIL("a folder loaded");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::PathFileAccessError);
    }
}

void TestSheet::saveFailureReports()
{
    QTemporaryDir dir;
    // The parent of the target is a file: nothing can be written there, and the error says where.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    try {
        Sheet s;
        fillSample(s);
        SheetFile::save(s, blocker + QStringLiteral("/house.SS"));
        QFAIL("a save into a file's path succeeded");
    } catch (const RuntimeError &e) {
        // The folder the file was to go in is no folder: the path is not found.
        QCOMPARE(e.number(), int(Err::PathNotFound));
        QVERIFY(e.description().contains(QStringLiteral("house.SS")));
    }
    QFile back(blocker);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray("x"));
}

void TestSheet::templateHasEveryWrittenCellBesideALabel_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    // Every cell the program writes.
    QList<std::pair<int, int>> cells;
    for (int r : {7, 8, 22, 23, 25, 26, 28, 29, 31, 32})
        for (int c : {2, 3, 4})
            cells << std::pair(c, r);
    for (int r : {10, 11, 12, 13})
        for (int c : {2, 3})
            cells << std::pair(c, r);
    for (int r = 15; r <= 20; ++r)
        cells << std::pair(4, r);
    cells << std::pair(3, 34) << std::pair(4, 34);
    for (int r : {6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 20})
        cells << std::pair(11, r);
    for (int r : {25, 26, 27, 29, 30, 31, 32, 33, 36, 39, 40, 41})
        cells << std::pair(12, r);
    for (const auto &[c, r] : cells)
        QTest::addRow("col %d row %d", c, r) << c << r;
}

void TestSheet::templateHasEveryWrittenCellBesideALabel()
{
    QFETCH(int, col);
    QFETCH(int, row);
    Sheet t;
    SheetFile::load(QStringLiteral(CALORA_SOURCE_DIR "/data/runtime/CALORA.SS"), t);
    QVERIFY(t.maxCols() >= 16 && t.maxRows() >= 41);
    QVERIFY2(t.rawText(col, row).isEmpty(), "the template fills a cell the program writes");
    // The label is on the same row, in the same region, to the left of the cell.
    const int regionStart = col <= 4 ? 1 : 10;
    QString label;
    for (int c = col - 1; c >= regionStart && label.isEmpty(); --c)
        label = t.rawText(c, row);
    QVERIFY2(!label.trimmed().isEmpty(), "no label beside the cell");
    // Column headings above the figures.
    QCOMPARE(t.rawText(3, 4), QStringLiteral("Winter HTM"));
    QCOMPARE(t.rawText(4, 4), QStringLiteral("Summer HTM"));
    QCOMPARE(t.rawText(13, 5), QStringLiteral("Room"));
    QCOMPARE(t.rawText(10, 5), QStringLiteral("Prepared For"));
    QCOMPARE(t.rawText(10, 12), QStringLiteral("Prepared By"));
}

QTEST_GUILESS_MAIN(TestSheet)
#include "tst_sheet.moc"
