#include "roomload.h"

#include "designmodel.h"
#include "entries.h"
#include "numbers.h"
#include "trace.h"

#include <initializer_list>

namespace roomload {

namespace {

const char *const MODULE = "ROOMLOAD";

const char *const WindowBoxes[Orientations] = {"txtNgainft", "txtNEgainft", "txtEWgainft", "txtSEgainft",
                                               "txtSgainft"};
const char *const WindowW2Boxes[Orientations] = {"chkInWall2N", "chkInWall2NE", "chkInWall2EW", "chkInWall2SE",
                                                 "chkInWall2S"};
const char *const WindowGainHtms[Orientations] = {"lblGainhtmN", "lblGainhtmNE", "lblGainhtmEW", "lblGainhtmSE",
                                                  "lblGainhtmS"};
const char *const WindowGains[Orientations] = {"lblGainN", "lblGainNE", "lblGainEW", "lblGainSE", "lblGainS"};

const char *const GainFields[] = {"lblGainN",     "lblGainNE",    "lblGainEW",     "lblGainSE",     "lblGainS",
                                  "lblGainSky",   "lblGainDrA",   "lblGainDrB",    "lblGainWall",   "lblGainWall2",
                                  "lblGainCeilA", "lblGainCeilB", "lblGainFloorA", "lblGainFloorB", "lblGainOpen",
                                  "lblPeopleAppl"};
const char *const LossFields[] = {"lblLossWinA",  "lblLossWinB",  "lblLossDrGlass", "lblLossSky",
                                  "lblLossDrA",   "lblLossDrB",   "lblLossWall",    "lblLossWall2",
                                  "lblLossCeilA", "lblLossCeilB", "lblLossFloorA",  "lblLossFloorB",
                                  "lblLossOpen"};

double tv(const QString &s) { return num::textValue(s); }
QString plain(double v) { return num::plainText(v); }
QString plain(int v) { return num::plainText(v); }
bool entered(const QString &s) { return !s.trimmed().isEmpty(); }
QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

struct Row
{
    QString Entries::*text;
    const char *control;
};

const Row TextRows[] = {
    {&Entries::name, "cboRm"},           {&Entries::area, "Text1"},           {&Entries::ceilingHeight, "txtCeilHt"},
    {&Entries::runFt, "txtRunFt"},       {&Entries::addWall1, "addWall1"},    {&Entries::runFt2, "txtRunFt2"},
    {&Entries::addWall2, "addWall2"},    {&Entries::people, "txtPeople"},     {&Entries::appliances, "txtAppl"},
    {&Entries::skylight, "txtSkygainft"}, {&Entries::windowB, "txtLossftWinB"}, {&Entries::glassDoor, "txtLossftDrglass"},
    {&Entries::doorA, "txtDrAft"},       {&Entries::doorB, "txtDrBft"},       {&Entries::ceilingA, "txtCeilAft"},
    {&Entries::ceilingB, "txtCeilBft"},  {&Entries::floorA, "txtFloorAft"},   {&Entries::floorB, "txtFloorBft"},
};

struct FlagRow
{
    bool Entries::*flag;
    const char *control;
};

const FlagRow FlagRows[] = {{&Entries::wall2, "chkWall2"},
                            {&Entries::doorAOnWall2, "chkInWall2DrA"},
                            {&Entries::doorBOnWall2, "chkInWall2DrB"},
                            {&Entries::surfacesFilled, "surfacesFilled"}};

} // namespace

double entryValue(const QString &text)
{
    return entries::plainNumber(text, true, false).value_or(0.0);
}

// ------------------------------------------------------------------------------------------------- entries

QMap<QString, QString> Entries::toMap() const
{
    QMap<QString, QString> m;
    for (const Row &r : TextRows)
        m.insert(QString::fromLatin1(r.control), this->*r.text);
    for (const FlagRow &r : FlagRows)
        m.insert(QString::fromLatin1(r.control), flag(this->*r.flag));
    for (int i = 0; i < Orientations; ++i) {
        m.insert(QString::fromLatin1(WindowBoxes[i]), window[i]);
        m.insert(QString::fromLatin1(WindowW2Boxes[i]), flag(windowOnWall2[i]));
    }
    return m;
}

bool Entries::fromMap(const QMap<QString, QString> &map, Entries *into, QString *error)
{
    Entries e;
    QMap<QString, QString> left = map;
    const auto take = [&](const char *control, QString *to) {
        const QString key = QString::fromLatin1(control);
        if (left.contains(key))
            *to = left.take(key);
    };
    const auto takeFlag = [&](const char *control, bool *to) -> bool {
        const QString key = QString::fromLatin1(control);
        if (!left.contains(key))
            return true;
        const QString v = left.take(key);
        if (v != QLatin1String("0") && v != QLatin1String("1")) {
            *error = QStringLiteral("%1 is %2, not 0 or 1").arg(key, v);
            return false;
        }
        *to = v == QLatin1String("1");
        return true;
    };
    for (const Row &r : TextRows)
        take(r.control, &(e.*r.text));
    for (const FlagRow &r : FlagRows)
        if (!takeFlag(r.control, &(e.*r.flag)))
            return false;
    for (int i = 0; i < Orientations; ++i) {
        take(WindowBoxes[i], &e.window[i]);
        if (!takeFlag(WindowW2Boxes[i], &e.windowOnWall2[i]))
            return false;
    }
    if (!left.isEmpty()) {
        *error = QStringLiteral("a room has no entry %1").arg(left.firstKey());
        return false;
    }
    *into = e;
    return true;
}

bool Entries::isBlank() const
{
    Entries blank;
    blank.ceilingHeight = ceilingHeight;
    return *this == blank;
}

// ------------------------------------------------------------------------------------------------- multipliers

namespace {
QString patternOf(const QString &label)
{
    if (label.startsWith(QLatin1String("lblDuct")))
        return QStringLiteral("#.00");
    if (label.endsWith(QLatin1String("htmOpen")))
        return QStringLiteral("##.##");
    return QStringLiteral("##0.0");
}
} // namespace

QString Multipliers::captionOf(const QString &label, double figure) { return num::formatPattern(figure, patternOf(label)); }

double Multipliers::taken(const QString &label, double figure) { return tv(captionOf(label, figure)); }

QString Multipliers::caption(const QString &label) const
{
    const auto it = values.constFind(label);
    return it == values.cend() ? QString() : captionOf(label, *it);
}

void Multipliers::setCaption(const QString &label, const QString &caption)
{
    if (caption.trimmed().isEmpty())
        values.remove(label);
    else
        values.insert(label, tv(caption));
}

const QStringList &Multipliers::labelNames()
{
    static const QStringList names = {
        QStringLiteral("lblGainhtmN"),      QStringLiteral("lblGainhtmNE"),      QStringLiteral("lblGainhtmEW"),
        QStringLiteral("lblGainhtmSE"),     QStringLiteral("lblGainhtmS"),       QStringLiteral("lblGainhtmSky"),
        QStringLiteral("lblLosshtmWinA"),   QStringLiteral("lblLosshtmWinB"),    QStringLiteral("lblLosshtmDrGlass"),
        QStringLiteral("lblLosshtmSky"),    QStringLiteral("lblGainhtmDrA"),     QStringLiteral("lblGainhtmDrB"),
        QStringLiteral("lblLosshtmDrA"),    QStringLiteral("lblLosshtmDrB"),     QStringLiteral("lblGainhtmWall"),
        QStringLiteral("lblGainhtmWall2"),  QStringLiteral("lblLosshtmWall"),    QStringLiteral("lblLosshtmWall2"),
        QStringLiteral("lblGainhtmCeilA"),  QStringLiteral("lblGainhtmCeilB"),   QStringLiteral("lblLosshtmCeilA"),
        QStringLiteral("lblLosshtmCeilB"),  QStringLiteral("lblGainhtmFloorA"),  QStringLiteral("lblGainhtmFloorB"),
        QStringLiteral("lblLosshtmFloorA"), QStringLiteral("lblLosshtmFloorB"),  QStringLiteral("lblGainhtmOpen"),
        QStringLiteral("lblLosshtmOpen"),   QStringLiteral("lblDuctGainhtm"),    QStringLiteral("lblDuctLosshtm"),
    };
    return names;
}

Multipliers infiltrationMultipliers(const DesignModel &d)
{
    Multipliers m;
    const auto take = [&m](const char *label, double figure) {
        const QString name = QString::fromLatin1(label);
        m.set(name, Multipliers::taken(name, figure));
    };
    take("lblGainhtmOpen", d.SummerInfilHtm.toNumber());
    take("lblLosshtmOpen", num::decimalValue(d.WinterInfilHtm));
    take("lblDuctGainhtm", num::decimalValue(d.DuctGainFactor));
    take("lblDuctLosshtm", d.DuctLossFactor.toNumber());
    return m;
}

// ------------------------------------------------------------------------------------------------- figures

const QStringList &figureNames()
{
    static const QStringList names = [] {
        QStringList n = {QStringLiteral("lblGrossWall"), QStringLiteral("lblGrossW2"), QStringLiteral("txtWallft"),
                         QStringLiteral("txtWall2ft")};
        for (const char *w : WindowGains)
            n << QString::fromLatin1(w);
        for (const char *f : {"lblGainSky", "lblLossftWinA", "lblLossWinA", "lblLossWinB", "lblLossDrGlass",
                              "LossftSky", "lblLossSky", "lblGainDrA", "lblLossDrA", "lblGainDrB", "lblLossDrB",
                              "lblGainWall", "lblLossWall", "lblGainWall2", "lblLossWall2", "lblGainCeilA",
                              "lblLossCeilA", "lblGainCeilB", "lblLossCeilB", "lblGainFloorA", "lblLossFloorA",
                              "lblGainFloorB", "lblLossFloorB", "lblOpengainft", "lblGainOpen", "lblLossOpen",
                              "lblPeopleAppl", "lblGainSub", "lblLossSub", "lblDuctGain", "lblDuctLoss",
                              "lblTotSenGain", "lblTotLoss"})
            n << QString::fromLatin1(f);
        return n;
    }();
    return names;
}

double Figures::totalGain() const
{
    const QString t = text("lblTotSenGain");
    return t.isEmpty() ? 0.0 : num::implicitNumber(t);
}

double Figures::totalLoss() const
{
    const QString t = text("lblTotLoss");
    return t.isEmpty() ? 0.0 : num::implicitNumber(t);
}

Figures compute(const Entries &e, const Multipliers &m)
{
    TRACE_PROC(MODULE, "-RoomLoad");
    Figures f;
    for (const QString &n : figureNames())
        f.shown.insert(n, QString());
    const auto set = [&f](const char *name, const QString &v) { f.shown[QString::fromLatin1(name)] = v; };
    const auto htm = [&m](const char *label) { return m.value(label); };
    const auto v = entryValue;
    const auto sqft = [](double a) { return num::plainText(a) + QStringLiteral(" sq ft"); };

    // ---- the gross walls: ceiling height x running feet, and any area the walls have above it
    const double height = v(e.ceilingHeight);
    const bool hasWall1 = entered(e.ceilingHeight) && entered(e.runFt);
    if (hasWall1) {
        const qint16 g = num::wholeNumber16(v(e.runFt) * height);
        set("lblGrossWall", entered(e.addWall1) ? num::signedText(int(num::wholeNumber16(g + v(e.addWall1))))
                                                : plain(int(g)));
    }
    f.grossWall1 = tv(f.text("lblGrossWall"));
    const bool hasWall2 = e.wall2 && entered(e.runFt2);
    if (hasWall2) {
        // Not rounded here; the net Wall 2 is the rounded figure.
        QString gross = num::signedText(height * v(e.runFt2));
        if (entered(e.addWall2))
            gross = num::signedText(int(num::wholeNumber16(tv(gross) + v(e.addWall2))));
        set("lblGrossW2", gross);
    }
    f.grossWall2 = tv(f.text("lblGrossW2"));

    // ---- windows and doors, each in the wall it was entered for
    struct Opening
    {
        const QString *text;
        bool onWall2;
    };
    QList<Opening> openings;
    for (int i = 0; i < Orientations; ++i)
        openings << Opening{&e.window[i], m.wall2Chosen && e.windowOnWall2[i]};
    openings << Opening{&e.doorA, m.wall2Chosen && e.doorAOnWall2} << Opening{&e.doorB, m.wall2Chosen && e.doorBOnWall2};

    {
        TRACE_PROC(MODULE, "-CalcNetWallOne");
        // A wall with no area left (or none yet) takes nothing off and shows no net area.
        double net = f.grossWall1;
        QString shown = hasWall1 ? num::signedText(net) : QString();
        double onWall = 0;
        for (const Opening &o : openings) {
            if (o.onWall2 || !entered(*o.text))
                continue;
            onWall += v(*o.text);
            if (net != 0) {
                net -= v(*o.text);
                shown = plain(net);
            } else {
                shown.clear();
            }
        }
        f.netWall1 = net;
        set("txtWallft", shown);
        if (!shown.isEmpty()) {
            set("lblGainWall", plain(num::wholeNumber32(tv(shown) * htm("lblGainhtmWall"))));
            set("lblLossWall", plain(num::wholeNumber32(tv(shown) * htm("lblLosshtmWall"))));
        }
        if (onWall > 0 && !hasWall1)
            f.problems << QStringLiteral("Wall 1: the windows and doors in it (%1) need the wall's running feet.")
                              .arg(sqft(onWall));
        else if (hasWall1 && onWall > f.grossWall1)
            f.problems << QStringLiteral("Wall 1: the windows and doors in it (%1) are more than the wall (%2).")
                              .arg(sqft(onWall), sqft(f.grossWall1));
    }
    {
        TRACE_PROC(MODULE, "-CalcNetWallTwo");
        qint16 net = num::wholeNumber16(f.grossWall2);
        QString shown = hasWall2 ? num::signedText(int(net)) : QString();
        double onWall = 0;
        for (const Opening &o : openings) {
            if (!o.onWall2 || !entered(*o.text))
                continue;
            onWall += v(*o.text);
            if (net != 0) {
                net = num::wholeNumber16(net - v(*o.text));
                shown = plain(int(net));
            } else {
                shown.clear();
            }
        }
        f.netWall2 = net;
        set("txtWall2ft", shown);
        if (hasWall2) {
            // An empty net Wall 2 still shows its row, as 0.
            set("lblGainWall2", plain(int(num::wholeNumber16(tv(shown) * htm("lblGainhtmWall2")))));
            set("lblLossWall2", plain(int(num::wholeNumber16(tv(shown) * htm("lblLosshtmWall2")))));
        }
        if (onWall > 0 && !hasWall2)
            f.problems << QStringLiteral("Wall 2: the windows and doors in it (%1) need the room's Wall 2 running feet.")
                              .arg(sqft(onWall));
        else if (hasWall2 && onWall > f.grossWall2)
            f.problems << QStringLiteral("Wall 2: the windows and doors in it (%1) are more than the wall (%2).")
                              .arg(sqft(onWall), sqft(f.grossWall2));
    }

    // ---- summer glass by orientation, the window total and the openings
    bool anyWindow = false;
    double windowSum = 0;
    for (int i = 0; i < Orientations; ++i) {
        if (!entered(e.window[i]))
            continue;
        anyWindow = true;
        windowSum += v(e.window[i]);
        set(WindowGains[i], plain(int(num::wholeNumber16(v(e.window[i]) * htm(WindowGainHtms[i])))));
    }
    {
        TRACE_PROC(MODULE, "-CalcTotWindow");
        // Window A is the orientation total less the second glass and the glass door, which are also entered in
        // their orientation rows.
        QString winA;
        if (anyWindow)
            winA = plain(int(num::wholeNumber16(windowSum)));
        if (entered(e.windowB))
            winA = plain(int(num::wholeNumber16(tv(winA) - v(e.windowB))));
        if (entered(e.glassDoor))
            winA = plain(int(num::wholeNumber16(tv(winA) - v(e.glassDoor))));
        set("lblLossftWinA", winA);
        if (!winA.isEmpty())
            set("lblLossWinA", plain(int(num::wholeNumber16(tv(winA) * htm("lblLosshtmWinA")))));
        const double taken = v(e.windowB) + v(e.glassDoor);
        if (taken > windowSum)
            f.problems << QStringLiteral("Window B and the glass door (%1) are more than the windows entered by "
                                         "orientation (%2): enter them in their orientation rows too.")
                              .arg(sqft(taken), sqft(windowSum));
    }
    if (entered(e.windowB))
        set("lblLossWinB", plain(int(num::wholeNumber16(v(e.windowB) * htm("lblLosshtmWinB")))));
    if (entered(e.glassDoor))
        set("lblLossDrGlass", plain(int(num::wholeNumber16(v(e.glassDoor) * htm("lblLosshtmDrGlass")))));
    if (entered(e.skylight)) {
        set("lblGainSky", plain(int(num::wholeNumber16(v(e.skylight) * htm("lblGainhtmSky")))));
        set("LossftSky", plain(v(e.skylight)));
        set("lblLossSky", plain(int(num::wholeNumber16(v(e.skylight) * htm("lblLosshtmSky")))));
    }
    const struct
    {
        const QString *text;
        const char *gainHtm, *gain, *lossHtm, *loss;
    } doors[] = {{&e.doorA, "lblGainhtmDrA", "lblGainDrA", "lblLosshtmDrA", "lblLossDrA"},
                 {&e.doorB, "lblGainhtmDrB", "lblGainDrB", "lblLosshtmDrB", "lblLossDrB"}};
    for (const auto &d : doors) {
        if (!entered(*d.text))
            continue;
        set(d.gain, plain(int(num::wholeNumber16(v(*d.text) * htm(d.gainHtm)))));
        // Door losses are shown unrounded (21 x 4.5 is 94.5).
        set(d.loss, plain(v(*d.text) * htm(d.lossHtm)));
    }
    {
        TRACE_PROC(MODULE, "-CalcOpen");
        f.totWindow = num::wholeNumber16(windowSum);
        f.totalOpen = num::wholeNumber16(f.totWindow + v(e.doorA) + v(e.doorB));
        if (anyWindow || entered(e.doorA) || entered(e.doorB)) {
            set("lblOpengainft", plain(int(f.totalOpen)));
            set("lblGainOpen", plain(num::wholeNumber32(f.totalOpen * htm("lblGainhtmOpen"))));
            set("lblLossOpen", plain(num::wholeNumber32(f.totalOpen * htm("lblLosshtmOpen"))));
        }
    }

    // ---- ceilings and floors: an A row shows once its area is there, a B row only with an area
    const struct
    {
        const QString *text;
        bool always;
        const char *gainHtm, *gain, *lossHtm, *loss;
    } surfaces[] = {
        {&e.ceilingA, e.surfacesFilled, "lblGainhtmCeilA", "lblGainCeilA", "lblLosshtmCeilA", "lblLossCeilA"},
        {&e.ceilingB, false, "lblGainhtmCeilB", "lblGainCeilB", "lblLosshtmCeilB", "lblLossCeilB"},
        {&e.floorA, e.surfacesFilled, "lblGainhtmFloorA", "lblGainFloorA", "lblLosshtmFloorA", "lblLossFloorA"},
        {&e.floorB, false, "lblGainhtmFloorB", "lblGainFloorB", "lblLosshtmFloorB", "lblLossFloorB"},
    };
    for (const auto &s : surfaces) {
        if (!s.always && !entered(*s.text))
            continue;
        set(s.gain, plain(num::wholeNumber32(v(*s.text) * htm(s.gainHtm))));
        set(s.loss, plain(num::wholeNumber32(v(*s.text) * htm(s.lossHtm))));
    }

    // ---- internal gain: 300 Btuh a person, 1200 an appliance
    if (entered(e.people) || entered(e.appliances))
        set("lblPeopleAppl", plain(300 * v(e.people) + 1200 * v(e.appliances)));

    // ---- sub-totals, ducts and totals
    const auto t = [&f](const char *name) { return tv(f.text(name)); };
    const auto any = [&f](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (!f.text(n).isEmpty())
                return true;
        return false;
    };
    {
        TRACE_PROC(MODULE, "-CalcSubGain");
        const double a = t("lblGainN") + t("lblGainNE") + t("lblGainEW") + t("lblGainSE");
        const double b = t("lblGainS") + t("lblGainSky") + t("lblGainDrA") + t("lblGainDrB");
        const double c = t("lblGainWall") + t("lblGainWall2") + t("lblGainCeilA") + t("lblGainCeilB");
        const double d = num::wholeNumber32(t("lblGainFloorA") + t("lblGainFloorB") + t("lblGainOpen"));
        f.roomGain = a + b + c + d + t("lblPeopleAppl");
        set("lblGainSub", num::formatPattern(f.roomGain, QStringLiteral("###,###")));
    }
    {
        TRACE_PROC(MODULE, "-CalcSubLoss");
        const double a = t("lblLossWinA") + t("lblLossWinB") + t("lblLossDrGlass");
        const double b = t("lblLossSky") + t("lblLossDrA") + t("lblLossDrB");
        const double c = t("lblLossWall") + t("lblLossWall2") + t("lblLossCeilA") + t("lblLossCeilB");
        const double d = num::wholeNumber32(t("lblLossFloorA") + t("lblLossFloorB") + t("lblLossOpen"));
        f.roomLoss = num::wholeNumber32(a + b + c + d);
        set("lblLossSub", num::formatPattern(f.roomLoss, QStringLiteral("###,###")));
    }
    bool hasGain = false, hasLoss = false;
    for (const char *g : GainFields)
        hasGain = hasGain || !f.text(g).isEmpty();
    for (const char *l : LossFields)
        hasLoss = hasLoss || !f.text(l).isEmpty();
    Q_UNUSED(any);
    if (hasGain) {
        const double factor = htm("lblDuctGainhtm");
        const QString duct = factor == 0 ? QStringLiteral("0")
                                         : num::formatPattern(factor * f.roomGain, QStringLiteral("###,##0"));
        set("lblDuctGain", duct);
        set("lblTotSenGain",
            num::formatPattern(num::implicitNumber(duct) + f.roomGain, QStringLiteral("###,##0")));
    }
    if (hasLoss) {
        const QString duct = num::formatPattern(htm("lblDuctLosshtm") * f.roomLoss, QStringLiteral("###,##0"));
        set("lblDuctLoss", duct);
        set("lblTotLoss", num::formatPattern(num::implicitNumber(duct) + f.roomLoss, QStringLiteral("###,###")));
    }
    return f;
}

} // namespace roomload
