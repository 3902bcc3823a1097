#pragma once

#include "core/ductsizing.h"
#include "util/form.h"

class Frame;
class Label;
class OptionButton;
class Panel;
class TextBox;
class QGridLayout;

// Tools ▸ Duct Sizing (frmDuct, caption "Duct Sizing"): the friction-rate method. The blower's external static
// pressure less the components' drops, spread over the longest supply and return runs, gives the design friction
// rate; every room's supply duct is sized for its fan CFM at that rate, and the trunks for the house's. The
// figures are the core's (core/ductsizing.h); every accepted entry goes to the design at once, and the rooms
// follow the fan CFM as it follows the house.
class FrmDuct : public Form
{
    Q_OBJECT
public:
    FrmDuct();

    void Form_Load() override;

    // The design's duct entries and the sizes they give the house as it is now.
    Q_INVOKABLE void ShowHouseLoads();

    Frame *fraPressures;
    TextBox *txtExtStatic, *txtCoil, *txtFilter, *txtSupplyOutlet, *txtReturnGrille, *txtDamper, *txtOtherLoss;
    Label *lblComponents, *lblAvailable;
    Frame *fraLengths;
    TextBox *txtSupplyLen, *txtReturnLen;
    Label *lblTotalLen, *lblFriction;
    Frame *fraMaterial;
    OptionButton *optSheetMetal, *optFlex;
    Label *lblDuctStatus;
    Frame *fraRooms;
    Label *lblHouseCfm, *lblSupplyTrunk, *lblSupplyTrunkVel, *lblReturnTrunk, *lblReturnTrunkVel;

    // The figure boxes' Change and LostFocus, each traced under the box's own name.
    void figure_Change(const char *procedure);
    void figure_LostFocus(const char *procedure, TextBox *box);
    void optSheetMetal_Click();
    void optFlex_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    ductsizing::Entries collect() const;
    void take();
    void showEntries(const ductsizing::Entries &e);
    void showSizes(const ductsizing::Entries &e);
    void setRoomRows(int count);

    QList<TextBox *> m_figures;
    // The boxes' handler names for the trace, kept for the form's life.
    QList<QByteArray> m_procedures;
    QGridLayout *m_roomGrid = nullptr;
    QWidget *m_roomArea = nullptr;
    int m_rows = 0;
    bool m_showing = false;
};
