#pragma once

// Heat loss through the ground: the U-factor of a basement wall's part below grade and of a basement floor, as
// the Manual J procedure is coded in NREL's OpenStudio-HPXML (the later version of hvac_sizing.rb). Shared by the
// database generator and its tests, so a cross-check against another source reads the same relation the
// database was built from.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calora_belowgrade {

struct WallFacts
{
    double rMaterial = 0;   // the wall itself (8 in concrete: 8 / 12.5), h·ft²·°F/Btu
    double rInsideFilm = 0; // 0.68
    double soilK = 0;       // Btu/h·ft·°F
    double storage = 0;     // the soil storage factor, 0.85
};

// U of the part of a foundation wall that lies below grade, per ft² of that part. The part is cut into bands of
// 1 ft from grade down (the last one shorter when the depth is no whole number); each band's heat takes the soil
// path of its mid-depth, (π·d/2)/k, in series with the wall, its insulation and the inside film. The bands'
// conductances are averaged by their size over the depth and multiplied by the storage factor. Insulation covers
// the whole depth.
inline double wallU(double depthFt, double rInsulation, const WallFacts &f)
{
    if (!(depthFt > 0))
        return 0;
    double sum = 0;
    for (double top = 0; top < depthFt; top += 1.0) {
        const double bottom = std::min(top + 1.0, depthFt);
        const double size = bottom - top;
        const double mid = (top + bottom) / 2.0;
        const double rSoil = (std::numbers::pi * mid / 2.0) / f.soilK;
        sum += size / (rSoil + f.rMaterial + f.rInsideFilm + rInsulation);
    }
    return f.storage * sum / depthFt;
}

struct FloorFacts
{
    double soilK = 0;
    double rOther = 0;          // 1.47
    double storage = 0;         // 0.85
    double insulatedFactor = 0; // 0.70
};

// Average U of a basement floor per ft² of floor: z the floor's depth below grade and w the basement's shortest
// width, both in ft.
//   U = 2k/(π·w) · [ln(w/2 + z/2 + k·R/π) − ln(z/2 + k·R/π)] × storage (× insulated factor)
inline double floorU(double depthFt, double widthFt, bool insulated, const FloorFacts &f)
{
    const double c = f.soilK * f.rOther / std::numbers::pi;
    const double u = 2.0 * f.soilK / (std::numbers::pi * widthFt)
                     * (std::log(widthFt / 2.0 + depthFt / 2.0 + c) - std::log(depthFt / 2.0 + c));
    return u * f.storage * (insulated ? f.insulatedFactor : 1.0);
}

} // namespace calora_belowgrade
