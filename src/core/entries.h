#pragma once

#include <QList>
#include <QString>
#include <optional>

// What every number entry of every form accepts, in one table (docs/entries.md lists it for designers).
// A designer's figure is taken only when the whole text is a plain number in its range: "7O" is not 7, "10 6" is
// not 106, "-50" is no area and "1e400" no temperature. Where figures are shown with thousands separators, an
// entry may be typed the same way ("1,200" is 1200).
namespace entries {

enum class Kind { Whole, Decimal };

struct Rule
{
    QString form;    // the form's name: "frmSiteInfo"
    QString control; // the entry box: "txtWinterInTemp"
    QString field;   // what the designer calls it: "Winter indoor temperature"
    Kind kind = Kind::Decimal;
    double min = 0;
    double max = 0;
    QString unit;         // "°F", "ft", "sq ft", ...; may be empty
    bool thousands = false; // "1,200" reads as 1200
    bool emptyAllowed = false; // an empty box means "none" (no window, no door)

    // "Winter indoor temperature: enter a whole number from 50 to 90 °F."
    QString message() const;
};

// Every entry of the program, form by form.
const QList<Rule> &all();
// The rule of one entry box; nullptr when the box takes no number.
const Rule *find(const QString &form, const QString &control);
// The rule of a box that has one; a missing rule is a fault of the program (RuntimeError 5).
const Rule &rule(const QString &form, const QString &control);

struct Reading
{
    enum Status { Number, Empty, Refused };
    Status status = Refused;
    double value = 0; // 0 unless Number
    bool ok() const { return status != Refused; }
};

// Reads an entry's text by its rule. Blanks around the figure are ignored; inside it nothing but digits, one
// decimal point (decimal entries) and, where the rule allows them, thousands separators in their places.
// No sign, no exponent. An empty text is Empty when the rule allows it, else Refused.
Reading read(const Rule &rule, const QString &text);

// The plain number of a text, or nullopt: digits with an optional decimal point and thousands separators
// (when allowed), blanks around it ignored. The reading behind read(), for callers that check a range of their own.
std::optional<double> plainNumber(const QString &text, bool thousands, bool wholeOnly);

} // namespace entries
