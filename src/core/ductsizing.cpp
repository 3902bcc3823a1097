#include "ductsizing.h"

#include "design.h"
#include "fancfm.h"
#include "numbers.h"
#include "runtimeerror.h"

#include <cmath>
#include <numbers>

namespace ductsizing {

const char *materialKey(Material m) { return m == Material::Flex ? "flex" : "sheet-metal"; }

QString materialCaption(Material m)
{
    return m == Material::Flex ? QStringLiteral("Flex") : QStringLiteral("Sheet metal");
}

std::optional<Material> materialNamed(const QString &key)
{
    if (key == QLatin1String("flex"))
        return Material::Flex;
    if (key == QLatin1String("sheet-metal"))
        return Material::SheetMetal;
    return std::nullopt;
}

const QList<int> &sizes()
{
    static const QList<int> list = {4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20};
    return list;
}

double frictionPer100(double cfm, double diameter) { return 0.109136 * std::pow(cfm, 1.9) / std::pow(diameter, 5.02); }

double diameterFor(double cfm, double friction) { return std::pow(0.109136 * std::pow(cfm, 1.9) / friction, 1.0 / 5.02); }

double velocity(double cfm, double diameter)
{
    const double areaSqFt = std::numbers::pi * diameter * diameter / 4.0 / 144.0;
    return cfm / areaSqFt;
}

Pressures pressures(const Entries &e)
{
    Pressures p;
    for (const auto &drop : {e.coil, e.filter, e.supplyOutlet, e.returnGrille, e.damper, e.other})
        p.components += drop.value_or(0.0);
    if (e.supplyLength && e.returnLength)
        p.totalLength = *e.supplyLength + *e.returnLength;
    if (!e.externalStatic) {
        p.problem = QStringLiteral("Enter the blower's external static pressure.");
        return p;
    }
    p.available = *e.externalStatic - p.components;
    if (!(*p.available > 0)) {
        p.problem = QStringLiteral("The component losses take all of the external static pressure: no pressure is "
                                   "left for the ducts.");
        return p;
    }
    if (!p.totalLength || !(*p.totalLength > 0)) {
        p.problem = QStringLiteral("Enter the longest supply and return effective lengths.");
        return p;
    }
    p.frictionRate = *p.available * 100.0 / *p.totalLength;
    return p;
}

Duct size(double cfm, double friction, Material material)
{
    Duct d;
    d.cfm = cfm;
    if (!(cfm > 0) || !(friction > 0))
        return d;
    d.exact = diameterFor(cfm, friction);
    const QList<int> &list = sizes();
    int at = -1;
    for (int i = 0; i < list.size(); ++i) {
        // A diameter that comes out on a size (to rounding) is that size.
        if (list.at(i) >= d.exact - 1e-9) {
            at = i;
            break;
        }
    }
    // Flex duct: one common size up from the sheet-metal size, for its rougher inside.
    if (at >= 0 && material == Material::Flex)
        at = at + 1 < list.size() ? at + 1 : -1;
    if (at < 0)
        return d;
    d.size = list.at(at);
    d.fpm = velocity(cfm, d.size);
    d.fast = d.fpm > VelocityLimit;
    return d;
}

QString sizeText(const Duct &d)
{
    if (d.tooLarge())
        return QStringLiteral("over %1 in").arg(sizes().last());
    return d.size > 0 ? QStringLiteral("%1 in").arg(d.size) : QString();
}

QString noFanMessage()
{
    return QStringLiteral("The rooms have no fan CFM yet: apply it with Tools, CFM first. Nothing is sized until "
                          "then.");
}

Sizing work(const Entries &e, const Design &design)
{
    Sizing s;
    s.pressures = pressures(e);
    s.fanApplied = design.fanBasis().has_value() && design.roomCount() > 0;
    if (!s.fanApplied) {
        s.problem = noFanMessage();
        return s;
    }
    // The rooms' air flow as the fan calculator gives it to them: the same basis, the house as it is now.
    float factor = 0;
    try {
        factor = fancfm::work(*design.fanBasis(), design.model()).factor;
    } catch (const RuntimeError &) {
        s.fanApplied = false;
        s.problem = noFanMessage();
        return s;
    }
    const double friction = s.pressures.frictionRate.value_or(0.0);
    for (int i = 0; i < design.roomCount(); ++i) {
        const RoomRecord &r = design.rooms().at(i);
        RoomDuct room;
        room.number = i + 1;
        room.name = r.entries.name;
        const double cfm = r.gain.trimmed().isEmpty() ? 0.0 : num::implicitNumber(fancfm::roomCfm(r.gain, factor));
        room.duct.cfm = std::max(0.0, cfm);
        s.houseCfm += room.duct.cfm;
        s.rooms << room;
    }
    if (!s.pressures.frictionRate) {
        s.problem = s.pressures.problem;
        return s;
    }
    for (RoomDuct &room : s.rooms)
        room.duct = size(room.duct.cfm, friction, e.material);
    s.supplyTrunk = size(s.houseCfm, friction, e.material);
    s.returnTrunk = size(s.houseCfm, friction, e.material);
    return s;
}

} // namespace ductsizing
