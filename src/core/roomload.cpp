#include "roomload.h"

#include "designmodel.h"
#include "entries.h"
#include "numbers.h"
#include "trace.h"

#include <cmath>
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

QString figureText(double v) { return num::formatPattern(v, QStringLiteral("###,###,###,###,##0")); }

} // namespace

TooLarge::TooLarge(const QString &control_, const QString &entryText_, const QString &figure_, double value_,
                   double limit_, const QString &unit_)
    : RuntimeError(Err::Overflow), control(control_), entryText(entryText_), figure(figure_), value(value_),
      limit(limit_), unit(unit_)
{
}

QString TooLarge::message(const QString &leftControl, const QString &leftText) const
{
    const QString ctl = leftControl.isEmpty() ? control : leftControl;
    const QString text = leftControl.isEmpty() ? entryText : leftText;
    const QString unitText = unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
    const QString would = QStringLiteral("%1 %2%3; it can be at most %4%3.")
                              .arg(figure, figureText(value), unitText, figureText(limit));
    const bool added = ctl.startsWith(QLatin1String("addWall"));
    const entries::Rule *rule = added ? entries::find(QStringLiteral("frmAddWall"), QStringLiteral("txtSqFtAdd"))
                                      : entries::find(QStringLiteral("frmRoom"), ctl);
    if (!rule)
        return QStringLiteral("The room's figures can't be held: ") + would;
    QString entry = text.trimmed();
    if (const auto n = entries::plainNumber(entry, true, false))
        entry = *n == std::floor(*n) ? figureText(*n) : num::plainText(*n);
    if (!rule->unit.isEmpty())
        entry += QLatin1Char(' ') + rule->unit;
    return QStringLiteral("%1: %2 would make %3").arg(rule->field, entry, would);
}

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
    // A figure beyond its whole-number field is refused with the entry it comes from.
    const QMap<QString, QString> typed = e.toMap();
    const auto tooLarge = [&typed](const char *control, const char *figure, double value, double limit,
                                   const char *unit) {
        const QString c = QString::fromLatin1(control);
        return TooLarge(c, typed.value(c), QString::fromLatin1(figure), value, limit, QString::fromLatin1(unit));
    };
    const auto w16 = [&](double value, const char *control, const char *figure, const char *unit = "Btuh") {
        try {
            return num::wholeNumber16(value);
        } catch (const RuntimeError &err) {
            if (err.number() != Err::Overflow)
                throw;
            throw tooLarge(control, figure, value, 32767, unit);
        }
    };
    const auto w32 = [&](double value, const char *control, const char *figure, const char *unit = "Btuh") {
        try {
            return num::wholeNumber32(value);
        } catch (const RuntimeError &err) {
            if (err.number() != Err::Overflow)
                throw;
            throw tooLarge(control, figure, value, 2147483647.0, unit);
        }
    };

    // ---- the gross walls: ceiling height x running feet, and any area the walls have above it
    const double height = v(e.ceilingHeight);
    const bool hasWall1 = entered(e.ceilingHeight) && entered(e.runFt);
    if (hasWall1) {
        const qint16 g = w16(v(e.runFt) * height, "txtRunFt", "a gross Wall 1 of", "sq ft");
        set("lblGrossWall", entered(e.addWall1)
                                ? num::signedText(int(w16(g + v(e.addWall1), "addWall1", "a gross Wall 1 of", "sq ft")))
                                : plain(int(g)));
    }
    f.grossWall1 = tv(f.text("lblGrossWall"));
    const bool hasWall2 = e.wall2 && entered(e.runFt2);
    if (hasWall2) {
        // Not rounded here; the net Wall 2 is the rounded figure.
        QString gross = num::signedText(height * v(e.runFt2));
        if (entered(e.addWall2))
            gross = num::signedText(int(w16(tv(gross) + v(e.addWall2), "addWall2", "a gross Wall 2 of", "sq ft")));
        set("lblGrossW2", gross);
    }
    f.grossWall2 = tv(f.text("lblGrossW2"));

    // ---- windows and doors, each in the wall it was entered for
    struct Opening
    {
        const QString *text;
        bool onWall2;
        const char *control;
    };
    QList<Opening> openings;
    for (int i = 0; i < Orientations; ++i)
        openings << Opening{&e.window[i], m.wall2Chosen && e.windowOnWall2[i], WindowBoxes[i]};
    openings << Opening{&e.doorA, m.wall2Chosen && e.doorAOnWall2, "txtDrAft"}
             << Opening{&e.doorB, m.wall2Chosen && e.doorBOnWall2, "txtDrBft"};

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
            set("lblGainWall", plain(w32(tv(shown) * htm("lblGainhtmWall"), "txtRunFt", "the Wall 1 gain")));
            set("lblLossWall", plain(w32(tv(shown) * htm("lblLosshtmWall"), "txtRunFt", "the Wall 1 loss")));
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
        qint16 net = w16(f.grossWall2, "txtRunFt2", "a gross Wall 2 of", "sq ft");
        QString shown = hasWall2 ? num::signedText(int(net)) : QString();
        double onWall = 0;
        for (const Opening &o : openings) {
            if (!o.onWall2 || !entered(*o.text))
                continue;
            onWall += v(*o.text);
            if (net != 0) {
                net = w16(net - v(*o.text), o.control, "a net Wall 2 of", "sq ft");
                shown = plain(int(net));
            } else {
                shown.clear();
            }
        }
        f.netWall2 = net;
        set("txtWall2ft", shown);
        if (hasWall2) {
            // An empty net Wall 2 still shows its row, as 0.
            set("lblGainWall2", plain(int(w16(tv(shown) * htm("lblGainhtmWall2"), "txtRunFt2", "the Wall 2 gain"))));
            set("lblLossWall2", plain(int(w16(tv(shown) * htm("lblLosshtmWall2"), "txtRunFt2", "the Wall 2 loss"))));
        }
        if (onWall > 0 && !hasWall2)
            f.problems << QStringLiteral("Wall 2: the windows and doors in it (%1) need the room's Wall 2 running feet.")
                              .arg(sqft(onWall));
        else if (hasWall2 && onWall > f.grossWall2)
            f.problems << QStringLiteral("Wall 2: the windows and doors in it (%1) are more than the wall (%2).")
                              .arg(sqft(onWall), sqft(f.grossWall2));
    }

    // ---- summer glass by orientation, the window total and the openings
    static const char *const WindowGainFigures[Orientations] = {
        "the N glass gain", "the NE/NW glass gain", "the E/W glass gain", "the SE/SW glass gain", "the S glass gain"};
    bool anyWindow = false;
    double windowSum = 0;
    const char *lastWindow = WindowBoxes[North];
    for (int i = 0; i < Orientations; ++i) {
        if (!entered(e.window[i]))
            continue;
        anyWindow = true;
        windowSum += v(e.window[i]);
        lastWindow = WindowBoxes[i];
        set(WindowGains[i], plain(int(w16(v(e.window[i]) * htm(WindowGainHtms[i]), WindowBoxes[i], WindowGainFigures[i]))));
    }
    {
        TRACE_PROC(MODULE, "-CalcTotWindow");
        // Window A is the orientation total less the second glass and the glass door, which are also entered in
        // their orientation rows.
        QString winA;
        if (anyWindow)
            winA = plain(int(w16(windowSum, lastWindow, "a window total of", "sq ft")));
        if (entered(e.windowB))
            winA = plain(int(w16(tv(winA) - v(e.windowB), "txtLossftWinB", "a Window A area of", "sq ft")));
        if (entered(e.glassDoor))
            winA = plain(int(w16(tv(winA) - v(e.glassDoor), "txtLossftDrglass", "a Window A area of", "sq ft")));
        set("lblLossftWinA", winA);
        if (!winA.isEmpty())
            set("lblLossWinA", plain(int(w16(tv(winA) * htm("lblLosshtmWinA"), lastWindow, "the Window A loss"))));
        const double taken = v(e.windowB) + v(e.glassDoor);
        if (taken > windowSum)
            f.problems << QStringLiteral("Window B and the glass door (%1) are more than the windows entered by "
                                         "orientation (%2): enter them in their orientation rows too.")
                              .arg(sqft(taken), sqft(windowSum));
    }
    if (entered(e.windowB))
        set("lblLossWinB", plain(int(w16(v(e.windowB) * htm("lblLosshtmWinB"), "txtLossftWinB", "the Window B loss"))));
    if (entered(e.glassDoor))
        set("lblLossDrGlass",
            plain(int(w16(v(e.glassDoor) * htm("lblLosshtmDrGlass"), "txtLossftDrglass", "the glass door loss"))));
    if (entered(e.skylight)) {
        set("lblGainSky", plain(int(w16(v(e.skylight) * htm("lblGainhtmSky"), "txtSkygainft", "the skylight gain"))));
        set("LossftSky", plain(v(e.skylight)));
        set("lblLossSky", plain(int(w16(v(e.skylight) * htm("lblLosshtmSky"), "txtSkygainft", "the skylight loss"))));
    }
    const struct
    {
        const QString *text;
        const char *gainHtm, *gain, *lossHtm, *loss, *control, *figure;
    } doors[] = {{&e.doorA, "lblGainhtmDrA", "lblGainDrA", "lblLosshtmDrA", "lblLossDrA", "txtDrAft", "the Door A gain"},
                 {&e.doorB, "lblGainhtmDrB", "lblGainDrB", "lblLosshtmDrB", "lblLossDrB", "txtDrBft", "the Door B gain"}};
    const char *lastOpening = lastWindow;
    for (const auto &d : doors) {
        if (!entered(*d.text))
            continue;
        lastOpening = d.control;
        set(d.gain, plain(int(w16(v(*d.text) * htm(d.gainHtm), d.control, d.figure))));
        // Door losses are shown unrounded (21 x 4.5 is 94.5).
        set(d.loss, plain(v(*d.text) * htm(d.lossHtm)));
    }
    {
        TRACE_PROC(MODULE, "-CalcOpen");
        f.totWindow = w16(windowSum, lastWindow, "a window total of", "sq ft");
        f.totalOpen = w16(f.totWindow + v(e.doorA) + v(e.doorB), lastOpening, "openings of", "sq ft");
        if (anyWindow || entered(e.doorA) || entered(e.doorB)) {
            set("lblOpengainft", plain(int(f.totalOpen)));
            set("lblGainOpen", plain(w32(f.totalOpen * htm("lblGainhtmOpen"), lastOpening, "the openings' gain")));
            set("lblLossOpen", plain(w32(f.totalOpen * htm("lblLosshtmOpen"), lastOpening, "the openings' loss")));
        }
    }

    // ---- ceilings and floors: an A row shows once its area is there, a B row only with an area
    const struct
    {
        const QString *text;
        bool always;
        const char *gainHtm, *gain, *lossHtm, *loss, *control, *what;
    } surfaces[] = {
        {&e.ceilingA, e.surfacesFilled, "lblGainhtmCeilA", "lblGainCeilA", "lblLosshtmCeilA", "lblLossCeilA", "txtCeilAft", "Ceiling A"},
        {&e.ceilingB, false, "lblGainhtmCeilB", "lblGainCeilB", "lblLosshtmCeilB", "lblLossCeilB", "txtCeilBft", "Ceiling B"},
        {&e.floorA, e.surfacesFilled, "lblGainhtmFloorA", "lblGainFloorA", "lblLosshtmFloorA", "lblLossFloorA", "txtFloorAft", "Floor A"},
        {&e.floorB, false, "lblGainhtmFloorB", "lblGainFloorB", "lblLosshtmFloorB", "lblLossFloorB", "txtFloorBft", "Floor B"},
    };
    for (const auto &s : surfaces) {
        if (!s.always && !entered(*s.text))
            continue;
        const QByteArray gainFigure = QByteArray("the ") + s.what + " gain";
        const QByteArray lossFigure = QByteArray("the ") + s.what + " loss";
        set(s.gain, plain(w32(v(*s.text) * htm(s.gainHtm), s.control, gainFigure.constData())));
        set(s.loss, plain(w32(v(*s.text) * htm(s.lossHtm), s.control, lossFigure.constData())));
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
        const double d = w32(t("lblGainFloorA") + t("lblGainFloorB") + t("lblGainOpen"), "", "a room gain of");
        f.roomGain = a + b + c + d + t("lblPeopleAppl");
        set("lblGainSub", num::formatPattern(f.roomGain, QStringLiteral("###,###")));
    }
    {
        TRACE_PROC(MODULE, "-CalcSubLoss");
        const double a = t("lblLossWinA") + t("lblLossWinB") + t("lblLossDrGlass");
        const double b = t("lblLossSky") + t("lblLossDrA") + t("lblLossDrB");
        const double c = t("lblLossWall") + t("lblLossWall2") + t("lblLossCeilA") + t("lblLossCeilB");
        const double d = w32(t("lblLossFloorA") + t("lblLossFloorB") + t("lblLossOpen"), "", "a room loss of");
        f.roomLoss = w32(a + b + c + d, "", "a room loss of");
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
