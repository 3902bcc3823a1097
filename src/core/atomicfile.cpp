#include "atomicfile.h"

#include "runtimeerror.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <sys/file.h>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace atomicfile {

namespace {

SinkWrapper &wrapper()
{
    static SinkWrapper w;
    return w;
}

class FileSink : public Sink
{
public:
    FileSink(int fd, Durability durability) : m_fd(fd), m_durability(durability) {}

    bool write(const char *data, qint64 size) override
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(size));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                m_error = errno;
                return false;
            }
            data += n;
            size -= n;
        }
        return true;
    }

    bool flush() override
    {
        if (m_durability == Durability::Disk && ::fsync(m_fd) != 0) {
            m_error = errno;
            return false;
        }
        return true;
    }

    int error() const override { return m_error; }

private:
    int m_fd;
    Durability m_durability;
    int m_error = 0;
};

// The runtime's number for a system error met while saving.
int errorNumber(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // over the file-size limit: no room for the file either
        return Err::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return Err::PermissionDenied;
    case ENOENT:
    case ENOTDIR:
        return Err::PathNotFound;
    case ELOOP:
    case ENAMETOOLONG:
        return Err::PathFileAccessError;
    default:
        return Err::DeviceIOError;
    }
}

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }
QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }
QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

// Where the save failed, so the message can name what is wrong: the folder that can't take a new file, or the file.
enum class At { File, Folder };

[[noreturn]] void fail(const QString &path, int err, bool oldFileKept, At at = At::File, const QString &folder = {})
{
    QString why;
    const QString reason = systemReason(err);
    if (err == ELOOP)
        why = QStringLiteral("its symbolic links go round in a loop (%1)").arg(reason);
    else if (at == At::Folder && err == EROFS)
        why = QStringLiteral("the folder %1 is on a read-only disk (%2)").arg(folder, reason);
    else if (at == At::Folder && (err == EACCES || err == EPERM))
        why = QStringLiteral("the folder %1 is read-only for you (%2)").arg(folder, reason);
    else if (at == At::Folder && err == ENOENT)
        why = QStringLiteral("the folder %1 does not exist (%2)").arg(folder, reason);
    else if (at == At::Folder && err == ENOTDIR)
        why = QStringLiteral("a part of the folder %1 is not a folder (%2)").arg(folder, reason);
    else if (err == EACCES || err == EPERM)
        why = QStringLiteral("the file is read-only (%1)").arg(reason);
    else
        why = reason;
    QString text = QStringLiteral("%1 could not be saved: %2.").arg(path, why);
    if (oldFileKept)
        text += QStringLiteral(" The file already there is unchanged.");
    throw RuntimeError(errorNumber(err), text);
}

constexpr int MaxLinks = 40; // as the system itself follows them

// Follows the symbolic links path names to the file they end at; err gets the errno that stopped it (ELOOP for a
// loop), or stays 0. A link to nothing ends at the name it points to, which a save creates.
QString resolveLinks(const QString &path, int *err)
{
    *err = 0;
    QString p = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        struct stat st;
        if (::lstat(encoded(p).constData(), &st) != 0) {
            if (errno != ENOENT)
                *err = errno;
            return p;
        }
        if (!S_ISLNK(st.st_mode))
            return p;
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(encoded(p).constData(), target.data(), size_t(target.size()));
        if (n < 0) {
            *err = errno;
            return p;
        }
        target.truncate(n);
        const QString to = QFile::decodeName(target);
        // A relative link is read from the folder the link is in.
        p = to.startsWith(u'/') ? to : folderOf(p) + u'/' + to;
    }
    *err = ELOOP;
    return p;
}

const QByteArray TempTag = QByteArrayLiteral(".calora-tmp-");

// ".NAME.calora-tmp-" for the file's temporaries.
QByteArray tempPrefix(const QString &fileName) { return '.' + encoded(fileName) + TempTag; }

// True for "PID-XXXXXX" (the rest of a temporary's name after its prefix), with the pid.
bool parseTempTail(const char *tail, pid_t *pid)
{
    const char *c = tail;
    long long n = 0;
    while (*c >= '0' && *c <= '9' && c - tail < 10)
        n = n * 10 + (*c++ - '0');
    if (c == tail || *c++ != '-')
        return false;
    for (int i = 0; i < 6; ++i, ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)))
            return false;
    if (*c != '\0')
        return false;
    *pid = pid_t(n);
    return true;
}

// Removes the temporaries of fileName in folder that a save killed on its way left behind. A temporary is its
// writer's only while the writer runs: the writer holds a lock on it from the moment it is made, and the system
// drops the lock when the process ends, however it ends. One whose pid still runs here, or whose lock is held
// (a save in progress, perhaps on another machine sharing the folder), is left alone.
void removeStaleTemporaries(const QString &folder, const QString &fileName)
{
    const QByteArray prefix = tempPrefix(fileName);
    DIR *dir = ::opendir(encoded(folder).constData());
    if (!dir)
        return;
    const int dfd = ::dirfd(dir);
    while (const dirent *e = ::readdir(dir)) {
        if (std::strncmp(e->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        pid_t pid = 0;
        if (!parseTempTail(e->d_name + prefix.size(), &pid))
            continue;
        if (pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM))
            continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The new name reaches the disk with the folder's entry: a synced file under a name the folder has not yet
// recorded could come back after a power cut under the old name's old content.
int syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = 0;
    // Some file systems can't sync a folder and say so; there is nothing more to do for them.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        err = errno;
    ::close(fd);
    return err;
}

// A process over its file-size limit is killed by SIGXFSZ unless the signal is ignored; ignored, the write fails
// with EFBIG and the save reports it like a full disk.
void ignoreFileSizeSignal()
{
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    Q_UNUSED(ignored);
}

} // namespace

std::unique_ptr<Sink> fileSink(int fd, Durability durability) { return std::make_unique<FileSink>(fd, durability); }

void setSinkWrapperForTesting(SinkWrapper w) { wrapper() = std::move(w); }

QString finalTarget(const QString &path)
{
    int err = 0;
    const QString target = resolveLinks(path, &err);
    if (err == ELOOP)
        fail(path, err, false);
    return target;
}

Stamp stampOf(const QString &path)
{
    Stamp s;
    struct stat st;
    if (::stat(encoded(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.size = qint64(st.st_size);
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.inode = quint64(st.st_ino);
    s.device = quint64(st.st_dev);
    return s;
}

RuntimeError notFoundError(const QString &path, const QString &what)
{
    struct stat st;
    const int err = ::stat(encoded(path).constData(), &st) == 0 ? 0 : errno;
    const QString reason = systemReason(err);
    switch (err) {
    case ELOOP:
        return RuntimeError(Err::PathFileAccessError,
                            QStringLiteral("%1 %2 can't be read: its symbolic links go round in a loop (%3).")
                                .arg(what, path, reason));
    case ENOTDIR:
        return RuntimeError(Err::PathFileAccessError,
                            QStringLiteral("%1 %2 can't be read: a part of its path is not a folder (%3).")
                                .arg(what, path, reason));
    case EACCES:
    case EPERM:
        return RuntimeError(Err::PermissionDenied,
                            QStringLiteral("%1 %2 can't be read: a folder on its path can't be entered (%3).")
                                .arg(what, path, reason));
    case ENAMETOOLONG:
        return RuntimeError(Err::PathFileAccessError,
                            QStringLiteral("%1 %2 can't be read: its name is too long (%3).").arg(what, path, reason));
    case ENOENT:
        break;
    default:
        return RuntimeError(Err::PathFileAccessError,
                            QStringLiteral("%1 %2 can't be read: %3.").arg(what, path, err ? reason : QString()));
    }
    struct stat link;
    if (::lstat(encoded(path).constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        int loopErr = 0;
        return RuntimeError(Err::FileNotFound,
                            QStringLiteral("%1 %2 was not found: it is a symbolic link to %3, which does not exist.")
                                .arg(what, path, resolveLinks(path, &loopErr)));
    }
    return RuntimeError(Err::FileNotFound, QStringLiteral("%1 %2 was not found.").arg(what, path));
}

void save(const QString &path, const QByteArray &data, Durability durability)
{
    ignoreFileSizeSignal();
    // A link is kept and the file it points to is written, as an editor writes through it.
    int linkErr = 0;
    const QString target = resolveLinks(path, &linkErr);
    const QFileInfo info(target);
    const bool exists = info.exists();
    if (linkErr)
        fail(path, linkErr, exists, At::Folder, folderOf(target));
    if (exists && info.isDir())
        fail(path, EISDIR, true);
    const QString folder = folderOf(target);
    // A file the user made read-only is not replaced behind their back, although its folder would allow it.
    if (exists && ::access(encoded(target).constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM))
        fail(path, errno, true);

    removeStaleTemporaries(folder, info.fileName());

    // The temporary file lies beside the target, so the rename stays on one file system and is atomic.
    QByteArray temp = encoded(folder + u'/') + tempPrefix(info.fileName())
                      + QByteArray::number(qint64(::getpid())) + QByteArrayLiteral("-XXXXXX");
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        fail(path, errno, exists, At::Folder, folder);
    // Held until the file is closed: while it is, no other save takes this temporary for one left behind.
    ::flock(fd, LOCK_EX | LOCK_NB);

    int err = 0;
    {
        std::unique_ptr<Sink> sink = fileSink(fd, durability);
        if (wrapper())
            sink = wrapper()(std::move(sink));
        if (!sink->write(data.constData(), data.size()) || !sink->flush())
            err = sink->error() ? sink->error() : EIO;
    }
    // A replaced file keeps the permissions it had; a new one gets the usual ones for the user.
    if (!err) {
        struct stat st;
        const mode_t mode = (exists && ::stat(encoded(target).constData(), &st) == 0)
                                ? (st.st_mode & 07777)
                                : [] {
                                      const mode_t mask = ::umask(0);
                                      ::umask(mask);
                                      return mode_t(0666 & ~mask);
                                  }();
        if (::fchmod(fd, mode) != 0)
            err = errno;
    }
    At at = At::File;
    if (!err && ::rename(temp.constData(), encoded(target).constData()) != 0) {
        err = errno;
        at = At::Folder; // a rename is refused by the folder
    }
    if (err) {
        ::unlink(temp.constData());
        ::close(fd);
        fail(path, err, exists, at, folder);
    }
    ::close(fd);
    if (durability == Durability::Disk) {
        if (const int e = syncFolder(folder))
            throw RuntimeError(errorNumber(e), QStringLiteral("%1 was written, but its folder %2 could not be synced "
                                                              "to the disk: %3.")
                                                   .arg(path, folder, systemReason(e)));
    }
}

} // namespace atomicfile
