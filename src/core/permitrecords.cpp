/*
 * Writes the equipment, duct and site entries as three-word records (kind, name, value) and
 * rebuilds the entries from such records. The two figure lists drive both directions: write()
 * walks them to pick out the figures that were entered, and Reader looks a record's name up in
 * them to learn which form entry's rule its value must pass. figure() turns the same name into the
 * member that holds the value. The reading side expects owns() to be asked about a kind first,
 * then read() for each matching record, then finish() after the last one.
 */
#include "permitrecords.h"

#include "entries.h"
#include "runtimeerror.h"

#include <QSet>

namespace permitrecords {

namespace {

const QString SiteKind = QStringLiteral("site");
const QString EquipmentKind = QStringLiteral("equipment");
const QString DuctsKind = QStringLiteral("ducts");

[[noreturn]] void damaged(const QString &file, int line, const QString &why)
{
    throw RuntimeError(321, QStringLiteral("The design file %1 is damaged at line %2: %3.").arg(file).arg(line).arg(why));
}

// Written so that any figure an entry takes reads back to the same number, and as an entry reads it.
QString number(double v) { return QString::number(v, 'g', 15); }

// The pointer goes into one of the static lists below, so it stays valid; nullptr means the name
// is no figure and the caller reports it.
const FigureName *named(const QList<FigureName> &list, const QString &record)
{
    for (const FigureName &f : list)
        if (record == QLatin1String(f.record))
            return &f;
    return nullptr;
}

} // namespace

// The comparison in read() is exact, so "n" or "North" in a file is refused.
const QStringList &directions()
{
    static const QStringList list = {QStringLiteral("N"), QStringLiteral("NE"), QStringLiteral("E"),
                                     QStringLiteral("SE"), QStringLiteral("S"), QStringLiteral("SW"),
                                     QStringLiteral("W"), QStringLiteral("NW")};
    return list;
}

// The list order is the order the figures are written in. A name added here needs a row in
// figure() too, because read() dereferences what figure() returns for a name it found here.
const QList<FigureName> &equipmentFigures()
{
    static const QList<FigureName> list = {
        {"total", "frmEquip", "txtTotalCap"},     {"sensible", "frmEquip", "txtSensCap"},
        {"latent", "frmEquip", "txtLatCap"},      {"heating", "frmEquip", "txtHeatOut"},
        {"hp-design", "frmEquip", "txtHPDesign"}, {"hp-47", "frmEquip", "txtHP47"},
        {"aux-kw", "frmEquip", "txtAuxKW"},       {"heating-cfm", "frmEquip", "txtHeatCFM"},
        {"cooling-cfm", "frmEquip", "txtCoolCFM"},
    };
    return list;
}

const QList<FigureName> &ductFigures()
{
    static const QList<FigureName> list = {
        {"external", "frmDuct", "txtExtStatic"},         {"coil", "frmDuct", "txtCoil"},
        {"filter", "frmDuct", "txtFilter"},              {"supply-outlet", "frmDuct", "txtSupplyOutlet"},
        {"return-grille", "frmDuct", "txtReturnGrille"}, {"damper", "frmDuct", "txtDamper"},
        {"other", "frmDuct", "txtOtherLoss"},            {"supply-length", "frmDuct", "txtSupplyLen"},
        {"return-length", "frmDuct", "txtReturnLen"},
    };
    return list;
}

// The result points into e, so it is good only as long as e is. An unknown name gives nullptr,
// while a known name with nothing entered gives a pointer to an empty optional.
std::optional<double> *figure(equipment::Entries &e, const QString &record)
{
    const struct { const char *name; std::optional<double> *field; } map[] = {
        {"total", &e.totalCooling},      {"sensible", &e.sensibleCooling}, {"latent", &e.latentCooling},
        {"heating", &e.heatingOutput},   {"hp-design", &e.heatPumpDesign}, {"hp-47", &e.heatPump47},
        {"aux-kw", &e.auxiliaryKw},      {"heating-cfm", &e.heatingCfm},   {"cooling-cfm", &e.coolingCfm},
    };
    for (const auto &m : map)
        if (record == QLatin1String(m.name))
            return m.field;
    return nullptr;
}

std::optional<double> *figure(ductsizing::Entries &e, const QString &record)
{
    const struct { const char *name; std::optional<double> *field; } map[] = {
        {"external", &e.externalStatic},    {"coil", &e.coil},
        {"filter", &e.filter},              {"supply-outlet", &e.supplyOutlet},
        {"return-grille", &e.returnGrille}, {"damper", &e.damper},
        {"other", &e.other},                {"supply-length", &e.supplyLength},
        {"return-length", &e.returnLength},
    };
    for (const auto &m : map)
        if (record == QLatin1String(m.name))
            return m.field;
    return nullptr;
}

// Site facts that were not entered are left out. For equipment and ducts, the system and the
// material are written before any figure, whatever else is blank, because finish() refuses a
// section without them.
QList<QStringList> write(const std::optional<equipment::Entries> &equipment,
                         const std::optional<ductsizing::Entries> &ducts, const SiteFacts &site)
{
    QList<QStringList> out;
    if (!site.frontDoor.isEmpty())
        out << QStringList{SiteKind, QStringLiteral("frontdoor"), site.frontDoor};
    if (site.bedrooms)
        out << QStringList{SiteKind, QStringLiteral("bedrooms"), QString::number(*site.bedrooms)};
    if (!site.licence.isEmpty())
        out << QStringList{SiteKind, QStringLiteral("licence"), site.licence};
    if (equipment) {
        // A working copy, since figure() hands out a pointer for writing and takes no const
        // entries.
        equipment::Entries e = *equipment;
        out << QStringList{EquipmentKind, QStringLiteral("system"), QString::fromLatin1(equipment::info(e.system).key)};
        out << QStringList{EquipmentKind, QStringLiteral("make"), e.make};
        out << QStringList{EquipmentKind, QStringLiteral("model"), e.model};
        // The test is for a figure being present, not for its size: an entered 0 is written as
        // "0", and a blank one gives no record.
        for (const FigureName &f : equipmentFigures())
            if (const std::optional<double> *v = figure(e, QString::fromLatin1(f.record)); v && *v)
                out << QStringList{EquipmentKind, QString::fromLatin1(f.record), number(**v)};
    }
    if (ducts) {
        ductsizing::Entries d = *ducts;
        out << QStringList{DuctsKind, QStringLiteral("material"), QString::fromLatin1(ductsizing::materialKey(d.material))};
        for (const FigureName &f : ductFigures())
            if (const std::optional<double> *v = figure(d, QString::fromLatin1(f.record)); v && *v)
                out << QStringList{DuctsKind, QString::fromLatin1(f.record), number(**v)};
    }
    return out;
}

// read() takes any kind that is neither site nor equipment for ducts, so a record must pass this
// test before it gets there.
bool Reader::owns(const QString &kind) { return kind == SiteKind || kind == EquipmentKind || kind == DuctsKind; }

// A throw leaves what earlier records filled in, and perhaps a newly created equipment or ducts,
// in the public members. Their contents are complete only after finish() has returned.
void Reader::read(const TextRecord &r)
{
    // value(0) gives "" on an empty list, where at(0) would not be allowed; the size check below
    // then guards at(1) and at(2).
    const QStringList &w = r.words;
    const QString kind = w.value(0);
    if (w.size() != 3)
        damaged(m_file, r.line, QStringLiteral("a %1 record has %2 fields, not 2").arg(kind).arg(w.size() - 1));
    const QString what = w.at(1);
    const QString value = w.at(2);
    // The kind is part of the key, so a name may occur once under each kind. A second "equipment
    // total" is refused even when it repeats the same value.
    const QString key = kind + u' ' + what;
    if (m_seen.contains(key))
        damaged(m_file, r.line, QStringLiteral("the %1 %2 is given twice").arg(kind, what));
    m_seen.insert(key);

    // A figure is what its entry would take, by that entry's rule.
    const auto figureOf = [&](const FigureName *name) {
        // The form and control names pick the rule. Any reading other than Number is refused, and
        // the rule's own message is quoted in the error.
        const entries::Rule &rule = entries::rule(QString::fromLatin1(name->form), QString::fromLatin1(name->control));
        const entries::Reading reading = entries::read(rule, value);
        if (reading.status != entries::Reading::Number)
            damaged(m_file, r.line, QStringLiteral("the %1 %2 \"%3\" is refused (%4)")
                                        .arg(kind, what, RuntimeError::excerpt(value), rule.message()));
        return reading.value;
    };

    if (kind == SiteKind) {
        if (what == QLatin1String("frontdoor")) {
            if (!directions().contains(value))
                damaged(m_file, r.line, QStringLiteral("the front door faces \"%1\", which is no direction")
                                            .arg(RuntimeError::excerpt(value)));
            site.frontDoor = value;
        } else if (what == QLatin1String("bedrooms")) {
            // Bedrooms is in neither figure list, so its name is made up here just to reach the
            // rule of its box.
            const FigureName bedrooms{"bedrooms", "frmSiteInfo", "txtBedrooms"};
            site.bedrooms = int(figureOf(&bedrooms));
        } else if (what == QLatin1String("licence")) {
            // Taken as it stands. An empty value is the same as no licence and is not written
            // again.
            site.licence = value;
        } else {
            damaged(m_file, r.line, QStringLiteral("unknown site record \"%1\"").arg(RuntimeError::excerpt(what)));
        }
        return;
    }
    if (kind == EquipmentKind) {
        // The first equipment record, whichever it is, creates the entries. Its line is kept
        // because finish() has no record at hand to name when the system is absent.
        if (!equipment) {
            equipment.emplace();
            m_equipmentLine = r.line;
        }
        if (what == QLatin1String("system")) {
            const auto s = equipment::systemNamed(value);
            if (!s)
                damaged(m_file, r.line, QStringLiteral("unknown system of equipment \"%1\"")
                                            .arg(RuntimeError::excerpt(value)));
            equipment->system = *s;
            // Kept apart from the value, because the system field alone can't tell finish()
            // whether a record set it.
            m_system = true;
        } else if (what == QLatin1String("make")) {
            equipment->make = value;
        } else if (what == QLatin1String("model")) {
            equipment->model = value;
        } else if (const FigureName *f = named(equipmentFigures(), what)) {
            *figure(*equipment, what) = figureOf(f);
        } else {
            damaged(m_file, r.line, QStringLiteral("unknown equipment record \"%1\"").arg(RuntimeError::excerpt(what)));
        }
        return;
    }
    // Only ducts are left here, given the test in owns(). As with the equipment, the first record
    // creates the entries and its line is remembered.
    if (!ducts) {
        ducts.emplace();
        m_ductsLine = r.line;
    }
    if (what == QLatin1String("material")) {
        const auto m = ductsizing::materialNamed(value);
        if (!m)
            damaged(m_file, r.line, QStringLiteral("unknown duct material \"%1\"").arg(RuntimeError::excerpt(value)));
        ducts->material = *m;
        m_material = true;
    } else if (const FigureName *f = named(ductFigures(), what)) {
        *figure(*ducts, what) = figureOf(f);
    } else {
        damaged(m_file, r.line, QStringLiteral("unknown ducts record \"%1\"").arg(RuntimeError::excerpt(what)));
    }
}

// Records may come in any order, so a system or material given last is fine and its absence shows
// only now. Without this call, equipment with no system record would be accepted.
void Reader::finish()
{
    if (equipment && !m_system)
        damaged(m_file, m_equipmentLine, QStringLiteral("the equipment has no system"));
    if (ducts && !m_material)
        damaged(m_file, m_ductsLine, QStringLiteral("the ducts have no material"));
}

} // namespace permitrecords
