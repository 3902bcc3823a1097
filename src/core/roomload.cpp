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

#define TEXT_ENTRY(control, member, box) TextEntry{control, [](Entries &e) -> QString & { return e.member; }, box}
#define FLAG_ENTRY(control, member, box) FlagEntry{control, [](Entries &e) -> bool & { return e.member; }, box}

const QList<TextEntry> &textEntries()
{
    static const QList<TextEntry> entries = {
        TEXT_ENTRY("Text1", area, true),
        TEXT_ENTRY("txtCeilHt", ceilingHeight, true),
        TEXT_ENTRY("txtRunFt", runFt, true),
        TEXT_ENTRY("txtPeople", people, true),
        TEXT_ENTRY("txtAppl", appliances, true),
        TEXT_ENTRY("txtRunFt2", runFt2, true),
        TEXT_ENTRY("txtNgainft", window[North], true),
        TEXT_ENTRY("txtNEgainft", window[NorthEast], true),
        TEXT_ENTRY("txtEWgainft", window[EastWest], true),
        TEXT_ENTRY("txtSEgainft", window[SouthEast], true),
        TEXT_ENTRY("txtSgainft", window[South], true),
        TEXT_ENTRY("txtSkygainft", skylight, true),
        TEXT_ENTRY("txtLossftWinB", windowB, true),
        TEXT_ENTRY("txtLossftDrglass", glassDoor, true),
        TEXT_ENTRY("txtDrAft", doorA, true),
        TEXT_ENTRY("txtDrBft", doorB, true),
        TEXT_ENTRY("txtCeilAft", ceilingA, true),
        TEXT_ENTRY("txtCeilBft", ceilingB, true),
        TEXT_ENTRY("txtFloorAft", floorA, true),
        TEXT_ENTRY("txtFloorBft", floorB, true),
        // The name is the room list's text; the additional areas are the additional-wall dialog's answers.
        TEXT_ENTRY("cboRm", name, false),
        TEXT_ENTRY("addWall1", addWall1, false),
        TEXT_ENTRY("addWall2", addWall2, false),
    };
    return entries;
}

const QList<FlagEntry> &flagEntries()
{
    static const QList<FlagEntry> entries = {
        FLAG_ENTRY("chkWall2", wall2, true),
        FLAG_ENTRY("chkInWall2N", windowOnWall2[North], true),
        FLAG_ENTRY("chkInWall2NE", windowOnWall2[NorthEast], true),
        FLAG_ENTRY("chkInWall2EW", windowOnWall2[EastWest], true),
        FLAG_ENTRY("chkInWall2SE", windowOnWall2[SouthEast], true),
        FLAG_ENTRY("chkInWall2S", windowOnWall2[South], true),
        FLAG_ENTRY("chkInWall2DrA", doorAOnWall2, true),
        FLAG_ENTRY("chkInWall2DrB", doorBOnWall2, true),
        // Whether the ceiling and floor boxes were filled from the worksheet: no control of its own.
        FLAG_ENTRY("surfacesFilled", surfacesFilled, false),
    };
    return entries;
}

#undef TEXT_ENTRY
#undef FLAG_ENTRY

const TextEntry *textEntry(const QString &control)
{
    for (const TextEntry &t : textEntries())
        if (control == QLatin1String(t.control))
            return &t;
    return nullptr;
}

const FlagEntry *flagEntry(const QString &control)
{
    for (const FlagEntry &f : flagEntries())
        if (control == QLatin1String(f.control))
            return &f;
    return nullptr;
}

QMap<QString, QString> Entries::toMap() const
{
    QMap<QString, QString> m;
    for (const TextEntry &t : textEntries())
        m.insert(QString::fromLatin1(t.control), t.of(*this));
    for (const FlagEntry &f : flagEntries())
        m.insert(QString::fromLatin1(f.control), flag(f.of(*this)));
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
    for (const TextEntry &t : textEntries())
        take(t.control, &t.field(e));
    for (const FlagEntry &f : flagEntries())
        if (!takeFlag(f.control, &f.field(e)))
            return false;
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

QString ceilingHeightText(const DesignModel &d) { return num::plainText(d.CommonCeilingHeight); }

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

namespace {

// One room being worked out: its entries, its multipliers and the figures so far. The steps below fill the
// figures in the room form's order; each reads only what the steps before it gave.
struct Room
{
    const Entries &e;
    const Multipliers &m;
    Figures &f;
    // The entries by control, for naming the one a figure too large comes from.
    const QMap<QString, QString> typed = e.toMap();
    // Carried from the windows to the openings: whether any was entered, their total, and the last box of them.
    bool anyWindow = false;
    double windowSum = 0;
    const char *lastWindow = WindowBoxes[North];
    const char *lastOpening = WindowBoxes[North];

    void set(const char *name, const QString &v) { f.shown[QString::fromLatin1(name)] = v; }
    double htm(const char *label) const { return m.value(label); }
    double shownValue(const char *name) const { return tv(f.text(name)); }
    static double v(const QString &text) { return entryValue(text); }
    static QString sqft(double a) { return num::plainText(a) + QStringLiteral(" sq ft"); }
    bool hasWall1() const { return entered(e.ceilingHeight) && entered(e.runFt); }
    bool hasWall2() const { return e.wall2 && entered(e.runFt2); }

    // A figure beyond its whole-number field is refused with the entry it comes from.
    TooLarge tooLarge(const char *control, const char *figure, double value, double limit, const char *unit) const
    {
        const QString c = QString::fromLatin1(control);
        return TooLarge(c, typed.value(c), QString::fromLatin1(figure), value, limit, QString::fromLatin1(unit));
    }
    qint16 w16(double value, const char *control, const char *figure, const char *unit = "Btuh") const
    {
        try {
            return num::wholeNumber16(value);
        } catch (const RuntimeError &err) {
            if (err.number() != Err::Overflow)
                throw;
            throw tooLarge(control, figure, value, 32767, unit);
        }
    }
    qint32 w32(double value, const char *control, const char *figure, const char *unit = "Btuh") const
    {
        try {
            return num::wholeNumber32(value);
        } catch (const RuntimeError &err) {
            if (err.number() != Err::Overflow)
                throw;
            throw tooLarge(control, figure, value, 2147483647.0, unit);
        }
    }

    // A window or door, in the wall it was entered for.
    struct Opening
    {
        const QString *text;
        bool onWall2;
        const char *control;
    };
    QList<Opening> openings() const
    {
        QList<Opening> o;
        for (int i = 0; i < Orientations; ++i)
            o << Opening{&e.window[i], m.wall2Chosen && e.windowOnWall2[i], WindowBoxes[i]};
        o << Opening{&e.doorA, m.wall2Chosen && e.doorAOnWall2, "txtDrAft"}
          << Opening{&e.doorB, m.wall2Chosen && e.doorBOnWall2, "txtDrBft"};
        return o;
    }
};

// The gross walls: ceiling height x running feet, and any area the walls have above it.
void grossWalls(Room &r)
{
    const Entries &e = r.e;
    const double height = Room::v(e.ceilingHeight);
    if (r.hasWall1()) {
        const qint16 g = r.w16(Room::v(e.runFt) * height, "txtRunFt", "a gross Wall 1 of", "sq ft");
        r.set("lblGrossWall",
              entered(e.addWall1)
                  ? num::signedText(int(r.w16(g + Room::v(e.addWall1), "addWall1", "a gross Wall 1 of", "sq ft")))
                  : plain(int(g)));
    }
    r.f.grossWall1 = r.shownValue("lblGrossWall");
    if (r.hasWall2()) {
        // Not rounded here; the net Wall 2 is the rounded figure.
        QString gross = num::signedText(height * Room::v(e.runFt2));
        if (entered(e.addWall2))
            gross = num::signedText(
                int(r.w16(tv(gross) + Room::v(e.addWall2), "addWall2", "a gross Wall 2 of", "sq ft")));
        r.set("lblGrossW2", gross);
    }
    r.f.grossWall2 = r.shownValue("lblGrossW2");
}

void netWallOne(Room &r)
{
    TRACE_PROC(MODULE, "-CalcNetWallOne");
    Figures &f = r.f;
    const bool hasWall1 = r.hasWall1();
    // A wall with no area left (or none yet) takes nothing off and shows no net area.
    double net = f.grossWall1;
    QString shown = hasWall1 ? num::signedText(net) : QString();
    double onWall = 0;
    for (const Room::Opening &o : r.openings()) {
        if (o.onWall2 || !entered(*o.text))
            continue;
        onWall += Room::v(*o.text);
        if (net != 0) {
            net -= Room::v(*o.text);
            shown = plain(net);
        } else {
            shown.clear();
        }
    }
    f.netWall1 = net;
    r.set("txtWallft", shown);
    if (!shown.isEmpty()) {
        r.set("lblGainWall", plain(r.w32(tv(shown) * r.htm("lblGainhtmWall"), "txtRunFt", "the Wall 1 gain")));
        r.set("lblLossWall", plain(r.w32(tv(shown) * r.htm("lblLosshtmWall"), "txtRunFt", "the Wall 1 loss")));
    }
    if (onWall > 0 && !hasWall1)
        f.problems << QStringLiteral("Wall 1: the windows and doors in it (%1) need the wall's running feet.")
                          .arg(Room::sqft(onWall));
    else if (hasWall1 && onWall > f.grossWall1)
        f.problems << QStringLiteral("Wall 1: the windows and doors in it (%1) are more than the wall (%2).")
                          .arg(Room::sqft(onWall), Room::sqft(f.grossWall1));
}

void netWallTwo(Room &r)
{
    TRACE_PROC(MODULE, "-CalcNetWallTwo");
    Figures &f = r.f;
    const bool hasWall2 = r.hasWall2();
    qint16 net = r.w16(f.grossWall2, "txtRunFt2", "a gross Wall 2 of", "sq ft");
    QString shown = hasWall2 ? num::signedText(int(net)) : QString();
    double onWall = 0;
    for (const Room::Opening &o : r.openings()) {
        if (!o.onWall2 || !entered(*o.text))
            continue;
        onWall += Room::v(*o.text);
        if (net != 0) {
            net = r.w16(net - Room::v(*o.text), o.control, "a net Wall 2 of", "sq ft");
            shown = plain(int(net));
        } else {
            shown.clear();
        }
    }
    f.netWall2 = net;
    r.set("txtWall2ft", shown);
    if (hasWall2) {
        // An empty net Wall 2 still shows its row, as 0.
        r.set("lblGainWall2",
              plain(int(r.w16(tv(shown) * r.htm("lblGainhtmWall2"), "txtRunFt2", "the Wall 2 gain"))));
        r.set("lblLossWall2",
              plain(int(r.w16(tv(shown) * r.htm("lblLosshtmWall2"), "txtRunFt2", "the Wall 2 loss"))));
    }
    if (onWall > 0 && !hasWall2)
        f.problems << QStringLiteral("Wall 2: the windows and doors in it (%1) need the room's Wall 2 running feet.")
                          .arg(Room::sqft(onWall));
    else if (hasWall2 && onWall > f.grossWall2)
        f.problems << QStringLiteral("Wall 2: the windows and doors in it (%1) are more than the wall (%2).")
                          .arg(Room::sqft(onWall), Room::sqft(f.grossWall2));
}

// Summer glass by orientation, then the window total less the second glass and the glass door (Window A).
void windows(Room &r)
{
    static const char *const WindowGainFigures[Orientations] = {
        "the N glass gain", "the NE/NW glass gain", "the E/W glass gain", "the SE/SW glass gain", "the S glass gain"};
    const Entries &e = r.e;
    for (int i = 0; i < Orientations; ++i) {
        if (!entered(e.window[i]))
            continue;
        r.anyWindow = true;
        r.windowSum += Room::v(e.window[i]);
        r.lastWindow = WindowBoxes[i];
        r.set(WindowGains[i], plain(int(r.w16(Room::v(e.window[i]) * r.htm(WindowGainHtms[i]), WindowBoxes[i],
                                              WindowGainFigures[i]))));
    }
    TRACE_PROC(MODULE, "-CalcTotWindow");
    // Window A is the orientation total less the second glass and the glass door, which are also entered in
    // their orientation rows.
    QString winA;
    if (r.anyWindow)
        winA = plain(int(r.w16(r.windowSum, r.lastWindow, "a window total of", "sq ft")));
    if (entered(e.windowB))
        winA = plain(int(r.w16(tv(winA) - Room::v(e.windowB), "txtLossftWinB", "a Window A area of", "sq ft")));
    if (entered(e.glassDoor))
        winA = plain(int(r.w16(tv(winA) - Room::v(e.glassDoor), "txtLossftDrglass", "a Window A area of", "sq ft")));
    r.set("lblLossftWinA", winA);
    if (!winA.isEmpty())
        r.set("lblLossWinA", plain(int(r.w16(tv(winA) * r.htm("lblLosshtmWinA"), r.lastWindow, "the Window A loss"))));
    const double taken = Room::v(e.windowB) + Room::v(e.glassDoor);
    if (taken > r.windowSum)
        r.f.problems << QStringLiteral("Window B and the glass door (%1) are more than the windows entered by "
                                       "orientation (%2): enter them in their orientation rows too.")
                            .arg(Room::sqft(taken), Room::sqft(r.windowSum));
}

// Window B, the glass door, the skylight and the doors, each by its own multipliers.
void glassAndDoors(Room &r)
{
    const Entries &e = r.e;
    const auto v = Room::v;
    if (entered(e.windowB))
        r.set("lblLossWinB",
              plain(int(r.w16(v(e.windowB) * r.htm("lblLosshtmWinB"), "txtLossftWinB", "the Window B loss"))));
    if (entered(e.glassDoor))
        r.set("lblLossDrGlass", plain(int(r.w16(v(e.glassDoor) * r.htm("lblLosshtmDrGlass"), "txtLossftDrglass",
                                                "the glass door loss"))));
    if (entered(e.skylight)) {
        r.set("lblGainSky",
              plain(int(r.w16(v(e.skylight) * r.htm("lblGainhtmSky"), "txtSkygainft", "the skylight gain"))));
        r.set("LossftSky", plain(v(e.skylight)));
        r.set("lblLossSky",
              plain(int(r.w16(v(e.skylight) * r.htm("lblLosshtmSky"), "txtSkygainft", "the skylight loss"))));
    }
    const struct
    {
        const QString *text;
        const char *gainHtm, *gain, *lossHtm, *loss, *control, *figure;
    } doors[] = {{&e.doorA, "lblGainhtmDrA", "lblGainDrA", "lblLosshtmDrA", "lblLossDrA", "txtDrAft", "the Door A gain"},
                 {&e.doorB, "lblGainhtmDrB", "lblGainDrB", "lblLosshtmDrB", "lblLossDrB", "txtDrBft", "the Door B gain"}};
    r.lastOpening = r.lastWindow;
    for (const auto &d : doors) {
        if (!entered(*d.text))
            continue;
        r.lastOpening = d.control;
        r.set(d.gain, plain(int(r.w16(v(*d.text) * r.htm(d.gainHtm), d.control, d.figure))));
        // Door losses are shown unrounded (21 x 4.5 is 94.5).
        r.set(d.loss, plain(v(*d.text) * r.htm(d.lossHtm)));
    }
}

// The openings' infiltration: every window and door.
void openings(Room &r)
{
    TRACE_PROC(MODULE, "-CalcOpen");
    const Entries &e = r.e;
    Figures &f = r.f;
    f.totWindow = r.w16(r.windowSum, r.lastWindow, "a window total of", "sq ft");
    f.totalOpen = r.w16(f.totWindow + Room::v(e.doorA) + Room::v(e.doorB), r.lastOpening, "openings of", "sq ft");
    if (r.anyWindow || entered(e.doorA) || entered(e.doorB)) {
        r.set("lblOpengainft", plain(int(f.totalOpen)));
        r.set("lblGainOpen",
              plain(r.w32(f.totalOpen * r.htm("lblGainhtmOpen"), r.lastOpening, "the openings' gain")));
        r.set("lblLossOpen",
              plain(r.w32(f.totalOpen * r.htm("lblLosshtmOpen"), r.lastOpening, "the openings' loss")));
    }
}

// Ceilings and floors: an A row shows once its area is there, a B row only with an area.
void surfaces(Room &r)
{
    const Entries &e = r.e;
    const struct
    {
        const QString *text;
        bool always;
        const char *gainHtm, *gain, *lossHtm, *loss, *control, *what;
    } rows[] = {
        {&e.ceilingA, e.surfacesFilled, "lblGainhtmCeilA", "lblGainCeilA", "lblLosshtmCeilA", "lblLossCeilA", "txtCeilAft", "Ceiling A"},
        {&e.ceilingB, false, "lblGainhtmCeilB", "lblGainCeilB", "lblLosshtmCeilB", "lblLossCeilB", "txtCeilBft", "Ceiling B"},
        {&e.floorA, e.surfacesFilled, "lblGainhtmFloorA", "lblGainFloorA", "lblLosshtmFloorA", "lblLossFloorA", "txtFloorAft", "Floor A"},
        {&e.floorB, false, "lblGainhtmFloorB", "lblGainFloorB", "lblLosshtmFloorB", "lblLossFloorB", "txtFloorBft", "Floor B"},
    };
    for (const auto &s : rows) {
        if (!s.always && !entered(*s.text))
            continue;
        const QByteArray gainFigure = QByteArray("the ") + s.what + " gain";
        const QByteArray lossFigure = QByteArray("the ") + s.what + " loss";
        r.set(s.gain, plain(r.w32(Room::v(*s.text) * r.htm(s.gainHtm), s.control, gainFigure.constData())));
        r.set(s.loss, plain(r.w32(Room::v(*s.text) * r.htm(s.lossHtm), s.control, lossFigure.constData())));
    }
}

// Internal gain: 300 Btuh a person, 1200 an appliance.
void internalGain(Room &r)
{
    if (entered(r.e.people) || entered(r.e.appliances))
        r.set("lblPeopleAppl", plain(300 * Room::v(r.e.people) + 1200 * Room::v(r.e.appliances)));
}

void subGain(Room &r)
{
    TRACE_PROC(MODULE, "-CalcSubGain");
    const auto t = [&r](const char *name) { return r.shownValue(name); };
    const double a = t("lblGainN") + t("lblGainNE") + t("lblGainEW") + t("lblGainSE");
    const double b = t("lblGainS") + t("lblGainSky") + t("lblGainDrA") + t("lblGainDrB");
    const double c = t("lblGainWall") + t("lblGainWall2") + t("lblGainCeilA") + t("lblGainCeilB");
    const double d = r.w32(t("lblGainFloorA") + t("lblGainFloorB") + t("lblGainOpen"), "", "a room gain of");
    r.f.roomGain = a + b + c + d + t("lblPeopleAppl");
    r.set("lblGainSub", num::formatPattern(r.f.roomGain, QStringLiteral("###,###")));
}

void subLoss(Room &r)
{
    TRACE_PROC(MODULE, "-CalcSubLoss");
    const auto t = [&r](const char *name) { return r.shownValue(name); };
    const double a = t("lblLossWinA") + t("lblLossWinB") + t("lblLossDrGlass");
    const double b = t("lblLossSky") + t("lblLossDrA") + t("lblLossDrB");
    const double c = t("lblLossWall") + t("lblLossWall2") + t("lblLossCeilA") + t("lblLossCeilB");
    const double d = r.w32(t("lblLossFloorA") + t("lblLossFloorB") + t("lblLossOpen"), "", "a room loss of");
    r.f.roomLoss = r.w32(a + b + c + d, "", "a room loss of");
    r.set("lblLossSub", num::formatPattern(r.f.roomLoss, QStringLiteral("###,###")));
}

// The ducts' share and the room's totals, once the room has a gain or a loss to show.
void ductsAndTotals(Room &r)
{
    const Figures &f = r.f;
    bool hasGain = false, hasLoss = false;
    for (const char *g : GainFields)
        hasGain = hasGain || !f.text(g).isEmpty();
    for (const char *l : LossFields)
        hasLoss = hasLoss || !f.text(l).isEmpty();
    if (hasGain) {
        const double factor = r.htm("lblDuctGainhtm");
        const QString duct = factor == 0 ? QStringLiteral("0")
                                         : num::formatPattern(factor * f.roomGain, QStringLiteral("###,##0"));
        r.set("lblDuctGain", duct);
        r.set("lblTotSenGain", num::formatPattern(num::implicitNumber(duct) + f.roomGain, QStringLiteral("###,##0")));
    }
    if (hasLoss) {
        const QString duct = num::formatPattern(r.htm("lblDuctLosshtm") * f.roomLoss, QStringLiteral("###,##0"));
        r.set("lblDuctLoss", duct);
        r.set("lblTotLoss", num::formatPattern(num::implicitNumber(duct) + f.roomLoss, QStringLiteral("###,###")));
    }
}

} // namespace

Figures compute(const Entries &e, const Multipliers &m)
{
    TRACE_PROC(MODULE, "-RoomLoad");
    Figures f;
    for (const QString &n : figureNames())
        f.shown.insert(n, QString());
    Room r{e, m, f};
    grossWalls(r);
    netWallOne(r);
    netWallTwo(r);
    windows(r);
    glassAndDoors(r);
    openings(r);
    surfaces(r);
    internalGain(r);
    subGain(r);
    subLoss(r);
    ductsAndTotals(r);
    return f;
}

} // namespace roomload
