#pragma once

#include <QString>

class DesignModel;

// The fan air flow of the rooms: a cooling factor (cfm for each Btuh of sensible gain) worked out from the
// actual fan CFM or from a design CFM per ton of the whole-house load, and each room's air flow from it. One
// calculation for the fan calculator and for the summary, which keeps the rooms' air flow following the house
// once it has been applied.
namespace fancfm {

constexpr double BtuhPerTon = 12000;

// What the factor is worked out from: the actual fan CFM of the equipment, or the design CFM per ton.
struct Basis
{
    bool actual = false;
    double figure = 0;
    bool operator==(const Basis &) const = default;
};

struct Result
{
    float factor = 0;
    // The fan CFM the per-ton figure asks for (the whole-house total gain in tons times the figure); 0 for an
    // actual fan CFM.
    double calculatedCfm = 0;
};

// How the calculator shows the loads: a zero load as nothing.
inline const QString LoadPattern = QStringLiteral("##,###");
// A load as the calculator shows it, read back (nothing as 0).
double shownLoad(double load);

// The factor for the design's whole-house loads. No sensible gain is the runtime's division by zero (11).
Result work(const Basis &basis, const DesignModel &d);

// A room's air flow from its sensible gain as the sheet shows it ("3,000"), halves to even; as the sheet writes
// it (" 480", "-40"). A gain that is not a number is the runtime's type mismatch (13).
QString roomCfm(const QString &sensibleCell, float factor);

} // namespace fancfm
