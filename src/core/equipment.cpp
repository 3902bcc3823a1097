/*
 * Rates chosen heating and cooling equipment against a house's design loads and works out a heat
 * pump's balance point. The loads come from the design through loadsOf(); checks() picks the items
 * the entries' system calls for, and check() pairs each one with a row of limits(), a figure and a
 * load, then judges their ratio. The system and limit tables are built on first use and handed out
 * by reference, so results can point into them. Nothing else is kept between calls.
 */
#include "equipment.h"

#include "designmodel.h"
#include "numbers.h"
#include "runtimeerror.h"

#include <cmath>

namespace equipment {

namespace {

const QString ManualS = QStringLiteral("ACCA Manual S, Residential Equipment Selection (sizing limits as commonly "
                                       "published; required by IRC M1401.3)");

} // namespace

// Each System needs a row here, or info() throws for it. The keys are what systemNamed() matches,
// so a renamed key is no longer found in designs already saved with the old one.
const QList<SystemInfo> &systems()
{
    static const QList<SystemInfo> list = {
        {System::FurnaceAC, "furnace-ac", "Furnace + air conditioner"},
        {System::HeatPump, "heat-pump", "Heat pump"},
        {System::HeatPumpAux, "heat-pump-aux", "Heat pump + auxiliary heat"},
        {System::HeatingOnly, "heating-only", "Boiler / other heating only"},
        {System::CoolingOnly, "cooling-only", "Cooling only"},
    };
    return list;
}

const SystemInfo &info(System s)
{
    for (const SystemInfo &i : systems())
        if (i.system == s)
            return i;
    throw RuntimeError(Err::IllegalFunctionCall, QStringLiteral("No such system of equipment."));
}

// The match is exact and case-sensitive. An unknown key gives nullopt instead of an error, which
// leaves the choice of a fallback to the caller.
std::optional<System> systemNamed(const QString &key)
{
    for (const SystemInfo &i : systems())
        if (key == QLatin1String(i.key))
            return i.system;
    return std::nullopt;
}

// Defined by exclusion: a new System counts as cooling unless it is named here. checks() relies on
// these four tests to decide what applies.
bool hasCooling(System s) { return s != System::HeatingOnly; }
bool isHeatPump(System s) { return s == System::HeatPump || s == System::HeatPumpAux; }
bool hasFurnace(System s) { return s == System::FurnaceAC || s == System::HeatingOnly; }
bool hasAuxiliary(System s) { return s == System::HeatPumpAux; }

Loads loadsOf(const DesignModel &d)
{
    Loads l;
    l.heatLoss = d.WholeHouseHeatLoss.toNumber();
    l.sensible = d.WholeHouseSensibleGain.toNumber();
    l.latent = d.WholeHouseLatentLoad.toNumber();
    // A total in the design is taken as it stands, even if it differs from the sum; only an empty
    // one is worked out, so 24,000 sensible and 6,000 latent give 30,000.
    l.total = d.WholeHouseTotalGain.isEmpty() ? l.sensible + l.latent : d.WholeHouseTotalGain.toNumber();
    l.winterIndoor = d.WinterIndoorTemp;
    // An empty temperature stays nullopt because 0 would pass for a real 0 °F; balancePoint() then
    // gives no result.
    if (!d.WinterOutdoorTemp.isEmpty())
        l.winterOutdoor = d.WinterOutdoorTemp.toNumber();
    return l;
}

// A nullopt bound leaves that side open. The "when" text only describes its row: the condition
// itself is coded in check(), and the two must change together.
const QList<Limit> &limits()
{
    // Keep docs/equipment.md in step with this table (a test compares them).
    static const QList<Limit> table = {
        {QStringLiteral("heating-output"), Item::HeatingOutput, QStringLiteral("Furnace or boiler output"),
         QStringLiteral("heat loss"), 100, 140, QString(), ManualS},
        {QStringLiteral("heat-pump-coverage"), Item::HeatPumpCoverage,
         QStringLiteral("Heat pump at winter design + auxiliary heat"), QStringLiteral("heat loss"), 100,
         std::nullopt, QString(), ManualS},
        {QStringLiteral("cooling-total"), Item::CoolingTotal, QStringLiteral("Total cooling capacity"),
         QStringLiteral("total cooling load"), 90, 115, QString(), ManualS},
        {QStringLiteral("cooling-total-heat-pump"), Item::CoolingTotal, QStringLiteral("Total cooling capacity"),
         QStringLiteral("total cooling load"), 90, 125,
         QStringLiteral("a heat pump where the heat loss is larger than the total cooling load"), ManualS},
        {QStringLiteral("cooling-sensible"), Item::CoolingSensible, QStringLiteral("Sensible cooling capacity"),
         QStringLiteral("sensible gain"), 100, std::nullopt, QString(), ManualS},
        {QStringLiteral("cooling-latent"), Item::CoolingLatent, QStringLiteral("Latent cooling capacity"),
         QStringLiteral("latent gain"), 100, std::nullopt, QString(), ManualS},
    };
    return table;
}

namespace {

// Looks up by key, not by item, since two rows share Item::CoolingTotal. The reference stays good
// after the call, so check() can keep its address.
const Limit &limitKeyed(const char *key)
{
    for (const Limit &l : limits())
        if (l.key == QLatin1String(key))
            return l;
    throw RuntimeError(Err::IllegalFunctionCall, QStringLiteral("No limit %1.").arg(QLatin1String(key)));
}

} // namespace

QString statusText(Status s)
{
    switch (s) {
    case Status::Pass:
        return QStringLiteral("pass");
    case Status::OutOfLimit:
        return QStringLiteral("out of limit");
    case Status::NotEntered:
        return QStringLiteral("not entered");
    case Status::NoLoad:
        return QStringLiteral("no load");
    }
    return QString();
}

std::optional<double> percent(double figure, double load)
{
    // Written as !(load > 0) so that a NaN load is turned away too; load <= 0 would let it
    // through.
    if (!(load > 0) || !std::isfinite(figure) || !std::isfinite(load))
        return std::nullopt;
    // Worked out as figure × 1000 ÷ load so that a ratio on a tenth comes out exact (27,000 of 30,000 is 900).
    return std::round(figure * 1000.0 / load) / 10.0;
}

QString percentText(const std::optional<double> &p)
{
    return p ? num::formatPattern(*p, QStringLiteral("0.0")) + QStringLiteral(" %") : QString();
}

// A missing figure is tested before a missing load, so with neither present the status is
// NotEntered. In both cases percent stays empty.
Check check(Item item, const Entries &e, const Loads &loads)
{
    Check c;
    c.item = item;
    switch (item) {
    case Item::HeatingOutput:
        c.limit = &limitKeyed("heating-output");
        c.figure = e.heatingOutput;
        c.load = loads.heatLoss;
        break;
    case Item::HeatPumpCoverage:
        // Without a winter-design figure the item stays not entered, even when auxiliary kilowatts
        // are given. With 20,000 Btuh and 5 kW the figure is 20,000 + 17,060.7 = 37,060.7.
        c.limit = &limitKeyed("heat-pump-coverage");
        // The auxiliary heat counts only where the system has it.
        if (e.heatPumpDesign)
            c.figure = *e.heatPumpDesign
                       + (hasAuxiliary(e.system) ? e.auxiliaryKw.value_or(0.0) * BtuhPerKw : 0.0);
        c.load = loads.heatLoss;
        break;
    // With a load of 30,000, a capacity of 36,000 is 120 %: within the heat pump row's 125 but
    // over the ordinary 115. Equal heating and cooling loads take the ordinary row.
    case Item::CoolingTotal:
        // A heat pump may be larger where the heating governs: it is chosen for the winter as much as the summer.
        c.limit = isHeatPump(e.system) && loads.heatLoss > loads.total ? &limitKeyed("cooling-total-heat-pump")
                                                                        : &limitKeyed("cooling-total");
        c.figure = e.totalCooling;
        c.load = loads.total;
        break;
    case Item::CoolingSensible:
        c.limit = &limitKeyed("cooling-sensible");
        c.figure = e.sensibleCooling;
        c.load = loads.sensible;
        break;
    case Item::CoolingLatent:
        c.limit = &limitKeyed("cooling-latent");
        c.figure = e.latentCooling;
        c.load = loads.latent;
        break;
    }
    // Every case above must set the limit; a new Item without a case would leave it null here.
    c.label = c.limit->figure;
    if (!c.figure) {
        c.status = Status::NotEntered;
        return c;
    }
    if (!(c.load > 0)) {
        // No load to carry (no room in the house, or a dry climate's latent load): any capacity covers it, but
        // a ratio to nothing says nothing.
        c.status = Status::NoLoad;
        return c;
    }
    c.percent = percent(*c.figure, c.load);
    // The rounded ratio is what gets compared, and the bounds themselves pass: 26,990 of 30,000 is
    // 89.97 %, rounds to 90.0 and meets a minimum of 90.
    const double p = *c.percent;
    const bool low = c.limit->minPercent && p < *c.limit->minPercent;
    const bool high = c.limit->maxPercent && p > *c.limit->maxPercent;
    c.status = low || high ? Status::OutOfLimit : Status::Pass;
    return c;
}

QList<Check> checks(const Entries &e, const Loads &loads)
{
    QList<Check> out;
    if (hasFurnace(e.system))
        out << check(Item::HeatingOutput, e, loads);
    if (isHeatPump(e.system))
        out << check(Item::HeatPumpCoverage, e, loads);
    if (hasCooling(e.system))
        for (Item i : {Item::CoolingSensible, Item::CoolingLatent, Item::CoolingTotal})
            out << check(i, e, loads);
    return out;
}

std::optional<double> balancePoint(double capacity47, double capacityDesign, double heatLoss, double indoor,
                                   double outdoor)
{
    // These equalities would make the divisor of s or k zero.
    if (!(heatLoss > 0) || outdoor == 47.0 || indoor == outdoor)
        return std::nullopt;
    // Capacity: c(T) = c47 + s·(T − 47), s the slope through both figures. Loss: l(T) = k·(Ti − T), k the heat
    // loss per degree below the indoor temperature. c(T) = l(T) gives T = (k·Ti − c47 + 47·s) / (s + k).
    const double s = (capacity47 - capacityDesign) / (47.0 - outdoor);
    const double k = heatLoss / (indoor - outdoor);
    // k is negative when the outdoor temperature is above the indoor one; a sum near zero means
    // parallel lines.
    if (!(k > 0) || std::abs(s + k) < 1e-12)
        return std::nullopt;
    // With 36,000 at 47 °F, 20,000 at 7 °F, a loss of 37,800 and 70 °F indoors, s is 400 and k is
    // 600, so t = (42,000 − 36,000 + 18,800) / 1,000 = 24.8. The result is not held between the
    // two rated temperatures.
    const double t = (k * indoor - capacity47 + 47.0 * s) / (s + k);
    if (!std::isfinite(t))
        return std::nullopt;
    return t;
}

// Auxiliary heat plays no part: the crossing is that of the heat pump's own capacity.
std::optional<double> balancePoint(const Entries &e, const Loads &loads)
{
    if (!isHeatPump(e.system) || !e.heatPump47 || !e.heatPumpDesign || !loads.winterOutdoor)
        return std::nullopt;
    return balancePoint(*e.heatPump47, *e.heatPumpDesign, loads.heatLoss, loads.winterIndoor, *loads.winterOutdoor);
}

// A value that rounds to zero loses its minus sign in formatPattern(), so -0.04 reads "0.0 °F".
QString temperatureText(const std::optional<double> &t)
{
    return t ? num::formatPattern(*t, QStringLiteral("0.0")) + QStringLiteral(" °F") : QString();
}

} // namespace equipment
