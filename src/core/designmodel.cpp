#include "designmodel.h"

#include <QHash>
#include <functional>

void DesignModel::ResetForNewDesign()
{
    WholeHouseSensibleGain = 0.0;
    WholeHouseLatentLoad = 0.0;
    WholeHouseHeatLoss = 0.0;
    LatentInfilLoad = 0.0;
    WindowDoorArea = 0.0;
    CoolingFactor = 0;
    OccupantLatentGain = 0;
    LastRoomTag = 0;
    FloorArea = 0;
    RoomArea = 0;
    CeilingAArea = 0;
    CeilingBArea = 0;
    FloorAArea = 0;
    FloorBArea = 0;
    OccupantCount = QStringLiteral("0");
    HouseVolume = 0;
    Wall2Chosen = 0;
    GlassDoorChosen = 0;
    SkylightChosen = 0;
    Ceiling2Chosen = DesignValue::boolean(false);
    Floor2Chosen = DesignValue::boolean(false);
    Door2Chosen = DesignValue::boolean(false);
    Glass2Chosen = DesignValue::boolean(false);
    Floor1Slab = DesignValue::boolean(false);
    Floor2Slab = DesignValue::boolean(false);
    SiteInfoDone = 0;

    // The envelope's multipliers belong to the house they were taken for: a component the new house does not
    // take again must reach its rooms as 0, not with the previous house's HTM.
    for (DesignValue *htm : {&LossHtmDoorA, &GainHtmDoorA, &LossHtmDoorB, &GainHtmDoorB, &LossHtmCeilA, &GainHtmCeilA,
                             &LossHtmCeilB, &GainHtmCeilB, &LossHtmWall, &GainHtmWall2, &LossHtmFloorA,
                             &GainHtmFloorA, &LossHtmFloorB, &GainHtmFloorB, &LossHtmWinA, &GainHtmN, &LossHtmWinB,
                             &LossHtmDoorGlass, &GainHtmEW, &GainHtmSE, &GainHtmS})
        *htm = 0.0;
    GainHtmWall = 0;
    LossHtmWall2 = 0;
    GainHtmNE = 0;
    LossHtmSky = 0;
    GainHtmSky = 0;
}

namespace {

using Getter = std::function<QVariant(const DesignModel &)>;

QVariant v(const DesignValue &d) { return d.toVariant(); }
QVariant v(qint16 i) { return double(i); }
QVariant v(qint32 i) { return double(i); }
QVariant v(float f) { return QVariant::fromValue(f); } // kept single, so readers can compare as float
QVariant v(const QString &s) { return s; }

#define FIELD(name) {QStringLiteral(#name), [](const DesignModel &m) { return v(m.name); }}

const QList<QPair<QString, Getter>> &fieldTable()
{
    static const QList<QPair<QString, Getter>> table = {
        FIELD(WinterIndoorTemp), FIELD(SummerIndoorTemp), FIELD(DesignRH), FIELD(WinterOutdoorTemp),
        FIELD(SummerOutdoorTemp), FIELD(WinterTempDiff), FIELD(SummerTempDiff), FIELD(SummerHtmColumn),
        FIELD(GrainsDiff), FIELD(SiteInfoDone),
        FIELD(FloorArea), FIELD(HouseVolume), FIELD(WindowDoorArea), FIELD(CommonCeilingHeight),
        FIELD(LossHtmDoorA), FIELD(GainHtmDoorA), FIELD(LossHtmDoorB), FIELD(GainHtmDoorB),
        FIELD(LossHtmCeilA), FIELD(GainHtmCeilA), FIELD(LossHtmCeilB), FIELD(GainHtmCeilB),
        FIELD(LossHtmWall), FIELD(GainHtmWall), FIELD(LossHtmWall2), FIELD(GainHtmWall2),
        FIELD(LossHtmFloorA), FIELD(GainHtmFloorA), FIELD(LossHtmFloorB), FIELD(GainHtmFloorB),
        FIELD(LossHtmWinA), FIELD(GainHtmN), FIELD(LossHtmWinB), FIELD(GainHtmNE),
        FIELD(LossHtmDoorGlass), FIELD(GainHtmEW), FIELD(LossHtmSky), FIELD(GainHtmSE), FIELD(GainHtmS),
        FIELD(GainHtmSky),
        FIELD(Wall2Chosen), FIELD(Ceiling2Chosen), FIELD(Floor2Chosen), FIELD(Door2Chosen), FIELD(Glass2Chosen),
        FIELD(GlassDoorChosen), FIELD(SkylightChosen), FIELD(Floor1Slab), FIELD(Floor2Slab),
        FIELD(SummerACH), FIELD(WinterACH), FIELD(SummerInfilCfm), FIELD(WinterInfilCfm), FIELD(SummerInfilHtm),
        FIELD(WinterInfilHtm), FIELD(DuctLossFactor), FIELD(DuctGainFactor), FIELD(LatentInfilLoad),
        FIELD(WholeHouseSensibleGain), FIELD(WholeHouseHeatLoss), FIELD(OccupantCount), FIELD(OccupantLatentGain),
        FIELD(WholeHouseLatentLoad), FIELD(WholeHouseTotalGain), FIELD(CoolingFactor),
        FIELD(ClosingByProgram), FIELD(LastRoomTag), FIELD(RoomArea), FIELD(CeilingAArea), FIELD(CeilingBArea),
        FIELD(FloorAArea), FIELD(FloorBArea),
        {QStringLiteral("LastFocusedEntry"),
         [](const DesignModel &m) {
             return m.LastFocusedEntry ? QVariant(m.LastFocusedEntry->objectName()) : QVariant();
         }},
    };
    return table;
}
#undef FIELD

} // namespace

QVariant DesignModel::field(const QString &name, bool *ok) const
{
    for (const auto &[fieldName, get] : fieldTable()) {
        if (fieldName.compare(name, Qt::CaseInsensitive) == 0) {
            if (ok)
                *ok = true;
            return get(*this);
        }
    }
    if (ok)
        *ok = false;
    return QVariant();
}

QStringList DesignModel::fieldNames()
{
    QStringList names;
    for (const auto &entry : fieldTable())
        names << entry.first;
    return names;
}
