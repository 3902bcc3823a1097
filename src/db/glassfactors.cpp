#include "glassfactors.h"

#include "core/runtimeerror.h"
#include "db/recordset.h"

ratedglass::Factors readGlassFactors(const QString &htmDatabase)
{
    const RecordSet set(htmDatabase, QStringLiteral("GlassFactors"));
    static const char *const names[ratedglass::Orientations] = {"N", "NE or NW", "E or W", "SE or SW", "S"};
    ratedglass::Factors f;
    auto number = [&](int record, const char *field) {
        bool ok = false;
        const double v = set.value(record, QLatin1String(field)).toDouble(&ok);
        if (!ok || !(v > 0))
            throw RuntimeError(3265, QStringLiteral("The glass factor \"%1\" of record %2 in \"GlassFactors\" is no "
                                                    "figure above 0.")
                                         .arg(QLatin1String(field))
                                         .arg(record));
        return v;
    };
    for (const char *field : {"Orientation", "PSF", "CLF", "CLF Shaded", "IAC Shaded", "SHGC Reference"})
        if (!set.hasField(QLatin1String(field)))
            throw RuntimeError(3265, QStringLiteral("Item \"%1\" not found in \"GlassFactors\".").arg(QLatin1String(field)));
    for (int i = 0; i < ratedglass::Orientations; ++i) {
        int record = 0;
        for (int r = 1; r <= set.recordCount(); ++r)
            if (set.valueText(r, QStringLiteral("Orientation")) == QLatin1String(names[i]))
                record = r;
        if (!record)
            throw RuntimeError(3265, QStringLiteral("\"GlassFactors\" has no record for \"%1\".").arg(QLatin1String(names[i])));
        ratedglass::OrientationFactors &o = f.orientation[i];
        o.orientation = QLatin1String(names[i]);
        o.psf = number(record, "PSF");
        o.clf = number(record, "CLF");
        o.clfShaded = number(record, "CLF Shaded");
        f.iacShaded = number(record, "IAC Shaded");
        f.shgcReference = number(record, "SHGC Reference");
    }
    return f;
}
