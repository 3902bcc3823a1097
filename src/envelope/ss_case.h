#pragma once

#include "core/entries.h"
#include "util/controls.h"
#include "util/form.h"

#include <QString>
#include <optional>

class DataControl;
class GridWidget;
class QListWidget;
class QWidget;

// The envelope components form: the designer chooses, once for the house, the constructions, the glass and the
// doors from the HTM database, and enters the dwelling's ceiling height, opening area and floor area.
class SS_Case : public Form
{
    Q_OBJECT
public:
    SS_Case();

    void Form_Load() override;
    bool QueryUnload() override;

    // Fills the first room form with the envelope HTMs and the common ceiling height.
    Q_INVOKABLE void TransferHTMs();
    // The design's envelope shown again (Design menu, a reopened design): its figures and options, each taken
    // component's description in its box and no box highlighted. "&Next" then changes the design and offers the
    // rooms the new multipliers without walking on.
    Q_INVOKABLE void ShowDesign(bool revisit);

    // ---- dwelling information
    Label *lblDwelling;
    Label *lblCeilingHeight, *lblTotOpen, *lblSqFt;
    TextBox *txtCeilingHeight, *txtTotOpen, *txtSqFt;

    // ---- construction section
    Label *lblEnvelope;
    GridWidget *SS;
    DataControl *SS_Bound;
    CommandButton *Command13, *Command14;
    CommandButton *Command5, *Command6, *Command7, *Command8, *Command1, *Command3, *Command2, *Command4;
    Label *Label9, *Label11, *Label4, *Label6, *Label5, *Label7, *Label13, *Label15;
    CheckBox *Check3D1, *Check3D2;

    // ---- glass section
    Label *lblGlass;
    GridWidget *SS2;
    DataControl *SS_Bound2;
    CommandButton *Command16, *Command17;
    Panel *pnlShade, *pnlGlazing;
    Label *lblShade, *lblGlazing;
    OptionButton *chkShade, *chkNoshade;
    OptionButton *Option3D1, *Option3D2, *Option3D3;
    // The general window glass by the rating on its label.
    OptionButton *optGlassRated;
    Label *lblGlassU, *lblGlassSHGC;
    TextBox *txtGlassU, *txtGlassSHGC;
    CommandButton *Command9, *Command10, *Command11, *Command12;
    Label *Label8, *Label10, *Label12, *Label14;

    // ---- summer glass
    Label *lblSummerGlass, *lblDesignF;
    Label *lblOrientN, *lblOrientNE, *lblOrientEW, *lblOrientSE, *lblOrientS;
    GridWidget *SS3;
    DataControl *SS_Bound3;
    // The rated window's five summer multipliers, shown where the glass table's block is shown for a glazing by
    // type.
    GridWidget *SS4;

    // ---- skylight
    Panel *SSPanel2;
    QWidget *skyGlazingGroup, *skyDirectionGroup;
    OptionButton *SSOption1, *SSOption2;
    Label *lblSkyDirection;
    OptionButton *SSOption4, *SSOption5, *SSOption6, *SSOption7, *SSOption8;

    CommandButton *SSCommand1;

    // ---- finding a record by typing part of it, over each search: the grid moves to the first record that
    // holds the text (Enter and F3 to the next), and the list shows every record of the search that holds it,
    // after its multipliers ("9.6 / 3.7   Walls,..."); choosing one there moves the grid to it.
    Label *lblFindConstruction, *lblFindGlass;
    TextBox *txtFindConstruction, *txtFindGlass;
    QListWidget *lstFindConstruction, *lstFindGlass;
    // ---- beside each component box, the multipliers the design took for it ("13.0 / 6.8": winter / summer;
    // the glass: winter), once taken
    Label *lblHtmWall1, *lblHtmWall2, *lblHtmFloor1, *lblHtmFloor2, *lblHtmDoor1, *lblHtmDoor2, *lblHtmCeil1,
        *lblHtmCeil2, *lblHtmGlass1, *lblHtmGlass2, *lblHtmGlassDoor, *lblHtmSkylight;

private:
    // The twelve components, in the order of the component table.
    enum Comp { Wall1, Wall2, Floor1, Floor2, Door1, Door2, Ceil1, Ceil2, Glass1, Glass2, GlassDoor, Skylight, CompCount };
    struct Component
    {
        Label *box = nullptr;
        CommandButton *button = nullptr;
        Label *htm = nullptr; // the multipliers taken
    };

    // ---- event handlers
    void txtCeilingHeight_LostFocus();
    void txtTotOpen_GotFocus();
    void txtTotOpen_LostFocus();
    void txtSqFt_GotFocus();
    void txtSqFt_LostFocus();
    void box_Click(Comp c, const char *procedure);
    void button_Click(Comp c, const char *procedure);
    void Check3D1_Click();
    void Check3D2_Click();
    void chkShade_Click();
    void chkNoshade_Click();
    void Option3D_Click(int glazing, const char *procedure);
    void optGlassRated_Click();
    void txtGlassU_LostFocus();
    void txtGlassSHGC_LostFocus();
    void SSOption_Click(bool doubleGlazing, const char *procedure);
    void SSCommand1_Click();
    void txtFind_Change(bool glass, const char *procedure);
    void lstFind_Click(bool glass, const char *procedure);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- procedures
    void buildControls();
    // Names and descriptions for screen readers.
    void nameControls();
    void layoutControls();
    void bindGrids();
    void checkKeyFields();
    void toggleBox(Comp c);
    void highlightConstruction(Comp c);
    void resetConstruction(Comp c);
    void takeConstruction(Comp c);
    void highlightGlass(Comp c);
    void resetGlass(Comp c);
    void takeGlass(Comp c);
    void takeSummerGlass(int glazing);
    // The rated window as the general glass: its multipliers from the label's U-factor and SHGC, Glass #1 and the
    // five orientations. A box that is empty or refused gets the entry rule's message and nothing is taken
    // (false).
    bool takeRatedGlass();
    // A glazing by type replaces a rated window: its figures leave the design.
    void dropRatedGlass();
    // Shows the rated window's summer multipliers in place of the table's block, or the block again.
    void showRatedSummer(const double *summer);
    // A rating box left by the designer: refused like any entry when its text is no figure in range.
    void ratingLeft(TextBox *box, const char *procedure);
    void takeSkylightSummer(bool doubleGlazing, OptionButton *clicked);
    void slabChanged(CheckBox *check, Label *box, bool floor1);
    // A take with a key the database has no field for says which key; the take then stops.
    void reportMissingKey(const QString &key, const QString &table, const QString &what);
    void showDwellingMessage(const QStringList &lines);
    // Reads a dwelling box by its entry rule; a refused text is refused once, with the rule's message, and the
    // focus goes back into the box.
    entries::Reading readDwelling(TextBox *box);
    // A figure that must be there: an empty box has its own message (M1, M2, M3), any other text is read as
    // readDwelling does; nullopt when refused.
    std::optional<double> requireDwelling(TextBox *box, const QStringList &whenEmpty);
    // Whether the box being left loses the focus to a mouse press on "&Next", which then reads every box itself.
    bool pressingNext() const;
    // The design's keys that name no HTM column of their table, one line each; empty when all are there.
    QStringList missingKeys() const;
    // Says which keys are missing and what follows from it; false when none is.
    bool reportMissingKeys(const QString &consequence);
    // Only one box searches at a time: the others lose their highlight (not what they show or their flags).
    void unhighlightOthers(Comp keep);
    // A take button is enabled while its box is highlighted on a record of its own search.
    void updateTakeButtons(bool glass);
    bool onFoundRecord(Comp c);

    // ---- Find boxes (ss_case_find.cpp)
    void buildFindControls();
    // The Find row and its list at (x, y), the list `listWidth` wide; returns the twips they take down the form.
    int layoutFind(bool glass, int x, int y, int boxWidth, int listWidth);
    // The criterion the section's search answers now: the highlighted box's, or every record when none is.
    QString sectionSearch(bool glass) const;
    // A record as the Find boxes read it: the description a take would put in the box.
    QString recordName(bool glass, int record) const;
    QString recordMultipliers(bool glass, int record) const;
    // The section's records of its search, in stored order.
    QList<int> sectionRecords(bool glass) const;
    // Moves the grid to the best (or, with `next`, the next) record that holds the Find box's text.
    void findRecord(bool glass, bool next);
    void moveSectionTo(bool glass, int record);
    // The list of the records of the search that hold the Find box's text, the grid's record chosen in it.
    void fillMatches(bool glass);
    // The multipliers the design took for a component, beside its box ("" when nothing is taken).
    void showTakenHtm(Comp c);
    // The summer glass grid positioned on the design's window glass, as its glazing choice positioned it.
    void showDesignSummerGlass();

    static bool isGrey(const Label *box);
    static void setGrey(QWidget *w);
    static void setCyan(QWidget *w);
    static void setGreen(QWidget *w);

    Component m_comp[CompCount];
    // Keys of the HTM fields, read once at load from the design conditions.
    QString m_winterKey, m_summerKey, m_glassKey;
    bool m_winterKeyMissing = false, m_summerKeyMissing = false, m_winterGlassKeyMissing = false,
         m_glassKeyMissing = false;
    // The criterion each box's records answer (the doors' too, which are not searched for).
    QString m_search[CompCount];
    // The slab box being unchecked by the form itself, not by the designer.
    bool m_undoingSlab = false;
    bool m_revisiting = false;
    // Why the last dwelling box lost the focus.
    Qt::FocusReason m_leaveReason = Qt::OtherFocusReason;
    // The program fills a Find list: its choice is not the designer's.
    bool m_fillingMatches = false;
    // What each section's list shows: the search and the Find text it was filled for.
    QString m_listedSearch[2], m_listedText[2];
};
