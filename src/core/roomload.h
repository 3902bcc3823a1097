#pragma once

#include "runtimeerror.h"

#include <QMap>
#include <QString>
#include <QStringList>

struct DesignModel;

// One room's loads, worked out from its entries and the multipliers it is computed with, and nothing else: the
// net wall is the gross wall less the openings on it now, whatever order they were typed in. The room form, a
// reopened design, a recalculation after the envelope changed, the reports and the export all take a room's
// figures from here, so they always agree.
//
// Figures are the texts the room form shows, made with the program's number rules (core/numbers.h): gains of
// windows, skylights and doors and the Wall 2 row are 16-bit whole numbers, the other rows 32-bit; door losses
// are not rounded; sub-totals show "###,###", duct rows "###,##0".
namespace roomload {

// The five window orientations, in the order the form lists them.
enum Orientation { North, NorthEast, EastWest, SouthEast, South, Orientations };

// What the designer entered for a room, as typed (each text already accepted by its rule, core/entries.h). An
// empty text means none.
struct Entries
{
    QString name;
    QString area;          // Text1, conditioned sq ft
    QString ceilingHeight; // txtCeilHt
    QString runFt;         // Wall 1 running feet
    QString addWall1;      // additional Wall 1 area (the additional-wall dialog)
    bool wall2 = false;    // the room has a Wall 2 (chkWall2)
    QString runFt2;
    QString addWall2;
    QString people;
    QString appliances;
    QString window[Orientations];
    bool windowOnWall2[Orientations] = {};
    QString skylight;
    QString windowB;
    QString glassDoor;
    QString doorA, doorB;
    bool doorAOnWall2 = false, doorBOnWall2 = false;
    QString ceilingA, ceilingB, floorA, floorB;
    // The ceiling and floor boxes were filled from the worksheet (an A row shows its figures from then on, a "0"
    // included).
    bool surfacesFilled = false;

    // By control name (Text1, txtRunFt, chkInWall2N, ...), for files and scripts. fromMap refuses an unknown name.
    QMap<QString, QString> toMap() const;
    static bool fromMap(const QMap<QString, QString> &map, Entries *into, QString *error);
    bool operator==(const Entries &o) const { return toMap() == o.toMap(); }
    // Nothing entered but the ceiling height (which a new room form is given): a room form still to be filled.
    bool isBlank() const;
};

// Where each of a room's entries lives: the control that holds it (its entry box, check box or, for the
// additional wall areas, the additional-wall dialog's answer) and its field of Entries. The one mapping the room
// form, the files and the scripts go by.
struct TextEntry
{
    const char *control;
    QString &(*field)(Entries &);
    bool box; // typed into a box of the room form (checked, in this order, before Add To Load takes the room)
    const QString &of(const Entries &e) const { return field(const_cast<Entries &>(e)); }
};
struct FlagEntry
{
    const char *control;
    bool &(*field)(Entries &);
    bool box; // a check box of the room form
    bool of(const Entries &e) const { return field(const_cast<Entries &>(e)); }
};
// The text entries, the boxes in the order a designer fills them; then the name and the additional wall areas.
const QList<TextEntry> &textEntries();
const QList<FlagEntry> &flagEntries();
// The entry of a control; nullptr for a name that is none.
const TextEntry *textEntry(const QString &control);
const FlagEntry *flagEntry(const QString &control);

// The multipliers a room is computed with, as numbers: the HTMs, infiltration HTMs and duct factors it was given
// (each as it was taken, rounded as its label shows it), and whether the house has a second wall construction.
// A multiplier never given counts as 0 and shows nothing. The room form's labels only show them.
struct Multipliers
{
    QMap<QString, double> values; // lblGainhtmN ... lblDuctLosshtm -> figure
    bool wall2Chosen = false;

    // The figure of a label; 0 for one never given.
    double value(const char *label) const { return values.value(QString::fromLatin1(label)); }
    void set(const QString &label, double figure) { values.insert(label, figure); }
    // Takes a figure as a label showed it (".10", "23.5", a lone "." for 0); "" gives none.
    void setCaption(const QString &label, const QString &caption);
    // The label's caption: its figure in the one pattern of its kind ("##0.0" for the envelope's HTMs, "##.##" for
    // the infiltration's, "#.00" for the duct factors); "" for a multiplier never given.
    QString caption(const char *label) const { return caption(QString::fromLatin1(label)); }
    QString caption(const QString &label) const;
    // A figure as the label named shows it.
    static QString captionOf(const QString &label, double figure);
    // A figure as it is taken for the label named: rounded to what its caption shows.
    static double taken(const QString &label, double figure);
    // Every label a room form has, in the order the transfer fills them.
    static const QStringList &labelNames();
    bool operator==(const Multipliers &o) const { return values == o.values && wall2Chosen == o.wall2Chosen; }
};

// Every figure of the room form, by the name of the label (or box) that shows it.
struct Figures
{
    QMap<QString, QString> shown; // lblGrossWall, txtWallft, lblGainN, ..., lblTotLoss
    // The room record's figures.
    double grossWall1 = 0;
    double grossWall2 = 0;
    double netWall1 = 0;
    qint16 netWall2 = 0;
    qint16 totalOpen = 0;
    qint16 totWindow = 0;
    double roomGain = 0;
    qint32 roomLoss = 0;
    // Why the room can't go into the house as it stands (a wall smaller than its windows, say); empty when it can.
    QStringList problems;

    QString text(const char *name) const { return shown.value(QString::fromLatin1(name)); }
    // The room's two totals as numbers (0 for an empty figure).
    double totalGain() const;
    double totalLoss() const;
};

// The ceiling height a new room is given: the design's common ceiling height as its box shows it.
QString ceilingHeightText(const DesignModel &d);

// The infiltration HTMs and the duct factors of the design as a room takes them.
Multipliers infiltrationMultipliers(const DesignModel &d);

// The figure names, in the order the form writes them.
const QStringList &figureNames();

// A figure an entry would make that the room can't hold: a row's 16- or 32-bit whole number, or a total. It is the
// designer's slip, not the program's, so the form refuses the entry as it refuses a bad one (it still is runtime
// error 6 for a caller that only knows overflows).
class TooLarge : public RuntimeError
{
public:
    TooLarge(const QString &control, const QString &entryText, const QString &figure, double value, double limit,
             const QString &unit);
    // The room entry whose figure it is ("txtNgainft"; "addWall1" / "addWall2" for an additional wall area; ""
    // for a total of the whole room), and its text then.
    QString control, entryText;
    QString figure; // "the N glass gain"
    double value = 0, limit = 0;
    QString unit; // of the figure: "Btuh", "sq ft"

    // "North window area: 3,000 sq ft would make the N glass gain 102,000 Btuh; it can be at most 32,767 Btuh."
    // The entry named is `control`, or the box the designer just left when that is given.
    QString message(const QString &leftControl = QString(), const QString &leftText = QString()) const;
};

// Works out every figure. Throws TooLarge (RuntimeError 6) when a 16-bit or 32-bit figure overflows.
Figures compute(const Entries &entries, const Multipliers &multipliers);

// The value of an accepted entry text ("1,200" is 1200); 0 for an empty one.
double entryValue(const QString &text);

} // namespace roomload
