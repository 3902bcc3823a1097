#include "atomicfile.h"

#include "runtimeerror.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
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
    explicit FileSink(int fd) : m_fd(fd) {}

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
        if (::fsync(m_fd) != 0) {
            m_error = errno;
            return false;
        }
        return true;
    }

    int error() const override { return m_error; }

private:
    int m_fd;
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
    default:
        return Err::DeviceIOError;
    }
}

[[noreturn]] void fail(const QString &path, int err, bool oldFileKept)
{
    QString text = QStringLiteral("%1 could not be saved: %2.").arg(path, QString::fromLocal8Bit(std::strerror(err)));
    if (oldFileKept)
        text += QStringLiteral(" The file already there is unchanged.");
    throw RuntimeError(errorNumber(err), text);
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

std::unique_ptr<Sink> fileSink(int fd) { return std::make_unique<FileSink>(fd); }

void setSinkWrapperForTesting(SinkWrapper w) { wrapper() = std::move(w); }

void save(const QString &path, const QByteArray &data)
{
    ignoreFileSizeSignal();
    const QFileInfo target(path);
    const bool exists = target.exists();
    if (exists && target.isDir())
        fail(path, EISDIR, true);

    // The temporary file lies beside the target, so the rename stays on one file system and is atomic.
    QByteArray temp = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName())
                      + QByteArrayLiteral(".XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        fail(path, errno, exists);

    int err = 0;
    {
        std::unique_ptr<Sink> sink = fileSink(fd);
        if (wrapper())
            sink = wrapper()(std::move(sink));
        if (!sink->write(data.constData(), data.size()) || !sink->flush())
            err = sink->error() ? sink->error() : EIO;
    }
    // A replaced file keeps the permissions it had; a new one gets the usual ones for the user.
    if (!err) {
        struct stat st;
        const mode_t mode = (exists && ::stat(QFile::encodeName(path).constData(), &st) == 0)
                                ? (st.st_mode & 07777)
                                : [] {
                                      const mode_t mask = ::umask(0);
                                      ::umask(mask);
                                      return mode_t(0666 & ~mask);
                                  }();
        if (::fchmod(fd, mode) != 0)
            err = errno;
    }
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0)
        err = errno;
    if (err) {
        ::unlink(temp.constData());
        fail(path, err, exists);
    }
}

} // namespace atomicfile
