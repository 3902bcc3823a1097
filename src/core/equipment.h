#pragma once

#include <QList>
#include <QString>
#include <optional>

struct DesignModel;

// The equipment chosen for the house, checked against its loads: what the designer read off the manufacturer's
// expanded data at the design conditions, each figure's ratio to the load it serves and whether that ratio lies
// within the limits commonly published for equipment selection (docs/equipment.md lists them with their
// sources). A figure out of its limit is shown as such, never refused. No widgets: the equipment form, the permit
// packet and the export all take their figures from here.
namespace equipment {

enum class System { FurnaceAC, HeatPump, HeatPumpAux, HeatingOnly, CoolingOnly };

struct SystemInfo
{
    System system;
    const char *key;     // as a design file writes it: "furnace-ac"
    const char *caption; // as the form lists it: "Furnace + air conditioner"
};
const QList<SystemInfo> &systems();
const SystemInfo &info(System s);
std::optional<System> systemNamed(const QString &key);

bool hasCooling(System s);
bool isHeatPump(System s);
// A furnace or a boiler: heating by its own output, not by a heat pump.
bool hasFurnace(System s);
bool hasAuxiliary(System s);

// Btuh in a kilowatt of electric resistance heat.
constexpr double BtuhPerKw = 3412.14;

// The figures of the equipment as entered; a figure not entered is nullopt.
struct Entries
{
    System system = System::FurnaceAC;
    QString make, model;
    std::optional<double> totalCooling, sensibleCooling, latentCooling; // Btuh at the design conditions
    std::optional<double> heatingOutput;                                // Btuh, furnace or boiler
    std::optional<double> heatPumpDesign, heatPump47;                   // Btuh at the winter design temp. and 47 °F
    std::optional<double> auxiliaryKw;                                  // kW
    std::optional<double> heatingCfm, coolingCfm;                       // the blower's air flow
    bool operator==(const Entries &) const = default;
};

// The loads the equipment is checked against, and the winter temperatures of the balance point.
struct Loads
{
    double heatLoss = 0, sensible = 0, latent = 0, total = 0;
    double winterIndoor = 0;
    std::optional<double> winterOutdoor;
};
Loads loadsOf(const DesignModel &d);

// What a check compares.
enum class Item { CoolingTotal, CoolingSensible, CoolingLatent, HeatingOutput, HeatPumpCoverage };

// One row of the limits table: the figure, the load it is a ratio of, the lowest and highest ratio (percent) that
// pass, and where the limit is published.
struct Limit
{
    QString key;
    Item item;
    QString figure;
    QString load;
    std::optional<double> minPercent, maxPercent;
    QString when; // when the row applies ("" always)
    QString source;
};
// The one table of limits (docs/equipment.md shows it; a test compares them).
const QList<Limit> &limits();

enum class Status {
    Pass,
    OutOfLimit,
    NotEntered, // the equipment figure is not entered
    NoLoad,     // the design has no such load yet (no room added)
};
QString statusText(Status s); // "pass", "out of limit", "not entered", "no load"

struct Check
{
    Item item;
    QString label;
    std::optional<double> figure; // the equipment's figure (Btuh)
    double load = 0;              // the design's load (Btuh)
    std::optional<double> percent; // the ratio in percent to a tenth, as checked
    const Limit *limit = nullptr;
    Status status = Status::NotEntered;
};

// The checks that apply to the entries' system, in the plan-review order: heating first, then cooling.
QList<Check> checks(const Entries &e, const Loads &loads);
// The one check of an item (also for a system it does not apply to).
Check check(Item item, const Entries &e, const Loads &loads);

// The ratio of figure to load in percent, to a tenth (halves away from zero); nullopt without a load above 0.
std::optional<double> percent(double figure, double load);
// "97.3 %", or "" for none.
QString percentText(const std::optional<double> &p);

// The heat pump's thermal balance point (°F): where its capacity line, straight through its 47 °F figure and
// its winter-design figure, meets the house's loss line (0 at the winter indoor temperature, the heat loss at
// the winter outdoor design temperature). nullopt when the lines don't meet in one point (no heat loss, the
// winter design at 47 °F or the indoor temperature, lines that run parallel).
std::optional<double> balancePoint(double capacity47, double capacityDesign, double heatLoss, double indoor,
                                   double outdoor);
// The balance point of the entries for the design, when the system is a heat pump and both figures are entered.
std::optional<double> balancePoint(const Entries &e, const Loads &loads);
// "31.6 °F", or "".
QString temperatureText(const std::optional<double> &t);

} // namespace equipment
