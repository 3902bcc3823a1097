#include "designreport.h"

#include "core/numbers.h"
#include "core/roomload.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "grid/sheet.h"
#include "report/summarycells.h"

#include <cmath>

namespace report {
namespace {

const char *const MODULE = "REPORTS";

bool isTrue(const DesignValue &flag) { return !flag.isEmpty() && flag.toNumber() == -1.0; }

QString shown(const grid::Sheet &sheet, int col, int row) { return sheet.text(col, row).trimmed(); }

RoomLoads detailedRoom(int number, const RoomRecord &room, const grid::Sheet &sheet, const DesignModel &model)
{
    const roomload::Figures f = roomload::compute(room.entries, room.multipliers);
    const roomload::Entries &e = room.entries;
    const roomload::Multipliers &m = room.multipliers;
    RoomLoads out;
    out.number = number;
    out.detailed = true;
    out.name = e.name;
    out.area = e.area.trimmed();
    out.ceilingHeight = e.ceilingHeight.trimmed();
    out.people = e.people.trimmed();
    out.appliances = e.appliances.trimmed();

    const auto description = [&sheet](int row) { return shown(sheet, cells::DescriptionCol, row); };
    // A row of the room form that has an area, with the columns it has.
    const auto line = [&](const char *caption, const QString &construction, const QString &area, bool feet,
                          const char *gainHtm, const char *gain, const char *lossHtm, const char *loss) {
        const QString a = area.trimmed();
        if (figureValue(a).value_or(0.0) == 0.0)
            return;
        SurfaceLine l;
        l.surface = QString::fromLatin1(caption);
        l.construction = construction;
        l.area = a;
        l.runningFeet = feet;
        if (gainHtm) {
            l.gainHtm = m.caption(gainHtm).trimmed();
            l.gain = f.text(gain).trimmed();
        }
        if (lossHtm) {
            l.lossHtm = m.caption(lossHtm).trimmed();
            l.loss = f.text(loss).trimmed();
        }
        out.surfaces << l;
    };

    // The room form's own order: summer glass by orientation and the skylight, winter glass, doors, net walls,
    // ceilings, floors and the openings' infiltration. A window's orientation row carries its summer gain; its
    // winter loss is in Window A, B or the glass door.
    const char *const orientation[] = {"North", "NE/NW", "E/W", "SE/SW", "South"};
    const char *const gainHtm[] = {"lblGainhtmN", "lblGainhtmNE", "lblGainhtmEW", "lblGainhtmSE", "lblGainhtmS"};
    const char *const gain[] = {"lblGainN", "lblGainNE", "lblGainEW", "lblGainSE", "lblGainS"};
    for (int i = 0; i < roomload::Orientations; ++i)
        line(orientation[i], description(cells::Glass1Row), e.window[i], false, gainHtm[i], gain[i], nullptr, nullptr);
    line("Skylight", description(cells::SkylightRow), e.skylight, false, "lblGainhtmSky", "lblGainSky",
         "lblLosshtmSky", "lblLossSky");
    line("Window A", description(cells::Glass1Row), f.text("lblLossftWinA"), false, nullptr, nullptr,
         "lblLosshtmWinA", "lblLossWinA");
    line("Window B", description(cells::Glass2Row), e.windowB, false, nullptr, nullptr, "lblLosshtmWinB",
         "lblLossWinB");
    line("Glass Door", description(cells::GlassDoorRow), e.glassDoor, false, nullptr, nullptr, "lblLosshtmDrGlass",
         "lblLossDrGlass");
    line("Door A", description(cells::Door1Row), e.doorA, false, "lblGainhtmDrA", "lblGainDrA", "lblLosshtmDrA",
         "lblLossDrA");
    line("Door B", description(cells::Door2Row), e.doorB, false, "lblGainhtmDrB", "lblGainDrB", "lblLosshtmDrB",
         "lblLossDrB");
    line("Wall", description(cells::Wall1Row), f.text("txtWallft"), false, "lblGainhtmWall", "lblGainWall",
         "lblLosshtmWall", "lblLossWall");
    line("Wall2", description(cells::Wall2Row), f.text("txtWall2ft"), false, "lblGainhtmWall2", "lblGainWall2",
         "lblLosshtmWall2", "lblLossWall2");
    line("Ceiling A", description(cells::Ceiling1Row), e.ceilingA, false, "lblGainhtmCeilA", "lblGainCeilA",
         "lblLosshtmCeilA", "lblLossCeilA");
    line("Ceiling B", description(cells::Ceiling2Row), e.ceilingB, false, "lblGainhtmCeilB", "lblGainCeilB",
         "lblLosshtmCeilB", "lblLossCeilB");
    line("Floor A", description(cells::Floor1Row), e.floorA, isTrue(model.Floor1Slab), "lblGainhtmFloorA",
         "lblGainFloorA", "lblLosshtmFloorA", "lblLossFloorA");
    line("Floor B", description(cells::Floor2Row), e.floorB, isTrue(model.Floor2Slab), "lblGainhtmFloorB",
         "lblGainFloorB", "lblLosshtmFloorB", "lblLossFloorB");
    line("Openings", QStringLiteral("Infiltration"), f.text("lblOpengainft"), false, "lblGainhtmOpen", "lblGainOpen",
         "lblLosshtmOpen", "lblLossOpen");

    out.internalGain = f.text("lblPeopleAppl").trimmed();
    out.gainSubtotal = f.text("lblGainSub").trimmed();
    out.lossSubtotal = f.text("lblLossSub").trimmed();
    out.ductGainFactor = m.caption("lblDuctGainhtm").trimmed();
    out.ductLossFactor = m.caption("lblDuctLosshtm").trimmed();
    out.ductGain = f.text("lblDuctGain").trimmed();
    out.ductLoss = f.text("lblDuctLoss").trimmed();
    out.totalGain = f.text("lblTotSenGain").trimmed();
    out.totalLoss = f.text("lblTotLoss").trimmed();
    out.cfm = shown(sheet, cells::RoomCfmCol, cells::roomRow(number));
    return out;
}

RoomLoads sheetRoom(int number, const grid::Sheet &sheet)
{
    const int row = cells::roomRow(number);
    RoomLoads out;
    out.number = number;
    out.name = sheet.text(cells::RoomNameCol, row);
    out.totalGain = shown(sheet, cells::RoomGainCol, row);
    out.totalLoss = shown(sheet, cells::RoomLossCol, row);
    out.cfm = shown(sheet, cells::RoomCfmCol, row);
    return out;
}

bool sheetHasRoom(const grid::Sheet &sheet, int number)
{
    const int row = cells::roomRow(number);
    for (int c = cells::RoomNameCol; c <= cells::RoomCfmCol; ++c)
        if (!sheet.rawText(c, row).isEmpty())
            return true;
    return false;
}

} // namespace

std::optional<double> figureValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // "##.##" shows a zero as a lone point.
    if (t == QLatin1String("."))
        return 0.0;
    if (!num::isNumeric(t))
        return std::nullopt;
    const double v = num::implicitNumber(t);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

int lastRoomRow(const grid::Sheet &sheet)
{
    for (int row = sheet.maxRows(); row >= cells::FirstRoomRow; --row)
        if (sheetHasRoom(sheet, row - cells::roomRow(0)))
            return row;
    return cells::FirstRoomRow - 1;
}

QList<RoomLoads> houseRooms(const Design &design, const grid::Sheet &sheet)
{
    TRACE_PROC(MODULE, "-HouseRooms");
    QList<RoomLoads> out;
    if (design.isSummaryOnly()) {
        const int last = lastRoomRow(sheet);
        for (int row = cells::FirstRoomRow; row <= last; ++row)
            if (sheetHasRoom(sheet, row - cells::roomRow(0)))
                out << sheetRoom(row - cells::roomRow(0), sheet);
        return out;
    }
    for (int i = 0; i < design.roomCount(); ++i)
        out << detailedRoom(i + 1, design.rooms().at(i), sheet, design.model());
    return out;
}

RoomLoads roomLoads(const Design &design, const grid::Sheet &sheet, int number)
{
    TRACE_PROC(MODULE, "-RoomLoads");
    if (design.isSummaryOnly()) {
        if (number >= 1 && cells::roomRow(number) <= sheet.maxRows() && sheetHasRoom(sheet, number))
            return sheetRoom(number, sheet);
    } else if (number >= 1 && number <= design.roomCount()) {
        return detailedRoom(number, design.rooms().at(number - 1), sheet, design.model());
    } else if (number == design.roomCount() + 1 && design.nextRoom()) {
        return detailedRoom(number, *design.nextRoom(), sheet, design.model());
    }
    throw RuntimeError(Err::SubscriptOutOfRange, QStringLiteral("There is no room %1 in the design.").arg(number));
}

RoomLoads roomLoads(const Design &design, const grid::Sheet &sheet, int number, const RoomRecord &room)
{
    TRACE_PROC(MODULE, "-RoomLoads");
    return detailedRoom(number, room, sheet, design.model());
}

DesignFacts designFacts(const Design &design, const grid::Sheet &sheet)
{
    DesignFacts f;
    f.preparedFor = sheet.text(cells::JobCol, cells::PreparedForNameRow);
    f.site = sheet.text(cells::JobCol, cells::SiteRow);
    const DesignModel &m = design.model();
    f.station = !design.isSummaryOnly() && !m.StationName.isEmpty() ? m.StationName
                                                                     : sheet.text(cells::JobCol, cells::StationRow);
    // The site form writes the city and the state with ", " between them.
    f.state = design.inputs(QStringLiteral("frmSiteInfo")).value(QStringLiteral("Combo1")).trimmed();
    if (f.state.isEmpty() && f.site.contains(QLatin1String(", ")))
        f.state = f.site.mid(f.site.lastIndexOf(QLatin1String(", ")) + 2).trimmed();
    Conditions &c = f.conditions;
    const auto figure = [&sheet](int row) { return shown(sheet, cells::FigureCol, row); };
    c.winterIndoor = figure(cells::WinterIndoorRow);
    c.winterOutdoor = figure(cells::WinterOutdoorRow);
    c.winterDiff = figure(cells::WinterDiffRow);
    c.summerIndoor = figure(cells::SummerIndoorRow);
    c.summerOutdoor = figure(cells::SummerOutdoorRow);
    c.summerDiff = figure(cells::SummerDiffRow);
    c.humidity = figure(cells::HumidityRow);
    c.dailyRange = figure(cells::DailyRangeRow);
    // The grains difference is the locator's, which the sheet does not show: known once the locator's OK gave the
    // design its station.
    if (!design.isSummaryOnly() && !m.StationName.isEmpty())
        c.grains = num::plainText(int(m.GrainsDiff));
    return f;
}

QString coolingTons(double totalGain) { return num::formatPattern(totalGain / 12000.0, QStringLiteral("#,##0.0")); }

HouseTotals houseTotals(const grid::Sheet &sheet)
{
    HouseTotals t;
    const auto figure = [&sheet](int row) { return shown(sheet, cells::FigureCol, row); };
    t.heatLoss = figure(cells::HeatLossRow);
    t.sensibleGain = figure(cells::SensibleGainRow);
    t.latentLoad = figure(cells::LatentLoadRow);
    t.totalGain = figure(cells::TotalGainRow);
    if (const auto total = figureValue(t.totalGain))
        t.coolingTons = coolingTons(*total);
    return t;
}

HouseTotals houseTotals(const Design &design, const grid::Sheet &sheet)
{
    return design.isSummaryOnly() ? houseTotals(sheet) : houseTotals(design.model());
}

HouseTotals houseTotals(const DesignModel &d)
{
    const auto text = [](const DesignValue &v) {
        return v.isEmpty() ? QString() : num::formatPattern(v.toNumber(), QStringLiteral("###,###"));
    };
    HouseTotals t;
    t.heatLoss = text(d.WholeHouseHeatLoss);
    t.sensibleGain = text(d.WholeHouseSensibleGain);
    t.latentLoad = text(d.WholeHouseLatentLoad);
    t.totalGain = text(d.WholeHouseTotalGain);
    if (const auto total = figureValue(t.totalGain))
        t.coolingTons = coolingTons(*total);
    return t;
}

} // namespace report
