// A save that cannot finish - a full disk, a read-only folder, a folder that is a file, a file-size limit, a device
// that fails only when its buffer is flushed - reports a clear error and leaves the file that was there whole.
#include "core/atomicfile.h"
#include "core/runtimeerror.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/resource.h>

namespace {

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A small file system of its own, so a full disk and a read-only folder can be made without touching the
// machine's; needs the right to mount (root), otherwise the cases that need it are skipped.
class SmallDisk
{
public:
    explicit SmallDisk(const QString &path, const QString &size)
        : m_path(path)
    {
        QDir().mkpath(path);
        m_mounted = run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                  QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path});
    }
    ~SmallDisk()
    {
        if (m_mounted)
            run(QStringLiteral("umount"), {m_path});
    }
    bool mounted() const { return m_mounted; }
    bool makeReadOnly()
    {
        return run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_path});
    }

private:
    QString m_path;
    bool m_mounted = false;
};

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void fill(grid::Sheet &s, int rows, const QString &text)
{
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 16; ++c)
            s.setText(c, r, text + QString::number(r * 100 + c));
}

// Holds what it is given, as a write buffer does, and fails where the issue arises: after a number of bytes,
// or only at the flush.
class FailingSink : public atomicfile::Sink
{
public:
    FailingSink(std::unique_ptr<atomicfile::Sink> file, qint64 failWriteAfter, int writeError, int flushError)
        : m_file(std::move(file)), m_left(failWriteAfter), m_writeError(writeError), m_flushError(flushError)
    {
    }
    bool write(const char *data, qint64 size) override
    {
        if (m_left >= 0 && size > m_left) {
            m_file->write(data, m_left); // part of it reaches the disk, as a real short write leaves it
            m_error = m_writeError;
            return false;
        }
        if (m_left >= 0)
            m_left -= size;
        return m_file->write(data, size);
    }
    bool flush() override
    {
        if (m_flushError) {
            m_error = m_flushError;
            return false;
        }
        return m_file->flush();
    }
    int error() const override { return m_error; }

private:
    std::unique_ptr<atomicfile::Sink> m_file;
    qint64 m_left;
    int m_writeError;
    int m_flushError;
    int m_error = 0;
};

} // namespace

class TestAtomicSave : public QObject
{
    Q_OBJECT
private slots:
    void folderIsAFile();
    void fullDiskKeepsTheOldFile();
    void readOnlyFolderKeepsTheOldFile();
    void smallSheetOnANearlyFullDisk();
    void failingDevice_data();
    void failingDevice();
    void fileSizeLimit();
    void newFileGetsUsualPermissions();

private:
    QTemporaryDir m_dir;
};

void TestAtomicSave::folderIsAFile()
{
    const QString notAFolder = m_dir.filePath(QStringLiteral("plain"));
    QFile f(notAFolder);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    grid::Sheet s;
    fill(s, 3, QStringLiteral("x"));
    try {
        grid::SheetFile::save(s, notAFolder + QStringLiteral("/house.ss"));
        QFAIL("a sheet was saved under a file");
    } catch (const RuntimeError &e) {
        QVERIFY(e.number() != 0);
        QVERIFY2(e.description().contains(QStringLiteral("house.ss")), qPrintable(e.description()));
    }
}

void TestAtomicSave::fullDiskKeepsTheOldFile()
{
    const QString mountPoint = m_dir.filePath(QStringLiteral("small"));
    SmallDisk disk(mountPoint, QStringLiteral("96k"));
    if (!disk.mounted())
        QSKIP("no right to mount a small file system here");
    const QString path = mountPoint + QStringLiteral("/house.ss");

    grid::Sheet small;
    fill(small, 5, QStringLiteral("old"));
    grid::SheetFile::save(small, path);
    const QByteArray before = contents(path);
    QVERIFY(!before.isEmpty());

    grid::Sheet big; // far more than the disk holds beside the old file
    fill(big, 600, QStringLiteral("a much longer cell text that fills the disk "));
    try {
        grid::SheetFile::save(big, path);
        QFAIL("a sheet larger than the disk was saved");
    } catch (const RuntimeError &e) {
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
    }
    QCOMPARE(contents(path), before);
    grid::Sheet back;
    grid::SheetFile::load(path, back);
    QCOMPARE(back.text(16, 5), QStringLiteral("old516"));
    // No half-written temporary is left behind.
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files), QStringList({QStringLiteral("house.ss")}));
}

void TestAtomicSave::readOnlyFolderKeepsTheOldFile()
{
    const QString mountPoint = m_dir.filePath(QStringLiteral("readonly"));
    SmallDisk disk(mountPoint, QStringLiteral("1m"));
    if (!disk.mounted())
        QSKIP("no right to mount a small file system here");
    const QString path = mountPoint + QStringLiteral("/house.ss");
    grid::Sheet s;
    fill(s, 5, QStringLiteral("old"));
    grid::SheetFile::save(s, path);
    const QByteArray before = contents(path);
    QVERIFY(disk.makeReadOnly());

    fill(s, 5, QStringLiteral("new"));
    try {
        grid::SheetFile::save(s, path);
        QFAIL("a sheet was saved into a read-only folder");
    } catch (const RuntimeError &e) {
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
    }
    QCOMPARE(contents(path), before);
}

// The case that once reported success: a design smaller than the write buffer saved onto a disk with a few
// kilobytes free. The write is buffered and succeeds; only the flush meets the full disk.
void TestAtomicSave::smallSheetOnANearlyFullDisk()
{
    const QString mountPoint = m_dir.filePath(QStringLiteral("nearlyfull"));
    SmallDisk disk(mountPoint, QStringLiteral("64k"));
    if (!disk.mounted())
        QSKIP("no right to mount a small file system here");
    const QString path = mountPoint + QStringLiteral("/house.SS");
    grid::Sheet old;
    fill(old, 2, QStringLiteral("old"));
    grid::SheetFile::save(old, path);
    const QByteArray before = contents(path);

    // Fill the disk until fewer than 4 KiB are left.
    QFile filler(mountPoint + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();

    grid::Sheet design; // about 10 KiB: under any write buffer, over what the disk has left
    fill(design, 30, QStringLiteral("room "));
    QVERIFY(grid::SheetFile::serialize(design).size() < 16 * 1024);
    QVERIFY(grid::SheetFile::serialize(design).size() > 8 * 1024);
    try {
        grid::SheetFile::save(design, path);
        QFAIL("a save onto a full disk reported success");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), int(Err::DiskFull));
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
    }
    QCOMPARE(contents(path), before);
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("filler"), QStringLiteral("house.SS")}));
}

void TestAtomicSave::failingDevice_data()
{
    QTest::addColumn<qint64>("failWriteAfter"); // -1: every write succeeds
    QTest::addColumn<int>("writeError");
    QTest::addColumn<int>("flushError");
    QTest::addColumn<int>("number");
    QTest::newRow("full disk at the flush") << qint64(-1) << 0 << ENOSPC << int(Err::DiskFull);
    QTest::newRow("quota at the flush") << qint64(-1) << 0 << EDQUOT << int(Err::DiskFull);
    QTest::newRow("device fault at the flush") << qint64(-1) << 0 << EIO << int(Err::DeviceIOError);
    QTest::newRow("full disk mid-write") << qint64(100) << ENOSPC << 0 << int(Err::DiskFull);
    QTest::newRow("file-size limit mid-write") << qint64(100) << EFBIG << 0 << int(Err::DiskFull);
    QTest::newRow("device fault on the first byte") << qint64(0) << EIO << 0 << int(Err::DeviceIOError);
}

void TestAtomicSave::failingDevice()
{
    QFETCH(qint64, failWriteAfter);
    QFETCH(int, writeError);
    QFETCH(int, flushError);
    QFETCH(int, number);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("house.SS"));
    grid::Sheet old;
    fill(old, 3, QStringLiteral("old"));
    grid::SheetFile::save(old, path);
    const QByteArray before = contents(path);

    atomicfile::setSinkWrapperForTesting([=](std::unique_ptr<atomicfile::Sink> file) {
        return std::make_unique<FailingSink>(std::move(file), failWriteAfter, writeError, flushError);
    });
    grid::Sheet design;
    fill(design, 4, QStringLiteral("new"));
    int got = 0;
    QString text;
    try {
        grid::SheetFile::save(design, path);
    } catch (const RuntimeError &e) {
        got = e.number();
        text = e.description();
    }
    atomicfile::setSinkWrapperForTesting(nullptr);
    QCOMPARE(got, number);
    QVERIFY2(text.contains(path), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("unchanged")), qPrintable(text));
    QCOMPARE(contents(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("house.SS")}));

    // The same save goes through once the device is sound again.
    grid::SheetFile::save(design, path);
    grid::Sheet back;
    grid::SheetFile::load(path, back);
    QCOMPARE(back.text(16, 4), QStringLiteral("new416"));
}

// Over the process's file-size limit the kernel sends SIGXFSZ, which ends a program that does not ignore it.
// The save must fail with an error instead, and the test must still be running to see it.
void TestAtomicSave::fileSizeLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("house.SS"));
    grid::Sheet old;
    fill(old, 1, QStringLiteral("o"));
    grid::SheetFile::save(old, path);
    const QByteArray before = contents(path);

    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    grid::Sheet design;
    fill(design, 40, QStringLiteral("room "));
    int got = 0;
    try {
        grid::SheetFile::save(design, path);
    } catch (const RuntimeError &e) {
        got = e.number();
    }
    QVERIFY(setrlimit(RLIMIT_FSIZE, &saved) == 0);
    QCOMPARE(got, int(Err::DiskFull));
    QCOMPARE(contents(path), before);
}

void TestAtomicSave::newFileGetsUsualPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fresh.SS"));
    grid::Sheet s;
    fill(s, 1, QStringLiteral("x"));
    grid::SheetFile::save(s, path);
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    QVERIFY(p & QFileDevice::ReadOwner);
    QVERIFY(p & QFileDevice::WriteOwner);
    QVERIFY(!(p & QFileDevice::ExeOwner));

    // A file made read-only for others keeps that when saved over.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    grid::SheetFile::save(s, path);
    QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
}

QTEST_GUILESS_MAIN(TestAtomicSave)
#include "tst_atomic_save.moc"
