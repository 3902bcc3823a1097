/*
 * Keeps a short list of file paths in numbered settings keys and edits it as plain string lists.
 * Paths are compared in the form listedPath() gives them, so load(), withFile() and withoutFile()
 * agree on what counts as the same file.
 */
#include "recentfiles.h"

#include "settings.h"

#include <QDir>
#include <QFileInfo>

namespace recentfiles {
namespace {
const QString Section = QStringLiteral("RecentFiles");
QString key(int n) { return QStringLiteral("File%1").arg(n); }
} // namespace

QString listedPath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QStringList load(const Settings &settings)
{
    QStringList files;
    for (int n = 1; n <= MaxFiles; ++n) {
        const QString path = listedPath(settings.value(Section, key(n)));
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    }
    return files;
}

void save(Settings &settings, const QStringList &files)
{
    // Every key is written, the unused ones as "", so a shorter list leaves no old path behind.
    for (int n = 1; n <= MaxFiles; ++n)
        settings.setValue(Section, key(n), n <= files.size() ? files.at(n - 1) : QString());
}

QStringList withFile(const QStringList &files, const QString &path)
{
    const QString listed = listedPath(path);
    if (listed.isEmpty())
        return files;
    // Taking the file out first is what moves it up: A, B, C with C opened gives C, A, B.
    QStringList out = withoutFile(files, listed);
    out.prepend(listed);
    while (out.size() > MaxFiles)
        out.removeLast();
    return out;
}

QStringList withoutFile(const QStringList &files, const QString &path)
{
    const QString listed = listedPath(path);
    QStringList out;
    for (const QString &f : files)
        if (listedPath(f) != listed)
            out << f;
    return out;
}

QString caption(int index, const QString &path)
{
    QString name = QFileInfo(path).fileName();
    name.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index).arg(name);
}

} // namespace recentfiles
