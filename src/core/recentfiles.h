#pragma once

#include <QString>
#include <QStringList>

class Settings;

// The designs last opened or saved, newest first, as the File menu lists them. Kept in the settings store
// (section "RecentFiles", keys "File1" ... "File4") so the list is there the next time the program starts.
namespace recentfiles {

constexpr int MaxFiles = 4;

// The list as stored: empty keys and repeats left out, at most MaxFiles.
QStringList load(const Settings &settings);
void save(Settings &settings, const QStringList &files);

// The list with the file at its head: a file already listed moves up rather than showing twice (the same file by
// another spelling of its path counts as the same), and the oldest falls off past MaxFiles.
QStringList withFile(const QStringList &files, const QString &path);
// The list without the file (one that could not be found any more).
QStringList withoutFile(const QStringList &files, const QString &path);

// The path a file is listed under: absolute and cleaned, so a design opened by a relative name still opens from
// another working folder.
QString listedPath(const QString &path);

// The menu caption of an entry: "&1 house.SS" (access key from its place, the file name without its folder; an
// "&" of the name doubled so it shows).
QString caption(int index, const QString &path);

} // namespace recentfiles
