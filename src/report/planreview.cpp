/*
 * Fills two report sheets, the plan-review page and the room-by-room duct sizes, and returns the
 * last row of each. Each fill resets its sheet, sets the column alignment, then moves a
 * SheetWriter down row by row. The review page takes its house totals from the summary sheet and
 * its model, equipment and duct entries from the Design; equipment ratios and duct sizes are
 * worked out by core functions, so the code here only formats and places them. Missing equipment
 * or duct entries give a sentence in place of figures, and the row limit is set last, when the
 * final row is known.
 */
#include "planreview.h"
#include "sheetwriter.h"

#include "core/ductsizing.h"
#include "core/equipment.h"
#include "core/numbers.h"
#include "core/trace.h"
#include "grid/sheet.h"
#include "report/designreport.h"
#include "report/summarycells.h"

#include <cmath>

namespace report {
namespace {

using Writer = SheetWriter;

const char *const MODULE = "REPORTS";
// Bold and Title are handed to put by address; a null font there leaves the cell's font as the
// sheet has it.
const grid::FontSpec Bold{QString(), 0, true};
const grid::FontSpec Title{QString(), 11, true};

// Whole numbers with thousands separators. The name says Btuh, but cfm, floor area, duct velocity
// and equipment figures use this pattern too.
const QString Btuh = QStringLiteral("###,##0");

QString figure(const std::optional<double> &v, const QString &pattern = Btuh)
{
    // A missing value becomes an empty text, which item then shows as a dash. A value that is
    // present and zero is still formatted, so "not entered" and "entered as 0" stay distinct.
    return v ? num::formatPattern(*v, pattern) : QString();
}

QString feet(const std::optional<double> &v)
{
    // A length not entered gives an empty text, so its row shows a dash and not a zero.
    if (!v)
        return QString();
    // Whole lengths print without a decimal and others with one: 250 reads "250", 212.5 reads
    // "212.5".
    return num::formatPattern(*v, *v == std::floor(*v) ? QStringLiteral("###,##0") : QStringLiteral("###,##0.0"));
}

QString limitText(const equipment::Limit &l)
{
    // Both ends must be tested before either alone, or a range would lose its upper end. A limit
    // of 95 to 115 reads "95–115 %"; with 90 as its only minimum it reads "at least 90 %".
    if (l.minPercent && l.maxPercent)
        return QStringLiteral("%1–%2 %").arg(*l.minPercent).arg(*l.maxPercent);
    if (l.minPercent)
        return QStringLiteral("at least %1 %").arg(*l.minPercent);
    // Reached when there is no minimum, so the caller must pass a limit with at least one end set:
    // the maximum is read here without a test.
    return QStringLiteral("at most %1 %").arg(*l.maxPercent);
}

} // namespace

int fillPlanReview(grid::Sheet &into, const Design &design, const grid::Sheet &summary)
{
    TRACE_PROC(MODULE, "-FillPlanReview");
    // Item, the design's figure, ratio to the load, limit, mark.
    startSheet(into, {44, 26, 11, 13, 12});
    // Alignment is set after startSheet, which resets the sheet, and before any text. Column 2
    // mixes names and figures, and left alignment keeps them in one line.
    into.setAlign(grid::Block{2, 0, 2, -1}, grid::HAlign::Left);
    for (int c = 3; c <= 5; ++c)
        into.setAlign(grid::Block{c, 0, c, -1}, grid::HAlign::Right);
    Writer w(into);
    const DesignFacts facts = designFacts(design, summary);
    const Conditions &c = facts.conditions;
    const HouseTotals totals = houseTotals(summary);
    const DesignModel &m = design.model();
    const SiteFacts &site = design.siteFacts();

    // One labelled row. put skips empty texts, so the dash is what shows the reader that an item
    // was considered and has no value. The row advances either way.
    const auto item = [&w](const QString &label, const QString &value) {
        w.put(1, QStringLiteral("  ") + label);
        w.put(2, value.isEmpty() ? QStringLiteral("—") : value);
        w.next();
    };
    // Leaves one blank row, writes the heading and moves to the row below it. The writer must
    // stand on a free row when this is called, as item and checked leave it.
    const auto section = [&w](const char *title) {
        w.next();
        w.put(1, QString::fromUtf8(title), &Bold);
        w.next();
    };
    // A row with all five columns: figure, ratio, limit and mark. The limit is read without a
    // test, so this is only for items whose check carries one. A missing figure shows a dash, and
    // only an out-of-limit mark is bold.
    const auto checked = [&w](const QString &label, const equipment::Check &k) {
        w.put(1, QStringLiteral("  ") + label);
        w.put(2, k.figure ? num::formatPattern(*k.figure, Btuh) : QStringLiteral("—"));
        w.put(3, equipment::percentText(k.percent));
        w.put(4, limitText(*k.limit));
        w.put(5, equipment::statusText(k.status), k.status == equipment::Status::OutOfLimit ? &Bold : nullptr);
        w.next();
    };

    // The title takes row 1 and row 2 stays blank, so the first item stands on row 3. Two steps
    // are needed because item, unlike section, leaves no blank row itself.
    w.put(1, QStringLiteral("PLAN REVIEW: LOADS, EQUIPMENT AND DUCTS"), &Title);
    w.next();
    w.next();
    item(QStringLiteral("Prepared for"), facts.preparedFor);
    item(QStringLiteral("Site"), facts.site);
    item(QStringLiteral("Designer"), summary.text(cells::JobCol, cells::PreparedByNameRow));
    item(QStringLiteral("Designer's licence number"), site.licence);
    item(QStringLiteral("Weather station"), facts.station);

    section("Design conditions");
    item(QStringLiteral("Winter outdoor design temperature (°F)"), c.winterOutdoor);
    item(QStringLiteral("Winter indoor design temperature (°F)"), c.winterIndoor);
    item(QStringLiteral("Summer outdoor design temperature (°F)"), c.summerOutdoor);
    item(QStringLiteral("Summer indoor design temperature (°F)"), c.summerIndoor);
    item(QStringLiteral("Design relative humidity (%)"), c.humidity);
    item(QStringLiteral("Grains difference at the design RH (gr/lb)"), c.grains);

    section("Building");
    item(QStringLiteral("Front door faces"), site.frontDoor);
    item(QStringLiteral("Number of bedrooms"), site.bedrooms ? QString::number(*site.bedrooms) : QString());
    // A floor area of zero counts as not known and shows a dash. The conversion to int drops any
    // fraction, so 2150.8 reads "2,150".
    item(QStringLiteral("Conditioned floor area (sq ft)"),
         m.FloorArea > 0 ? num::formatPattern(int(m.FloorArea), Btuh) : QString());
    // A design opened from its summary sheet alone has no occupants to show, so the model's count
    // is not printed for it.
    item(QStringLiteral("Number of occupants"), design.isSummaryOnly() ? QString() : m.OccupantCount);

    section("Loads (Btuh)");
    item(QStringLiteral("Heat loss"), totals.heatLoss);
    item(QStringLiteral("Sensible heat gain"), totals.sensibleGain);
    item(QStringLiteral("Latent heat gain"), totals.latentLoad);
    item(QStringLiteral("Total heat gain"), totals.totalGain);

    section("Equipment");
    // Nothing below may read the entries until this test has passed; the else branch dereferences
    // them.
    if (!design.equipment()) {
        w.put(1, QStringLiteral("  No equipment has been entered (Design, Equipment)."));
        w.next();
    } else {
        const equipment::Entries &e = *design.equipment();
        // The checks compare the equipment with loads taken from the design model, while the Loads
        // section above prints the totals read from the summary sheet.
        const equipment::Loads loads = equipment::loadsOf(m);
        // These headings get a row of their own above the items. item fills only columns 1 and 2,
        // so columns 3 to 5 hold text just on the checked rows.
        w.put(3, QStringLiteral("Ratio"), &Bold);
        w.put(4, QStringLiteral("Limit"), &Bold);
        w.put(5, QStringLiteral("Check"), &Bold);
        w.next();
        item(QStringLiteral("System type"), QString::fromUtf8(equipment::info(e.system).caption));
        // The outer trim removes the joining space when make or model is missing; with both
        // missing the text is empty and a dash is shown.
        item(QStringLiteral("Make and model"), (e.make.trimmed() + u' ' + e.model.trimmed()).trimmed());
        if (equipment::hasFurnace(e.system))
            checked(QStringLiteral("Heating output (Btuh)"), equipment::check(equipment::Item::HeatingOutput, e, loads));
        // The system type decides which rows appear at all, so an item that does not apply is left
        // out, while one that applies but was not entered keeps its row with a dash.
        if (equipment::isHeatPump(e.system)) {
            item(QStringLiteral("Heat pump capacity at winter design temp. (Btuh)"), figure(e.heatPumpDesign));
            item(QStringLiteral("Heat pump capacity at 47 °F (Btuh)"), figure(e.heatPump47));
            item(QStringLiteral("Thermal balance point"),
                 equipment::temperatureText(equipment::balancePoint(e, loads)));
            if (equipment::hasAuxiliary(e.system))
                item(QStringLiteral("Auxiliary heat (kW)"), figure(e.auxiliaryKw, QStringLiteral("0.0#")));
            // Printed for every heat pump, with or without auxiliary heat; only the kW row above
            // depends on having it.
            checked(QStringLiteral("Heat pump + auxiliary heat at winter design (Btuh)"),
                    equipment::check(equipment::Item::HeatPumpCoverage, e, loads));
        }
        if (equipment::hasCooling(e.system)) {
            checked(QStringLiteral("Sensible cooling capacity (Btuh)"),
                    equipment::check(equipment::Item::CoolingSensible, e, loads));
            checked(QStringLiteral("Latent cooling capacity (Btuh)"),
                    equipment::check(equipment::Item::CoolingLatent, e, loads));
            checked(QStringLiteral("Total cooling capacity (Btuh)"),
                    equipment::check(equipment::Item::CoolingTotal, e, loads));
        }
        // Every system but a cooling-only one has a heating air flow. One that heats and cools
        // gets both air flow rows.
        if (e.system != equipment::System::CoolingOnly)
            item(QStringLiteral("Heating air flow (cfm)"), figure(e.heatingCfm));
        if (equipment::hasCooling(e.system))
            item(QStringLiteral("Cooling air flow (cfm)"), figure(e.coolingCfm));
    }

    section("Duct design");
    if (!design.ducts()) {
        w.put(1, QStringLiteral("  No duct design has been entered (Tools, Duct Sizing)."));
        w.next();
    } else {
        const ductsizing::Entries &d = *design.ducts();
        const ductsizing::Sizing s = ductsizing::work(d, design);
        const ductsizing::Pressures &p = s.pressures;
        const QString twoPlaces = QStringLiteral("0.00");
        // The house air flow is a plain number, so fanApplied decides whether it means anything;
        // without it the row shows a dash.
        item(QStringLiteral("Design air flow (cfm)"), s.fanApplied ? num::formatPattern(s.houseCfm, Btuh) : QString());
        item(QStringLiteral("External static pressure (in. w.c.)"), figure(d.externalStatic, twoPlaces));
        // The component losses are a sum and not an optional entry, so this row always has a
        // number.
        item(QStringLiteral("Component pressure losses (in. w.c.)"), num::formatPattern(p.components, twoPlaces));
        item(QStringLiteral("Available static pressure (in. w.c.)"), figure(p.available, twoPlaces));
        item(QStringLiteral("Longest supply run, effective length (ft)"), feet(d.supplyLength));
        item(QStringLiteral("Longest return run, effective length (ft)"), feet(d.returnLength));
        item(QStringLiteral("Total effective length (ft)"), feet(p.totalLength));
        item(QStringLiteral("Friction rate (in. w.c. per 100 ft)"), figure(p.frictionRate, QStringLiteral("0.000")));
        item(QStringLiteral("Duct material"), ductsizing::materialCaption(d.material));
        // The reason follows the figures, so a reader who finds dashes above learns why.
        if (!p.problem.isEmpty()) {
            w.put(1, QStringLiteral("  ") + p.problem);
            w.next();
        }
    }
    // The writer stands one row below the last text, hence the minus one. Setting the row limit
    // here ends the sheet at that text.
    const int last = w.row() - 1;
    into.setMaxRows(last);
    return last;
}

int fillDuctSizes(grid::Sheet &into, const Design &design)
{
    TRACE_PROC(MODULE, "-FillDuctSizes");
    // Room, name, CFM, size, velocity, flag.
    startSheet(into, {8, 34, 10, 12, 10, 20});
    for (int c = 3; c <= 5; ++c)
        into.setAlign(grid::Block{c, 0, c, -1}, grid::HAlign::Right);
    Writer w(into);
    w.put(1, QStringLiteral("DUCT SIZES BY ROOM"), &Title);
    w.next();
    w.next();
    if (!design.ducts()) {
        w.put(1, QStringLiteral("No duct design has been entered (Tools, Duct Sizing)."));
        // There was no step after this text, so the writer still stands on it and its row is the
        // last one, without the minus one used at the end.
        into.setMaxRows(w.row());
        return w.row();
    }
    const ductsizing::Entries &e = *design.ducts();
    const ductsizing::Sizing s = ductsizing::work(e, design);
    w.put(1, QStringLiteral("Round supply ducts by the friction-rate method, %1; velocity flagged above %2 fpm.")
                 .arg(ductsizing::materialCaption(e.material).toLower())
                 .arg(ductsizing::VelocityLimit));
    w.next();
    // Without a friction rate the line is left out and not shown blank, so the rows below move up
    // by one.
    if (s.pressures.frictionRate) {
        w.put(1, QStringLiteral("Friction rate %1 in. w.c. per 100 ft.")
                     .arg(num::formatPattern(*s.pressures.frictionRate, QStringLiteral("0.000"))));
        w.next();
    }
    // Some input is missing or unusable: the sheet ends with the reason, and no table headings are
    // written over an empty table.
    if (!s.sized()) {
        w.put(1, s.problem);
        into.setMaxRows(w.row());
        return w.row();
    }
    w.next();
    // The sixth column holds the flags and has an empty heading, which put skips. The texts must
    // stay in the order duct fills the columns.
    const QStringList heads = {QStringLiteral("Room"), QStringLiteral("Name"), QStringLiteral("CFM"),
                               QStringLiteral("Size"), QStringLiteral("FPM"), QString()};
    for (int c = 1; c <= heads.size(); ++c)
        w.put(c, heads.at(c - 1), &Bold);
    w.next();
    // Rooms and trunks share this row layout; trunks pass an empty number, which leaves column 1
    // blank.
    const auto duct = [&w](const QString &number, const QString &name, const ductsizing::Duct &d) {
        w.put(1, number);
        w.put(2, name);
        w.put(3, num::formatPattern(d.cfm, Btuh));
        w.put(4, ductsizing::sizeText(d));
        // A duct without a size has no velocity to show, so the cell stays empty.
        if (d.size > 0)
            w.put(5, num::formatPattern(d.fpm, Btuh));
        // One flag per duct, with speed tested first: a duct both too fast and too large shows
        // only the speed flag.
        w.put(6, d.fast ? QStringLiteral("over 900 fpm") : d.tooLarge() ? QStringLiteral("larger than 20 in") : QString(),
              d.fast || d.tooLarge() ? &Bold : nullptr);
        w.next();
    };
    for (const ductsizing::RoomDuct &r : s.rooms)
        duct(QString::number(r.number), r.name, r.duct);
    w.next();
    duct(QString(), QStringLiteral("Supply trunk"), s.supplyTrunk);
    duct(QString(), QStringLiteral("Return trunk"), s.returnTrunk);
    // With a friction rate and three rooms, the headings are on row 6, the rooms on 7 to 9, the
    // trunks on 11 and 12, and 12 is returned.
    const int last = w.row() - 1;
    into.setMaxRows(last);
    return last;
}

} // namespace report
