#include "frmach.h"

namespace {
using infil::AreaColumn;
using infil::Quality;
constexpr Quality Rows[] = {Quality::Best, Quality::Average, Quality::Poor};
constexpr AreaColumn Columns[] = {AreaColumn::Under1500, AreaColumn::From1500To2100, AreaColumn::Over2100};
} // namespace

// What a screen reader says for the controls of Other Considerations: each option by its group and what it
// stands for, not by its bare figure.
void FrmACH::nameControls()
{
    SSCheck1.setAccessibleName(QStringLiteral("Fireplaces: None"));
    SSCheck2.setAccessibleName(QStringLiteral("Fireplaces: 1"));
    SSCheck3.setAccessibleName(QStringLiteral("Fireplaces: 2"));
    SSOption1.setAccessibleName(QStringLiteral("Fireplace tightness: Best"));
    SSOption2.setAccessibleName(QStringLiteral("Fireplace tightness: Average"));
    SSOption3.setAccessibleName(QStringLiteral("Fireplace tightness: Poor"));
    const char *const quality[3] = {"Best", "Average", "Poor"};
    const char *const area[3] = {"under 1500 sq.ft.", "1500 to 2100 sq.ft.", "over 2100 sq.ft."};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            OptionButton *winter = winterOption(Rows[r], Columns[c]);
            OptionButton *summer = summerOption(Rows[r], Columns[c]);
            winter->setAccessibleName(QStringLiteral("Winter construction quality: %1, %2, %3 air changes")
                                          .arg(QLatin1String(quality[r]), QLatin1String(area[c]), winter->text().trimmed()));
            summer->setAccessibleName(QStringLiteral("Summer construction quality: %1, %2, %3 air changes")
                                          .arg(QLatin1String(quality[r]), QLatin1String(area[c]), summer->text().trimmed()));
            winter->setAccessibleDescription(QStringLiteral("Winter air changes per hour for a house %1")
                                                 .arg(QLatin1String(area[c])));
            summer->setAccessibleDescription(QStringLiteral("Summer air changes per hour for a house %1")
                                                 .arg(QLatin1String(area[c])));
        }
    for (OptionButton *o : {&SSOption4, &Option3D23, &Option3D22, &Option3D24})
        o->setAccessibleName(QStringLiteral("Duct location: ") + o->text().simplified());
    for (OptionButton *o : {&Option3D25, &Option3D26, &Option3D27, &Option3D28, &Option3D29, &Option3D30})
        o->setAccessibleName(QStringLiteral("Duct insulation R-value: ") + o->text().simplified());
    for (OptionButton *o : {&Option3D31, &Option3D32})
        o->setAccessibleName(QStringLiteral("Supply temperature: ") + o->text().simplified());
}
