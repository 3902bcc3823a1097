#include "designexport.h"

#include "core/design.h"
#include "core/ductsizing.h"
#include "core/equipment.h"
#include "core/numbers.h"
#include "core/openings.h"
#include "core/roomload.h"
#include "core/trace.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"
#include "report/designreport.h"

#include <QList>
#include <QPair>

namespace designexport {
namespace {

const char *const MODULE = "EXPORT";

// ---- JSON, written with its keys in the documented order

// A JSON string. Characters outside the basic plane come as surrogate pairs: texts are encoded in runs, so that
// the pairs stay whole.
QByteArray jsonText(const QString &s)
{
    QByteArray out = "\"";
    QString run;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u != u'"' && u != u'\\') {
            run += c;
            continue;
        }
        out += run.toUtf8();
        run.clear();
        switch (u) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        default:
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
        }
    }
    return out + run.toUtf8() + '"';
}

QByteArray jsonNumber(const std::optional<double> &v) { return v ? num::plainText(*v).toUtf8() : QByteArray("null"); }

QByteArray indent(int level) { return QByteArray(2 * level, ' '); }

using Members = QList<QPair<const char *, QByteArray>>;

QByteArray object(const Members &members, int level)
{
    if (members.isEmpty())
        return "{}";
    QByteArray out = "{\n";
    for (int i = 0; i < members.size(); ++i) {
        out += indent(level + 1) + '"' + members.at(i).first + "\": " + members.at(i).second;
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    return out + indent(level) + '}';
}

QByteArray array(const QList<QByteArray> &items, int level)
{
    if (items.isEmpty())
        return "[]";
    QByteArray out = "[\n";
    for (int i = 0; i < items.size(); ++i)
        out += indent(level + 1) + items.at(i) + (i + 1 < items.size() ? ",\n" : "\n");
    return out + indent(level) + ']';
}

std::optional<double> value(const QString &shown) { return report::figureValue(shown); }

QByteArray surfaceJson(const report::SurfaceLine &s, int level)
{
    return object({{"surface", jsonText(s.surface)},
                   {"construction", jsonText(s.construction)},
                   {"area", jsonNumber(value(s.area))},
                   {"gain_htm", jsonNumber(value(s.gainHtm))},
                   {"gain", jsonNumber(value(s.gain))},
                   {"loss_htm", jsonNumber(value(s.lossHtm))},
                   {"loss", jsonNumber(value(s.loss))}},
                  level);
}

QByteArray roomJson(const report::RoomLoads &r, int level)
{
    QList<QByteArray> surfaces;
    for (const report::SurfaceLine &s : r.surfaces)
        surfaces << surfaceJson(s, level + 2);
    return object({{"number", QByteArray::number(r.number)},
                   {"name", jsonText(r.name)},
                   {"area", jsonNumber(value(r.area))},
                   {"sensible_gain", jsonNumber(value(r.totalGain))},
                   {"heat_loss", jsonNumber(value(r.totalLoss))},
                   {"cfm", jsonNumber(value(r.cfm))},
                   {"surfaces", array(surfaces, level + 1)}},
                  level);
}

QByteArray jsonBool(bool b) { return b ? QByteArray("true") : QByteArray("false"); }

QByteArray jsonTextOrNull(const QString &s) { return s.isEmpty() ? QByteArray("null") : jsonText(s); }

// The equipment as entered, its checks against the loads and the heat pump's balance point; null when none is.
QByteArray equipmentJson(const Design &design, int level)
{
    if (!design.equipment())
        return "null";
    const equipment::Entries &e = *design.equipment();
    const equipment::Loads loads = equipment::loadsOf(design.model());
    QList<QByteArray> checks;
    for (const equipment::Check &c : equipment::checks(e, loads))
        checks << object({{"check", jsonText(c.limit->key)},
                          {"figure", jsonNumber(c.figure)},
                          {"load", jsonNumber(c.load)},
                          {"percent", jsonNumber(c.percent)},
                          {"min_percent", jsonNumber(c.limit->minPercent)},
                          {"max_percent", jsonNumber(c.limit->maxPercent)},
                          {"status", jsonText(equipment::statusText(c.status))}},
                         level + 2);
    return object({{"system", jsonText(QString::fromLatin1(equipment::info(e.system).key))},
                   {"make", jsonText(e.make)},
                   {"model", jsonText(e.model)},
                   {"total_cooling", jsonNumber(e.totalCooling)},
                   {"sensible_cooling", jsonNumber(e.sensibleCooling)},
                   {"latent_cooling", jsonNumber(e.latentCooling)},
                   {"heating_output", jsonNumber(e.heatingOutput)},
                   {"heat_pump_design", jsonNumber(e.heatPumpDesign)},
                   {"heat_pump_47", jsonNumber(e.heatPump47)},
                   {"auxiliary_kw", jsonNumber(e.auxiliaryKw)},
                   {"heating_cfm", jsonNumber(e.heatingCfm)},
                   {"cooling_cfm", jsonNumber(e.coolingCfm)},
                   {"balance_point", jsonNumber(equipment::balancePoint(e, loads))},
                   {"checks", array(checks, level + 1)}},
                  level);
}

Members ductMembers(const ductsizing::Duct &d, bool sized)
{
    return {{"cfm", jsonNumber(d.cfm)},
            {"size", sized && d.size > 0 ? QByteArray::number(d.size) : QByteArray("null")},
            {"velocity", sized && d.size > 0 ? jsonNumber(d.fpm) : QByteArray("null")},
            {"fast", jsonBool(sized && d.fast)},
            {"too_large", jsonBool(sized && d.tooLarge())}};
}

// The duct design as entered and the sizes it gives the house; null when none is entered.
QByteArray ductsJson(const Design &design, int level)
{
    if (!design.ducts())
        return "null";
    const ductsizing::Entries &e = *design.ducts();
    const ductsizing::Sizing s = ductsizing::work(e, design);
    const ductsizing::Pressures &p = s.pressures;
    QList<QByteArray> rooms;
    for (const ductsizing::RoomDuct &r : s.rooms)
        rooms << object(Members{{"number", QByteArray::number(r.number)}, {"name", jsonText(r.name)}}
                            + ductMembers(r.duct, s.sized()),
                        level + 2);
    return object({{"material", jsonText(QString::fromLatin1(ductsizing::materialKey(e.material)))},
                   {"external_static", jsonNumber(e.externalStatic)},
                   {"coil", jsonNumber(e.coil)},
                   {"filter", jsonNumber(e.filter)},
                   {"supply_outlet", jsonNumber(e.supplyOutlet)},
                   {"return_grille", jsonNumber(e.returnGrille)},
                   {"damper", jsonNumber(e.damper)},
                   {"other", jsonNumber(e.other)},
                   {"supply_length", jsonNumber(e.supplyLength)},
                   {"return_length", jsonNumber(e.returnLength)},
                   {"component_losses", jsonNumber(p.components)},
                   {"available_static", jsonNumber(p.available)},
                   {"total_length", jsonNumber(p.totalLength)},
                   {"friction_rate", jsonNumber(p.frictionRate)},
                   {"sized", jsonBool(s.sized())},
                   {"problem", jsonTextOrNull(s.problem)},
                   {"house_cfm", s.fanApplied ? jsonNumber(s.houseCfm) : QByteArray("null")},
                   {"rooms", array(rooms, level + 1)},
                   {"supply_trunk", object(ductMembers(s.supplyTrunk, s.sized()), level + 1)},
                   {"return_trunk", object(ductMembers(s.returnTrunk, s.sized()), level + 1)}},
                  level);
}

// ---- CSV

// A spreadsheet takes a cell that begins with one of these as a formula (a tab or carriage return can hide one
// after it), and a formula in a room's name could run when the file is opened there. Such a text gets the usual
// leading apostrophe, which spreadsheets show as text and do not print.
bool looksLikeFormula(const QString &s)
{
    if (s.isEmpty())
        return false;
    const QChar c = s.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

QByteArray csvText(const QString &text)
{
    const QString s = looksLikeFormula(text) ? QStringLiteral("'") + text : text;
    const bool quote = s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r')
                       || s != s.trimmed();
    if (!quote)
        return s.toUtf8();
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return '"' + q.toUtf8() + '"';
}

QByteArray csvNumber(const std::optional<double> &v) { return v ? num::plainText(*v).toUtf8() : QByteArray(); }

} // namespace

std::optional<Format> formatNamed(const QString &name)
{
    if (name == QLatin1String("json"))
        return Format::Json;
    if (name == QLatin1String("csv"))
        return Format::Csv;
    return std::nullopt;
}

void readDesignFile(const QString &path, grid::Sheet &sheet, Design &design)
{
    TRACE_PROC(MODULE, "-ReadDesignFile");
    grid::Sheet read;
    TextRecords records;
    grid::SheetFile::load(path, read, &records);
    Design opened;
    if (records.isEmpty()) {
        opened.startNew();
        opened.setSummaryOnly(true);
    } else {
        Design::fromRecords(records, path, opened);
    }
    sheet.assign(read);
    design.assign(opened);
}

QByteArray json(const Design &design, const grid::Sheet &sheet)
{
    TRACE_PROC(MODULE, "-ExportJson");
    const report::DesignFacts facts = report::designFacts(design, sheet);
    const report::Conditions &c = facts.conditions;
    const QByteArray conditions = object({{"winter_indoor", jsonNumber(value(c.winterIndoor))},
                                          {"winter_outdoor", jsonNumber(value(c.winterOutdoor))},
                                          {"winter_td", jsonNumber(value(c.winterDiff))},
                                          {"summer_indoor", jsonNumber(value(c.summerIndoor))},
                                          {"summer_outdoor", jsonNumber(value(c.summerOutdoor))},
                                          {"summer_td", jsonNumber(value(c.summerDiff))},
                                          {"daily_range", jsonNumber(value(c.dailyRange))},
                                          {"grains", jsonNumber(value(c.grains))}},
                                         2);
    // The window glass given by its label: its rated U-factor and SHGC; null when the glass was chosen by type.
    const DesignModel &m = design.model();
    const bool rated = m.GlassRatedU.isNumber() && m.GlassRatedSHGC.isNumber();
    const QByteArray glassRating = rated ? object({{"u", jsonNumber(m.GlassRatedU.toNumber())},
                                                   {"shgc", jsonNumber(m.GlassRatedSHGC.toNumber())}},
                                                  2)
                                         : QByteArray("null");
    Members designMembers = {{"prepared_for", jsonText(facts.preparedFor)},
                             {"station", jsonText(facts.station)},
                             {"state", jsonText(facts.state)},
                             {"conditions", conditions},
                             {"glass_rating", glassRating}};
    // Rooms whose windows and doors are not the opening their infiltration was worked out from: both figures.
    if (const openings::Comparison o = openings::compare(design); o.differs())
        designMembers.append(qMakePair("openings", object({{"envelope", jsonNumber(o.envelope)},
                                                           {"rooms", jsonNumber(o.rooms)}},
                                                          2)));
    const QByteArray designPart = object(designMembers, 1);
    const SiteFacts &siteFacts = design.siteFacts();
    const QByteArray site = object({{"front_door", jsonTextOrNull(siteFacts.frontDoor)},
                                    {"bedrooms", siteFacts.bedrooms ? QByteArray::number(*siteFacts.bedrooms) : QByteArray("null")},
                                    {"licence", jsonTextOrNull(siteFacts.licence)}},
                                   1);
    QList<QByteArray> rooms;
    for (const report::RoomLoads &r : report::houseRooms(design, sheet))
        rooms << roomJson(r, 2);
    const report::HouseTotals t = report::houseTotals(design, sheet);
    const QByteArray totals = object({{"heat_loss", jsonNumber(value(t.heatLoss))},
                                      {"sensible_gain", jsonNumber(value(t.sensibleGain))},
                                      {"latent", jsonNumber(value(t.latentLoad))},
                                      {"total_gain", jsonNumber(value(t.totalGain))},
                                      {"tons", jsonNumber(value(t.coolingTons))}},
                                     1);
    return object({{"design", designPart},
                   {"rooms", array(rooms, 1)},
                   {"totals", totals},
                   {"site", site},
                   {"equipment", equipmentJson(design, 1)},
                   {"ducts", ductsJson(design, 1)}},
                  0)
           + '\n';
}

QByteArray csv(const Design &design, const grid::Sheet &sheet)
{
    TRACE_PROC(MODULE, "-ExportCsv");
    QByteArray out = "number,name,area,sensible_gain,heat_loss,cfm\n";
    for (const report::RoomLoads &r : report::houseRooms(design, sheet)) {
        out += QByteArray::number(r.number) + ',' + csvText(r.name) + ',' + csvNumber(value(r.area)) + ','
               + csvNumber(value(r.totalGain)) + ',' + csvNumber(value(r.totalLoss)) + ',' + csvNumber(value(r.cfm))
               + '\n';
    }
    return out;
}

QByteArray exportFile(const QString &path, Format format)
{
    TRACE_PROC(MODULE, "-ExportFile");
    grid::Sheet sheet;
    Design design;
    readDesignFile(path, sheet, design);
    return format == Format::Json ? json(design, sheet) : csv(design, sheet);
}

} // namespace designexport
