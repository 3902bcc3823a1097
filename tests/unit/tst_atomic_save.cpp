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
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
    void savesThroughLinks_data();
    void savesThroughLinks();
    void messagesSayWhatIsWrong_data();
    void messagesSayWhatIsWrong();
    void readOnlyFolderIsNamed();
    void readOnlyFileOrFolder_data();
    void readOnlyFileOrFolder();
    void staleTemporariesRemoved();
    void temporaryOfAKilledSaveRemoved();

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

// Every hidden temporary a save might leave beside a file, in any folder named.
QStringList temporaries(const QStringList &folders)
{
    QStringList found;
    for (const QString &f : folders)
        for (const QString &name : QDir(f).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (name.contains(QStringLiteral(".calora-tmp-")))
                found << name;
    return found;
}

// A save over a symbolic link writes the file at the end of its links and keeps the links; the temporary goes
// beside that file, and nothing is left in either folder.
void TestAtomicSave::savesThroughLinks_data()
{
    QTest::addColumn<QStringList>("links"); // "NAME>TARGET", made in order; the save goes to the first NAME
    QTest::addColumn<QString>("written");   // the file that must hold the new bytes
    QTest::newRow("link to a file beside it") << QStringList{"house.SS>real.SS"} << "real.SS";
    QTest::newRow("relative link into another folder") << QStringList{"house.SS>elsewhere/real.SS"}
                                                       << "elsewhere/real.SS";
    QTest::newRow("link to a link") << QStringList{"house.SS>step.SS", "step.SS>elsewhere/real.SS"}
                                    << "elsewhere/real.SS";
    QTest::newRow("absolute link") << QStringList{"house.SS>@/elsewhere/real.SS"} << "elsewhere/real.SS";
    QTest::newRow("link to a file not there yet") << QStringList{"house.SS>elsewhere/new.SS"} << "elsewhere/new.SS";
}

void TestAtomicSave::savesThroughLinks()
{
    QFETCH(QStringList, links);
    QFETCH(QString, written);
    QTemporaryDir dir;
    const QString here = dir.path();
    QVERIFY(QDir(here).mkdir(QStringLiteral("elsewhere")));
    for (const QString &old : {QStringLiteral("real.SS"), QStringLiteral("elsewhere/real.SS")}) {
        QFile f(dir.filePath(old));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    for (const QString &l : links) {
        const QStringList parts = l.split(u'>');
        QString to = parts.at(1);
        if (to.startsWith(u'@'))
            to = here + to.mid(1);
        QVERIFY(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(dir.filePath(parts.at(0))).constData()) == 0);
    }
    const QString saved = dir.filePath(links.first().section(u'>', 0, 0));
    QCOMPARE(atomicfile::finalTarget(saved), dir.filePath(written));
    atomicfile::save(saved, "new");
    QCOMPARE(contents(dir.filePath(written)), QByteArray("new"));
    for (const QString &l : links)
        QVERIFY2(QFileInfo(dir.filePath(l.section(u'>', 0, 0))).isSymLink(), qPrintable(l));
    QCOMPARE(contents(saved), QByteArray("new"));
    // The other file stays as it was.
    const QString other = written == QLatin1String("real.SS") ? QStringLiteral("elsewhere/real.SS") : QStringLiteral("real.SS");
    QCOMPARE(contents(dir.filePath(other)), QByteArray("old"));
    QCOMPARE(temporaries({here, dir.filePath(QStringLiteral("elsewhere"))}), QStringList());
}

// What a message says names what is wrong: a loop of links is no missing file, a path through a file is no missing
// folder; reading and saving alike.
void TestAtomicSave::messagesSayWhatIsWrong_data()
{
    QTest::addColumn<QString>("setup"); // what is made in the folder
    QTest::addColumn<QString>("name");  // the file read and saved
    QTest::addColumn<int>("readNumber");
    QTest::addColumn<QString>("readSays");
    QTest::addColumn<int>("saveNumber"); // 0: the save goes through
    QTest::addColumn<QString>("saveSays");
    QTest::newRow("missing") << "" << "house.SS" << 53 << "was not found." << 0 << "";
    QTest::newRow("links in a loop") << "loop" << "a.SS" << 75 << "symbolic links go round in a loop" << 75
                                     << "symbolic links go round in a loop";
    QTest::newRow("link to itself") << "self" << "me.SS" << 75 << "symbolic links go round in a loop" << 75
                                    << "symbolic links go round in a loop";
    QTest::newRow("link to nothing") << "dangling" << "d.SS" << 53 << "is a symbolic link to" << 0 << "";
    QTest::newRow("link into a missing folder") << "into nowhere" << "n.SS" << 53 << "is a symbolic link to" << 76
                                                << "the folder";
    QTest::newRow("a file used as a folder") << "plain" << "plain/house.SS" << 75 << "a part of its path is not a folder"
                                             << 76 << "is not a folder";
    QTest::newRow("missing folder") << "" << "nofolder/house.SS" << 53 << "was not found." << 76 << "does not exist";
}

void TestAtomicSave::messagesSayWhatIsWrong()
{
    QFETCH(QString, setup);
    QFETCH(QString, name);
    QFETCH(int, readNumber);
    QFETCH(QString, readSays);
    QFETCH(int, saveNumber);
    QFETCH(QString, saveSays);
    QTemporaryDir dir;
    auto link = [&](const char *from, const char *to) {
        return ::symlink(to, QFile::encodeName(dir.filePath(QString::fromLatin1(from))).constData()) == 0;
    };
    if (setup == QLatin1String("loop"))
        QVERIFY(link("a.SS", "b.SS") && link("b.SS", "a.SS"));
    else if (setup == QLatin1String("self"))
        QVERIFY(link("me.SS", "me.SS"));
    else if (setup == QLatin1String("dangling"))
        QVERIFY(link("d.SS", "target.SS"));
    else if (setup == QLatin1String("into nowhere"))
        QVERIFY(link("n.SS", "gone/n.SS"));
    else if (setup == QLatin1String("plain")) {
        QFile f(dir.filePath(QStringLiteral("plain")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString path = dir.filePath(name);
    grid::Sheet s;
    try {
        grid::SheetFile::load(path, s);
        QFAIL("a file that is not there was read");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), readNumber);
        QVERIFY2(e.description().contains(path) && e.description().contains(readSays), qPrintable(e.description()));
        if (readNumber != 53)
            QVERIFY2(!e.description().contains(QStringLiteral("not found")), qPrintable(e.description()));
    }
    fill(s, 1, QStringLiteral("x"));
    int got = 0;
    QString text;
    try {
        grid::SheetFile::save(s, path);
    } catch (const RuntimeError &e) {
        got = e.number();
        text = e.description();
    }
    QCOMPARE(got, saveNumber);
    if (saveNumber) {
        QVERIFY2(text.contains(path) && text.contains(saveSays), qPrintable(text));
    } else {
        grid::Sheet back;
        grid::SheetFile::load(path, back);
        QCOMPARE(back.text(16, 1), QStringLiteral("x116"));
    }
    QCOMPARE(temporaries({dir.path()}), QStringList());
}

// A save the folder refuses names the folder, not the file, which the designer could otherwise take for the one
// at fault.
void TestAtomicSave::readOnlyFolderIsNamed()
{
    const QString mountPoint = m_dir.filePath(QStringLiteral("namedreadonly"));
    SmallDisk disk(mountPoint, QStringLiteral("1m"));
    if (!disk.mounted())
        QSKIP("no right to mount a small file system here");
    grid::Sheet s;
    fill(s, 2, QStringLiteral("old"));
    grid::SheetFile::save(s, mountPoint + QStringLiteral("/house.ss"));
    QVERIFY(disk.makeReadOnly());
    for (const QString &name : {QStringLiteral("house.ss"), QStringLiteral("new.ss")}) {
        const QString path = mountPoint + u'/' + name;
        try {
            grid::SheetFile::save(s, path);
            QFAIL("a sheet was saved into a read-only folder");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number(), int(Err::PermissionDenied));
            QVERIFY2(e.description().contains(QStringLiteral("the folder %1 ").arg(mountPoint)), qPrintable(e.description()));
            QVERIFY2(e.description().contains(QStringLiteral("read-only")), qPrintable(e.description()));
        }
    }
}

// A file or folder made read-only refuses the save, and the message names the one at fault: a read-only file is
// not replaced behind its owner's back although its folder would allow it. Run as an ordinary user (the system
// lets root write anything): a child process that gives up root when the test runs as root.
void TestAtomicSave::readOnlyFileOrFolder_data()
{
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("says");
    QTest::newRow("read-only file") << true << false << true << "house.SS could not be saved: the file is read-only";
    QTest::newRow("read-only folder, file writable") << false << true << true << "the folder %1 is read-only";
    QTest::newRow("read-only folder, new file") << false << true << false << "the folder %1 is read-only";
    QTest::newRow("both") << true << true << true << "the file is read-only";
}

void TestAtomicSave::readOnlyFileOrFolder()
{
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    QFETCH(bool, existing);
    QFETCH(QString, says);
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("designs"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/house.SS");
    if (existing)
        atomicfile::save(path, "old");
    const bool root = ::geteuid() == 0;
    const uid_t user = 65534; // nobody
    if (root) {
        QVERIFY(::chown(QFile::encodeName(top.path()).constData(), user, gid_t(-1)) == 0);
        QVERIFY(::chown(QFile::encodeName(folder).constData(), user, gid_t(-1)) == 0);
        if (existing)
            QVERIFY(::chown(QFile::encodeName(path).constData(), user, gid_t(-1)) == 0);
    }
    if (existing && fileReadOnly)
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    if (folderReadOnly)
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);

    int pipeFds[2];
    QVERIFY(::pipe(pipeFds) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        QByteArray out = "saved";
        if (root && (::setgid(user) != 0 || ::setuid(user) != 0)) {
            out = "could not become an ordinary user";
        } else {
            try {
                atomicfile::save(path, "new");
            } catch (const RuntimeError &e) {
                out = QByteArray::number(e.number()) + ": " + e.description().toUtf8();
            }
        }
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray got;
    char buf[512];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0)
        got.append(buf, n);
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    const QString text = QString::fromUtf8(got);
    QVERIFY2(text.startsWith(QStringLiteral("70: ")), qPrintable(text));
    QVERIFY2(text.contains(QString(says).replace(QStringLiteral("%1"), folder)), qPrintable(text));
    if (folderReadOnly && !fileReadOnly)
        QVERIFY2(!text.contains(QStringLiteral("the file is read-only")), qPrintable(text));
    QCOMPARE(contents(path), existing ? QByteArray("old") : QByteArray());
    QCOMPARE(temporaries({folder}), QStringList());
}

namespace {
// The pid of a process that has ended (and been reaped).
pid_t endedPid()
{
    const pid_t p = ::fork();
    if (p == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(p, &status, 0);
    return p;
}

void makeFile(const QString &path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(1000, 't'));
}
} // namespace

// The next save of a design removes the temporaries killed saves of that design left; one of a writer still
// running (its process alive, or its lock held as by a save on another machine) and every other file stay.
void TestAtomicSave::staleTemporariesRemoved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("house.SS"));
    makeFile(path);
    const QString dead = QString::number(endedPid());
    const pid_t sleeper = ::fork();
    if (sleeper == 0) {
        ::sleep(30);
        ::_exit(0);
    }
    const QString alive = QString::number(sleeper);
    const QStringList stale = {".house.SS.calora-tmp-" + dead + "-a1B2c3", ".house.SS.calora-tmp-" + dead + "-zzzzzz"};
    const QString running = ".house.SS.calora-tmp-" + alive + "-Abcdef";
    const QString locked = ".house.SS.calora-tmp-" + QString::number(endedPid()) + "-L0cked";
    const QStringList kept = {running, locked, ".other.SS.calora-tmp-" + dead + "-a1B2c3",
                              ".house.SS.calora-tmp-" + dead + "-short", ".house.SS.backup", ".house.SS.Xy12Ab",
                              "house.SS.calora-tmp-" + dead + "-a1B2c3"};
    for (const QString &n : stale + kept)
        makeFile(dir.filePath(n));
    const int lockFd = ::open(QFile::encodeName(dir.filePath(locked)).constData(), O_RDONLY);
    QVERIFY(lockFd >= 0);
    QVERIFY(::flock(lockFd, LOCK_EX | LOCK_NB) == 0);

    atomicfile::save(path, "new");
    ::close(lockFd);
    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, nullptr, 0);

    QCOMPARE(contents(path), QByteArray("new"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList want = kept;
    want << QStringLiteral("house.SS");
    left.sort();
    want.sort();
    QCOMPARE(left, want);
}

// A save killed on its way (kill -9 as it writes) leaves its temporary; the next save of that file removes it.
void TestAtomicSave::temporaryOfAKilledSaveRemoved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("house.SS"));
    atomicfile::save(path, "old");
    const pid_t child = ::fork();
    if (child == 0) {
        atomicfile::setSinkWrapperForTesting([](std::unique_ptr<atomicfile::Sink> file) {
            file->write("half of it", 10);
            ::raise(SIGKILL);
            return file;
        });
        try {
            atomicfile::save(path, QByteArray(1 << 20, 'n'));
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    QVERIFY(::waitpid(child, &status, 0) == child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(temporaries({dir.path()}).size(), 1);
    QCOMPARE(contents(path), QByteArray("old"));

    atomicfile::save(path, "new");
    QCOMPARE(temporaries({dir.path()}), QStringList());
    QCOMPARE(contents(path), QByteArray("new"));
}

QTEST_GUILESS_MAIN(TestAtomicSave)
#include "tst_atomic_save.moc"
