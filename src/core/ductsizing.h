#pragma once

#include <QList>
#include <QString>
#include <optional>

class Design;

// Duct sizes by the friction-rate method: the pressure the blower leaves for the ducts after the components
// (coil, filter, outlets, grilles, dampers) spread over the longest supply and return runs gives the design
// friction rate, and each run's round diameter is the one that carries its air flow at that rate, by the friction
// equation of round galvanized duct, rounded up to the next common size. No widgets: the duct form, the permit
// packet and the export take their figures from here (docs/equipment.md explains the method and its sources).
namespace ductsizing {

enum class Material { SheetMetal, Flex };
const char *materialKey(Material m);     // "sheet-metal", "flex"
QString materialCaption(Material m);     // "Sheet metal", "Flex"
std::optional<Material> materialNamed(const QString &key);

// The entries: pressures in inches of water column, lengths in feet. A component drop not entered counts as 0.
struct Entries
{
    std::optional<double> externalStatic;
    std::optional<double> coil, filter, supplyOutlet, returnGrille, damper, other;
    std::optional<double> supplyLength, returnLength; // effective lengths: straight feet plus fittings
    Material material = Material::SheetMetal;
    bool operator==(const Entries &) const = default;
};

// The velocity above which a branch or a trunk is flagged (fpm).
constexpr double VelocityLimit = 900;
// The common round sizes (in), smallest first.
const QList<int> &sizes();

// Friction loss of round galvanized duct, in. w.c. per 100 ft: 0.109136 · Q^1.9 / D^5.02 (Q cfm, D in).
double frictionPer100(double cfm, double diameter);
// The diameter (in) at which Q has the friction rate f, from the same equation.
double diameterFor(double cfm, double friction);
// Air velocity (fpm) of Q in a round duct of D inches.
double velocity(double cfm, double diameter);

struct Pressures
{
    double components = 0;             // the component drops added up
    std::optional<double> available;   // external static − components
    std::optional<double> totalLength; // supply + return effective length
    std::optional<double> frictionRate; // available × 100 ÷ total length; only for available > 0
    QString problem; // why there is no friction rate ("" when there is one)
};
Pressures pressures(const Entries &e);

struct Duct
{
    double cfm = 0;
    double exact = 0;  // the diameter the equation gives for the friction rate
    int size = 0;      // the common size it is rounded up to (flex one size further); 0 when above the largest
    double fpm = 0;    // the velocity in the duct of that size
    bool fast = false; // above the velocity limit
    bool tooLarge() const { return size == 0 && cfm > 0; }
};
// A run of cfm at the friction rate in the material. A run of no air has no duct (size 0, not too large).
Duct size(double cfm, double friction, Material material);
// "8 in", "over 20 in", "" for no duct.
QString sizeText(const Duct &d);

struct RoomDuct
{
    int number = 0;
    QString name;
    Duct duct;
};

struct Sizing
{
    Pressures pressures;
    // The rooms' fan CFM has been applied (Tools ▸ CFM); until then nothing is sized.
    bool fanApplied = false;
    QList<RoomDuct> rooms;
    double houseCfm = 0;
    Duct supplyTrunk, returnTrunk;
    // What keeps the rooms from being sized ("" when they are).
    QString problem;
    bool sized() const { return problem.isEmpty(); }
};
// Every room of the house from its fan CFM, and the trunks for the house CFM (the rooms' air flow added up).
Sizing work(const Entries &e, const Design &design);

// What the form and the packet say before the fan CFM is applied.
QString noFanMessage();

} // namespace ductsizing
