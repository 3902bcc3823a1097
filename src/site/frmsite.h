#pragma once

#include "util/controls.h"
#include "util/form.h"

class DataControl;

// The first screen of a design: who it is prepared for and by, the site and the indoor design conditions,
// and below them the climate locator that picks the outdoor conditions from the climate database.
class FrmSiteInfo : public Form
{
    Q_OBJECT
public:
    FrmSiteInfo();

    void Form_Load() override;
    bool QueryUnload() override;

    // Unlocks the locator's boxes, labels, data control and OK button once the site is accepted.
    Q_INVOKABLE void EnableSiteLocator();

    // The design's site shown again (Design menu, a reopened design): its entries, and the locator on its station
    // once the site was accepted. Accepting it then does not walk on to the envelope form.
    Q_INVOKABLE void ShowDesign(bool revisit);

    // The criterion that finds a state's first climate record; the name goes in as a quoted literal.
    static QString stateCriterion(const QString &state);

private:
    void buildLayout();
    void connectHandlers();
    void setTabOrder();
    // Names and descriptions for screen readers.
    void nameControls();

    // "Prepared By"
    void txtByName_GotFocus();
    void txtByCo_GotFocus();
    void txtByAddress1_GotFocus();
    void txtByCity_GotFocus();
    void txtByZip_GotFocus();
    void MaskEdBox2_GotFocus();
    // " Your Site"
    void fraSite_Click();
    void txtSiteCity_GotFocus();
    void Combo1_GotFocus();
    void txtWinterInTemp_GotFocus();
    void txtSummerInTemp_GotFocus();
    void opt55RH_GotFocus();
    void opt50RH_GotFocus();
    void cmdSiteOK_Click();
    // An entry of the site changed after it was accepted: the locator waits for the site to be accepted again.
    void siteEntry_Change();
    void temperature_LostFocus(const char *procedure, TextBox *box);
    void disableSiteLocator();
    // "Site Locator"
    void txtFindStation_Change();
    void txtFindStation_KeyPress(int keyAscii);
    void cmdSiteLocatorOK_Click();
    // Shows the station of the accepted state that the typed name points to.
    void showStation(const QString &typed);
    // What a plan review asks of the building and the designer: handed to the design as entered.
    void cboFrontDoor_Click();
    void txtBedrooms_Change();
    void txtBedrooms_LostFocus();
    void txtLicence_Change();
    void takeSiteFacts();
    void showSiteFacts();

    Frame *fraPrepFor;
    Label *lblForName, *lblForCo, *lblForAddress1, *lblForCity, *lblForState, *lblForZip, *lblForPhone;
    TextBox *txtForName, *txtForCo, *txtForAddress1, *txtForCity;
    ComboBox *Combo2;
    MaskedEdit *txtForZip, *MaskEdBox1;

    Frame *fraPrepBy;
    Label *lblByName, *lblByCo, *lblByAddress1, *lblByCity, *lblByState, *lblByZip, *lblByPhone;
    TextBox *txtByName, *txtByCo, *txtByAddress1, *txtByCity;
    ComboBox *Combo3;
    MaskedEdit *txtByZip, *MaskEdBox2;

    Frame *fraSite;
    Label *lblSiteCity, *lblSiteState, *lblWinterInTemp, *lblSummerInTemp, *lblDesignRH;
    TextBox *txtSiteCity;
    ComboBox *Combo1;
    TextBox *txtWinterInTemp, *txtSummerInTemp;
    OptionButton *opt55RH, *opt50RH;
    CommandButton *cmdSiteOK;

    Frame *fraSiteLocator;
    DataControl *datState;
    Label *lblCity, *lblState, *lblWinterDesign, *lblSummerDesign, *lblHDD, *lblWetBulb, *lblGr50, *lblGr55,
        *lblTempSwing, *lblDailyRange;
    TextBox *txtCity, *txtState, *txtWinterTemp, *txtSummerTemp, *txtHDD, *txtWetBulb, *txtGrainsDiff50,
        *txtGrainsDiff55, *txtSwing, *txtRange;
    Label *lblFindStation;
    TextBox *txtFindStation;
    CommandButton *cmdSiteLocatorOK;
    // The plan review's entries: the front door's direction and the bedrooms with the site, the designer's
    // licence number with "Prepared By".
    Label *lblFrontDoor, *lblBedrooms, *lblLicence;
    ComboBox *cboFrontDoor;
    TextBox *txtBedrooms, *txtLicence;

    // The state the locator was positioned for when the site was last accepted; the Find box searches it.
    QString m_locatorState;
    bool m_revisiting = false;
};
