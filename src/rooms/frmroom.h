#pragma once

#include "core/design.h"
#include "core/designvalue.h"
#include "core/roomload.h"
#include "util/controls.h"
#include "util/form.h"
#include "util/multiplierholder.h"

#include <QVariant>
#include <functional>
#include <optional>

class QGridLayout;
class QVBoxLayout;

// One room of the house. Room 1 is the form's default instance; rooms 2, 3, ... are further instances made by
// "Add To Load". Every entry recomputes the room at once through the change events of its fields; nothing
// reaches the design model or the summary sheet until the room is added to the load.
class FrmRoom : public Form, public MultiplierHolder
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
    Q_INVOKABLE void cmdDeleteRm_Click();
    Q_INVOKABLE void cmdPrintRm_Click();
    Q_INVOKABLE void RoomToSpread(const QString &roomnumb);
    Q_INVOKABLE void DisableBOptions();
    Q_INVOKABLE void DisableWall2Options();
    Q_INVOKABLE void AddRoomList();
    Q_INVOKABLE void ResetRoomForm();

    // ---- the room as the design keeps it
    // The entries accepted so far (the name as it stands in its box).
    roomload::Entries entries() const;
    // Fills the boxes with a room's entries and shows its figures (no handler runs on the way).
    void setEntries(const roomload::Entries &e);
    // The multipliers the room is computed with, as numbers; its HTM, infiltration and duct labels show them.
    roomload::Multipliers multipliers() const override;
    void setMultipliers(const roomload::Multipliers &m) override;
    // Works the figures out again from the entries and multipliers (after the multipliers were replaced).
    void recalculate();
    // In the house: its "Add To Load" updates its share instead of adding a room, and it can be deleted.
    bool isAdded() const { return m_added; }
    void setAdded(bool added);
    int roomNumber() const;
    // Number, tag (number + 10), caption and instance follow the room's place in the house.
    void setRoomNumber(int n);
    // The additional wall area of Wall 1 or 2 (the additional-wall dialog), "" for none.
    // False when the area would make a figure the room can't hold: said, and nothing taken.
    bool setAdditionalWall(int wall, const QString &area);
    QString additionalWall(int wall) const;
    // The four ceiling and floor areas (the worksheet's answers).
    bool setSurfaces(const QString &ceilA, const QString &ceilB, const QString &floorA, const QString &floorB);
    bool hasGrossWall() const;
    // The ceiling and floor worksheet was answered for the room's area as it stands: leaving the area unchanged
    // does not bring it up again.
    void noteWorksheetAnswered();
    // The room's share of the house becomes its figures as they stand (a room in the house recalculated with
    // new multipliers): its record, its sheet row and the house totals.
    void commitShare();
    // The envelope's second constructions and glass may have changed: the room's boxes open and close by them.
    void refreshOptions();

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
    Label *lblNotAdded;
    CommandButton *SSCommand1;
    CommandButton *cmdNextRm;
    CommandButton *cmdDeleteRm;
    CommandButton *cmdPrintRm;

protected:
    void showEvent(QShowEvent *e) override;

private:
    // Where in the room's entries a box's figure or a check box's state goes (the one mapping, core/roomload.h).
    static const roomload::TextEntry &textEntryOf(const QWidget *control);
    static const roomload::FlagEntry &flagEntryOf(const QWidget *control);
    TextBox *entryBox(const roomload::TextEntry &entry) const;

    // The form's page, built in the parts it shows: the header, the glass, the surfaces, the totals, the commands.
    void buildLayout();
    int rowCaptionWidth() const;
    QWidget *buildHeader(QWidget *sheet);
    void buildSummerGlass(QWidget *sheet, QVBoxLayout *left, int rowLabelWidth);
    void buildWinterGlass(QWidget *sheet, QVBoxLayout *left, int rowLabelWidth);
    void buildSurfaceGroups(QWidget *sheet, QVBoxLayout *centre, int rowLabelWidth);
    void buildTotals(QWidget *sheet, QVBoxLayout *right);
    void buildCommands(QWidget *sheet, QVBoxLayout *right);
    // Tab walks the form in reading order.
    void setReadingOrder();
    void connectEvents();

    void Text1_GotFocus();
    void Text1_LostFocus();
    void cboRm_GotFocus();
    void cboRm_LostFocus();
    void txtCeilHt_LostFocus();
    void txtPeople_GotFocus();
    void txtRunFt_LostFocus();
    void txtRunFt2_LostFocus();
    void chkWall2_Click();
    void chkInWall2_Click(const char *procedure, CheckBox *box);
    void txtCeilAft_DblClick();
    void SSCommand1_Click();
    void cmdNextRm_ClickBody();

    // Every entry box shares these: the focus bookkeeping, and leaving the box takes its figure when its rule
    // accepts it (the ceilings and floors also as they are typed).
    void entry_GotFocus(const char *procedure, TextBox *box);
    void entry_LostFocus(const char *procedure, TextBox *box);
    void surface_Change(const char *procedure, TextBox *box);
    // True when the box's figure was taken as a new one.
    bool takeEntry(TextBox *box);
    // Takes entries whose figures can be worked out, and shows them. An entry that would make a figure the room
    // can't hold is refused like a bad entry (the box it came from named, the focus back there) and the room keeps
    // what it had: false then.
    bool apply(const roomload::Entries &candidate, QWidget *from);
    void refuseTooLarge(const roomload::TooLarge &big, QWidget *from);
    void undoCheck(CheckBox *box);
    void showFigures(const roomload::Figures &f);
    // The design keeps the room's entries as they change.
    void noteChange();
    // What the form holds, when it differs from what the house took of the room.
    std::optional<RoomCorrection> correctionOf(const RoomRecord &added) const;
    void showNotAdded(bool pending);
    void enableOpenings();
    QString roomCaption() const;

    bool checkEntries();
    void closeRoomDialogs();
    void EnableMainWindowCommands();
    void refreshFanCalculator();

    roomload::Entries m_entries;
    roomload::Multipliers m_multipliers;
    // The room's number in the house (its label shows it); room 1 until the house gives it another.
    int m_number = 1;
    bool m_added = false;
    // The program fills the boxes: their handlers stay out of it.
    bool m_filling = false;
    bool m_maximizeWhenShown = false;
    // Unchecking the W2 boxes during a reset is not the designer clicking them.
    bool m_resetting = false;
    // The room's area when the worksheet was last answered for it; empty when it never was.
    std::optional<QString> m_worksheetArea;

    QVariant grossWall2Value() const { return GrossWall2.toVariant(); }
    QVariant grossWall1Value() const { return GrossWall1.toVariant(); }
    QVariant netWall1Value() const { return NetWall1.toVariant(); }
    QVariant roomGainValue() const { return RoomGain.toVariant(); }
    int totalOpenValue() const { return TotalOpen; }
    int netWall2Value() const { return NetWall2; }
    int roomLossValue() const { return RoomLoss; }
    int totWindowValue() const { return TotWindow; }
};

// Takes a room out of the house: its share leaves every total, the rooms after it move up one number and one
// sheet row (their fan CFM with them), and its window closes.
void DeleteRoom(FrmRoom *room);
