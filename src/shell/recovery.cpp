#include "recovery.h"

#include "app.h"
#include "designfiles.h"

#include "core/atomicfile.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "grid/sheetfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace recovery {

namespace {
const char *const MODULE = "MDIFORM1";
const QString Prefix = QStringLiteral("CALORA-recovery-");
const QString CopyExtension = QStringLiteral(".SS");
const QString LockExtension = QStringLiteral(".lock");
// The longest a change waits for its copy while the design has unsaved work, for what the forms have not yet
// handed to the design.
constexpr int PeriodMs = 30000;

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

class Keeper : public QObject
{
public:
    QString stem; // folder/CALORA-recovery-PID-TIME
    int lockFd = -1;
    QTimer soon;
    QTimer periodic;
    QByteArray written; // what the copy holds, so an unchanged design is not written again
    bool haveCopy = false;
    bool failureShown = false;

    QString copyPath() const { return stem + CopyExtension; }

    void removeCopy()
    {
        soon.stop();
        if (haveCopy || QFileInfo::exists(copyPath()))
            QFile::remove(copyPath());
        haveCopy = false;
        written.clear();
    }

    // The lock says this run is alive; it is taken before the first copy and held until the run ends.
    void holdLock()
    {
        if (lockFd >= 0)
            return;
        QDir().mkpath(folder());
        lockFd = ::open(encoded(stem + LockExtension).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Without its lock a copy would look left behind to another start while this run goes on: none is written.
        if (lockFd < 0)
            throw RuntimeError(Err::PathFileAccessError,
                               QStringLiteral("The crash-recovery copy can't be kept in %1: %2.")
                                   .arg(folder(), QString::fromLocal8Bit(std::strerror(errno))));
        ::flock(lockFd, LOCK_EX | LOCK_NB);
    }

    void write()
    {
        App &app = App::instance();
        Design &doc = app.document();
        if (!doc.isModified()) {
            removeCopy();
            return;
        }
        // The design's own sheet, whether its window is open or not.
        const grid::Sheet &sheet = doc.sheet();
        QByteArray bytes;
        if (doc.isSummaryOnly()) {
            bytes = grid::SheetFile::serialize(sheet);
        } else {
            CaptureFormInputs();
            bytes = grid::SheetFile::serialize(sheet, doc.toRecords());
        }
        if (haveCopy && bytes == written)
            return;
        holdLock();
        atomicfile::save(copyPath(), bytes, atomicfile::Durability::Process);
        written = bytes;
        haveCopy = true;
    }
};

Keeper *keeper()
{
    static Keeper *k = nullptr;
    if (!k)
        k = new Keeper;
    return k;
}

bool started() { return !keeper()->stem.isEmpty(); }

// A copy whose program is gone: its lock is missing or free. A lock is taken before the first copy is written and
// the system frees it when its process ends, however it ends.
bool isLeftBehind(const QString &copy)
{
    const QString stem = copy.chopped(CopyExtension.size());
    if (stem == keeper()->stem)
        return false;
    const int fd = ::open(encoded(stem + LockExtension).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

void discard(const QString &copy)
{
    QFile::remove(copy);
    QFile::remove(copy.chopped(CopyExtension.size()) + LockExtension);
}
} // namespace

QString folder() { return QFileInfo(App::instance().settings().fileName()).absolutePath(); }

QString ownCopy() { return started() ? keeper()->copyPath() : QString(); }

void start()
{
    if (started())
        return;
    Keeper *k = keeper();
    // The pid tells the runs of one moment apart, the time a run from one before it that had the same pid.
    k->stem = QDir(folder()).filePath(Prefix + QString::number(qint64(::getpid())) + u'-'
                                      + QString::number(QDateTime::currentMSecsSinceEpoch()));
    // A burst of changes (every cell of an Add To Load, say) makes one copy, once the event that made them is done.
    k->soon.setSingleShot(true);
    k->soon.setInterval(0);
    QObject::connect(&k->soon, &QTimer::timeout, k, [] { writeNow(); });
    k->periodic.setInterval(PeriodMs);
    QObject::connect(&k->periodic, &QTimer::timeout, k, [] { writeNow(); });
    k->periodic.start();
    Design &doc = App::instance().document();
    QObject::connect(&doc, &Design::changed, k, [k] { k->soon.start(); });
    // Saved, or started afresh: nothing is left to recover.
    QObject::connect(&doc, &Design::modifiedChanged, k, [k](bool on) {
        if (!on)
            k->removeCopy();
    });
}

void writeNow()
{
    if (!started())
        return;
    handler(MODULE, "+RecoveryCopy_Timer", [] {
        Keeper *k = keeper();
        try {
            k->write();
        } catch (const RuntimeError &) {
            // Said once a run: a folder that can't take the copy would otherwise interrupt every entry.
            if (k->failureShown)
                return;
            k->failureShown = true;
            throw;
        }
    });
}

void finish()
{
    if (!started())
        return;
    Keeper *k = keeper();
    k->periodic.stop();
    k->removeCopy();
    if (k->lockFd >= 0) {
        QFile::remove(k->stem + LockExtension);
        ::close(k->lockFd);
        k->lockFd = -1;
    }
}

QStringList leftBehind()
{
    QStringList copies;
    const QFileInfoList found = QDir(folder()).entryInfoList({Prefix + u'*' + CopyExtension}, QDir::Files,
                                                             QDir::Time);
    for (const QFileInfo &f : found)
        if (isLeftBehind(f.absoluteFilePath()))
            copies << f.absoluteFilePath();
    return copies;
}

bool offer()
{
    TRACE_PROC(MODULE, "-OfferRecovery");
    App &app = App::instance();
    for (const QString &copy : leftBehind()) {
        const QString saved = QFileInfo(copy).lastModified().toString(QStringLiteral("HH:mm"));
        const auto answer = app.dialogs().message(
            QStringLiteral("Calora did not close normally. Recover the design you were working on (saved %1)?")
                .arg(saved),
            DialogService::Buttons::YesNo, DialogService::Icon::Question);
        if (answer != DialogService::Answer::Yes) {
            discard(copy);
            continue;
        }
        bool opened = false;
        // A copy that can't be read is reported as Open reports a file, and goes: it never will be read.
        handler(MODULE, "+RecoverDesign", [&] {
            OpenFile(copy);
            opened = true;
        });
        discard(copy);
        if (!opened)
            return false;
        // The copy is no file of the designer's: the recovered design has no name, and its work is unsaved.
        Design &doc = app.document();
        doc.setFileName(QString());
        doc.setModified(true);
        return true;
    }
    return false;
}

} // namespace recovery
