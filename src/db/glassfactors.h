#pragma once

#include "core/ratedglass.h"

#include <QString>

// The factors a rated window is worked from, as the HTM database holds them ("GlassFactors", one record per
// orientation). Throws RuntimeError (3024 the file, 3078 the table, 3265 a field) when they can't be read, so a
// database without them never gives a window a multiplier of 0.
ratedglass::Factors readGlassFactors(const QString &htmDatabase);
