// The crash-recovery copy: which copies count as left behind (never one of a program still running), the copy
// following the design's changes and going when there is nothing left to recover, and both answers to the offer.
// The whole path through a real kill -9 is tests/scripts/recovery.cmake.
#include "core/runtimeerror.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"
#include "shell/app.h"
#include "shell/designfiles.h"
#include "shell/recovery.h"
#include "summary/summary.h"

#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class TestRecovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void leftBehind_data();
    void leftBehind();
    void newestFirst();
    void copyFollowsTheDesign();
    void copyWithTheSummaryWindowClosed();
    void offer_data();
    void offer();
    void cleanupTestCase();

private:
    QTemporaryDir m_home;
};

namespace {
QString templatePath() { return QStringLiteral(CALORA_SOURCE_DIR "/data/runtime/CALORA.SS"); }
DialogService &dialogs() { return App::instance().dialogs(); }

QString inHome(const QString &name) { return QDir(recovery::folder()).filePath(name); }

void makeFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lets the design's copy be written: what the event loop does after each event of the program.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void removeCopies()
{
    const QDir home(recovery::folder());
    for (const QString &n : home.entryList({QStringLiteral("CALORA-recovery-*")}, QDir::Files))
        if (home.filePath(n) != recovery::ownCopy()
            && home.filePath(n) != recovery::ownCopy().chopped(3) + QStringLiteral(".lock"))
            QFile::remove(home.filePath(n));
}
} // namespace

void TestRecovery::initTestCase()
{
    App::instance().initialise(m_home.path(), true);
    recovery::start();
    QCOMPARE(recovery::folder(), QFileInfo(m_home.path()).absoluteFilePath());
}

void TestRecovery::init()
{
    LoadSummaryFile(templatePath());
    App::instance().document().setModified(false);
    removeCopies();
}

void TestRecovery::cleanup() { removeCopies(); }

void TestRecovery::cleanupTestCase() { recovery::finish(); }

// A copy is left behind when no running program holds its lock: the lock is missing or free. A copy whose lock is
// held (another program working at the same moment), this run's own, and files of other names are not offered.
void TestRecovery::leftBehind_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("lock"); // none, free or held
    QTest::addColumn<bool>("offered");
    QTest::newRow("lock free") << "CALORA-recovery-41-1000.SS" << "free" << true;
    QTest::newRow("no lock") << "CALORA-recovery-42-1000.SS" << "none" << true;
    QTest::newRow("lock held by a running program") << "CALORA-recovery-43-1000.SS" << "held" << false;
    QTest::newRow("another name") << "CALORA-recovered.SS" << "none" << false;
    QTest::newRow("another extension") << "CALORA-recovery-44-1000.txt" << "none" << false;
    QTest::newRow("a design of the user's") << "house.SS" << "none" << false;
}

void TestRecovery::leftBehind()
{
    QFETCH(QString, copy);
    QFETCH(QString, lock);
    QFETCH(bool, offered);
    const QString path = inHome(copy);
    makeFile(path);
    const QString lockPath = path.section(u'.', 0, -2) + QStringLiteral(".lock");
    int fd = -1;
    if (lock != QLatin1String("none"))
        makeFile(lockPath, QByteArray());
    if (lock == QLatin1String("held")) {
        // Another open of the file locks as another process's would: the lock is the open file's.
        fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QVERIFY(::flock(fd, LOCK_EX | LOCK_NB) == 0);
    }
    const QStringList found = recovery::leftBehind();
    if (fd >= 0)
        ::close(fd);
    QCOMPARE(found.contains(path), offered);
    QCOMPARE(found.size(), offered ? 1 : 0);
}

void TestRecovery::newestFirst()
{
    const QString older = inHome(QStringLiteral("CALORA-recovery-51-1000.SS"));
    const QString newer = inHome(QStringLiteral("CALORA-recovery-52-1000.SS"));
    makeFile(newer);
    makeFile(older);
    QFile f(older);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    f.close();
    QCOMPARE(recovery::leftBehind(), QStringList({newer, older}));
}

// Every change is copied once the event that made it is done; a design with nothing unsaved has no copy.
void TestRecovery::copyFollowsTheDesign()
{
    const QString copy = recovery::ownCopy();
    QVERIFY(!copy.isEmpty());
    QVERIFY(!QFileInfo::exists(copy));
    SummaryCellWrite(13, 7, QStringLiteral("Kitchen"));
    QVERIFY(App::instance().document().isModified());
    // Not before the event is done: a burst of changes is copied once.
    QVERIFY(!QFileInfo::exists(copy));
    settle();
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(!recovery::leftBehind().contains(copy));
    {
        grid::Sheet back;
        TextRecords design;
        grid::SheetFile::load(copy, back, &design);
        QCOMPARE(back.rawText(13, 7), QStringLiteral("Kitchen"));
    }
    SummaryCellWrite(13, 8, QStringLiteral("Den"));
    settle();
    {
        grid::Sheet back;
        TextRecords design;
        grid::SheetFile::load(copy, back, &design);
        QCOMPARE(back.rawText(13, 8), QStringLiteral("Den"));
    }
    // Saved: nothing left to recover, and the saved file is the design's, not the copy.
    QTemporaryDir dir;
    SaveFile(dir.filePath(QStringLiteral("house")));
    QVERIFY(!QFileInfo::exists(copy));
    settle();
    QVERIFY(!QFileInfo::exists(copy));
    // Changed again, then started afresh.
    SummaryCellWrite(13, 9, QStringLiteral("Bath"));
    settle();
    QVERIFY(QFileInfo::exists(copy));
    App::instance().document().startNew();
    QVERIFY(!QFileInfo::exists(copy));
    // Its lock stays while the run goes on, so no other start takes a copy of this run for one left behind.
    QVERIFY(QFileInfo::exists(copy.chopped(3) + QStringLiteral(".lock")));
}

// The copy is the design's, not its window's: with the summary window closed a change is copied all the same,
// sheet and rooms.
void TestRecovery::copyWithTheSummaryWindowClosed()
{
    SummaryCellWrite(11, 6, QStringLiteral("Window closed"));
    if (Form *spread = App::instance().existingForm(QStringLiteral("Spread")))
        spread->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!App::instance().existingForm(QStringLiteral("Spread")));
    Design &doc = App::instance().document();
    RoomRecord r;
    r.entries.name = QStringLiteral("Den");
    r.entries.area = QStringLiteral("100");
    doc.setRoom(1, r);
    settle();
    const QString copy = recovery::ownCopy();
    QVERIFY(QFileInfo::exists(copy));
    grid::Sheet back;
    TextRecords records;
    grid::SheetFile::load(copy, back, &records);
    QCOMPARE(back.rawText(11, 6), QStringLiteral("Window closed"));
    Design read;
    Design::fromRecords(records, copy, read);
    QCOMPARE(read.roomCount(), 1);
    QCOMPARE(read.rooms().at(0).entries.name, QStringLiteral("Den"));
}

void TestRecovery::offer_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// Yes opens the copy as an unsaved design with no file; No discards it. Either way the copy is gone.
void TestRecovery::offer()
{
    QFETCH(bool, yes);
    SummaryCellWrite(11, 6, QStringLiteral("Recovered client"));
    SummaryCellWrite(13, 7, QStringLiteral("Kitchen"));
    const QString left = inHome(QStringLiteral("CALORA-recovery-61-1000.SS"));
    grid::SheetFile::save(SummarySheet(), left, App::instance().document().toRecords());
    const QString saved = QFileInfo(left).lastModified().toString(QStringLiteral("HH:mm"));
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("own.SS"));
    SaveFile(own);
    const QByteArray ownBytes = contents(own);
    LoadSummaryFile(templatePath());
    App::instance().document().startNew();

    dialogs().queueAnswer(yes ? DialogService::Answer::Yes : DialogService::Answer::No);
    const qsizetype shown = dialogs().messages.size();
    QCOMPARE(recovery::offer(), yes);
    QCOMPARE(dialogs().messages.size(), shown + 1);
    const DialogService::Message &m = dialogs().messages.at(shown);
    QCOMPARE(m.text, QStringLiteral("Calora did not close normally. Recover the design you were working on (saved %1)?")
                         .arg(saved));
    QCOMPARE(int(m.icon), int(DialogService::Icon::Question));
    QCOMPARE(int(m.buttons), int(DialogService::Buttons::YesNo));
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(recovery::leftBehind().isEmpty());
    const Design &doc = App::instance().document();
    if (yes) {
        QCOMPARE(SummaryCellRead(11, 6), QStringLiteral("Recovered client"));
        QCOMPARE(SummaryCellRead(13, 7), QStringLiteral("Kitchen"));
        QVERIFY(doc.isModified());
        QCOMPARE(doc.fileName(), QString());
    } else {
        QCOMPARE(SummaryCellRead(13, 7), QString());
        QVERIFY(!doc.isModified());
    }
    // The designer's own file is never written by the recovery.
    settle();
    QCOMPARE(contents(own), ownBytes);
    // Nothing more to offer.
    QCOMPARE(recovery::offer(), false);
    QCOMPARE(dialogs().messages.size(), shown + 1);
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
