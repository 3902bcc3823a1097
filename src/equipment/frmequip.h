#pragma once

#include "core/equipment.h"
#include "util/form.h"

class CommandButton;
class ComboBox;
class Frame;
class Label;
class TextBox;

// Design ▸ Equipment (frmEquip, caption "Equipment"): the system chosen for the house and the manufacturer's
// figures at the design conditions, each shown beside its ratio to the load it serves and whether it is within
// its limit, and the heat pump's balance point. Every accepted entry goes to the design at once; the checks are
// the core's (core/equipment.h), the form only shows them.
class FrmEquip : public Form
{
    Q_OBJECT
public:
    FrmEquip();

    void Form_Load() override;

    // The design's loads and equipment shown again: when the form is shown and whenever the house changes.
    Q_INVOKABLE void ShowHouseLoads();

    ComboBox *cboSystem;
    TextBox *txtMake, *txtModel;

    Frame *fraLoads;
    Label *lblLossIs, *lblSensIs, *lblLatIs, *lblTotalIs;
    Label *lblLoadLoss, *lblLoadSens, *lblLoadLat, *lblLoadTotal;

    Frame *fraFigures;
    TextBox *txtTotalCap, *txtSensCap, *txtLatCap, *txtHeatOut, *txtHPDesign, *txtHP47, *txtAuxKW, *txtHeatCFM,
        *txtCoolCFM;
    Label *lblTotalRatio, *lblSensRatio, *lblLatRatio, *lblHeatRatio, *lblHPRatio;
    Label *lblTotalMark, *lblSensMark, *lblLatMark, *lblHeatMark, *lblHPMark;
    Label *lblBalanceIs, *lblBalance;

    CommandButton *cmdEquipOK;

    void cboSystem_Click();
    void txtMake_Change();
    void txtModel_Change();
    // The figure boxes' Change and LostFocus, each traced under the box's own name.
    void figure_Change(const char *procedure);
    void figure_LostFocus(const char *procedure, TextBox *box);
    void cmdEquipOK_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The entries as the boxes hold them; a box whose text is refused holds no figure.
    equipment::Entries collect() const;
    // Hands the entries to the design and shows what follows from them.
    void take();
    void showChecks(const equipment::Entries &e);
    void showEntries(const equipment::Entries &e);
    void enableForSystem(equipment::System s);

    QList<TextBox *> m_figures;
    // The boxes' handler names for the trace, kept for the form's life.
    QList<QByteArray> m_procedures;
    bool m_showing = false;
};
