#include "designmodel.h"

#include "numbers.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <limits>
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
    OpeningsNoticed.clear();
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
    GlassRatedU = DesignValue();
    GlassRatedSHGC = DesignValue();
    SiteInfoDone = 0;
    StationName.clear();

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
// A field as the words of a design file's record, and back.
using Encoder = std::function<QStringList(const DesignModel &)>;
using Decoder = std::function<bool(DesignModel &, const QStringList &, QString *)>;

struct FieldAccess
{
    QString name;
    Getter get;
    Encoder encode;
    Decoder decode;
};

QVariant v(const DesignValue &d) { return d.toVariant(); }
QVariant v(qint16 i) { return double(i); }
QVariant v(qint32 i) { return double(i); }
QVariant v(float f) { return QVariant::fromValue(f); } // kept single, so readers can compare as float
QVariant v(const QString &s) { return s; }

// The shortest text that reads back as the same double.
QString exact(double d) { return QString::number(d, 'g', QLocale::FloatingPointShortest); }

QStringList enc(const DesignValue &d)
{
    switch (d.kind()) {
    case DesignValue::Kind::Empty:
        return {QStringLiteral("e")};
    case DesignValue::Kind::Number:
        return {QStringLiteral("n"), exact(d.toNumber())};
    case DesignValue::Kind::Text:
        return {QStringLiteral("t"), d.toText()};
    }
    return {};
}
QStringList enc(qint16 i) { return {QString::number(i)}; }
QStringList enc(qint32 i) { return {QString::number(i)}; }
QStringList enc(float f) { return {num::plainText(f)}; }
QStringList enc(const QString &s) { return {s}; }

bool finiteNumber(const QString &text, double *out)
{
    bool ok = false;
    *out = text.toDouble(&ok);
    return ok && std::isfinite(*out);
}

bool dec(DesignValue &d, const QStringList &w, QString *error)
{
    double n = 0;
    if (w.size() == 1 && w.at(0) == QLatin1String("e"))
        d = DesignValue();
    else if (w.size() == 2 && w.at(0) == QLatin1String("n") && finiteNumber(w.at(1), &n))
        d = DesignValue(n);
    else if (w.size() == 2 && w.at(0) == QLatin1String("t"))
        d = DesignValue(w.at(1));
    else
        return (*error = QStringLiteral("a value must be e, n and a number, or t and a text")), false;
    return true;
}

template <typename Int>
bool decInt(Int &i, const QStringList &w, QString *error)
{
    bool ok = false;
    const qlonglong n = w.size() == 1 ? w.at(0).toLongLong(&ok) : 0;
    if (!ok || n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max())
        return (*error = QStringLiteral("a whole number from %1 to %2 is expected")
                             .arg(std::numeric_limits<Int>::min())
                             .arg(std::numeric_limits<Int>::max())),
               false;
    i = Int(n);
    return true;
}
bool dec(qint16 &i, const QStringList &w, QString *error) { return decInt(i, w, error); }
bool dec(qint32 &i, const QStringList &w, QString *error) { return decInt(i, w, error); }

bool dec(float &f, const QStringList &w, QString *error)
{
    double n = 0;
    if (w.size() != 1 || !finiteNumber(w.at(0), &n) || std::abs(n) > std::numeric_limits<float>::max())
        return (*error = QStringLiteral("a single-precision number is expected")), false;
    f = float(n);
    return true;
}

bool dec(QString &s, const QStringList &w, QString *error)
{
    if (w.size() != 1)
        return (*error = QStringLiteral("one text is expected")), false;
    s = w.at(0);
    return true;
}

#define FIELD(name)                                                                                                 \
    {                                                                                                               \
        QStringLiteral(#name), [](const DesignModel &m) { return v(m.name); },                                      \
            [](const DesignModel &m) { return enc(m.name); },                                                       \
            [](DesignModel &m, const QStringList &w, QString *error) { return dec(m.name, w, error); }              \
    }

const QList<FieldAccess> &fieldTable()
{
    static const QList<FieldAccess> table = {
        FIELD(WinterIndoorTemp), FIELD(SummerIndoorTemp), FIELD(DesignRH), FIELD(WinterOutdoorTemp),
        FIELD(SummerOutdoorTemp), FIELD(WinterTempDiff), FIELD(SummerTempDiff), FIELD(SummerHtmColumn),
        FIELD(GrainsDiff), FIELD(SiteInfoDone), FIELD(StationName),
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
        FIELD(GlassRatedU), FIELD(GlassRatedSHGC),
        FIELD(SummerACH), FIELD(WinterACH), FIELD(SummerInfilCfm), FIELD(WinterInfilCfm), FIELD(SummerInfilHtm),
        FIELD(WinterInfilHtm), FIELD(DuctLossFactor), FIELD(DuctGainFactor), FIELD(LatentInfilLoad),
        FIELD(WholeHouseSensibleGain), FIELD(WholeHouseHeatLoss), FIELD(OccupantCount), FIELD(OccupantLatentGain),
        FIELD(WholeHouseLatentLoad), FIELD(WholeHouseTotalGain), FIELD(CoolingFactor),
        FIELD(ClosingByProgram), FIELD(LastRoomTag), FIELD(RoomArea), FIELD(CeilingAArea), FIELD(CeilingBArea),
        FIELD(FloorAArea), FIELD(FloorBArea), FIELD(OpeningsNoticed),
    };
    return table;
}
#undef FIELD

} // namespace

QVariant DesignModel::field(const QString &name, bool *ok) const
{
    for (const FieldAccess &f : fieldTable()) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
            if (ok)
                *ok = true;
            return f.get(*this);
        }
    }
    if (ok)
        *ok = false;
    return QVariant();
}

QStringList DesignModel::fieldNames()
{
    QStringList names;
    for (const FieldAccess &f : fieldTable())
        names << f.name;
    return names;
}

QList<QStringList> DesignModel::fieldRecords() const
{
    QList<QStringList> out;
    for (const FieldAccess &f : fieldTable()) {
        // The flag of a close in progress belongs to the moment, not to the design.
        if (!f.encode || f.name == QLatin1String("ClosingByProgram"))
            continue;
        out << (QStringList{f.name} + f.encode(*this));
    }
    return out;
}

bool DesignModel::setFieldFromRecord(const QStringList &words, QString *error)
{
    if (words.isEmpty())
        return (*error = QStringLiteral("a field record names no field")), false;
    for (const FieldAccess &f : fieldTable()) {
        if (f.name != words.first())
            continue;
        if (!f.decode)
            return (*error = QStringLiteral("the field %1 is not stored").arg(f.name)), false;
        QString why;
        if (!f.decode(*this, words.mid(1), &why))
            return (*error = QStringLiteral("the field %1: %2").arg(f.name, why)), false;
        return true;
    }
    *error = QStringLiteral("the design has no field %1").arg(words.first());
    return false;
}
