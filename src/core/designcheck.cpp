#include "designcheck.h"

#include "datafiles.h"
#include "designmodel.h"
#include "entries.h"
#include "numbers.h"
#include "runtimeerror.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <functional>
#include <limits>

namespace designcheck {

namespace {

// The program's whole-number fields: areas and lengths are 16-bit, room and house loads 32-bit.
constexpr double Int16Max = std::numeric_limits<qint16>::max();
constexpr double Int32Max = std::numeric_limits<qint32>::max();
// The occupants' latent gain per person (Btuh), as the house totals count it.
constexpr double LatentPerPerson = 230;

struct Range
{
    double min;
    double max;
};

const entries::Rule &entryRule(const char *form, const char *control)
{
    return entries::rule(QString::fromLatin1(form), QString::fromLatin1(control));
}

Range ruleRange(const char *form, const char *control)
{
    const entries::Rule &r = entryRule(form, control);
    return {r.min, r.max};
}

// Runs a query for one number; nothing when the database or the figure is not there.
std::optional<double> queryNumber(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next() || q.value(0).isNull())
        return std::nullopt;
    bool ok = false;
    const double v = q.value(0).toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

QString quotedName(const QString &name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// Opens a database read-only under a connection of its own, for the duration of a reading.
class ReadOnlyDatabase
{
public:
    explicit ReadOnlyDatabase(const QString &path)
        : m_name(QStringLiteral("designcheck:") + path)
    {
        if (!QFileInfo(path).isFile() || !QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
            return;
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = m_db.open();
    }
    ~ReadOnlyDatabase()
    {
        if (!m_db.isValid())
            return;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QSqlDatabase &db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
};

void readHtmRanges(const QString &path, DataRanges &r)
{
    ReadOnlyDatabase h(path);
    if (!h.isOpen())
        return;
    // Every multiplier table has a column per temperature difference, named by its degrees.
    for (const QString &table : h.db().tables()) {
        const QSqlRecord rec = h.db().record(table);
        for (int i = 0; i < rec.count(); ++i) {
            bool degrees = false;
            rec.fieldName(i).toInt(&degrees);
            if (!degrees)
                continue;
            const std::optional<double> m = queryNumber(
                h.db(), QStringLiteral("SELECT MAX(%1) FROM %2").arg(quotedName(rec.fieldName(i)), quotedName(table)));
            if (m && (!r.htmMax || *m > *r.htmMax))
                r.htmMax = m;
        }
    }
}

void readClimateRanges(const QString &path, DataRanges &r)
{
    ReadOnlyDatabase c(path);
    if (!c.isOpen())
        return;
    const QString table = quotedName(QStringLiteral("Weather Data"));
    const auto extreme = [&](const char *fn, const char *column) {
        return queryNumber(c.db(), QStringLiteral("SELECT %1(%2) FROM %3")
                                       .arg(QLatin1String(fn), quotedName(QString::fromLatin1(column)), table));
    };
    r.winterOutdoorMin = extreme("MIN", "Winter Design");
    r.winterOutdoorMax = extreme("MAX", "Winter Design");
    r.summerOutdoorMin = extreme("MIN", "Summer Design");
    r.summerOutdoorMax = extreme("MAX", "Summer Design");
    const std::optional<double> g50min = extreme("MIN", "Gr_Diff_50_RH"), g55min = extreme("MIN", "Gr_Diff_55_RH");
    const std::optional<double> g50max = extreme("MAX", "Gr_Diff_50_RH"), g55max = extreme("MAX", "Gr_Diff_55_RH");
    if (g50min && g55min)
        r.grainsMin = std::min(*g50min, *g55min);
    if (g50max && g55max)
        r.grainsMax = std::max(*g50max, *g55max);
}

// A numeric text's value; infinite when it is beyond a double.
double readNumber(const QString &t)
{
    try {
        return num::implicitNumber(t);
    } catch (const RuntimeError &) {
        return std::numeric_limits<double>::infinity();
    }
}

// A figure's value: a number, an empty value (none yet), or not a number at all.
struct Value
{
    bool empty = false;
    bool number = false;
    double v = 0;
};

Value valueOf(const QVariant &f)
{
    Value out;
    if (!f.isValid() || f.isNull()) {
        out.empty = true;
    } else if (f.typeId() == QMetaType::QString) {
        const QString t = f.toString();
        if (t.trimmed().isEmpty()) {
            out.empty = true;
        } else if (num::isNumeric(t)) {
            out.number = true;
            out.v = readNumber(t);
        }
    } else {
        bool ok = false;
        out.v = f.toDouble(&ok);
        out.number = ok;
    }
    return out;
}

QString figure(double v) { return num::plainText(v); }

QString outside(double v, Range r)
{
    return QStringLiteral("%1 is outside %2 to %3").arg(figure(v), figure(r.min), figure(r.max));
}

// The ranges of the model's figures. A field at 0 has not been worked out yet (a new design resets it so), and is
// always accepted; fields not named here (texts) are taken as they are.
std::optional<Range> fieldRange(const QString &name)
{
    static const QHash<QString, std::function<Range()>> ranges = [] {
        QHash<QString, std::function<Range()>> h;
        const auto fixed = [](double lo, double hi) { return [lo, hi] { return Range{lo, hi}; }; };
        const auto rule = [](const char *form, const char *control) {
            return [form, control] { return ruleRange(form, control); };
        };
        const Range winterIn = ruleRange("frmSiteInfo", "txtWinterInTemp");
        const Range summerIn = ruleRange("frmSiteInfo", "txtSummerInTemp");
        h.insert(QStringLiteral("WinterIndoorTemp"), rule("frmSiteInfo", "txtWinterInTemp"));
        h.insert(QStringLiteral("SummerIndoorTemp"), rule("frmSiteInfo", "txtSummerInTemp"));
        // The two design humidities the site form offers.
        h.insert(QStringLiteral("DesignRH"), fixed(50, 55));
        // Outdoor conditions come from the climate stations; without their database only the 16-bit field bounds.
        h.insert(QStringLiteral("WinterOutdoorTemp"), [] {
            const DataRanges &d = dataRanges();
            return Range{d.winterOutdoorMin.value_or(-Int16Max), d.winterOutdoorMax.value_or(Int16Max)};
        });
        h.insert(QStringLiteral("SummerOutdoorTemp"), [] {
            const DataRanges &d = dataRanges();
            return Range{d.summerOutdoorMin.value_or(-Int16Max), d.summerOutdoorMax.value_or(Int16Max)};
        });
        // Indoor less outdoor, taken to the whole degree.
        h.insert(QStringLiteral("WinterTempDiff"), [winterIn] {
            const DataRanges &d = dataRanges();
            return Range{std::floor(winterIn.min - d.winterOutdoorMax.value_or(Int16Max)),
                         std::ceil(winterIn.max - d.winterOutdoorMin.value_or(-Int16Max))};
        });
        // Outdoor less indoor; none when it is cooler outside.
        h.insert(QStringLiteral("SummerTempDiff"), [summerIn] {
            const DataRanges &d = dataRanges();
            return Range{0, std::ceil(d.summerOutdoorMax.value_or(Int16Max) - summerIn.min)};
        });
        h.insert(QStringLiteral("GrainsDiff"), [] {
            const DataRanges &d = dataRanges();
            return Range{std::floor(d.grainsMin.value_or(-Int16Max)), std::ceil(d.grainsMax.value_or(Int16Max))};
        });
        h.insert(QStringLiteral("SiteInfoDone"), fixed(-1, 0));
        h.insert(QStringLiteral("FloorArea"), rule("SS_Case", "txtSqFt"));
        h.insert(QStringLiteral("WindowDoorArea"), rule("SS_Case", "txtTotOpen"));
        h.insert(QStringLiteral("CommonCeilingHeight"), rule("SS_Case", "txtCeilingHeight"));
        h.insert(QStringLiteral("GlassRatedU"), rule("SS_Case", "txtGlassU"));
        h.insert(QStringLiteral("GlassRatedSHGC"), rule("SS_Case", "txtGlassSHGC"));
        h.insert(QStringLiteral("HouseVolume"), [] {
            return Range{0, ruleRange("SS_Case", "txtSqFt").max * ruleRange("SS_Case", "txtCeilingHeight").max};
        });
        for (const char *f : {"LossHtmDoorA", "GainHtmDoorA", "LossHtmDoorB", "GainHtmDoorB", "LossHtmCeilA",
                              "GainHtmCeilA", "LossHtmCeilB", "GainHtmCeilB", "LossHtmWall", "GainHtmWall",
                              "LossHtmWall2", "GainHtmWall2", "LossHtmFloorA", "GainHtmFloorA", "LossHtmFloorB",
                              "GainHtmFloorB", "LossHtmWinA", "GainHtmN", "LossHtmWinB", "GainHtmNE",
                              "LossHtmDoorGlass", "GainHtmEW", "LossHtmSky", "GainHtmSE", "GainHtmS", "GainHtmSky"})
            h.insert(QString::fromLatin1(f), [] { return Range{0, constructionHtmMax()}; });
        // Options kept as flags: -1 for chosen.
        for (const char *f : {"Wall2Chosen", "Ceiling2Chosen", "Floor2Chosen", "Door2Chosen", "Glass2Chosen",
                              "GlassDoorChosen", "SkylightChosen", "Floor1Slab", "Floor2Slab"})
            h.insert(QString::fromLatin1(f), fixed(-1, 0));
        // Air changes per hour: the grids give a few, a fireplace adds about one; no house changes its air a
        // hundred times an hour.
        h.insert(QStringLiteral("SummerACH"), fixed(0, 100));
        h.insert(QStringLiteral("WinterACH"), fixed(0, 100));
        // The infiltration's sensible load is a 32-bit figure, spread over at least one square foot of opening.
        for (const char *f : {"SummerInfilCfm", "WinterInfilCfm", "SummerInfilHtm", "WinterInfilHtm", "LatentInfilLoad"})
            h.insert(QString::fromLatin1(f), fixed(-Int32Max, Int32Max));
        // The duct factors are fractions of a room's load (shown ".##").
        h.insert(QStringLiteral("DuctLossFactor"), fixed(0, 0.99));
        h.insert(QStringLiteral("DuctGainFactor"), fixed(0, 0.99));
        for (const char *f : {"WholeHouseSensibleGain", "WholeHouseHeatLoss", "WholeHouseLatentLoad", "WholeHouseTotalGain"})
            h.insert(QString::fromLatin1(f), fixed(-Int32Max, Int32Max));
        h.insert(QStringLiteral("OccupantCount"), [] { return Range{0, double(maxOccupants())}; });
        h.insert(QStringLiteral("OccupantLatentGain"), [] { return Range{0, maxOccupants() * LatentPerPerson}; });
        h.insert(QStringLiteral("CoolingFactor"), fixed(0, Int32Max));
        h.insert(QStringLiteral("LastRoomTag"), fixed(0, Int16Max));
        h.insert(QStringLiteral("RoomArea"), rule("frmRoom", "Text1"));
        h.insert(QStringLiteral("CeilingAArea"), rule("CeilFloor", "txtCeilA"));
        h.insert(QStringLiteral("CeilingBArea"), rule("CeilFloor", "txtCeilB"));
        h.insert(QStringLiteral("FloorAArea"), rule("CeilFloor", "txtFloorA"));
        h.insert(QStringLiteral("FloorBArea"), rule("CeilFloor", "txtFloorB"));
        return h;
    }();
    const auto it = ranges.constFind(name);
    if (it == ranges.constEnd())
        return std::nullopt;
    return (*it)();
}

// A multiplier as a file holds it: its figure ("3.9", "0.15000000000000002", "1e+06"), or in older files the
// caption a display pattern made ("0.0", ".15"; a lone "." is 0). Signs are left to the range.
std::optional<double> captionValue(const QString &caption)
{
    const QString t = caption.trimmed();
    if (t == u'.')
        return 0.0;
    if (!num::isNumeric(t))
        return std::nullopt;
    return readNumber(t);
}

} // namespace

const DataRanges &dataRanges()
{
    static QHash<QString, DataRanges> known;
    const QString htm = datafiles::path(QStringLiteral("HTM.sqlite"));
    const QString climate = datafiles::path(QStringLiteral("CLIMATE.sqlite"));
    const QString key = htm + u'\n' + climate;
    auto it = known.find(key);
    if (it == known.end()) {
        DataRanges r;
        readHtmRanges(htm, r);
        readClimateRanges(climate, r);
        it = known.insert(key, r);
    }
    return *it;
}

double constructionHtmMax()
{
    // Without the database: as large as a multiplier can be for the largest area a 16-bit field holds to give a
    // load a 32-bit field holds.
    // The forms show a multiplier to one decimal, which may round the table's figure up.
    if (const std::optional<double> m = dataRanges().htmMax)
        return std::ceil(*m * 10) / 10;
    return std::floor(Int32Max / Int16Max);
}

int maxOccupants() { return int(Int16Max / LatentPerPerson); }

QString fieldProblem(const DesignModel &model, const QString &field)
{
    bool known = false;
    const Value v = valueOf(model.field(field, &known));
    const std::optional<Range> range = fieldRange(field);
    if (!known || !range || v.empty)
        return QString();
    if (!v.number)
        return QStringLiteral("the field %1 must be a number").arg(field);
    if (!std::isfinite(v.v))
        return QStringLiteral("the field %1 is no finite number").arg(field);
    if (v.v == 0 || (v.v >= range->min && v.v <= range->max))
        return QString();
    return QStringLiteral("the field %1: %2").arg(field, outside(v.v, *range));
}

QString entryProblem(const QString &control, const QString &text)
{
    if (text.isEmpty())
        return QString();
    const entries::Rule *rule = control == QLatin1String("addWall1") || control == QLatin1String("addWall2")
                                    ? &entryRule("frmAddWall", "txtSqFtAdd")
                                    : entries::find(QStringLiteral("frmRoom"), control);
    if (!rule || entries::read(*rule, text).ok())
        return QString();
    return QStringLiteral("the room's entry %1 is \"%2\". %3").arg(control, RuntimeError::excerpt(text), rule->message());
}

QString multiplierProblem(const QString &label, const QString &caption)
{
    const bool infiltration = label.endsWith(QLatin1String("Open"));
    const bool duct = label.startsWith(QLatin1String("lblDuct"));
    const Range range = infiltration ? Range{-Int32Max, Int32Max}
                        : duct       ? Range{0, 0.99}
                                     : Range{0, constructionHtmMax()};
    if (caption.trimmed().isEmpty()) // none: the room has no such multiplier
        return QString();
    const std::optional<double> v = captionValue(caption);
    if (!v)
        return QStringLiteral("the multiplier %1 \"%2\" is not a figure").arg(label, RuntimeError::excerpt(caption));
    if (*v < range.min || *v > range.max)
        return QStringLiteral("the multiplier %1: %2").arg(label, outside(*v, range));
    return QString();
}

QString shareProblem(const QString &gain, const QString &loss, int people)
{
    for (const QString &t : {gain, loss}) {
        if (t.isEmpty())
            continue;
        if (!num::isNumeric(t))
            return QStringLiteral("the share \"%1\" is not a number").arg(RuntimeError::excerpt(t));
        const double v = readNumber(t);
        if (!std::isfinite(v) || std::fabs(v) > Int32Max)
            return QStringLiteral("the share %1 is beyond what a room's load can be").arg(RuntimeError::excerpt(t));
    }
    const entries::Rule &rule = entryRule("frmRoom", "txtPeople");
    if (people < rule.min || people > rule.max)
        return QStringLiteral("the share counts %1 occupants. %2").arg(people).arg(rule.message());
    return QString();
}

} // namespace designcheck
