#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// Saving a file so that the old one survives any failure: the bytes go to a temporary file beside the target,
// every write and the final flush to the disk are checked, and only a complete file is renamed over the old one.
// A buffered write can report success and fail only when the buffer reaches the disk (a full disk, a file-size
// limit), so nothing here trusts a write until it has been flushed and synced.
namespace atomicfile {

// Writes data to path. Throws RuntimeError naming the file: 61 "Disk full" when the disk (or the user's quota)
// has no room, 70 for a permission fault, 76 when the folder is missing, 75 when the target can't be replaced,
// 57 for any other write fault (the system's reason in the description). On failure the file that was there is
// left byte for byte as it was and no temporary file is left behind.
void save(const QString &path, const QByteArray &data);

// Where the bytes of a save go on their way to the disk. The program writes straight into the temporary file;
// tests put a device in between that fails where a real disk would (after a buffer fills, at the flush).
class Sink
{
public:
    virtual ~Sink() = default;
    // Returns false on failure; error() then holds the errno.
    virtual bool write(const char *data, qint64 size) = 0;
    // Everything written reaches the disk: flushed and synced.
    virtual bool flush() = 0;
    virtual int error() const = 0;
};

// The sink over an open file descriptor, as the program uses it.
std::unique_ptr<Sink> fileSink(int fd);

// For tests: every save wraps the file's sink in the one this returns (nullptr restores the plain file).
using SinkWrapper = std::function<std::unique_ptr<Sink>(std::unique_ptr<Sink> fileSink)>;
void setSinkWrapperForTesting(SinkWrapper wrapper);

} // namespace atomicfile
