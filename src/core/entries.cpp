#include "entries.h"

#include "numbers.h"
#include "runtimeerror.h"

#include <QHash>

namespace entries {

namespace {

// The largest area or length the program's whole-number fields hold (16-bit).
constexpr double FieldMax = 32767;

Rule whole(const char *form, const char *control, const char *field, double min, double max, const char *unit,
           bool thousands, bool emptyAllowed = false)
{
    return Rule{QString::fromLatin1(form), QString::fromLatin1(control), QString::fromUtf8(field), Kind::Whole, min,
                max, QString::fromUtf8(unit), thousands, emptyAllowed};
}

Rule decimal(const char *form, const char *control, const char *field, double min, double max, const char *unit,
             bool thousands, bool emptyAllowed = false)
{
    return Rule{QString::fromLatin1(form), QString::fromLatin1(control), QString::fromUtf8(field), Kind::Decimal, min,
                max, QString::fromUtf8(unit), thousands, emptyAllowed};
}

QList<Rule> makeTable()
{
    // Keep docs/entries.md in step with this table (a test compares them).
    return {
        // Site information
        whole("frmSiteInfo", "txtWinterInTemp", "Winter indoor temperature", 50, 90, "°F", false),
        decimal("frmSiteInfo", "txtSummerInTemp", "Summer indoor temperature", 60, 90, "°F", false),

        // Envelope components: the dwelling
        decimal("SS_Case", "txtCeilingHeight", "Ceiling height", 6, 30, "ft", false),
        whole("SS_Case", "txtTotOpen", "Total window and door opening", 1, FieldMax, "sq ft", true),
        whole("SS_Case", "txtSqFt", "Conditioned square feet", 0, FieldMax, "sq ft", true),
        // A window by its label (the bounds are ratedglass::MinU ... MaxShgc)
        decimal("SS_Case", "txtGlassU", "Rated U-factor", 0.10, 1.30, "Btuh/sq ft·°F", false),
        decimal("SS_Case", "txtGlassSHGC", "Rated SHGC", 0.10, 0.90, "", false),

        // A room
        whole("frmRoom", "Text1", "Room square feet", 0, FieldMax, "sq ft", true),
        decimal("frmRoom", "txtCeilHt", "Room ceiling height", 6, 30, "ft", false, true),
        decimal("frmRoom", "txtRunFt", "Wall 1 running feet", 0, FieldMax, "ft", true, true),
        decimal("frmRoom", "txtRunFt2", "Wall 2 running feet", 0, FieldMax, "ft", true, true),
        whole("frmRoom", "txtPeople", "People", 0, 99, "", false, true),
        whole("frmRoom", "txtAppl", "Appliances", 0, 99999, "", true, true),
        decimal("frmRoom", "txtNgainft", "North window area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtNEgainft", "NE/NW window area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtEWgainft", "E/W window area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtSEgainft", "SE/SW window area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtSgainft", "South window area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtSkygainft", "Skylight area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtLossftWinB", "Window B area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtLossftDrglass", "Glass door area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtDrAft", "Door A area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtDrBft", "Door B area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtWallft", "Net Wall 1 area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtWall2ft", "Net Wall 2 area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtCeilAft", "Ceiling A area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtCeilBft", "Ceiling B area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtFloorAft", "Floor A area", 0, FieldMax, "sq ft", true, true),
        decimal("frmRoom", "txtFloorBft", "Floor B area", 0, FieldMax, "sq ft", true, true),

        // The ceiling and floor worksheet, the additional wall
        // Stored as whole square feet, halves to even.
        decimal("CeilFloor", "txtCeilA", "Ceiling A area", 0, FieldMax, "sq ft", true, true),
        decimal("CeilFloor", "txtFloorA", "Floor A area", 0, FieldMax, "sq ft", true, true),
        decimal("CeilFloor", "txtCeilB", "Ceiling B area", 0, FieldMax, "sq ft", true, true),
        decimal("CeilFloor", "txtFloorB", "Floor B area", 0, FieldMax, "sq ft", true, true),
        decimal("frmAddWall", "txtSqFtAdd", "Additional wall area", 0, FieldMax, "sq ft", true),

        // The fan calculator
        whole("frmCFM", "txtActualCFM", "Actual fan CFM", 1, 99999, "cfm", true),
        decimal("frmCFM", "txtOther", "Design CFM per ton", 100, 1000, "cfm per ton", true),

        // The feet-and-inches converter
        decimal("Calculator", "txtFt1", "Feet", 0, 9999, "ft", true, true),
        decimal("Calculator", "txtIn1", "Inches", 0, 12, "in", false, true),
        decimal("Calculator", "txtFt2", "Feet", 0, 9999, "ft", true, true),
        decimal("Calculator", "txtIn2", "Inches", 0, 12, "in", false, true),

        // The building as a plan review asks for it
        whole("frmSiteInfo", "txtBedrooms", "Bedrooms", 0, 99, "", false, true),

        // The equipment: the manufacturer's figures at the design conditions, and the blower's air flow
        whole("frmEquip", "txtTotalCap", "Total cooling capacity", 0, 999999, "Btuh", true, true),
        whole("frmEquip", "txtSensCap", "Sensible cooling capacity", 0, 999999, "Btuh", true, true),
        whole("frmEquip", "txtLatCap", "Latent cooling capacity", 0, 999999, "Btuh", true, true),
        whole("frmEquip", "txtHeatOut", "Heating output", 0, 999999, "Btuh", true, true),
        whole("frmEquip", "txtHPDesign", "Heat pump capacity at the winter design temperature", 0, 999999, "Btuh",
              true, true),
        whole("frmEquip", "txtHP47", "Heat pump capacity at 47 °F", 0, 999999, "Btuh", true, true),
        decimal("frmEquip", "txtAuxKW", "Auxiliary heat", 0, 100, "kW", false, true),
        whole("frmEquip", "txtHeatCFM", "Heating air flow", 0, 99999, "cfm", true, true),
        whole("frmEquip", "txtCoolCFM", "Cooling air flow", 0, 99999, "cfm", true, true),

        // Duct sizing: pressures in inches of water column, effective lengths in feet
        decimal("frmDuct", "txtExtStatic", "External static pressure", 0, 5, "in. w.c.", false, true),
        decimal("frmDuct", "txtCoil", "Coil pressure drop", 0, 5, "in. w.c.", false, true),
        decimal("frmDuct", "txtFilter", "Filter pressure drop", 0, 5, "in. w.c.", false, true),
        decimal("frmDuct", "txtSupplyOutlet", "Supply outlet pressure drop", 0, 5, "in. w.c.", false, true),
        decimal("frmDuct", "txtReturnGrille", "Return grille pressure drop", 0, 5, "in. w.c.", false, true),
        decimal("frmDuct", "txtDamper", "Balancing damper pressure drop", 0, 5, "in. w.c.", false, true),
        decimal("frmDuct", "txtOtherLoss", "Other pressure drop", 0, 5, "in. w.c.", false, true),
        decimal("frmDuct", "txtSupplyLen", "Longest supply effective length", 1, 9999, "ft", true, true),
        decimal("frmDuct", "txtReturnLen", "Longest return effective length", 1, 9999, "ft", true, true),
    };
}

const QHash<QString, int> &index()
{
    static const QHash<QString, int> idx = [] {
        QHash<QString, int> h;
        const QList<Rule> &t = all();
        for (int i = 0; i < t.size(); ++i)
            h.insert(t.at(i).form + QLatin1Char('.') + t.at(i).control, i);
        return h;
    }();
    return idx;
}

QString figure(double v)
{
    // Bounds of a fraction (a rated U-factor, an SHGC) are shown to two places: "0.10 to 1.30".
    return v == double(qint64(v)) ? num::formatPattern(v, QStringLiteral("###,##0")) : num::formatPattern(v, QStringLiteral("0.00"));
}

} // namespace

QString Rule::message() const
{
    const QString what = kind == Kind::Whole ? QStringLiteral("a whole number") : QStringLiteral("a number");
    QString text = QStringLiteral("%1: enter %2 from %3 to %4").arg(field, what, figure(min), figure(max));
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    // A unit that ends in an abbreviation's point ("in. w.c.") ends the sentence too.
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

const QList<Rule> &all()
{
    static const QList<Rule> table = makeTable();
    return table;
}

const Rule *find(const QString &form, const QString &control)
{
    const auto it = index().constFind(form + QLatin1Char('.') + control);
    return it == index().constEnd() ? nullptr : &all().at(*it);
}

const Rule &rule(const QString &form, const QString &control)
{
    if (const Rule *r = find(form, control))
        return *r;
    throw RuntimeError(Err::IllegalFunctionCall,
                       QStringLiteral("The entry %1.%2 has no rule of what it accepts.").arg(form, control));
}

std::optional<double> plainNumber(const QString &text, bool thousands, bool wholeOnly)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QString digits;
    digits.reserve(t.size());
    int i = 0;
    int groupDigits = 0; // digits since the last separator, or since the start
    bool grouped = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            ++groupDigits;
            if (grouped && groupDigits > 3)
                return std::nullopt;
        } else if (c == u',' && thousands) {
            // A separator stands after one to three leading digits, then after every three.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (grouped && groupDigits != 3)
        return std::nullopt;
    if (i < t.size() && t.at(i) == u'.') {
        if (wholeOnly)
            return std::nullopt;
        digits += u'.';
        ++i;
        for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i)
            digits += t.at(i);
        if (digits.size() == 1) // a lone point
            return std::nullopt;
    }
    if (i != t.size() || digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

Reading read(const Rule &r, const QString &text)
{
    if (text.trimmed().isEmpty())
        return Reading{r.emptyAllowed ? Reading::Empty : Reading::Refused, 0};
    const std::optional<double> v = plainNumber(text, r.thousands, r.kind == Kind::Whole);
    if (!v || *v < r.min || *v > r.max)
        return Reading{Reading::Refused, 0};
    return Reading{Reading::Number, *v};
}

} // namespace entries
