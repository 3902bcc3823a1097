#pragma once

#include <QString>
#include <optional>

struct DesignModel;

// What a design file may hold, value by value, by the rules the design's figures are made by when they are
// typed or computed: the entries table (core/entries.h) for the designer's entries, the ranges of the design
// model's fields (temperatures, areas, flags, whole-house totals) and what the shipped databases can give for a
// multiplier or an outdoor condition. A file that breaks one of them is not this program's: it is refused whole
// before anything of the design being worked on is touched (Design::fromRecords). Each check returns "" when the
// value can be, else why not, in words the refusal quotes.
namespace designcheck {

// The extremes of the databases the design's figures are read from; a bound is missing when its database can't
// be read here (then only the model's own limits apply).
struct DataRanges
{
    std::optional<double> htmMax; // the largest multiplier any construction or glass table holds
    std::optional<double> winterOutdoorMin, winterOutdoorMax;
    std::optional<double> summerOutdoorMin, summerOutdoorMax;
    std::optional<double> grainsMin, grainsMax;
};
// Read once per database file (core/datafiles.h names them).
const DataRanges &dataRanges();

// A model field as it was read from its record.
QString fieldProblem(const DesignModel &model, const QString &field);
// A room's entry (control name, its text as typed; "" is an entry not made yet).
QString entryProblem(const QString &control, const QString &text);
// A room's multiplier caption (lblGainhtmWall ...).
QString multiplierProblem(const QString &label, const QString &caption);
// A room's share of the house: its sensible gain and heat loss as the sheet shows them, and its occupants.
QString shareProblem(const QString &gain, const QString &loss, int people);

// The largest figure a multiplier of each kind can be.
double constructionHtmMax();
// The most occupants a house can count: their latent gain is a 16-bit field at 230 Btuh each.
int maxOccupants();

} // namespace designcheck
