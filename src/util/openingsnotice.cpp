#include "openingsnotice.h"

#include "core/design.h"
#include "core/openings.h"
#include "dialogs.h"

void SayOpeningsDiffer()
{
    const QString text = openings::notice(openings::compare(Design::current()));
    if (!text.isEmpty())
        DialogService::current().message(text, DialogService::Buttons::OK, DialogService::Icon::Information,
                                          QStringLiteral("Openings"));
}
