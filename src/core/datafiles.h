#pragma once

#include <QString>
#include <functional>

// The program's data files (the databases, the template, the help) are named by their bare names; where they are
// looked for - the current folder, beside the program, the installed data folder - is the program's to say, and
// it says so once at start-up.
namespace datafiles {

// The path of a data file; the bare name itself until the program has said where to look.
QString path(const QString &bareName);

void setLocator(std::function<QString(const QString &bareName)> locator);

} // namespace datafiles
