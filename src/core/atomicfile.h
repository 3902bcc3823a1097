#pragma once

#include <QByteArray>
#include <QString>
#include "runtimeerror.h"
#include <functional>
#include <memory>

// Saving a file so that the old one survives any failure: the bytes go to a temporary file beside the target,
// every write and the final flush to the disk are checked, and only a complete file is renamed over the old one.
// A buffered write can report success and fail only when the buffer reaches the disk (a full disk, a file-size
// limit), so nothing here trusts a write until it has been flushed and synced.
namespace atomicfile {

// How far a save goes before it returns. A design's file waits for the disk, so a power cut after the save keeps
// it; a file that only has to outlive the program (the crash-recovery copy) is handed to the system and not waited
// for, which makes it cheap enough to write after every change.
enum class Durability { Disk, Process };

// Writes data to path. Throws RuntimeError naming the file: 61 "Disk full" when the disk (or the user's quota)
// has no room, 70 for a permission fault (the message names the folder when it is the folder that can't be
// written, the file when it is the file), 76 when the folder is missing, 75 when the target can't be replaced or
// its symbolic links loop, 57 for any other write fault (the system's reason in the description). On failure the
// file that was there is left byte for byte as it was and no temporary file is left behind.
//
// A path that is a symbolic link writes the file the link (or chain of links) ends at; the link stays. The bytes
// go to a temporary file beside that target (".NAME.calora-tmp-PID-XXXXXX"), and after the rename the folder is
// synced too, so the new name survives a power cut. Temporaries of the same file that a killed save left behind
// are removed; one whose writer still runs (another program's save in progress) is never touched.
void save(const QString &path, const QByteArray &data, Durability durability = Durability::Disk);

// The file a save to path writes: path itself, or where its symbolic links end (which need not exist yet).
// Throws RuntimeError 75 for links that loop.
QString finalTarget(const QString &path);

// What a file is on disk, to tell whether another program changed it since the program last read or wrote it.
struct Stamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const Stamp &) const = default;
};
// The stamp of the file path names (through its links).
Stamp stampOf(const QString &path);

// Why a file to be read is not there, as a RuntimeError naming it: 53 "was not found" when it is missing, 75 when
// its symbolic links loop or a part of its path is not a folder, 70 when a folder on the way can't be entered.
// what: how the message names the file ("The sheet file").
RuntimeError notFoundError(const QString &path, const QString &what);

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
std::unique_ptr<Sink> fileSink(int fd, Durability durability = Durability::Disk);

// For tests: every save wraps the file's sink in the one this returns (nullptr restores the plain file).
using SinkWrapper = std::function<std::unique_ptr<Sink>(std::unique_ptr<Sink> fileSink)>;
void setSinkWrapperForTesting(SinkWrapper wrapper);

} // namespace atomicfile
