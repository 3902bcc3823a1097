#include "datafiles.h"

namespace datafiles {

namespace {
std::function<QString(const QString &)> &locator()
{
    static std::function<QString(const QString &)> l;
    return l;
}
} // namespace

QString path(const QString &bareName) { return locator() ? locator()(bareName) : bareName; }

void setLocator(std::function<QString(const QString &)> l) { locator() = std::move(l); }

} // namespace datafiles
