#pragma once

#include "core/design.h"

namespace grid {
class Sheet;
}

// The permit packet's own pages, laid out as sheets for the grid's printing (as the other reports are). No
// widgets: every figure is the core's, so the pages, the forms and the export agree.
namespace report {

// The plan-review page: the items of the residential plans examiner review form in its order (design
// conditions, building, loads, equipment, duct design), each with the design's figure and, where a limit
// applies, the equipment's ratio to the load, the limit and the mark (pass / out of limit). Returns the last row.
int fillPlanReview(grid::Sheet &into, const Design &design, const grid::Sheet &summary);

// The duct sizes by room: the friction rate they rest on, every room's air flow, round size and velocity (a
// velocity above the limit flagged), and the supply and return trunks; or why nothing is sized. Returns the
// last row.
int fillDuctSizes(grid::Sheet &into, const Design &design);

} // namespace report
