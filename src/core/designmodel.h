#pragma once

#include "designvalue.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

// The one program-wide record of a design: conditions, envelope multipliers, infiltration and ducts,
// whole-house totals and a few control flags. Forms read and write the fields directly.
// Booleans kept in 16-bit integers use -1 for true.
struct DesignModel
{
    // Site and design conditions
    qint16 WinterIndoorTemp = 0;
    DesignValue SummerIndoorTemp;
    DesignValue DesignRH;
    DesignValue WinterOutdoorTemp;
    qint16 SummerOutdoorTemp = 0;
    DesignValue WinterTempDiff;
    DesignValue SummerTempDiff;
    QString SummerHtmColumn;
    qint16 GrainsDiff = 0;
    qint16 SiteInfoDone = 0;
    // The climate station whose conditions the design uses, as the locator showed it.
    QString StationName;

    // House dimensions
    qint16 FloorArea = 0;
    qint32 HouseVolume = 0;
    DesignValue WindowDoorArea;
    // The height as the designer typed it (8.5 ft is 8.5): the rooms' walls are worked out from it.
    float CommonCeilingHeight = 0;

    // Envelope multipliers (loss = winter, gain = summer)
    DesignValue LossHtmDoorA, GainHtmDoorA;
    DesignValue LossHtmDoorB, GainHtmDoorB;
    DesignValue LossHtmCeilA, GainHtmCeilA;
    DesignValue LossHtmCeilB, GainHtmCeilB;
    DesignValue LossHtmWall;
    float GainHtmWall = 0;
    float LossHtmWall2 = 0;
    DesignValue GainHtmWall2;
    DesignValue LossHtmFloorA, GainHtmFloorA;
    DesignValue LossHtmFloorB, GainHtmFloorB;
    DesignValue LossHtmWinA, GainHtmN;
    DesignValue LossHtmWinB;
    float GainHtmNE = 0;
    DesignValue LossHtmDoorGlass, GainHtmEW;
    float LossHtmSky = 0;
    DesignValue GainHtmSE;
    DesignValue GainHtmS;
    float GainHtmSky = 0;

    // Envelope option flags
    qint16 Wall2Chosen = 0;
    DesignValue Ceiling2Chosen;
    DesignValue Floor2Chosen;
    DesignValue Door2Chosen;
    DesignValue Glass2Chosen;
    qint16 GlassDoorChosen = 0;
    qint16 SkylightChosen = 0;
    DesignValue Floor1Slab, Floor2Slab;
    // The general window glass given by its label instead of by type: rated U-factor and SHGC; empty unless the
    // envelope's glazing is "By rating".
    DesignValue GlassRatedU, GlassRatedSHGC;

    // Infiltration and ducts
    DesignValue SummerACH;
    float WinterACH = 0;
    DesignValue SummerInfilCfm;
    float WinterInfilCfm = 0;
    DesignValue SummerInfilHtm;
    float WinterInfilHtm = 0;
    DesignValue DuctLossFactor;
    float DuctGainFactor = 0;
    DesignValue LatentInfilLoad;

    // Whole-house totals
    DesignValue WholeHouseSensibleGain;
    DesignValue WholeHouseHeatLoss;
    QString OccupantCount;
    qint16 OccupantLatentGain = 0;
    DesignValue WholeHouseLatentLoad;
    DesignValue WholeHouseTotalGain;
    float CoolingFactor = 0;

    // Control fields
    qint16 ClosingByProgram = 0;
    qint16 LastRoomTag = 0;
    qint16 RoomArea = 0;
    qint16 CeilingAArea = 0, CeilingBArea = 0, FloorAArea = 0, FloorBArea = 0;
    // The envelope's opening and the rooms' windows and doors ("301/295") the designer was last told differ; empty
    // when none was. The same difference is said once, not at every save and print.
    QString OpeningsNoticed;

    // What New Design clears; everything else is overwritten as the designer goes through the forms again.
    void ResetForNewDesign();

    // Field lookup by name, for scripts and the error report. Numbers come back as double, texts as QString,
    // an empty DesignValue as an invalid QVariant; an unknown name as an invalid QVariant with ok = false.
    QVariant field(const QString &name, bool *ok = nullptr) const;
    static QStringList fieldNames();

    // Every stored field as the words of a design file's record (name, then its value), and back. A record
    // that names no field, or a value of the wrong kind, is refused with the reason.
    QList<QStringList> fieldRecords() const;
    bool setFieldFromRecord(const QStringList &words, QString *error);
};
