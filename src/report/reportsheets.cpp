#include "reportsheets.h"
#include "sheetwriter.h"

#include "core/numbers.h"
#include "core/openings.h"
#include "core/trace.h"
#include "grid/sheet.h"

namespace report {
namespace {

using Writer = SheetWriter;

const char *const MODULE = "REPORTS";

const grid::FontSpec Bold{QString(), 0, true};
const grid::FontSpec Title{QString(), 11, true};

// Writes the sheet row by row.

QString count(const QString &entered, const char *one, const char *many)
{
    const QString n = entered.isEmpty() ? QStringLiteral("0") : entered;
    return n + u' ' + QString::fromLatin1(n == QLatin1String("1") ? one : many);
}

// ---- "Other Considerations" as its controls show it

bool chosen(const OtherConsiderations &o, const char *control)
{
    return o.inputs.value(QString::fromLatin1(control)) == QLatin1String("1");
}

// The first of the controls that is chosen, by its caption; "" for none.
QString firstChosen(const OtherConsiderations &o, std::initializer_list<std::pair<const char *, const char *>> captions)
{
    for (const auto &c : captions)
        if (chosen(o, c.first))
            return QString::fromUtf8(c.second);
    return QString();
}

} // namespace

int fillRoomLoads(grid::Sheet &into, const QList<RoomLoads> &rooms, QList<int> *roomStarts)
{
    TRACE_PROC(MODULE, "-FillRoomLoads");
    // Surface, construction, area, xGain, Btuh Gain, xLoss, Btuh Loss.
    startSheet(into, {19, 38, 8, 7, 9, 7, 9});
    // The figure columns right-aligned, their headings too; "Fan CFM" and the room's own figures stand left.
    for (int c = 3; c <= 7; ++c)
        into.setAlign(grid::Block{c, 0, c, -1}, grid::HAlign::Right);
    Writer w(into);
    const auto left = std::optional<grid::HAlign>(grid::HAlign::Left);
    for (const RoomLoads &r : rooms) {
        if (roomStarts)
            *roomStarts << w.row();
        w.put(1, QStringLiteral("Room %1").arg(r.number), &Bold);
        w.put(2, r.name, &Bold, left);
        w.next();
        if (r.detailed) {
            w.put(1, QStringLiteral("Area (sq ft)"));
            w.put(2, r.area, nullptr, left);
            w.next();
            w.put(1, QStringLiteral("Ceiling height (ft)"));
            w.put(2, r.ceilingHeight, nullptr, left);
            w.next();
            const QStringList heads = {QStringLiteral("Surface"),   QStringLiteral("Construction"),
                                       QStringLiteral("Area"),      QStringLiteral("xGain"),
                                       QStringLiteral("Btuh Gain"), QStringLiteral("xLoss"),
                                       QStringLiteral("Btuh Loss")};
            for (int c = 1; c <= heads.size(); ++c)
                w.put(c, heads.at(c - 1), &Bold);
            w.next();
            for (const SurfaceLine &s : r.surfaces) {
                w.put(1, s.surface);
                w.put(2, s.construction);
                // A slab floor is measured by its edge.
                w.put(3, s.runningFeet ? s.area + QStringLiteral(" ft") : s.area);
                w.put(4, s.gainHtm);
                w.put(5, s.gain);
                w.put(6, s.lossHtm);
                w.put(7, s.loss);
                w.next();
            }
            if (!r.internalGain.isEmpty()) {
                w.put(1, QStringLiteral("Internal gain"));
                w.put(2, count(r.people, "person", "people") + QStringLiteral(", ")
                             + count(r.appliances, "appliance", "appliances"));
                w.put(5, r.internalGain);
                w.next();
            }
            w.put(1, QStringLiteral("Sub-total"));
            w.put(5, r.gainSubtotal);
            w.put(7, r.lossSubtotal);
            w.next();
            w.put(1, QStringLiteral("Duct Multiplier"));
            w.put(4, r.ductGainFactor);
            w.put(6, r.ductLossFactor);
            w.next();
            w.put(1, QStringLiteral("Duct Btuh"));
            w.put(5, r.ductGain);
            w.put(7, r.ductLoss);
            w.next();
        }
        w.put(1, QStringLiteral("Room total"), &Bold);
        w.put(5, r.totalGain, &Bold);
        w.put(7, r.totalLoss, &Bold);
        w.next();
        w.put(1, QStringLiteral("Fan CFM"));
        w.put(2, r.cfm, nullptr, left);
        w.next();
        // A blank row between rooms.
        w.next();
    }
    const int last = std::max(1, w.row() - 2);
    into.setMaxRows(last);
    return last;
}

int fillAssumptions(grid::Sheet &into, const Design &design, const grid::Sheet &summary,
                    const OtherConsiderations &other)
{
    TRACE_PROC(MODULE, "-FillAssumptions");
    startSheet(into, {40, 40});
    into.setAlign(grid::Block{2, 0, 2, -1}, grid::HAlign::Left);
    Writer w(into);
    const DesignFacts facts = designFacts(design, summary);
    const Conditions &c = facts.conditions;
    const DesignModel &m = design.model();
    const auto item = [&w](const char *label, const QString &value) {
        w.put(1, QStringLiteral("  ") + QString::fromUtf8(label));
        w.put(2, value);
        w.next();
    };
    const auto section = [&w](const char *title) {
        w.next();
        w.put(1, QString::fromUtf8(title), &Bold);
        w.next();
    };

    w.put(1, QStringLiteral("DESIGN ASSUMPTIONS"), &Title);
    w.next();
    section("Site");
    item("Weather station", facts.station);
    item("City, State", facts.site);
    section("Design conditions");
    item("Winter outdoor design temp. (°F)", c.winterOutdoor);
    item("Winter indoor design temp. (°F)", c.winterIndoor);
    item("Winter temperature difference (°F)", c.winterDiff);
    item("Summer outdoor design temp. (°F)", c.summerOutdoor);
    item("Summer indoor design temp. (°F)", c.summerIndoor);
    item("Summer temperature difference (°F)", c.summerDiff);
    item("Daily temperature range (°F)", c.dailyRange);
    item("Grains difference (gr/lb)", c.grains);
    item("Design relative humidity (%)", c.humidity);

    if (design.isSummaryOnly()) {
        w.next();
        w.put(1, QStringLiteral("The infiltration, the ducts and the occupants are not in this design file: it holds "
                                "only its summary sheet."));
        into.setMaxRows(w.row());
        return w.row();
    }

    section("Glass");
    // The general window glass: by type, or by the rating on its label, which the windows' multipliers were
    // worked from.
    const OtherConsiderations envelope{design.inputs(QStringLiteral("SS_Case")), true};
    QString glazing;
    if (chosen(envelope, "optGlassRated") && m.GlassRatedU.isNumber() && m.GlassRatedSHGC.isNumber())
        glazing = QStringLiteral("By rating: U-factor %1, SHGC %2")
                      .arg(num::formatPattern(m.GlassRatedU.toNumber(), QStringLiteral("0.00")),
                           num::formatPattern(m.GlassRatedSHGC.toNumber(), QStringLiteral("0.00")));
    else
        glazing = firstChosen(envelope, {{"Option3D1", "Single"}, {"Option3D2", "Double"}, {"Option3D3", "Triple"}});
    item("General window glazing", glazing);
    item("Internal shading", firstChosen(envelope, {{"chkShade", "Yes"}, {"chkNoshade", "No"}}));

    section("Infiltration");
    // The summer pick sets both air changes; the grid's row is the construction quality, its column the class of
    // the floor area.
    QString quality, areaClass, winterAch, summerAch;
    const char *const qualities[] = {"Best", "Average", "Poor"};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            if (other.inputs.value(QStringLiteral("Option3D%1").arg(4 + row + 3 * col)) == QLatin1String("1")) {
                quality = QString::fromLatin1(qualities[row]);
                areaClass = QString::fromLatin1(col == 0 ? "<1500" : col == 1 ? "1500-2100" : ">2100");
                winterAch = num::plainText(m.WinterACH);
                // Both air changes are single-precision figures: shown as such, 0.9 reads 0.9 (not 0.90000004).
                summerAch = m.SummerACH.isEmpty() ? QString() : num::plainText(num::toSingle(m.SummerACH.toNumber()));
            }
    item("Winter air changes per hour", winterAch);
    item("Summer air changes per hour", summerAch);
    item("Construction quality", quality);
    item("Floor-area class (sq ft)", areaClass);
    // The allowance tests the boxes in this order, and takes Poor when no tightness is chosen.
    QString fireplaces = firstChosen(other, {{"SSCheck1", "None"}, {"SSCheck2", "1"}, {"SSCheck3", "2"}});
    if (!fireplaces.isEmpty() && fireplaces != QLatin1String("None")) {
        const QString tightness =
            firstChosen(other, {{"SSOption1", "Best"}, {"SSOption2", "Average"}, {"SSOption3", "Poor"}});
        fireplaces += QStringLiteral(", ")
                      + (tightness.isEmpty() ? QStringLiteral("Poor (no tightness chosen)") : tightness);
    }
    item("Fireplaces", fireplaces);
    // The opening every room's infiltration is spread over, and the rooms' own when they are not the same.
    if (!m.WindowDoorArea.isEmpty())
        item("Window and door opening (sq ft)",
             num::formatPattern(m.WindowDoorArea.toNumber(), QStringLiteral("###,##0")));
    if (const openings::Comparison o = openings::compare(design); o.differs())
        item("Rooms' windows and doors (sq ft)", num::formatPattern(o.rooms, QStringLiteral("###,##0")));
    if (other.finished && !m.LatentInfilLoad.isEmpty())
        item("Infiltration latent load (Btuh)",
             num::formatPattern(std::max(0.0, m.LatentInfilLoad.toNumber()), QStringLiteral("###,##0")));

    section("Ducts");
    item("Duct location", firstChosen(other, {{"SSOption4", "Conditioned Area"},
                                              {"Option3D23", "Unconditioned Enclosed  Area"},
                                              {"Option3D22", "Outdoor Ambient"},
                                              {"Option3D24", "Buried in/under Slab"}}));
    item("Duct insulation", firstChosen(other, {{"Option3D25", "None"},
                                                {"Option3D26", "R2"},
                                                {"Option3D27", "R4"},
                                                {"Option3D28", "R6"},
                                                {"Option3D29", "R7"},
                                                {"Option3D30", "R9"}}));
    item("Supply temperature",
         firstChosen(other, {{"Option3D31", "less than 120°F"}, {"Option3D32", "120° or greater"}}));
    // The factors are this design's once "&Calculate Duct" worked them out; shown as the room form shows them.
    const QString twoPlaces = QStringLiteral("#.00");
    item("Duct loss factor", other.finished && !m.DuctLossFactor.isEmpty()
                                 ? num::formatPattern(m.DuctLossFactor.toNumber(), twoPlaces)
                                 : QString());
    item("Duct gain factor", other.finished ? num::formatPattern(m.DuctGainFactor, twoPlaces) : QString());

    section("Occupants");
    item("Occupants", m.OccupantCount);
    item("Occupants' latent gain (Btuh)", num::formatPattern(int(m.OccupantLatentGain), QStringLiteral("###,##0")));
    const int last = w.row() - 1;
    into.setMaxRows(last);
    return last;
}

} // namespace report
