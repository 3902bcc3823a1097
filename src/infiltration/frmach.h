#pragma once

#include "infiltration.h"
#include "util/controls.h"
#include "util/form.h"

// "Other Considerations": fireplaces and construction quality give the infiltration air changes; the duct
// location, insulation and supply temperature give the duct multipliers. "&Calculate Duct" finishes the form and
// moves the designer on to the first room.
class FrmACH : public Form
{
    Q_OBJECT
public:
    FrmACH();

    void Form_Load() override;

    // The form's public operations, in the order of its method table.
    Q_INVOKABLE void CalcInfilHtms();
    Q_INVOKABLE void CleanACHSection();
    Q_INVOKABLE void EnableACHSection();
    Q_INVOKABLE void CalcDuct();
    Q_INVOKABLE void ACHtoSpread(double sach, float wach);
    // The design's choices shown again (Design menu, a reopened design); "&Calculate Duct" then changes the design
    // and offers the rooms the new figures without moving on to a room.
    Q_INVOKABLE void ShowDesign(bool revisit);

    // ---- controls
    Label lblHeading;

    Frame fraFireplaces;
    CheckBox SSCheck1, SSCheck2, SSCheck3;
    QWidget fraTightness;
    OptionButton SSOption1, SSOption2, SSOption3;

    Frame fraWinterACH;
    Label lblWinterBest, lblWinterAve, lblWinterPoor;
    Label lblWinterCol1, lblWinterCol2, lblWinterCol3;
    OptionButton Option3D13, Option3D14, Option3D15, Option3D16, Option3D17, Option3D18, Option3D19, Option3D20,
        Option3D21;

    Frame fraSummerACH;
    Label lblSummerBest, lblSummerAve, lblSummerPoor;
    Label lblSummerCol1, lblSummerCol2, lblSummerCol3;
    OptionButton Option3D4, Option3D5, Option3D6, Option3D7, Option3D8, Option3D9, Option3D10, Option3D11,
        Option3D12;

    Frame fraDuct;
    Frame fraDuctLocation;
    OptionButton SSOption4, Option3D23, Option3D22, Option3D24;
    Frame fraRValue;
    OptionButton Option3D25, Option3D26, Option3D27, Option3D28, Option3D29, Option3D30;
    Frame fraSupplyTemp;
    OptionButton Option3D31, Option3D32;
    CommandButton SSCommand1;
    // The duct multipliers the choices give as they stand ("loss / gain", ".05 / .00"), shown before "&Calculate
    // Duct" takes them, so a zero duct load is seen coming.
    Label lblDuctFactorsHead, lblDuctFactors;

    // The grid cells by row and column.
    OptionButton *winterOption(infil::Quality row, infil::AreaColumn column);
    OptionButton *summerOption(infil::Quality row, infil::AreaColumn column);

private:
    // The duct pair last taken from the table (at first, the stored factors), which a choice without a pair keeps.
    infil::DuctFactors m_lastPair;
    bool m_pairKnown = false;
    bool m_revisiting = false;
    // What the enabling rules make of the choices as they stand (after they were put back).
    void enableFromChoices();

    void SSCheck1_Click();
    void SSCheck2_Click();
    void SSCheck3_Click();
    void SSOption1_Click();
    void SSOption2_Click();
    void SSOption3_Click();
    void Option3D4_Click();
    void Option3D5_Click();
    void Option3D6_Click();
    void Option3D7_Click();
    void Option3D8_Click();
    void Option3D9_Click();
    void Option3D10_Click();
    void Option3D11_Click();
    void Option3D12_Click();
    void SSOption4_Click();
    void Option3D22_Click();
    void Option3D23_Click();
    void Option3D24_Click();
    void SSCommand1_Click();

    void layOut();
    // Names and descriptions for screen readers.
    void nameControls();
    void wire();
    void setTightnessEnabled(bool on);
    void pickSummer(infil::Quality row, infil::AreaColumn column);
    void setInsulationEnabled(bool none, bool r2, bool r4, bool r6, bool r7, bool r9);
    void setSupplyEnabled(bool on);
    // The factors "&Calculate Duct" would take now; nothing is changed.
    infil::DuctFactors ductFactorsNow() const;
    void showDuctFactors();
    infil::DuctLocation ductLocation() const;
    infil::DuctInsulation ductInsulation() const;
};
