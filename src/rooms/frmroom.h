#pragma once

#include "core/designvalue.h"
#include "util/controls.h"
#include "util/form.h"

#include <QVariant>

class QGridLayout;

// One room of the house. Room 1 is the form's default instance; rooms 2, 3, ... are further instances made by
// "Add To Load". Every entry recomputes the room at once through the change events of its fields; nothing
// reaches the design model or the summary sheet until the room is added to the load.
class FrmRoom : public Form
{
    Q_OBJECT
    Q_PROPERTY(QVariant GrossWall2 READ grossWall2Value)
    Q_PROPERTY(QVariant GrossWall1 READ grossWall1Value)
    Q_PROPERTY(int TotalOpen READ totalOpenValue)
    Q_PROPERTY(QVariant NetWall1 READ netWall1Value)
    Q_PROPERTY(int NetWall2 READ netWall2Value)
    Q_PROPERTY(QVariant RoomGain READ roomGainValue)
    Q_PROPERTY(int RoomLoss READ roomLossValue)
    Q_PROPERTY(int TotWindow READ totWindowValue)

public:
    FrmRoom();

    // The room record: the fields of the window plus these.
    DesignValue GrossWall2;
    DesignValue GrossWall1;
    qint16 TotalOpen = 0;
    DesignValue NetWall1;
    qint16 NetWall2 = 0;
    DesignValue RoomGain;
    qint32 RoomLoss = 0;
    qint16 TotWindow = 0;

    Q_INVOKABLE void cmdNextRm_Click();
    Q_INVOKABLE void RoomToSpread(const QString &roomnumb);
    Q_INVOKABLE void CalcOpen();
    Q_INVOKABLE void CalcTotWindow();
    Q_INVOKABLE void CalcSubGain();
    Q_INVOKABLE void CalcSubLoss();
    Q_INVOKABLE void CalcWinALoss();
    Q_INVOKABLE void DisableBOptions();
    Q_INVOKABLE void DisableWall2Options();
    Q_INVOKABLE void CalcNetWallOne(const QString &TextFeet);
    Q_INVOKABLE void CalcNetWallTwo(const QString &TextFeet);
    Q_INVOKABLE void AddRoomList();
    Q_INVOKABLE void ResetRoomForm();

    void Form_Load() override;
    bool QueryUnload() override;

    // ---- header, row 1
    TextBox *Text1;
    Label *lblRmNum;
    ComboBox *cboRm;
    TextBox *txtCeilHt;
    TextBox *txtRunFt;
    TextBox *txtPeople;
    TextBox *txtAppl;
    // ---- header, row 2
    Label *lblPeopleAppl;
    CheckBox *chkWall2;
    Label *lblW2runft;
    TextBox *txtRunFt2;
    Label *lblGrossWall;
    Label *lblGrossW2;
    // ---- summer glass
    TextBox *txtNgainft, *txtNEgainft, *txtEWgainft, *txtSEgainft, *txtSgainft, *txtSkygainft;
    CheckBox *chkInWall2N, *chkInWall2NE, *chkInWall2EW, *chkInWall2SE, *chkInWall2S;
    Label *lblGainhtmN, *lblGainhtmNE, *lblGainhtmEW, *lblGainhtmSE, *lblGainhtmS, *lblGainhtmSky;
    Label *lblGainN, *lblGainNE, *lblGainEW, *lblGainSE, *lblGainS, *lblGainSky;
    Label *Label13, *Label22;
    // ---- winter glass
    Label *lblLossftWinA, *lblLosshtmWinA, *lblLossWinA;
    Label *Label19;
    TextBox *txtLossftWinB;
    Label *lblLosshtmWinB, *lblLossWinB;
    Label *Label20;
    TextBox *txtLossftDrglass;
    Label *lblLosshtmDrGlass, *lblLossDrGlass;
    Label *Label40, *LossftSky, *lblLosshtmSky, *lblLossSky;
    // ---- doors
    TextBox *txtDrAft, *txtDrBft;
    CheckBox *chkInWall2DrA, *chkInWall2DrB;
    Label *lblGainhtmDrA, *lblGainDrA, *lblLosshtmDrA, *lblLossDrA;
    Label *Label56;
    Label *lblGainhtmDrB, *lblGainDrB, *lblLosshtmDrB, *lblLossDrB;
    // ---- net wall
    TextBox *txtWallft, *txtWall2ft;
    Label *lblGainhtmWall, *lblGainWall, *lblLosshtmWall, *lblLossWall;
    Label *Label65;
    Label *lblGainhtmWall2, *lblGainWall2, *lblLosshtmWall2, *lblLossWall2;
    // ---- ceilings
    TextBox *txtCeilAft, *txtCeilBft;
    Label *lblGainhtmCeilA, *lblGainCeilA, *lblLosshtmCeilA, *lblLossCeilA;
    Label *Label76;
    Label *lblGainhtmCeilB, *lblGainCeilB, *lblLosshtmCeilB, *lblLossCeilB;
    // ---- floors
    TextBox *txtFloorAft, *txtFloorBft;
    Label *lblGainhtmFloorA, *lblGainFloorA, *lblLosshtmFloorA, *lblLossFloorA;
    Label *Label87;
    Label *lblGainhtmFloorB, *lblGainFloorB, *lblLosshtmFloorB, *lblLossFloorB;
    // ---- openings
    Label *lblOpengainft, *lblGainhtmOpen, *lblGainOpen, *lblLosshtmOpen, *lblLossOpen;
    // ---- totals
    Label *lblGainSub, *lblLossSub;
    Label *lblDuctGainhtm, *lblDuctLosshtm;
    Label *lblDuctGain, *lblDuctLoss;
    Label *lblTotSenGain, *lblTotLoss;
    // ---- buttons
    Label *lblReset;
    CommandButton *SSCommand1;
    CommandButton *cmdNextRm;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void buildLayout();
    void connectEvents();

    // The room's area, wall and opening entries.
    void Text1_GotFocus();
    void Text1_LostFocus();
    void cboRm_GotFocus();
    void cboRm_LostFocus();
    void txtRunFt_GotFocus();
    void txtRunFt_LostFocus();
    void txtRunFt2_GotFocus();
    void txtRunFt2_LostFocus();
    void txtPeople_GotFocus();
    void txtPeople_LostFocus();
    void txtAppl_LostFocus();
    void chkWall2_Click();
    void chkInWall2_Click(const char *procedure);
    void lblGrossWall_Change();
    void lblGrossW2_Change();
    void txtWallft_Change();
    void txtWall2ft_Change();

    // The five orientation boxes share one rule; each has its own handler for the trace.
    void orientation_LostFocus(const char *procedure, TextBox *box, CheckBox *w2, Label *htm, Label *gain);
    void entry_GotFocus(const char *procedure, TextBox *box);
    void txtSkygainft_LostFocus();
    void txtLossftWinB_LostFocus();
    void txtLossftDrglass_LostFocus();
    void door_LostFocus(const char *procedure, TextBox *box, CheckBox *w2, Label *gainHtm, Label *gain,
                        Label *lossHtm, Label *loss);
    void lblLossftWinA_Change();
    void lblOpengainft_Change();
    void LossftSky_Change();

    // Ceilings and floors.
    void surfaceRow(TextBox *box, Label *gainHtm, Label *gain, Label *lossHtm, Label *loss);
    void txtCeilAft_Change();
    void txtCeilAft_LostFocus();
    void txtCeilAft_DblClick();
    void txtCeilBft_Change();
    void txtFloorAft_Change();
    void txtFloorBft_Change();

    // Totals.
    void gain_Change(const char *procedure);
    void loss_Change(const char *procedure);
    void lblGainSub_Change();
    void lblLossSub_Change();
    void SSCommand1_Click();
    void cmdNextRm_ClickBody();
    // The whole-house figures as they would be with this room added, or why the room can't be added.
    struct HouseTotals
    {
        DesignValue sensible, loss, latent, total;
        QString occupants;
        qint16 occupantLatent = 0;
        QString problem;
    };
    HouseTotals totalsWithThisRoom() const;
    bool checkEntries();
    void closeRoomDialogs();
    void EnableMainWindowCommands();
    void ClearRoomRecord();

    bool m_maximizeWhenShown = false;
    // Unchecking the W2 boxes during a reset is not the designer clicking them.
    bool m_resetting = false;

    QVariant grossWall2Value() const { return GrossWall2.toVariant(); }
    QVariant grossWall1Value() const { return GrossWall1.toVariant(); }
    QVariant netWall1Value() const { return NetWall1.toVariant(); }
    QVariant roomGainValue() const { return RoomGain.toVariant(); }
    int totalOpenValue() const { return TotalOpen; }
    int netWall2Value() const { return NetWall2; }
    int roomLossValue() const { return RoomLoss; }
    int totWindowValue() const { return TotWindow; }
};
