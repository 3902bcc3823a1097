#pragma once

#include "core/fancfm.h"
#include "report/summarycells.h"
#include "util/form.h"

#include <optional>

class CommandButton;
class Label;
class OptionButton;
class Panel;
class TextBox;

// The fan CFM calculator (frmCFM, caption "CFM Calculator"): derives the cooling factor, air flow per Btuh of
// sensible gain, from the actual fan air flow or from the design air flow per ton of the whole-house load, and
// applies it to every room row of the summary sheet.
class FrmCFM : public Form
{
    Q_OBJECT
public:
    static constexpr double BtuhPerTon = fancfm::BtuhPerTon;
    static constexpr int FirstRoomRow = cells::FirstRoomRow;
    // The rooms the calculator was first designed for; a larger house has its rows too.
    static constexpr int LastRoomRow = cells::roomRow(14);
    static constexpr int SensibleColumn = cells::RoomGainCol;
    static constexpr int CfmColumn = cells::RoomCfmCol;

    FrmCFM();

    void Form_Load() override;

    // Shows the whole-house loads as the design holds them now. Called whenever the calculator is shown and by
    // the room form when a room has been added: a cooling factor worked out before is worked out again on the
    // new loads, from the same actual fan CFM or CFM per ton, so that what "Apply To Summary" writes is the
    // house as it is.
    Q_INVOKABLE void ShowHouseLoads();

    Panel *SSPanel1;
    Label *lblBasedOn;
    OptionButton *SSOptActual;
    OptionButton *SSOptCalculated;

    Panel *SSPanel2;
    Label *lblActualIs;
    TextBox *txtActualCFM;

    Panel *SSPanel3;
    Label *lblSensible;
    Label *lblLatent;
    Label *lblTotalLoad;
    Label *lblSensLoad;
    Label *lblLatentLoad;
    Label *lblTotal;

    Panel *SSPanel4;
    Label *lblPerTon;
    OptionButton *SSOpt400;
    OptionButton *SSOpt450;
    OptionButton *SSOpt425;
    OptionButton *SSOptOther;
    TextBox *txtOther;
    Label *lblCalcIs;
    Label *lblCalcCFM;

    Panel *SSPanel5;
    Label *lblCoolingIs;
    Label *lblCoolx;
    Label *lblPerBtuh;

    CommandButton *SSCmdCalc;
    CommandButton *SSCmdApply;

    void SSOptActual_Click();
    void SSOptCalculated_Click();
    void SSCmdCalc_Click();
    void SSCmdApply_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    using Basis = fancfm::Basis;
    void Calculate(const Basis &basis);
    // A design opened from its summary alone: the calculator says so and does nothing.
    bool refuseSummaryOnly();
    void refuse(const QString &text);

    // What the last calculation here was based on: the actual fan CFM, or the design CFM per ton.
    std::optional<Basis> m_basis;
};
