#pragma once

#include <QString>

// A window given by the rating on its label (U-factor and SHGC) instead of by its type: its winter and summer
// multipliers, worked from the same factors the glass table's window rows come from.
namespace ratedglass {

// The orientations of the summer glass, in the order of the summary sheet's rows (N, NE or NW, E or W,
// SE or SW, S).
constexpr int Orientations = 5;

struct OrientationFactors
{
    QString orientation;     // "N", "NE or NW", ...
    double psf = 0;          // peak solar factor at the design latitude, Btu/h·ft²
    double clf = 0;          // cooling load factor without internal shading
    double clfShaded = 0;    // with internal shading
};

struct Factors
{
    OrientationFactors orientation[Orientations];
    double iacShaded = 0;     // internal shading factor with blinds or curtains (1 without)
    double shgcReference = 0; // the SHGC the peak solar factor is given for (clear single glass, 0.87)
};

// The rated figures a window label carries, within what the envelope form accepts.
constexpr double MinU = 0.10, MaxU = 1.30;
constexpr double MinShgc = 0.10, MaxShgc = 0.90;

struct Multipliers
{
    double winter = 0;                // U × winter difference
    double summer[Orientations] = {}; // per orientation, as the summary sheet's rows 15 to 19 hold them
};

// Winter: U × winter difference. Summer, per orientation: PSF × CLF × SHGC × IAC / SHGC reference + U × summer
// difference, with the internal-shading CLF and IAC when the house has internal shading. Each is rounded to one
// decimal, halves away from zero, as the glass table's rows are.
Multipliers multipliers(const Factors &factors, double u, double shgc, bool internalShading, double winterDifference,
                        double summerDifference);

// One decimal, halves away from zero; a tiny nudge keeps products such as 0.30 × 25 = 7.4999… from rounding down
// through binary error (the rule the generated tables are stored by).
double oneDecimal(double v);

// How the rating is named where the design is described: "By rating,U 0.30,SHGC 0.25".
QString description(double u, double shgc);
// Whether a component's description is that of a rated window.
bool isRatedDescription(const QString &description);

} // namespace ratedglass
