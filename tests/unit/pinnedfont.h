#pragma once

#include <QFontDatabase>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// A test whose figures are measured in a font loads that font's file itself, instead of measuring whatever font the
// machine's configuration offers for a name. DejaVu Sans (Debian's fonts-dejavu-core, on every desktop) is the
// widest of the common desktop fonts and sets "ff" and "fi" as ligatures when shaping is on.
namespace pinned {

inline const char *const DejaVuSansFile = "fonts/truetype/dejavu/DejaVuSans.ttf";

// Loads the font file (a path under the system's shared data folders, /usr/share first) for this program and
// returns the family it provides; "" when the file is not there or holds no font. The caller skips, naming why.
inline QString loadFamily(const char *file)
{
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(file));
    if (path.isEmpty())
        return QString();
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.value(0);
}

// For QSKIP when the file is missing.
inline const char *const DejaVuSansMissing = "DejaVu Sans (fonts/truetype/dejavu/DejaVuSans.ttf, Debian's "
                                             "fonts-dejavu-core) is not installed; the figures checked here are "
                                             "measured in it";

} // namespace pinned
