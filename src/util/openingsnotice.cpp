#include "openingsnotice.h"

#include "core/design.h"
#include "core/openings.h"
#include "dialogs.h"

void SayOpeningsDiffer()
{
    Design &doc = Design::current();
    const openings::Comparison c = openings::compare(doc);
    QString &noticed = doc.model().OpeningsNoticed;
    if (!c.differs()) {
        // Agreeing now: a difference that comes later is new, and said.
        noticed.clear();
        return;
    }
    // The same two figures are said once; the printed assumptions and the export carry them every time.
    const QString pair = QStringLiteral("%1/%2").arg(c.envelope).arg(c.rooms);
    if (noticed == pair)
        return;
    noticed = pair;
    DialogService::current().message(openings::notice(c), DialogService::Buttons::OK,
                                     DialogService::Icon::Information, QStringLiteral("Openings"));
}
