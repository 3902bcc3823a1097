#pragma once

// Says, once the rooms are in the house, when their windows and doors are not the envelope's total opening that
// every room's infiltration was worked out from: both figures, and the Design menu's way to take the rooms' sum.
// Nothing is said when they agree, nor again for the same two figures (the design keeps which it said). Saving
// and printing a design call it; the printed assumptions and the export carry both figures whenever they differ.
void SayOpeningsDiffer();
