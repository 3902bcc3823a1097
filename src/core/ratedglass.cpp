/*
 * Works out a rated window's multipliers from its two label figures and the glass factors, and
 * writes and recognises the description that marks such a window.
 */
#include "ratedglass.h"

#include <algorithm>
#include <cmath>

namespace ratedglass {

double oneDecimal(double v)
{
    // The nudge grows with the figure and follows its sign: 12.4999999999 becomes just over 12.5
    // and rounds to 13, giving 1.3; -1.25 gives -1.3.
    const double scaled = v * 10.0;
    return std::round(scaled + std::copysign(1e-9 * std::max(1.0, std::fabs(scaled)), scaled)) / 10.0;
}

Multipliers multipliers(const Factors &f, double u, double shgc, bool internalShading, double winterDifference,
                        double summerDifference)
{
    Multipliers m;
    m.winter = oneDecimal(u * winterDifference);
    const double iac = internalShading ? f.iacShaded : 1.0;
    for (int i = 0; i < Orientations; ++i) {
        const OrientationFactors &o = f.orientation[i];
        const double clf = internalShading ? o.clfShaded : o.clf;
        m.summer[i] = oneDecimal(o.psf * clf * shgc * iac / f.shgcReference + u * summerDifference);
    }
    return m;
}

QString description(double u, double shgc)
{
    return QStringLiteral("By rating,U %1,SHGC %2").arg(u, 0, 'f', 2).arg(shgc, 0, 'f', 2);
}

bool isRatedDescription(const QString &d) { return d.startsWith(QLatin1String("By rating,")); }

} // namespace ratedglass
