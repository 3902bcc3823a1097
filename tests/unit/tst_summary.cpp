#include "core/runtimeerror.h"
#include "core/trace.h"
#include "grid/gridwidget.h"
#include "grid/sheetfile.h"
#include "shell/app.h"
#include "shell/designfiles.h"
#include "summary/printsummaries.h"
#include "summary/spread.h"
#include "summary/summary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// The summary window and its sheet as the other forms use it: the cell map over the template, room rows,
// loading the template and design files, saving and opening designs, and both printed reports.
class TestSummary : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void cellMapWritesAndReads_data();
    void cellMapWritesAndReads();
    void roomRows();
    void writeCreatesTheWindow();
    void windowLoadIsTracedAsAnEvent();
    void loadFailureKeepsSheet();

    void saveNames_data();
    void saveNames();
    void openReplacesSheetAndWindow();
    void openFailureKeepsSheet();
    void openOfDamagedFiguresKeepsDesign();
    void reopenAndSaveAgain();
    void saveAsksWhenChangedOnDisk_data();
    void saveAsksWhenChangedOnDisk();

    void printsBothReports();
    void printerErrorStopsBeforeSecondReport();
    void cancelledPrinterPrintsNothing();

private:
    static GridWidget *ss();
    static QString pdfText(const QString &pdf);
    // Handed to App as its home folder. QTemporaryDir removes the folder together with the test
    // object, so it stays in place for the whole run.
    QTemporaryDir m_home;
    // Shared by the cases and not emptied between them, so file names must differ from case to
    // case. Nothing may create missing.SS here, since loadFailureKeepsSheet counts on its absence.
    QTemporaryDir m_dir;
};

namespace {
// CALORA_SOURCE_DIR must expand to a string literal, as it is joined to the rest at compile time.
// The template comes from the source tree, not from the test's home folder.
QString templatePath() { return QStringLiteral(CALORA_SOURCE_DIR "/data/runtime/CALORA.SS"); }
DialogService &dialogs() { return App::instance().dialogs(); }
} // namespace

void TestSummary::initTestCase()
{
    App::instance().initialise(m_home.path(), true);
    QVERIFY(m_dir.isValid());
}

// QTest calls this before each test function and again before each data row, so text written by
// one row is gone when the next one checks that its cell is empty.
void TestSummary::init()
{
    // Each case starts from the template, as the main window loads it.
    LoadSummaryFile(templatePath());
}

// The grid belongs to the window and goes with it, so the pointer is fetched anew at each use
// instead of being kept.
GridWidget *TestSummary::ss()
{
    // existingForm finds a form without making one, whereas form() creates it. A null result
    // passes through qobject_cast as null, so ss() gives null when there is no window.
    auto *spread = qobject_cast<Spread *>(App::instance().existingForm(QStringLiteral("Spread")));
    return spread ? spread->SS : nullptr;
}

void TestSummary::cellMapWritesAndReads_data()
{
    // Column comes before row, as in the cell functions: 2 and 7 mean column 2, row 7. The rows
    // take in text a numeric cell might alter: thousands separators, a trailing zero, a leading
    // blank and a minus sign.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("wall 1 description") << 2 << 7 << "Walls,Frame R-13";
    QTest::newRow("wall 1 again, net walls") << 2 << 25 << "Walls,Frame R-13";
    QTest::newRow("winter HTM") << 3 << 8 << "5.3";
    QTest::newRow("summer HTM") << 4 << 32 << "1.9";
    QTest::newRow("skylight summer") << 4 << 20 << "88.0";
    QTest::newRow("infiltration winter") << 3 << 34 << "0.87";
    QTest::newRow("prepared for name") << 11 << 6 << "Jane Doe";
    QTest::newRow("prepared by phone") << 11 << 17 << "555-555-1212";
    QTest::newRow("site") << 11 << 20 << "Columbus, Ohio";
    QTest::newRow("weather station") << 11 << 21 << "Columbus/Port Columbus";
    QTest::newRow("winter difference") << 12 << 27 << "75";
    QTest::newRow("daily range") << 12 << 33 << "22";
    QTest::newRow("heat loss with separators") << 12 << 36 << "41,250";
    QTest::newRow("total gain") << 12 << 41 << "30,486";
    QTest::newRow("room name") << 13 << 7 << "Living Room";
    QTest::newRow("fan CFM with its blank") << 16 << 7 << " 480";
    QTest::newRow("negative CFM") << 16 << 20 << "-3";
    QTest::newRow("empty") << 14 << 9 << "";
}

void TestSummary::cellMapWritesAndReads()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);
    // The cell was empty in the template and reads back exactly what was written, blanks included.
    QCOMPARE(SummaryCellRead(col, row), QString());
    // Writing and reading must use the same map from column and row to cell, and the exact
    // comparison fails if either one trims or reformats the text.
    SummaryCellWrite(col, row, text);
    QCOMPARE(SummaryCellRead(col, row), text);
    // The sheet's current cell is left on the one last addressed, so code that reads col() or
    // row() afterwards sees the position of this access.
    QCOMPARE(ss()->col(), col);
    QCOMPARE(ss()->row(), row);
}

void TestSummary::roomRows()
{
    // Room n on row n + 6, as far down as there are rooms: the sheet grows its rows past the template's.
    for (int n = 1; n <= 36; ++n) {
        // Room 1 lands on row 7 and room 36 on row 42; the name goes in column 13 and the two
        // figures in columns 14 and 15.
        SummaryCellWrite(13, n + 6, QStringLiteral("Room %1").arg(n));
        SummaryCellWrite(14, n + 6, QStringLiteral("%1,000").arg(n));
        SummaryCellWrite(15, n + 6, QStringLiteral("%1,500").arg(n));
    }
    // Reading waits until all 36 rooms are written, so a late row that disturbs an earlier one, or
    // text lost while the sheet grows, is caught.
    for (int n = 1; n <= 36; ++n) {
        QCOMPARE(SummaryCellRead(13, n + 6), QStringLiteral("Room %1").arg(n));
        QCOMPARE(SummaryCellRead(14, n + 6), QStringLiteral("%1,000").arg(n));
        QCOMPARE(SummaryCellRead(15, n + 6), QStringLiteral("%1,500").arg(n));
    }
    // Beside the rooms from 19 on lie the design conditions, untouched.
    QCOMPARE(SummaryCellRead(11, 25), QStringLiteral("Indoor design temp. (°F)"));
    // A room added again under its number overwrites its row.
    SummaryCellWrite(13, 8, QStringLiteral("Den"));
    // Row 8 is room 2 (2 + 6), which held "Room 2" until this write.
    QCOMPARE(SummaryCellRead(13, 8), QStringLiteral("Den"));
}

void TestSummary::writeCreatesTheWindow()
{
    if (Form *f = App::instance().existingForm(QStringLiteral("Spread")))
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!App::instance().existingForm(QStringLiteral("Spread")));
    SummaryCellWrite(12, 36, QStringLiteral("1,000"));
    auto *spread = qobject_cast<Spread *>(App::instance().existingForm(QStringLiteral("Spread")));
    QVERIFY(spread);
    QCOMPARE(spread->caption(), QStringLiteral("Spread Sheet"));
    QCOMPARE(spread->SS->objectName(), QStringLiteral("SS"));
    // The sheet is the design's, not the window's: the window made again shows it whole, with the cell written.
    QCOMPARE(SummaryCellRead(12, 36), QStringLiteral("1,000"));
    QCOMPARE(SummaryCellRead(10, 5), QStringLiteral("Prepared For"));
    QCOMPARE(&spread->SS->sheet(), &App::instance().document().sheet());
    spread->Show();
    QCOMPARE(spread->leftTwips(), 0);
    QCOMPARE(spread->topTwips(), 0);
    QCOMPARE(spread->widthTwips(), 9440 / 15 * 15);
    QCOMPARE(spread->heightTwips(), 5680 / 15 * 15);
}

void TestSummary::windowLoadIsTracedAsAnEvent()
{
    // The window's load is an event with its own error trap: it enters and leaves the trace as "+".
    if (Form *f = App::instance().existingForm(QStringLiteral("Spread")))
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Taken after the old window has gone, so that its unloading can't shift the count that the
    // load is measured against.
    const int depth = Trace::instance().count();
    QVERIFY(App::instance().form(QStringLiteral("Spread")));
    // last() still names the load after it has ended, while count() is back at its earlier depth;
    // together they show that the entry was made and also taken off.
    QCOMPARE(Trace::instance().last(), QStringLiteral("+SPREAD(Form_Load)"));
    QCOMPARE(Trace::instance().count(), depth);
}

void TestSummary::loadFailureKeepsSheet()
{
    SummaryCellWrite(11, 6, QStringLiteral("Jane Doe"));
    const QString bad = m_dir.filePath(QStringLiteral("bad.SS"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The header and size are well formed and the fault comes late, in an unclosed quote. The
    // broken cell is the one holding "Jane Doe", so a loader that filled the live sheet while
    // still parsing would be caught.
    f.write("CALORA-SHEET 1\nsize 16 41\ncell 11 6 \"half");
    f.close();
    for (const QString &name : {bad, m_dir.filePath(QStringLiteral("missing.SS"))}) {
        try {
            LoadSummaryFile(name);
            QFAIL("a bad sheet loaded");
        } catch (const RuntimeError &e) {
            // The message must name the file, for the damaged sheet and the missing one alike.
            QVERIFY(e.description().contains(name));
        }
        QCOMPARE(SummaryCellRead(11, 6), QStringLiteral("Jane Doe"));
        QCOMPARE(SummaryCellRead(10, 5), QStringLiteral("Prepared For"));
    }
}

void TestSummary::saveNames_data()
{
    // An extension counts as present in any mix of case and is then kept as typed. Another
    // extension is not replaced but added to, so house.txt becomes house.txt.SS. An empty
    // "written" stands for no file at all.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "house" << "house.SS";
    QTest::newRow("extension") << "house.SS" << "house.SS";
    QTest::newRow("lower-case extension") << "house.ss" << "house.ss";
    QTest::newRow("mixed case") << "house.Ss" << "house.Ss";
    QTest::newRow("other extension") << "house.txt" << "house.txt.SS";
    QTest::newRow("empty name") << "" << "";
}

void TestSummary::saveNames()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    // A folder of its own for each row, so the listing below holds nothing but what this save
    // wrote.
    QTemporaryDir dir;
    SummaryCellWrite(13, 7, QStringLiteral("Kitchen"));
    // An empty name is passed on as it is; joined to the folder it would no longer be empty.
    SaveFile(given.isEmpty() ? QString() : dir.filePath(given));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    if (written.isEmpty()) {
        QVERIFY2(files.isEmpty(), qPrintable(files.join(u' ')));
        return;
    }
    QCOMPARE(files, QStringList{written});
    // Read back through SheetFile into a separate sheet, so the check rests on the file and not on
    // what the window still holds.
    grid::Sheet back;
    TextRecords design;
    grid::SheetFile::load(dir.filePath(written), back, &design);
    QCOMPARE(back.rawText(13, 7), QStringLiteral("Kitchen"));
    // A design file carries the design beside its sheet.
    QVERIFY(!design.isEmpty());
}

void TestSummary::openReplacesSheetAndWindow()
{
    SummaryCellWrite(13, 7, QStringLiteral("Kitchen"));
    SummaryCellWrite(12, 36, QStringLiteral("41,250"));
    const QString path = m_dir.filePath(QStringLiteral("open.SS"));
    SaveFile(path);
    // Makes the live sheet differ from the file, so finding "Kitchen" later proves that the text
    // came from disk.
    SummaryCellWrite(13, 7, QStringLiteral("changed after saving"));
    // QPointer turns null when its form is destroyed, which lets the case tell a deleted window
    // from one that is merely hidden or replaced.
    QPointer<Form> before = App::instance().existingForm(QStringLiteral("Spread"));

    OpenFile(path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *spread = qobject_cast<Spread *>(App::instance().existingForm(QStringLiteral("Spread")));
    QVERIFY(spread);
    QVERIFY(spread != before);
    QVERIFY(!before);
    QCOMPARE(SummaryCellRead(13, 7), QStringLiteral("Kitchen"));
    QCOMPARE(SummaryCellRead(12, 36), QStringLiteral("41,250"));
    QCOMPARE(SummaryCellRead(10, 5), QStringLiteral("Prepared For"));
    QVERIFY(spread->isVisible());
    QCOMPARE(spread->leftTwips(), 0);
    QCOMPARE(spread->topTwips(), 0);
    // An opened design gets a taller window than one made by a cell write: 5870 / 15 is 391, so
    // 5865 twips against 5670.
    QCOMPARE(spread->heightTwips(), 5870 / 15 * 15);
    QCOMPARE(spread->widthTwips(), 9440 / 15 * 15);
    // Only one summary window; the design goes back to the step it was saved at (it had not left the site).
    QCOMPARE(App::instance().mdiArea()->findChildren<Spread *>().size(), 1);
    QVERIFY(App::instance().existingForm(QStringLiteral("frmSiteInfo")));
    for (const char *form : {"SS_Case", "frmRoom"})
        QVERIFY(!App::instance().existingForm(QString::fromLatin1(form)));
}

void TestSummary::openFailureKeepsSheet()
{
    SummaryCellWrite(13, 7, QStringLiteral("Kitchen"));
    QPointer<Form> before = App::instance().existingForm(QStringLiteral("Spread"));
    const QString bad = m_dir.filePath(QStringLiteral("notasheet.SS"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Plain comma-separated text without the CALORA-SHEET header line, so it fails as a format
    // error and not as a missing file.
    f.write("Room,Gain\r\nKitchen,1200\r\n");
    f.close();
    try {
        OpenFile(bad);
        QFAIL("a file that is not a sheet opened");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), grid::SheetFile::FormatError);
        QVERIFY(e.description().contains(QStringLiteral("notasheet.SS")));
    }
    // Delivered before the check on purpose: a window already marked for deletion would otherwise
    // still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(before);
    QCOMPARE(App::instance().existingForm(QStringLiteral("Spread")), before.data());
    QCOMPARE(SummaryCellRead(13, 7), QStringLiteral("Kitchen"));
}

// A design file whose figures the program could never have made (a multiplier of 1e300) is refused before the
// design being worked on is touched: the same summary window, its cells, the design's records and its file name,
// so the next save writes what was open, not the damaged file.
void TestSummary::openOfDamagedFiguresKeepsDesign()
{
    SummaryCellWrite(13, 7, QStringLiteral("Kitchen"));
    Design &doc = App::instance().document();
    doc.model().WinterTempDiff = DesignValue(45.0);
    const QString sound = m_dir.filePath(QStringLiteral("sound.SS"));
    SaveFile(sound);
    QFile in(sound);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    int line = 0;
    for (int i = 0; i < lines.size() && !line; ++i)
        if (lines.at(i).startsWith("model WinterTempDiff "))
            line = i + 1;
    QVERIFY(line > 0);
    lines[line - 1] = "model WinterTempDiff n 1e308";
    const QString bad = m_dir.filePath(QStringLiteral("damaged.SS"));
    QFile out(bad);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    out.close();

    SummaryCellWrite(13, 7, QStringLiteral("Den"));
    doc.setFileName(QStringLiteral("open.SS"));
    const QList<QStringList> before = doc.toRecords();
    QPointer<Form> spread = App::instance().existingForm(QStringLiteral("Spread"));
    try {
        OpenFile(bad);
        QFAIL("a design with a temperature difference of 1e308 opened");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), grid::SheetFile::FormatError);
        QVERIFY2(e.description().contains(QStringLiteral("%1 is damaged at line %2:").arg(bad).arg(line)),
                 qPrintable(e.description()));
        QVERIFY2(e.description().contains(QStringLiteral("WinterTempDiff")), qPrintable(e.description()));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(spread);
    QCOMPARE(App::instance().existingForm(QStringLiteral("Spread")), spread.data());
    QCOMPARE(SummaryCellRead(13, 7), QStringLiteral("Den"));
    QCOMPARE(doc.toRecords(), before);
    QCOMPARE(doc.fileName(), QStringLiteral("open.SS"));
}

void TestSummary::reopenAndSaveAgain()
{
    // Sheet files put cell text in quotes, so quotes inside the text test the escaping on the way
    // out and back in.
    SummaryCellWrite(11, 6, QStringLiteral("Jane \"JD\" Doe"));
    SummaryCellWrite(16, 7, QStringLiteral(" 480"));
    const QString first = m_dir.filePath(QStringLiteral("first.SS"));
    // Given without an extension; SaveFile adds .SS, which is why the load below appends it.
    const QString second = m_dir.filePath(QStringLiteral("second"));
    SaveFile(first);
    OpenFile(first);
    SaveFile(second);
    grid::Sheet a, b;
    TextRecords designA, designB;
    grid::SheetFile::load(first, a, &designA);
    grid::SheetFile::load(second + QStringLiteral(".SS"), b, &designB);
    QVERIFY(a.sameContent(b));
    // Equality alone would also hold if both files had lost the leading blank, so the text itself
    // is checked too.
    QCOMPARE(b.rawText(16, 7), QStringLiteral(" 480"));
}

// Saving over the design's own file asks first when another program wrote it since it was opened or saved here;
// No (and a script that gave no answer) saves nothing and leaves the design unsaved.
void TestSummary::saveAsksWhenChangedOnDisk_data()
{
    QTest::addColumn<QString>("since");  // what happens to the file after the program opened or saved it
    QTest::addColumn<QString>("answer"); // queued for the question: Yes, No or none
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");
    QTest::newRow("untouched, after open") << "nothing" << "none" << false << true;
    QTest::newRow("untouched, after a save") << "saved here" << "none" << false << true;
    QTest::newRow("rewritten, Yes") << "rewritten" << "Yes" << true << true;
    QTest::newRow("rewritten, No") << "rewritten" << "No" << true << false;
    QTest::newRow("rewritten, no answer") << "rewritten" << "none" << true << false;
    QTest::newRow("rewritten after a save here, No") << "saved here, then rewritten" << "No" << true << false;
    QTest::newRow("replaced by another file of the same size and time") << "replaced" << "No" << true << false;
    QTest::newRow("only its time changed") << "touched" << "No" << true << false;
    QTest::newRow("deleted") << "deleted" << "none" << false << true;
    QTest::newRow("saved under another name") << "other name" << "none" << false << true;
}

void TestSummary::saveAsksWhenChangedOnDisk()
{
    QFETCH(QString, since);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("house.SS"));
    SummaryCellWrite(13, 7, QStringLiteral("Kitchen"));
    SaveFile(path);
    OpenFile(path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto rewrite = [&](const QByteArray &bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray theirs = "another program's bytes";
    if (since.startsWith(QLatin1String("saved here"))) {
        SummaryCellWrite(13, 8, QStringLiteral("Den"));
        QCOMPARE(SaveFile(path), path);
    }
    if (since.endsWith(QLatin1String("rewritten")))
        rewrite(theirs);
    if (since == QLatin1String("replaced")) {
        // Another editor's own atomic save: a new file renamed over this one, with the old size and time.
        const QFileInfo old(path);
        const QString other = dir.filePath(QStringLiteral("other.tmp"));
        QVERIFY(QFile::copy(path, other));
        QFile f(other);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old.lastModified(), QFileDevice::FileModificationTime));
        f.close();
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
    }
    if (since == QLatin1String("touched")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QFileInfo(path).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    }
    if (since == QLatin1String("deleted"))
        QVERIFY(QFile::remove(path));
    const QByteArray before = QFile::exists(path) ? [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }() : QByteArray();

    SummaryCellWrite(13, 7, QStringLiteral("Kitchen corrected"));
    QVERIFY(App::instance().document().isModified());
    if (answer != QLatin1String("none"))
        dialogs().queueAnswer(answer == QLatin1String("Yes") ? DialogService::Answer::Yes : DialogService::Answer::No);
    const qsizetype shown = dialogs().messages.size();
    const QString target = since == QLatin1String("other name") ? dir.filePath(QStringLiteral("copy.SS")) : path;
    const QString written = SaveFile(target);
    QCOMPARE(dialogs().pendingAnswers(), 0);

    QCOMPARE(dialogs().messages.size() > shown, asked);
    if (asked) {
        const DialogService::Message &m = dialogs().messages.last();
        QCOMPARE(m.text, QStringLiteral("The file was changed by another program since it was opened. Save over it?"));
        QCOMPARE(int(m.buttons), int(DialogService::Buttons::YesNo));
    }
    QCOMPARE(written, saved ? target : QString());
    QCOMPARE(App::instance().document().isModified(), !saved);
    if (saved) {
        grid::Sheet back;
        TextRecords design;
        grid::SheetFile::load(target, back, &design);
        QCOMPARE(back.rawText(13, 7), QStringLiteral("Kitchen corrected"));
        // Saved here, the file is the program's again: the next save does not ask.
        SummaryCellWrite(13, 7, QStringLiteral("Kitchen again"));
        const qsizetype now = dialogs().messages.size();
        QCOMPARE(SaveFile(target), target);
        QCOMPARE(dialogs().messages.size(), now);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
}

// Returns an empty string if pdftotext can't be started, takes over 30 seconds or exits with an
// error; the caller treats empty text as a failure. The "-" sends the text to standard output, and
// -layout keeps table columns side by side.
QString TestSummary::pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestSummary::printsBothReports()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
    SummaryCellWrite(11, 6, QStringLiteral("Jane Doe"));
    SummaryCellWrite(12, 27, QStringLiteral("75"));
    SummaryCellWrite(12, 36, QStringLiteral("41,250"));
    SummaryCellWrite(13, 7, QStringLiteral("Kitchen"));
    SummaryCellWrite(14, 7, QStringLiteral("12,000"));
    SummaryCellWrite(13, 41, QStringLiteral("Room35"));
    SummaryCellWrite(13, 42, QStringLiteral("Room36"));
    SummaryCellWrite(2, 7, QStringLiteral("Walls,Frame R-13"));
    SummaryCellWrite(3, 34, QStringLiteral("0.87"));
    SummaryCellWrite(6, 10, QStringLiteral("OutsideBoth"));

    const QString pdf = m_dir.filePath(QStringLiteral("summary.pdf"));
    dialogs().queuePrinter(pdf);
    PrintSummaries();
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "no text in the printed file");

    const int design = int(text.indexOf(QStringLiteral("Calora Design Summary")));
    const int material = int(text.indexOf(QStringLiteral("Calora Material and Multiplier Summary")));
    QVERIFY(design >= 0);
    QVERIFY(material > design);
    const QString report1 = text.mid(design, material - design);
    const QString report2 = text.mid(material);
    // Every room in the sheet is printed, the 36th too.
    for (const char *s : {"Jane Doe", "41,250", "Kitchen", "12,000", "Room35", "Room36", "Prepared For", "Sensible Gain"})
        QVERIFY2(report1.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + QStringLiteral(" not in:\n") + report1));
    for (const char *s : {"Walls,Frame R-13", "0.87", "Winter HTM", "Ceiling #2", "Air leakage"})
        QVERIFY2(report2.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + QStringLiteral(" not in:\n") + report2));
    // No column letters of the sheet over either range, and nothing outside the ranges.
    QVERIFY2(!QRegularExpression(QStringLiteral("\\bJ\\s+K\\s+L\\b")).match(report1).hasMatch(), qPrintable(report1));
    QVERIFY2(!QRegularExpression(QStringLiteral("\\bA\\s+B\\s+C\\b")).match(report2).hasMatch(), qPrintable(report2));
    QVERIFY(!text.contains(QStringLiteral("OutsideBoth")));
    QVERIFY(!report1.contains(QStringLiteral("Walls,Frame")));
    // The material summary holds nothing of the design summary (the Prepared For name only in its page foot).
    QString material2 = report2;
    material2.remove(QRegularExpression(QStringLiteral("(?m)^.*Page \\d+ of \\d+\\s*$")));
    QVERIFY2(!material2.contains(QStringLiteral("Jane Doe")), qPrintable(material2));
    QVERIFY(report2.contains(QStringLiteral("Prepared For: Jane Doe")));
    // Each report starts on a page of its own, and each is one page (the design summary after its page of
    // assumptions): the design summary's last column (Fan CFM) stands on the page of its first.
    QVERIFY(text.mid(0, material).contains(u'\f'));
    QCOMPARE(text.count(u'\f'), 3);
    QVERIFY(QRegularExpression(QStringLiteral("Room\\s+Sensible Gain\\s+Heat Loss\\s+Fan CFM")).match(report1).hasMatch());
    // On US Letter, as no other paper was chosen.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(pages.contains(QStringLiteral("612 x 792 pts")), qPrintable(pages));
}

void TestSummary::printerErrorStopsBeforeSecondReport()
{
    // A printer that can't start the job: a PDF file in a folder that does not exist.
    const QString pdf = m_dir.filePath(QStringLiteral("no/such/folder/summary.pdf"));
    dialogs().queuePrinter(pdf);
    try {
        PrintSummaries();
        QFAIL("printing to nowhere succeeded");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), Err::PrinterError);
    }
    QVERIFY(!QFile::exists(pdf));
    const QList<grid::PrintOptions> reports = summaryReports(ss()->sheet());
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports.at(0).heading, QString(93, u' ') + QStringLiteral("Calora Design Summary"));
    QCOMPARE(reports.at(1).heading, QString(58, u' ') + QStringLiteral("Calora Material and Multiplier Summary"));
    QCOMPARE(reports.at(0).range, (grid::Block{10, 4, 16, 42}));
    QCOMPARE(reports.at(1).range, (grid::Block{1, 1, 4, 34}));
    QCOMPARE(reports.at(0).marginBottom, 450);
    QCOMPARE(reports.at(1).marginBottom, 1500);
    for (const grid::PrintOptions &o : reports) {
        QCOMPARE(o.marginLeft, 700);
        QVERIFY(o.border && !o.colHeaders && !o.gridLines && !o.color);
    }
}

void TestSummary::cancelledPrinterPrintsNothing()
{
    // An empty queue answers the printer dialog with Cancel.
    const int before = int(dialogs().reports.size());
    PrintSummaries();
    QCOMPARE(dialogs().reports.size(), before);
}

QTEST_MAIN(TestSummary)
#include "tst_summary.moc"
