#include "ss_case.h"

#include "core/designmodel.h"
#include "core/numbers.h"
#include "core/ratedglass.h"
#include "core/trace.h"
#include "db/datacontrol.h"
#include "db/glassfactors.h"
#include "db/recordset.h"
#include "grid/gridwidget.h"
#include "envelope/htmtransfer.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "summary/summary.h"
#include "util/entrycheck.h"
#include "util/forminputs.h"
#include "util/lastentry.h"

#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QHeaderView>

CALORA_REGISTER_FORM("SS_Case", SS_Case)

namespace {
const char *const MODULE = "SS_CASE";
const char *const HtmDatabase = "HTM.sqlite";
constexpr int HelpContext = 1001;

const unsigned int Grey = 0xC0C0C0;
const unsigned int Cyan = 0xFFFF00; // blue-green-red: cyan
const QColor Green(0, 192, 0);

const char *const SearchTag = "TT:[Click the vcr switches to search data base] ";

QString lines(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromLatin1(s);
    return out.join(QStringLiteral("\r\n"));
}

void place(QWidget *w, int x, int y, int width, int height)
{
    w->setGeometry(twips(x), twips(y), twips(width), twips(height));
}

DialogService &dialogs() { return App::instance().dialogs(); }

// The clipboard's block into the summary sheet, as a person pastes it there.
void pasteIntoSummary(int col1, int row1, int col2, int row2)
{
    Form *spread = App::instance().form(QStringLiteral("Spread"));
    auto *sheet = spread->findChild<GridWidget *>(QStringLiteral("SS"));
    if (!sheet)
        throw RuntimeError(730, QStringLiteral("Control 'SS' not found on the summary window Spread."));
    sheet->selectBlock(col1, row1, col2, row2);
    sheet->pasteSelection();
    sheet->clearSelection();
}
DesignModel &design() { return App::instance().design(); }
} // namespace

// ============================================================================================= construction

SS_Case::SS_Case()
    : Form(QStringLiteral("SS_Case"), MODULE, true)
{
    setCaption(QStringLiteral("Envelope Components"));
    setTagText(QStringLiteral("Choose building materials in design house"));
    buildControls();
    layoutControls();
    forms::makeScrollable(this);
}

void SS_Case::buildControls()
{
    auto label = [this](const char *name, const char *caption) {
        return new Label(QLatin1String(name), QString::fromLatin1(caption), this);
    };
    auto button = [this](const char *name, const char *caption) {
        auto *b = new CommandButton(QLatin1String(name), QString::fromLatin1(caption), this);
        b->setHelpContextId(HelpContext);
        b->setEnabled(false);
        return b;
    };
    auto box = [this](const char *name) {
        auto *l = new Label(QLatin1String(name), QString(), this);
        l->setBordered(true);
        l->setIndent(4);
        l->setChosenByKeys(true);
        setGrey(l);
        return l;
    };
    auto entry = [this](const char *name) {
        auto *t = new TextBox(QLatin1String(name), this);
        t->setHelpContextId(HelpContext);
        return t;
    };

    // Dwelling information
    lblDwelling = label("lblDwelling", "Dwelling Information");
    lblCeilingHeight = label("lblCeilingHeight", "Ceiling Height");
    lblCeilingHeight->setTag(QStringLiteral("TT:[Enter standard ceiling height] (FC:0)"));
    lblTotOpen = label("lblTotOpen", "Tot.Window/ Door Opening");
    lblTotOpen->setTag(QStringLiteral("TT:[Estimate the total window/door square feet] (FC:0)"));
    lblSqFt = label("lblSqFt", "Approximate      Square Ft.");
    lblSqFt->setTag(QStringLiteral("TT:[Enter conditioned square feet] [FC:0]"));
    for (Label *l : {lblCeilingHeight, lblTotOpen, lblSqFt})
        l->setWordWrap(true);
    txtCeilingHeight = entry("txtCeilingHeight");
    txtTotOpen = entry("txtTotOpen");
    txtSqFt = entry("txtSqFt");

    // Construction section
    lblEnvelope = label("lblEnvelope", "Envelope");
    SS = new GridWidget(QStringLiteral("SS"), this);
    SS_Bound = new DataControl(QStringLiteral("SS_Bound"), this);
    SS_Bound->setCaption(QStringLiteral("   Search Construction Data"));
    SS_Bound->setProperty("tag", QString::fromLatin1(SearchTag));
    Command13 = new CommandButton(QStringLiteral("Command13"), QString(), this);
    Command14 = new CommandButton(QStringLiteral("Command14"), QString(), this);

    Command5 = button("Command5", "W&all#1");
    Command6 = button("Command6", "Wa&ll#2");
    Command7 = button("Command7", "Fl&oor#1");
    Command8 = button("Command8", "Floo&r#2");
    Command1 = button("Command1", "Door#&1");
    Command3 = button("Command3", "Door#&2");
    Command2 = button("Command2", "&Ceiling#1");
    Command4 = button("Command4", "C&eiling#2");
    Label9 = box("Label9");
    Label11 = box("Label11");
    Label4 = box("Label4");
    Label6 = box("Label6");
    Label5 = box("Label5");
    Label7 = box("Label7");
    Label13 = box("Label13");
    Label15 = box("Label15");
    Check3D1 = new CheckBox(QStringLiteral("Check3D1"), QStringLiteral("Slab"), this);
    Check3D2 = new CheckBox(QStringLiteral("Check3D2"), QStringLiteral("Slab"), this);

    // Glass section
    lblGlass = label("lblGlass", "Glass");
    SS2 = new GridWidget(QStringLiteral("SS2"), this);
    SS_Bound2 = new DataControl(QStringLiteral("SS_Bound2"), this);
    SS_Bound2->setCaption(QStringLiteral("       Search Glass Data"));
    SS_Bound2->setProperty("tag", QString::fromLatin1(SearchTag));
    Command16 = new CommandButton(QStringLiteral("Command16"), QString(), this);
    Command17 = new CommandButton(QStringLiteral("Command17"), QString(), this);

    pnlShade = new Panel(QStringLiteral("pnlShade"), this);
    lblShade = new Label(QStringLiteral("lblShade"), QStringLiteral("Internal Shading?"), pnlShade);
    lblShade->setTag(QStringLiteral("TT:[Curtains or blinds?] [FC:0]"));
    chkShade = new OptionButton(QStringLiteral("chkShade"), QStringLiteral("Yes"), pnlShade);
    chkShade->setTag(QStringLiteral("TT:[Blinds or curtains] (FC:0)"));
    chkNoshade = new OptionButton(QStringLiteral("chkNoshade"), QStringLiteral("No"), pnlShade);
    chkNoshade->setTag(QStringLiteral("TT:[No blinds/curtains] (FC:0)"));

    pnlGlazing = new Panel(QStringLiteral("pnlGlazing"), this);
    lblGlazing = new Label(QStringLiteral("lblGlazing"), QStringLiteral("General window glazing is"), pnlGlazing);
    lblGlazing->setTag(QStringLiteral("TT:[Choose general window type] (BC:0)"));
    Option3D1 = new OptionButton(QStringLiteral("Option3D1"), QStringLiteral("Single"), pnlGlazing);
    Option3D1->setTag(QStringLiteral("TT:[Single glass] (FC:0)"));
    Option3D2 = new OptionButton(QStringLiteral("Option3D2"), QStringLiteral("Double"), pnlGlazing);
    Option3D2->setTag(QStringLiteral("TT:[Dbl.pane/Sgl. w/storm] (FC:0)"));
    Option3D3 = new OptionButton(QStringLiteral("Option3D3"), QStringLiteral("Triple"), pnlGlazing);
    Option3D3->setTag(QStringLiteral("TT:[Triple glass/Dbl. pane w/ storm] (FC:0)"));
    optGlassRated = new OptionButton(QStringLiteral("optGlassRated"), QStringLiteral("By rating"), pnlGlazing);
    optGlassRated->setTag(QStringLiteral("TT:[U-factor and SHGC from the window label] (FC:0)"));
    lblGlassU = new Label(QStringLiteral("lblGlassU"), QStringLiteral("Rated U-factor"), pnlGlazing);
    lblGlassSHGC = new Label(QStringLiteral("lblGlassSHGC"), QStringLiteral("SHGC"), pnlGlazing);
    txtGlassU = new TextBox(QStringLiteral("txtGlassU"), pnlGlazing);
    txtGlassU->setHelpContextId(HelpContext);
    txtGlassSHGC = new TextBox(QStringLiteral("txtGlassSHGC"), pnlGlazing);
    txtGlassSHGC->setHelpContextId(HelpContext);

    Command9 = button("Command9", "&Glass#1");
    Command10 = button("Command10", "Glass&#2");
    Command11 = button("Command11", "Gla&ss Dr.");
    Command12 = button("Command12", "S&kylight");
    Label8 = box("Label8");
    Label10 = box("Label10");
    Label12 = box("Label12");
    Label14 = box("Label14");

    // Summer glass
    lblSummerGlass = label("lblSummerGlass", "Summer Glass");
    lblDesignF = label("lblDesignF", "Design F:");
    lblOrientN = label("lblOrientN", "N");
    lblOrientNE = label("lblOrientNE", "NE or NW");
    lblOrientEW = label("lblOrientEW", "E or W");
    lblOrientSE = label("lblOrientSE", "SE or SW");
    lblOrientS = label("lblOrientS", "S");
    SS3 = new GridWidget(QStringLiteral("SS3"), this);
    SS_Bound3 = new DataControl(QStringLiteral("SS_Bound3"), this);
    SS_Bound3->setVisible(false);
    SS4 = new GridWidget(QStringLiteral("SS4"), this);
    SS4->setVisible(false);

    // Skylight panel: glazing and direction are two separate choices, so each has its own group.
    SSPanel2 = new Panel(QStringLiteral("SSPanel2"), this);
    skyGlazingGroup = new QWidget(SSPanel2);
    skyGlazingGroup->setObjectName(QStringLiteral("skyGlazingGroup"));
    SSOption1 = new OptionButton(QStringLiteral("SSOption1"), QStringLiteral("Single"), skyGlazingGroup);
    SSOption2 = new OptionButton(QStringLiteral("SSOption2"), QStringLiteral("Double"), skyGlazingGroup);
    lblSkyDirection = new Label(QStringLiteral("lblSkyDirection"), QStringLiteral("Skylight Direction"), SSPanel2);
    skyDirectionGroup = new QWidget(SSPanel2);
    skyDirectionGroup->setObjectName(QStringLiteral("skyDirectionGroup"));
    SSOption4 = new OptionButton(QStringLiteral("SSOption4"), QStringLiteral("N"), skyDirectionGroup);
    SSOption5 = new OptionButton(QStringLiteral("SSOption5"), QStringLiteral("NE/NW"), skyDirectionGroup);
    SSOption6 = new OptionButton(QStringLiteral("SSOption6"), QStringLiteral("E/W"), skyDirectionGroup);
    SSOption7 = new OptionButton(QStringLiteral("SSOption7"), QStringLiteral("SE/SW"), skyDirectionGroup);
    SSOption8 = new OptionButton(QStringLiteral("SSOption8"), QStringLiteral("S"), skyDirectionGroup);
    SSPanel2->setVisible(false);

    SSCommand1 = new CommandButton(QStringLiteral("SSCommand1"), QStringLiteral("&Next"), this);

    m_comp[Wall1] = {Label9, Command5};
    m_comp[Wall2] = {Label11, Command6};
    m_comp[Floor1] = {Label4, Command7};
    m_comp[Floor2] = {Label6, Command8};
    m_comp[Door1] = {Label5, Command1};
    m_comp[Door2] = {Label7, Command3};
    m_comp[Ceil1] = {Label13, Command2};
    m_comp[Ceil2] = {Label15, Command4};
    m_comp[Glass1] = {Label8, Command9};
    m_comp[Glass2] = {Label10, Command10};
    m_comp[GlassDoor] = {Label12, Command11};
    m_comp[Skylight] = {Label14, Command12};

    // Events
    connect(txtCeilingHeight, &TextBox::LostFocus, this, &SS_Case::txtCeilingHeight_LostFocus);
    connect(txtTotOpen, &TextBox::GotFocus, this, &SS_Case::txtTotOpen_GotFocus);
    connect(txtTotOpen, &TextBox::LostFocus, this, &SS_Case::txtTotOpen_LostFocus);
    connect(txtSqFt, &TextBox::GotFocus, this, &SS_Case::txtSqFt_GotFocus);
    connect(txtSqFt, &TextBox::LostFocus, this, &SS_Case::txtSqFt_LostFocus);
    for (TextBox *t : {txtCeilingHeight, txtTotOpen, txtSqFt})
        t->installEventFilter(this);
    connect(SS_Bound, &DataControl::Reposition, this, [this] { updateTakeButtons(false); });
    connect(SS_Bound2, &DataControl::Reposition, this, [this] { updateTakeButtons(true); });

    static const char *const boxProc[CompCount] = {
        "+Label9_Click", "+Label11_Click", "+Label4_Click", "+Label6_Click", "+Label5_Click",  "+Label7_Click",
        "+Label13_Click", "+Label15_Click", "+Label8_Click", "+Label10_Click", "+Label12_Click", "+Label14_Click"};
    static const char *const buttonProc[CompCount] = {
        "+Command5_Click", "+Command6_Click", "+Command7_Click", "+Command8_Click",
        "+Command1_Click", "+Command3_Click", "+Command2_Click", "+Command4_Click",
        "+Command9_Click", "+Command10_Click", "+Command11_Click", "+Command12_Click"};
    for (int i = 0; i < CompCount; ++i) {
        const Comp c = Comp(i);
        connect(m_comp[i].box, &Label::Click, this, [this, c] { box_Click(c, boxProc[c]); });
        connect(m_comp[i].button, &CommandButton::Click, this, [this, c] { button_Click(c, buttonProc[c]); });
    }
    connect(Check3D1, &CheckBox::Click, this, &SS_Case::Check3D1_Click);
    connect(Check3D2, &CheckBox::Click, this, &SS_Case::Check3D2_Click);
    connect(chkShade, &OptionButton::Click, this, &SS_Case::chkShade_Click);
    connect(chkNoshade, &OptionButton::Click, this, &SS_Case::chkNoshade_Click);
    connect(Option3D1, &OptionButton::Click, this, [this] { Option3D_Click(1, "+Option3D1_Click"); });
    connect(Option3D2, &OptionButton::Click, this, [this] { Option3D_Click(2, "+Option3D2_Click"); });
    connect(Option3D3, &OptionButton::Click, this, [this] { Option3D_Click(3, "+Option3D3_Click"); });
    connect(optGlassRated, &OptionButton::Click, this, &SS_Case::optGlassRated_Click);
    connect(txtGlassU, &TextBox::LostFocus, this, &SS_Case::txtGlassU_LostFocus);
    connect(txtGlassSHGC, &TextBox::LostFocus, this, &SS_Case::txtGlassSHGC_LostFocus);
    connect(SSOption1, &OptionButton::Click, this, [this] { SSOption_Click(false, "+SSOption1_Click"); });
    connect(SSOption2, &OptionButton::Click, this, [this] { SSOption_Click(true, "+SSOption2_Click"); });
    connect(SSCommand1, &CommandButton::Click, this, &SS_Case::SSCommand1_Click);

    buildFindControls();

    // The designer meets the dwelling figures first; the rest follows the screen from top to bottom, each row
    // from left to right: a search's Find box and list, its records and its arrows, then each component's button,
    // slab box and box; the glazing's rating follows the glazings, its two figures after it.
    QWidget *order[] = {txtCeilingHeight, txtTotOpen, txtSqFt, txtFindConstruction, lstFindConstruction, SS, SS_Bound,
                        Command5, Label9, Command6, Label11, Command7, Check3D1, Label4,
                        Command8, Check3D2, Label6, Command1, Label5, Command2, Label13, Command3, Label7,
                        Command4, Label15, txtFindGlass, lstFindGlass, SS2, SS_Bound2, chkShade, chkNoshade,
                        Option3D1, Option3D2, Option3D3, optGlassRated, txtGlassU, txtGlassSHGC, Command9, Label8,
                        Command10, Label10, Command11, Label12, Command12, Label14, SSOption1, SSOption2,
                        SSOption4, SSOption5, SSOption6, SSOption7, SSOption8, SS3, SSCommand1};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    nameControls();
}

void SS_Case::nameControls()
{
    // What a screen reader says for each control: the boxes by their component, the figures by what they hold.
    const struct { QWidget *w; const char *name; } names[] = {
        {txtCeilingHeight, "Ceiling height, feet"},
        {txtTotOpen, "Total window and door opening, square feet"},
        {txtSqFt, "Approximate conditioned square feet"},
        {SS, "Construction records"},
        {SS2, "Glass records"},
        {SS3, "Summer glass multipliers by orientation"},
        {SS_Bound, "Search construction data"},
        {SS_Bound2, "Search glass data"},
        {SS_Bound3, "Summer glass data"},
        {txtFindConstruction, "Find a construction"},
        {lstFindConstruction, "Constructions that match"},
        {txtFindGlass, "Find a glass"},
        {lstFindGlass, "Glass that matches"},
        {optGlassRated, "General window glazing: By rating"},
        {txtGlassU, "Glass U-factor"},
        {txtGlassSHGC, "Glass solar heat gain coefficient"},
        {Label9, "Wall 1 construction"},
        {Label11, "Wall 2 construction"},
        {Label4, "Floor 1 construction"},
        {Label6, "Floor 2 construction"},
        {Label5, "Door 1 construction"},
        {Label7, "Door 2 construction"},
        {Label13, "Ceiling 1 construction"},
        {Label15, "Ceiling 2 construction"},
        {Label8, "Glass 1 type"},
        {Label10, "Glass 2 type"},
        {Label12, "Glass door type"},
        {Label14, "Skylight type"},
        {Check3D1, "Floor 1 is a slab"},
        {Check3D2, "Floor 2 is a slab"},
        {chkShade, "Internal shading: Yes"},
        {chkNoshade, "Internal shading: No"},
        {Option3D1, "General window glazing: Single"},
        {Option3D2, "General window glazing: Double"},
        {Option3D3, "General window glazing: Triple"},
        {SSOption1, "Skylight glazing: Single"},
        {SSOption2, "Skylight glazing: Double"},
        {SSOption4, "Skylight direction: N"},
        {SSOption5, "Skylight direction: NE/NW"},
        {SSOption6, "Skylight direction: E/W"},
        {SSOption7, "Skylight direction: SE/SW"},
        {SSOption8, "Skylight direction: S"},
        {txtFindConstruction, "Find a construction"},
        {lstFindConstruction, "Constructions matching the Find box, with their multipliers"},
        {txtFindGlass, "Find a glass"},
        {lstFindGlass, "Glass matching the Find box, with its multipliers"},
        {optGlassRated, "General window glazing: By rating"},
        {txtGlassU, "Rated U-factor of the windows"},
        {txtGlassSHGC, "Rated SHGC of the windows"},
    };
    for (const auto &n : names)
        n.w->setAccessibleName(QString::fromLatin1(n.name));
    lblCeilingHeight->setBuddy(txtCeilingHeight);
    lblTotOpen->setBuddy(txtTotOpen);
    lblSqFt->setBuddy(txtSqFt);
    lblGlassU->setBuddy(txtGlassU);
    lblGlassSHGC->setBuddy(txtGlassSHGC);
    const QString choose = QStringLiteral("Space chooses the box for the search; the button beside it takes the record");
    for (const Component &c : m_comp)
        c.box->setAccessibleDescription(choose);
    for (GridWidget *g : {SS, SS2})
        g->setAccessibleDescription(QStringLiteral("The records of the search; the arrow keys move through them"));
    lblFindGlass->setBuddy(txtFindGlass);
    for (QWidget *list : {static_cast<QWidget *>(lstFindConstruction), static_cast<QWidget *>(lstFindGlass)})
        list->setAccessibleDescription(QStringLiteral("The records that hold the Find text; choosing one moves the search to it"));
    for (QWidget *figure : {static_cast<QWidget *>(txtGlassU), static_cast<QWidget *>(txtGlassSHGC)})
        figure->setAccessibleDescription(QStringLiteral("From the window's label, when the glazing is by rating"));
    SS3->setAccessibleDescription(QStringLiteral("The summer glass multipliers the general glazing takes"));
    SS_Bound3->setAccessibleDescription(QStringLiteral("The summer glass records the general glazing takes"));
    for (DataControl *dc : {SS_Bound, SS_Bound2})
        dc->setAccessibleDescription(QStringLiteral("Arrow keys, Page Up, Page Down, Home and End step through the records"));
}

void SS_Case::layoutControls()
{
    // Positions in twips. Components on the left, dwelling information and summer glass on the right, the
    // skylight panel at the foot of the glass section. Grids keep the height their rows need; what follows a grid
    // is placed below it.
    const int left = 180;
    const int boxX = 1650;    // component boxes start here
    const int boxEnd = 12480; // and end here
    const int right = 12900;  // the right-hand column
    const int rowH = 375;
    const int rowStep = 450;
    auto bottom = [](QWidget *w) { return toTwips(w->geometry().bottom() + 1); };
    auto componentRow = [&](CommandButton *b, Label *l, int x, int y, int bx, int bw) {
        place(b, x, y, 1350, rowH);
        place(l, bx, y, bw, rowH);
    };
    // Bold by the font, not a style sheet: a style sheet would take the label's colours out of the palette.
    for (Label *l : {lblEnvelope, lblDwelling, lblGlass, lblSummerGlass}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }

    // The Find box and its list over the construction grid, the grid across the form, its data control below.
    const int findHeight = layoutFind(false, left, 90, 3600, 16920 - 660 - 3600 - 120);
    SS->setVisibleRows(1);
    place(SS, left, 90 + findHeight, 16920, toTwips(SS->height()));
    int y = bottom(SS) + 60;
    place(lblEnvelope, left, y + 45, 1800, 300);
    place(SS_Bound, 4200, y, 5400, 390);
    place(Command13, 4200, y, 360, 390);
    place(Command14, 9240, y, 360, 390);
    // The captionless buttons lie under the data control's end arrows, which stay in use. Hidden there, they are
    // no stops of the Tab key.
    Command13->lower();
    Command14->lower();
    place(lblDwelling, right, y + 45, 4200, 300);

    y += 540;
    const int componentsTop = y;
    componentRow(Command5, Label9, left, y, boxX, boxEnd - boxX);
    componentRow(Command6, Label11, left, y += rowStep, boxX, boxEnd - boxX);
    componentRow(Command7, Label4, left, y += rowStep, boxX + 960, boxEnd - boxX - 960);
    place(Check3D1, boxX, y, 900, rowH);
    componentRow(Command8, Label6, left, y += rowStep, boxX + 960, boxEnd - boxX - 960);
    place(Check3D2, boxX, y, 900, rowH);
    componentRow(Command1, Label5, left, y += rowStep, boxX, 4500);
    componentRow(Command2, Label13, 6450, y, 7920, boxEnd - 7920);
    componentRow(Command3, Label7, left, y += rowStep, boxX, 4500);
    componentRow(Command4, Label15, 6450, y, 7920, boxEnd - 7920);

    // Dwelling information beside the component rows.
    const int entryX = 15360;
    place(lblCeilingHeight, right, componentsTop, 2340, rowH);
    place(txtCeilingHeight, entryX, componentsTop, 1200, rowH);
    place(lblTotOpen, right, componentsTop + 630, 1650, 600);
    place(txtTotOpen, entryX, componentsTop + 735, 1200, rowH);
    place(lblSqFt, right, componentsTop + 1410, 1650, 600);
    place(txtSqFt, entryX, componentsTop + 1515, 1200, rowH);

    // Glass section: its Find box and list over its grid.
    const int glassTop = y + rowStep + 240;
    const int glassFindHeight = layoutFind(true, boxX, glassTop, 3000, boxEnd - boxX - 660 - 3000 - 120);
    SS2->setVisibleRows(1);
    place(SS2, boxX, glassTop + glassFindHeight, boxEnd - boxX, toTwips(SS2->height()));
    place(lblGlass, left, glassTop + glassFindHeight + 300, 1350, 300);
    y = bottom(SS2) + 60;
    place(SS_Bound2, 4200, y, 5400, 390);
    place(Command16, 4200, y, 360, 390);
    place(Command17, 9240, y, 360, 390);
    Command16->lower();
    Command17->lower();
    for (CommandButton *hidden : {Command13, Command14, Command16, Command17})
        hidden->setFocusPolicy(Qt::ClickFocus);

    const int panelTop = y + 510;
    place(pnlShade, left, panelTop, 2700, 720);
    place(lblShade, 120, 60, 2460, 285);
    place(chkShade, 180, 375, 1080, 285);
    place(chkNoshade, 1320, 375, 1080, 285);
    place(pnlGlazing, 3000, panelTop, boxEnd - 3000, 720);
    place(lblGlazing, 120, 60, 4000, 285);
    place(Option3D1, 300, 375, 1800, 285);
    place(Option3D2, 2400, 375, 1800, 285);
    place(Option3D3, 4500, 375, 1800, 285);
    place(optGlassRated, 6600, 375, 1500, 285);
    place(lblGlassU, 4300, 60, 1400, 285);
    place(txtGlassU, 5750, 30, 800, 315);
    place(lblGlassSHGC, 6750, 60, 600, 285);
    place(txtGlassSHGC, 7400, 30, 800, 315);

    y = panelTop + 840;
    componentRow(Command9, Label8, left, y, boxX, boxEnd - boxX);
    componentRow(Command10, Label10, left, y += rowStep, boxX, boxEnd - boxX);
    componentRow(Command11, Label12, left, y += rowStep, boxX, boxEnd - boxX);
    componentRow(Command12, Label14, left, y += rowStep, boxX, boxEnd - boxX);

    const int skyTop = y + rowStep + 120;
    place(SSPanel2, left, skyTop, boxEnd - left, 780);
    place(skyGlazingGroup, 120, 60, 1800, 660);
    place(SSOption1, 60, 0, 1680, 300);
    place(SSOption2, 60, 330, 1680, 300);
    place(lblSkyDirection, 2100, 60, 3000, 285);
    place(skyDirectionGroup, 2100, 375, 9600, 330);
    int x = 0;
    for (OptionButton *o : {SSOption4, SSOption5, SSOption6, SSOption7, SSOption8}) {
        place(o, x, 0, 1500, 300);
        x += 1680;
    }

    // Summer glass on the right: the heading row of its grid stands beside "Design F:", each record row beside
    // its orientation.
    place(lblSummerGlass, right, glassTop, 4200, 300);
    SS3->sheet().setShowRowHeaders(false);
    SS3->setColWidth(1, 9);
    SS3->setVisibleRows(5);
    place(SS3, 15000, glassTop + 420, toTwips(SS3->columnWidth(0) + 2 * SS3->frameWidth()), toTwips(SS3->height()));
    // The rated window's grid: one column of five rows in the same place, the figures not to be typed over.
    SS4->sheet().setShowRowHeaders(false);
    SS4->setMaxCols(1);
    SS4->setMaxRows(5);
    SS4->setColWidth(1, 9);
    SS4->setVisibleRows(5);
    SS4->setBlock(1, 1, 1, 5);
    SS4->setBlockMode(true);
    SS4->setNumberFormat(1, -9999999, 9999999, false, u'.');
    SS4->setBlockMode(false);
    SS4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SS4->setFocusPolicy(Qt::NoFocus);
    SS4->setGeometry(SS3->geometry());
    const int headPx = SS3->horizontalHeader()->sizeHint().height();
    const int rowPx = SS3->verticalHeader()->defaultSectionSize();
    const int top = SS3->y() + SS3->frameWidth();
    lblDesignF->setGeometry(twips(right), top, twips(1950), headPx);
    Label *orient[] = {lblOrientN, lblOrientNE, lblOrientEW, lblOrientSE, lblOrientS};
    for (int i = 0; i < 5; ++i)
        orient[i]->setGeometry(twips(right), top + headPx + i * rowPx, twips(1950), rowPx);
    for (Label *l : {lblDesignF, lblOrientN, lblOrientNE, lblOrientEW, lblOrientSE, lblOrientS})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Each box gives the end of its row to the multipliers taken for it.
    for (const Component &c : m_comp) {
        const QRect g = c.box->geometry();
        const int htmWidth = twips(1140);
        c.box->setGeometry(g.x(), g.y(), g.width() - htmWidth - twips(60), g.height());
        c.htm->setGeometry(g.right() + 1 - htmWidth, g.y(), htmWidth, g.height());
    }

    place(SSCommand1, 14700, skyTop + 150, 1860, 480);
    resize(twips(17280), twips(bottom(SSPanel2) + 180));
    setMinimumSize(size());
}

// ============================================================================================= load and close

void SS_Case::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        // The second constructions, the glass door, the skylight and the slab floors are the design's choices:
        // a new design starts without them, and only a take or an unticked box changes them afterwards, so a
        // form made again to revisit the envelope shows them as they were. A design that never reached the
        // envelope holds none of them yet: they start as not chosen.
        DesignModel &d = design();
        for (DesignValue *choice : {&d.Floor1Slab, &d.Floor2Slab, &d.Ceiling2Chosen, &d.Floor2Chosen, &d.Door2Chosen,
                                    &d.Glass2Chosen})
            if (choice->isEmpty())
                *choice = DesignValue::boolean(false);
        bindGrids();
    });
}

bool SS_Case::QueryUnload()
{
    bool mayClose = true;
    handler(MODULE, "+Form_QueryUnload", [&] {
        if (design().ClosingByProgram)
            return;
        mayClose = false;
        dialogs().message(QStringLiteral("Envelope Components screen should not be closed.  Use menu options to go "
                                         "to another screen."),
                          DialogService::Buttons::OK, DialogService::Icon::Information);
    });
    return mayClose;
}

void SS_Case::bindGrids()
{
    TRACE_PROC(MODULE, "-BindGrids");
    const DesignModel &d = design();
    m_winterKey = d.WinterTempDiff.toText().trimmed();
    m_summerKey = d.SummerHtmColumn.trimmed();
    m_glassKey = d.SummerTempDiff.toText().trimmed();

    for (DataControl *dc : {SS_Bound, SS_Bound2, SS_Bound3}) {
        dc->setDatabaseName(QString::fromLatin1(HtmDatabase));
        dc->setReadOnly(false);
        setGrey(dc);
    }
    SS_Bound->setRecordSource(QStringLiteral("WinterSummerHTMs"));
    SS_Bound2->setRecordSource(QStringLiteral("WinterGlass"));
    SS_Bound3->setRecordSource(QStringLiteral("SummerGlass"));

    // Open the tables first, so that a key without a field is known before any column is bound to it.
    for (DataControl *dc : {SS_Bound, SS_Bound2, SS_Bound3})
        dc->Refresh();
    m_winterKeyMissing = !SS_Bound->Recordset()->hasField(m_winterKey);
    // A summer column is the summer difference with its daily range letter: a key without one (a station with
    // no range letter) would read a winter column of the same number.
    m_summerKeyMissing = m_summerKey.isEmpty() || !m_summerKey.back().isLetter()
                         || !SS_Bound->Recordset()->hasField(m_summerKey);
    m_winterGlassKeyMissing = !SS_Bound2->Recordset()->hasField(m_winterKey);
    m_glassKeyMissing = !SS_Bound3->Recordset()->hasField(m_glassKey);

    // Construction grid: description, sheathing, winter and summer HTM.
    SS->ResetGrid();
    SS->setMaxCols(4);
    SS->setBlock(3, 0, 4, -1);
    SS->setBlockMode(true);
    SS->setNumberFormat(1, -9999999, 9999999, true, u'.');
    SS->setBlockMode(false);
    SS->setColWidth(1, 78);
    SS->setColWidth(2, 50);
    SS->setColWidth(3, 9);
    SS->setColWidth(4, 9);
    SS->bindColumn(1, QStringLiteral("General Area"));
    SS->bindColumn(2, QStringLiteral("Sheathing"));
    if (!m_winterKeyMissing)
        SS->bindColumn(3, m_winterKey);
    if (!m_summerKeyMissing)
        SS->bindColumn(4, m_summerKey);
    SS->setDataControl(SS_Bound);
    SS->setMaxCols(4);

    // Winter glass grid: type, frame, glass, winter HTM as the table holds it.
    SS2->ResetGrid();
    SS2->setColWidth(1, 16);
    SS2->setColWidth(2, 24);
    SS2->setColWidth(3, 44);
    SS2->setColWidth(4, 9);
    SS2->bindColumn(1, QStringLiteral("Window/Door Type"));
    SS2->bindColumn(2, QStringLiteral("Frame Type"));
    SS2->bindColumn(3, QStringLiteral("Glass Type"));
    if (!m_winterGlassKeyMissing)
        SS2->bindColumn(4, m_winterKey);
    SS2->setDataControl(SS_Bound2);
    SS2->setMaxCols(4);

    // Summer glass grid: one column of the design's summer difference; the window blocks show one decimal.
    SS3->ResetGrid();
    SS3->setMaxCols(1);
    SS3->sheet().setShowRowHeaders(false);
    SS3->setColWidth(1, 9);
    SS3->setBlock(1, 1, 1, 5);
    SS3->setBlockMode(true);
    SS3->setNumberFormat(0, -9999999, 9999999, false, u'.');
    SS3->setBlockMode(false);
    if (!m_glassKeyMissing)
        SS3->bindColumn(1, m_glassKey);
    SS3->setDataControl(SS_Bound3);
    SS3->setBlock(1, 1, 1, 15);
    SS3->setBlockMode(true);
    SS3->setNumberFormat(1, -9999999, 9999999, false, u'.');
    SS3->setBlockMode(false);

    checkKeyFields();
}

QStringList SS_Case::missingKeys() const
{
    QStringList missing;
    if (m_winterKeyMissing)
        missing << QStringLiteral("winter temperature difference \"%1\" in \"WinterSummerHTMs\"").arg(m_winterKey);
    if (m_summerKeyMissing)
        missing << QStringLiteral("summer column \"%1\" in \"WinterSummerHTMs\"").arg(m_summerKey);
    if (m_winterGlassKeyMissing)
        missing << QStringLiteral("winter temperature difference \"%1\" in \"WinterGlass\"").arg(m_winterKey);
    if (m_glassKeyMissing)
        missing << QStringLiteral("summer temperature difference \"%1\" in \"SummerGlass\"").arg(m_glassKey);
    return missing;
}

bool SS_Case::reportMissingKeys(const QString &consequence)
{
    const QStringList missing = missingKeys();
    if (missing.isEmpty())
        return false;
    QStringList text{QStringLiteral("The HTM database has no field for the design's")};
    for (const QString &m : missing)
        text << QStringLiteral("  ") + m;
    text << consequence;
    dialogs().message(text.join(QStringLiteral("\r\n")), DialogService::Buttons::OK,
                      DialogService::Icon::Exclamation, QStringLiteral("HTM Database"));
    return true;
}

void SS_Case::checkKeyFields()
{
    TRACE_PROC(MODULE, "-CheckKeyFields");
    reportMissingKeys(QStringLiteral("Those HTMs can't be taken until the design conditions are changed."));
}

void SS_Case::reportMissingKey(const QString &key, const QString &table, const QString &what)
{
    dialogs().message(QStringLiteral("The HTM database has no field \"%1\" in \"%2\"\r\nfor the design's %3.\r\n"
                                     "Nothing was taken.")
                          .arg(key, table, what),
                      DialogService::Buttons::OK, DialogService::Icon::Exclamation, QStringLiteral("HTM Database"));
}

// ============================================================================================= dwelling figures

bool SS_Case::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and F3 in a Find box go on to the next record that holds its text.
    if (event->type() == QEvent::KeyPress && (watched == txtFindConstruction || watched == txtFindGlass)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F3) {
            const bool glass = watched == txtFindGlass;
            handler(MODULE, glass ? "+txtFindGlass_KeyDown" : "+txtFindConstruction_KeyDown", [&] {
                findRecord(glass, true);
                fillMatches(glass);
            });
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut)
        m_leaveReason = static_cast<QFocusEvent *>(event)->reason();
    return Form::eventFilter(watched, event);
}

bool SS_Case::pressingNext() const
{
    // The press gives the button the focus before it clicks: the box says nothing then, so that one press
    // meets one refusal.
    return m_leaveReason == Qt::MouseFocusReason && QApplication::focusWidget() == SSCommand1;
}

void SS_Case::showDwellingMessage(const QStringList &l)
{
    dialogs().message(l.join(QStringLiteral("\r\n")), DialogService::Buttons::OK, DialogService::Icon::Exclamation);
}

namespace {
const QStringList M1 = {QStringLiteral("You must enter the common"), QStringLiteral("ceiling height for the house"),
                        QStringLiteral("before continuing.")};
const QStringList M2 = {QStringLiteral("You must enter the total square feet"),
                        QStringLiteral("of window and door opening before"), QStringLiteral("you continue.")};
const QStringList M3 = {QStringLiteral("You must enter the approximate"),
                        QStringLiteral("Square feet of conditioned space"), QStringLiteral("before continuing.")};
} // namespace

entries::Reading SS_Case::readDwelling(TextBox *box)
{
    TRACE_PROC(MODULE, "-ReadDwelling");
    const entries::Reading r = entrycheck::peek(box, formName());
    if (r.ok())
        return r;
    // Letters, or a figure beyond what the house holds, are a slip: the rule's message says what the box takes.
    entrycheck::refuse(box, entries::rule(formName(), box->objectName()).message());
    return r;
}

std::optional<double> SS_Case::requireDwelling(TextBox *box, const QStringList &whenEmpty)
{
    TRACE_PROC(MODULE, "-RequireDwelling");
    if (box->text().isEmpty()) {
        showDwellingMessage(whenEmpty);
        entrycheck::refocus(box);
        return std::nullopt;
    }
    const entries::Reading r = readDwelling(box);
    return r.ok() ? std::optional<double>(r.value) : std::nullopt;
}

void SS_Case::txtCeilingHeight_LostFocus()
{
    if (!entrycheck::leftByDesigner(txtCeilingHeight) || pressingNext())
        return;
    handler(MODULE, "+txtCeilingHeight_LostFocus", [&] {
        // The height is carried as typed: 8.5 ft reaches the rooms as 8.5.
        if (const auto height = requireDwelling(txtCeilingHeight, M1))
            design().CommonCeilingHeight = num::toSingle(*height);
    });
}

void SS_Case::txtTotOpen_GotFocus()
{
    handler(MODULE, "+txtTotOpen_GotFocus", [&] { lastFocusedEntry() = txtTotOpen; });
}

void SS_Case::txtTotOpen_LostFocus()
{
    if (!entrycheck::leftByDesigner(txtTotOpen) || pressingNext())
        return;
    handler(MODULE, "+txtTotOpen_LostFocus", [&] {
        // An empty opening is asked for when the square feet are entered, and by "&Next".
        if (txtTotOpen->text().isEmpty())
            return;
        // An opening typed after the square feet must still reach the infiltration figures.
        const entries::Reading opening = readDwelling(txtTotOpen);
        if (opening.ok())
            design().WindowDoorArea = DesignValue(opening.value);
    });
}

void SS_Case::txtSqFt_GotFocus()
{
    handler(MODULE, "+txtSqFt_GotFocus", [&] {
        lastFocusedEntry() = txtSqFt;
        if (const auto opening = requireDwelling(txtTotOpen, M2))
            design().WindowDoorArea = DesignValue(*opening);
    });
}

void SS_Case::txtSqFt_LostFocus()
{
    if (!entrycheck::leftByDesigner(txtSqFt))
        return;
    handler(MODULE, "+txtSqFt_LostFocus", [&] {
        if (!txtSqFt->text().isEmpty()) {
            const bool taken = pressingNext() ? entrycheck::peek(txtSqFt, formName()).ok()
                                              : readDwelling(txtSqFt).ok();
            if (!taken)
                return;
        }
        // The construction search starts at the walls once the dwelling figures are in, unless a wall was taken.
        if (isGrey(Label9) && Label9->text().isEmpty()) {
            toggleBox(Wall1);
            // Left by the Tab key on to the searches (not back to a dwelling box): the next step is Wall 1's
            // search.
            QWidget *now = QApplication::focusWidget();
            const bool back = now == txtCeilingHeight || now == txtTotOpen;
            if (m_leaveReason == Qt::TabFocusReason && !back && SS_Bound->isEnabled() && SS_Bound->isVisible())
                SS_Bound->setFocus(Qt::OtherFocusReason);
        }
    });
}

// ============================================================================================= "&Next"

void SS_Case::SSCommand1_Click()
{
    handler(MODULE, "+SSCommand1_Click", [&] {
        // Every dwelling figure is read again here, as it stands now: nothing typed, emptied or left behind in a
        // box reaches the house unread.
        const auto height = requireDwelling(txtCeilingHeight, M1);
        if (!height)
            return;
        const auto opening = requireDwelling(txtTotOpen, M2);
        if (!opening)
            return;
        const auto area = requireDwelling(txtSqFt, M3);
        if (!area)
            return;
        // A rated window goes to the house as its label's figures stand now, or not at all.
        if (optGlassRated->value() && !takeRatedGlass())
            return;
        // HTMs the database has no field for would reach the rooms as 0 with no word.
        if (reportMissingKeys(QStringLiteral("Change the design conditions on the site form before continuing.")))
            return;

        DesignModel &d = design();
        d.CommonCeilingHeight = num::toSingle(*height);
        d.WindowDoorArea = DesignValue(*opening);
        d.FloorArea = num::wholeNumber16(*area);
        // The volume takes the height as typed (8.5 ft), as the rooms do.
        d.HouseVolume = num::wholeNumber32(double(d.FloorArea) * *height);

        App &app = App::instance();
        if (m_revisiting) {
            // The design's envelope again: the infiltration follows the house's new volume and openings, and the
            // rooms are offered the new multipliers; the designer stays where they were.
            app.run(QStringLiteral("RecalculateInfiltration"));
            app.run(QStringLiteral("OfferRecalculation"));
            d.ClosingByProgram = -1;
            struct Closing
            {
                DesignModel &d;
                ~Closing() { d.ClosingByProgram = 0; }
            } closing{d};
            Unload();
            return;
        }
        Form *ach = app.isRegistered(QStringLiteral("frmACH")) ? app.form(QStringLiteral("frmACH")) : nullptr;

        struct Hourglass
        {
            Form *f;
            explicit Hourglass(Form *form) : f(form) { f->setHourglass(true); }
            ~Hourglass() { f->setHourglass(false); }
        } hourglass(this);
        TransferHTMs();
        if (!ach)
            return;
        ach->Show();
        ach->setWindowStateTo(WindowState::Maximized);
        // The envelope stays behind the infiltration form, but its choices are final once the first room has them.
        setEnabled(false);
    });
}

void SS_Case::ShowDesign(bool revisit)
{
    handler(MODULE, "+ShowDesign", [&] {
        forminputs::restore(this, App::instance().document().inputs(formName()));
        // Each taken component by the description the summary keeps for it; the boxes idle until clicked.
        static const int descriptionRows[CompCount] = {
            cells::Wall1Row,     cells::Wall2Row,     cells::Floor1Row,    cells::Floor2Row,
            cells::Door1Row,     cells::Door2Row,     cells::Ceiling1Row,  cells::Ceiling2Row,
            cells::Glass1Row,    cells::Glass2Row,    cells::GlassDoorRow, cells::SkylightRow};
        for (int c = 0; c < CompCount; ++c) {
            m_comp[c].box->setText(SummaryCellRead(cells::DescriptionCol, descriptionRows[c]));
            showTakenHtm(Comp(c));
        }
        // The summer glass grid shows the glass the design took, not the table's first block.
        showDesignSummerGlass();
        if (chkShade->value() || chkNoshade->value())
            for (OptionButton *o : {Option3D1, Option3D2, Option3D3, optGlassRated})
                o->setEnabled(true);
        if (design().SkylightChosen == -1)
            SSPanel2->setVisible(true);
        // A rated window shows its own summer multipliers, as the design holds them.
        const DesignModel &d = design();
        if (optGlassRated->value() && d.GlassRatedU.isNumber()) {
            const double summer[ratedglass::Orientations] = {d.GainHtmN.toNumber(), double(d.GainHtmNE),
                                                             d.GainHtmEW.toNumber(), d.GainHtmSE.toNumber(),
                                                             d.GainHtmS.toNumber()};
            showRatedSummer(summer);
        }
        m_revisiting = revisit;
    });
}

void SS_Case::TransferHTMs()
{
    TRACE_PROC(MODULE, "-TransferHTMs");
    Form *room = App::instance().form(QStringLiteral("frmRoom"));
    const DesignModel &d = design();
    htmtransfer::fillEnvelopeHtms(room, d);
    htmtransfer::fillCeilingHeight(room, d);
}

// ============================================================================================= component boxes

bool SS_Case::isGrey(const Label *box) { return ctl::backColor(box) == ctl::fromBgr(Grey); }
void SS_Case::setGrey(QWidget *w)
{
    if (auto *dc = qobject_cast<DataControl *>(w)) {
        dc->setBackColor(ctl::fromBgr(Grey));
        dc->setMarked(false);
    } else {
        ctl::setBackColor(w, ctl::fromBgr(Grey));
        if (auto *l = qobject_cast<Label *>(w))
            l->setMarked(false);
    }
}
void SS_Case::setCyan(QWidget *w)
{
    ctl::setBackColor(w, ctl::fromBgr(Cyan));
    if (auto *l = qobject_cast<Label *>(w))
        l->setMarked(true);
}
void SS_Case::setGreen(QWidget *w)
{
    if (auto *dc = qobject_cast<DataControl *>(w)) {
        dc->setBackColor(Green);
        dc->setMarked(true);
    } else {
        ctl::setBackColor(w, Green);
    }
}

void SS_Case::box_Click(Comp c, const char *procedure)
{
    handler(MODULE, procedure, [&] {
        toggleBox(c);
        // Chosen from the keyboard (a click does not focus the box): the next step is its search.
        if (m_comp[c].box->hasFocus() && !isGrey(m_comp[c].box)) {
            DataControl *search = c >= Glass1 ? SS_Bound2 : SS_Bound;
            if (search->isEnabled() && search->isVisible())
                search->setFocus(Qt::OtherFocusReason);
        }
    });
}

void SS_Case::toggleBox(Comp c)
{
    TRACE_PROC(MODULE, "-ToggleBox");
    const bool glass = c >= Glass1;
    if (isGrey(m_comp[c].box)) {
        if (glass)
            highlightGlass(c);
        else
            highlightConstruction(c);
    } else {
        if (glass)
            resetGlass(c);
        else
            resetConstruction(c);
    }
    showTakenHtm(c);
    // A text typed into the Find box before the highlight is found among the records of the new search.
    if (!isGrey(m_comp[c].box))
        findRecord(glass, false);
    fillMatches(glass);
}

void SS_Case::button_Click(Comp c, const char *procedure)
{
    handler(MODULE, procedure, [&] {
        if (c >= Glass1)
            takeGlass(c);
        else
            takeConstruction(c);
    });
}

void SS_Case::unhighlightOthers(Comp keep)
{
    TRACE_PROC(MODULE, "-UnhighlightOthers");
    for (int i = 0; i < CompCount; ++i) {
        if (i == keep || isGrey(m_comp[i].box))
            continue;
        // Two boxes would share one search: the other stops searching, keeping the material it shows.
        setGrey(m_comp[i].box);
        m_comp[i].button->setEnabled(false);
        setGrey(i >= Glass1 ? static_cast<QWidget *>(SS_Bound2) : SS_Bound);
    }
}

bool SS_Case::onFoundRecord(Comp c)
{
    if (isGrey(m_comp[c].box) || m_search[c].isEmpty())
        return false;
    DataControl *dc = c >= Glass1 ? SS_Bound2 : SS_Bound;
    return dc->isOpen() && dc->Recordset()->currentMatches(m_search[c]);
}

void SS_Case::updateTakeButtons(bool glass)
{
    // Runs whenever a section's record moves (arrows, grid, search): the button follows what it would take.
    for (int i = glass ? Glass1 : Wall1; i < (glass ? int(CompCount) : int(Glass1)); ++i)
        m_comp[i].button->setEnabled(onFoundRecord(Comp(i)));
}

// ---------------------------------------------------------------------------------------------- constructions

namespace {
struct ConstructionSpec
{
    const char *criterion;     // "" = no search
    const char *slabCriterion; // floors with "Slab" checked
    int firstRow;              // 0 = the grid stays where it is
    int slabRow;
    int summaryRows[2];
};

const ConstructionSpec kConstruction[] = {
    {"[General Area] Like 'Walls*'", nullptr, 16, 0, {cells::NetWall1Row, cells::Wall1Row}},
    {"[General Area] Like 'Walls*'", nullptr, 16, 0, {cells::NetWall2Row, cells::Wall2Row}},
    {"[General Area] Like 'Floors,over*'", "[General Area] Like 'Floors,Con*'", 132, 153, {cells::Floor1Row, 0}},
    {"[General Area] Like 'Floors,over*'", "[General Area] Like 'Floors,Con*'", 132, 153, {cells::Floor2Row, 0}},
    {"", nullptr, 0, 0, {cells::Door1Row, 0}},
    {"", nullptr, 0, 0, {cells::Door2Row, 0}},
    {"[General Area] Like 'Ceilings*'", nullptr, 68, 0, {cells::Ceiling1Row, 0}},
    {"[General Area] Like 'Ceilings*'", nullptr, 68, 0, {cells::Ceiling2Row, 0}},
};
} // namespace

void SS_Case::highlightConstruction(Comp c)
{
    TRACE_PROC(MODULE, "-HighlightConstruction");
    const ConstructionSpec &s = kConstruction[c];
    // A database that can't be opened fails here, before the box shows a search.
    RecordSet *rs = SS_Bound->Recordset();
    unhighlightOthers(c);
    setCyan(m_comp[c].box);
    setGreen(SS_Bound);
    const bool slab = (c == Floor1 && Check3D1->value()) || (c == Floor2 && Check3D2->value());
    // The doors are not searched for: they are the first records.
    m_search[c] = QString::fromLatin1(!*s.criterion ? "[General Area] Like 'Doors*'"
                                      : slab        ? s.slabCriterion
                                                    : s.criterion);
    rs->MoveFirst();
    if (*s.criterion) {
        rs->FindFirst(m_search[c]);
        // The block's first record, wherever the database's blocks begin.
        const int row = rs->NoMatch() ? (slab ? s.slabRow : s.firstRow) : rs->recordNumber();
        SS->setTopRow(row);
        SS->setActiveCell(1, row);
    }
    updateTakeButtons(false);
}

void SS_Case::resetConstruction(Comp c)
{
    TRACE_PROC(MODULE, "-ResetConstruction");
    DesignModel &d = design();
    m_comp[c].button->setEnabled(false);
    setGrey(SS_Bound);
    setGrey(m_comp[c].box);
    m_comp[c].box->setText(QString());
    switch (c) {
    case Wall2: d.Wall2Chosen = 0; break;
    case Floor2: d.Floor2Chosen = DesignValue::boolean(false); break;
    case Door2: d.Door2Chosen = DesignValue::boolean(false); break;
    case Ceil2: d.Ceiling2Chosen = DesignValue::boolean(false); break;
    default: break;
    }
    SS_Bound->Recordset()->MoveFirst();
    if (c == Wall1 || c == Wall2 || c == Ceil1 || c == Ceil2 || c == Floor1)
        SS->setTopRow(1);
    // Unchecking runs the slab rule, which now finds the box grey and clears the flag.
    if (c == Floor1 && Check3D1->value())
        Check3D1->setValue(false);
    if (c == Floor2 && Check3D2->value())
        Check3D2->setValue(false);
}

void SS_Case::takeConstruction(Comp c)
{
    TRACE_PROC(MODULE, "-TakeConstruction");
    DesignModel &d = design();
    if (c == Wall1 && isGrey(Label9)) {
        dialogs().message(lines({"You've tried to click this button without",
                                 "first highlighting the box to the right.  Click",
                                 "on this box until it is highlighted and blank.",
                                 "Then use the search control to find your",
                                 "component and click this command button."}),
                          DialogService::Buttons::OK, DialogService::Icon::Information,
                          QStringLiteral("Correct Entry Note"));
        return;
    }
    if (m_winterKeyMissing) {
        reportMissingKey(m_winterKey, QStringLiteral("WinterSummerHTMs"),
                                         QStringLiteral("winter temperature difference"));
        return;
    }
    if (m_summerKeyMissing) {
        reportMissingKey(m_summerKey, QStringLiteral("WinterSummerHTMs"),
                                         QStringLiteral("summer column"));
        return;
    }

    // Only a record of the component's own search is taken (the button is disabled on any other).
    if (!onFoundRecord(c))
        return;
    switch (c) {
    case Wall2: d.Wall2Chosen = -1; break;
    case Floor2: d.Floor2Chosen = DesignValue::boolean(true); break;
    case Door2: d.Door2Chosen = DesignValue::boolean(true); break;
    case Ceil2: d.Ceiling2Chosen = DesignValue::boolean(true); break;
    default: break;
    }
    setGrey(SS_Bound);

    const int r = SS->activeRow();
    const QString area = SS->cellText(1, r);
    const QString winter = SS->cellText(3, r);
    const QString summer = SS->cellText(4, r);
    const bool wall = c == Wall1 || c == Wall2;
    const QString text = wall ? area + u',' + SS->cellText(2, r) : area;
    m_comp[c].box->setText(text);
    for (int row : kConstruction[c].summaryRows) {
        if (!row)
            continue;
        SummaryCellWrite(cells::DescriptionCol, row, text);
        SummaryCellWrite(cells::WinterHtmCol, row, winter);
        SummaryCellWrite(cells::SummerHtmCol, row, summer);
    }

    const double loss = num::textValue(winter);
    const double gain = num::textValue(summer);
    switch (c) {
    case Wall1: d.LossHtmWall = loss; d.GainHtmWall = num::toSingle(gain); break;
    case Wall2: d.LossHtmWall2 = num::toSingle(loss); d.GainHtmWall2 = gain; break;
    case Floor1: d.LossHtmFloorA = loss; d.GainHtmFloorA = gain; break;
    case Floor2: d.LossHtmFloorB = loss; d.GainHtmFloorB = gain; break;
    case Door1: d.LossHtmDoorA = loss; d.GainHtmDoorA = gain; break;
    case Door2: d.LossHtmDoorB = loss; d.GainHtmDoorB = gain; break;
    case Ceil1: d.LossHtmCeilA = loss; d.GainHtmCeilA = gain; break;
    case Ceil2: d.LossHtmCeilB = loss; d.GainHtmCeilB = gain; break;
    default: break;
    }
    showTakenHtm(c);
}

// ---------------------------------------------------------------------------------------------- slab boxes

void SS_Case::Check3D1_Click()
{
    handler(MODULE, "+Check3D1_Click", [&] { slabChanged(Check3D1, Label4, true); });
}

void SS_Case::Check3D2_Click()
{
    handler(MODULE, "+Check3D2_Click", [&] { slabChanged(Check3D2, Label6, false); });
}

void SS_Case::slabChanged(CheckBox *check, Label *box, bool floor1)
{
    TRACE_PROC(MODULE, "-SlabChanged");
    if (m_undoingSlab)
        return; // our own unchecking below, not the designer's
    if (!isGrey(box)) {
        // The slab choice decides the records of the next search, so it cannot change during one.
        dialogs().message(lines({"You need to deselect the description box (turns",
                                 "gray) before clicking on the Slab checkbox. ",
                                 "Then click the Slab checkbox again."}),
                          DialogService::Buttons::OK, DialogService::Icon::Exclamation);
        m_undoingSlab = true;
        check->setValue(false);
        m_undoingSlab = false;
        return;
    }
    DesignValue &flag = floor1 ? design().Floor1Slab : design().Floor2Slab;
    flag = DesignValue::boolean(check->value());
}

// ============================================================================================= glass

namespace {
struct GlassSpec
{
    int summaryRow;
    int topRow; // 0 = not scrolled
};
const GlassSpec kGlass[] = {
    {cells::Glass1Row, 0}, {cells::Glass2Row, 0}, {cells::GlassDoorRow, 56}, {cells::SkylightRow, 44}};
} // namespace

void SS_Case::highlightGlass(Comp c)
{
    TRACE_PROC(MODULE, "-HighlightGlass");
    // A database that can't be opened fails here, before the box shows a search.
    RecordSet *rs = SS_Bound2->Recordset();
    unhighlightOthers(c);
    setCyan(m_comp[c].box);
    setGreen(SS_Bound2);
    // Single and double follow the general glazing chosen now; anything else searches triple pane.
    const int glazing = Option3D1->value() ? 1 : Option3D2->value() ? 2 : 3;
    static const char *const glass1[] = {"[Window/Door Type] Like 'Sgl. Pane'", "[Window/Door Type] Like 'Dbl. Pane'",
                                         "[Window/Door Type] Like 'Triple Pane'"};
    static const char *const glass2[] = {"[Window/Door Type] Like 'Sgl*'", "[Window/Door Type] Like 'Dbl*'",
                                         "[Window/Door Type] Like 'Triple*'"};
    switch (c) {
    case Glass1: m_search[c] = QString::fromLatin1(glass1[glazing - 1]); break;
    case Glass2: m_search[c] = QString::fromLatin1(glass2[glazing - 1]); break;
    case GlassDoor: m_search[c] = QStringLiteral("[Window/Door Type] Like 'Sliding*'"); break;
    case Skylight: m_search[c] = QStringLiteral("[Window/Door Type] Like 'Sky*'"); break;
    default: break;
    }
    rs->MoveFirst();
    rs->FindFirst(m_search[c]);
    switch (c) {
    case Glass1: {
        static const int rows[] = {1, 19, 33};
        SS2->setActiveCell(1, rows[glazing - 1]);
        break;
    }
    case GlassDoor:
        SS2->setTopRow(56);
        SS2->setActiveCell(1, 56);
        break;
    case Skylight:
        SS2->setTopRow(44);
        SS2->setActiveCell(1, 44);
        break;
    default:
        break;
    }
    updateTakeButtons(true);
}

void SS_Case::resetGlass(Comp c)
{
    TRACE_PROC(MODULE, "-ResetGlass");
    DesignModel &d = design();
    m_comp[c].button->setEnabled(false);
    setGrey(SS_Bound2);
    setGrey(m_comp[c].box);
    m_comp[c].box->setText(QString());
    SS_Bound2->Recordset()->MoveFirst();
    if (c == Glass2)
        d.Glass2Chosen = DesignValue::boolean(false);
    if (c == Skylight)
        d.SkylightChosen = 0;
    if (c == Glass1 || c == Skylight)
        SS2->setTopRow(1);
}

void SS_Case::takeGlass(Comp c)
{
    TRACE_PROC(MODULE, "-TakeGlass");
    DesignModel &d = design();
    if (m_winterGlassKeyMissing) {
        reportMissingKey(m_winterKey, QStringLiteral("WinterGlass"),
                                              QStringLiteral("winter temperature difference"));
        return;
    }
    if (!onFoundRecord(c))
        return;
    switch (c) {
    case Glass2: d.Glass2Chosen = DesignValue::boolean(true); break;
    case GlassDoor: d.GlassDoorChosen = -1; break;
    case Skylight: d.SkylightChosen = -1; break;
    default: break;
    }
    setGrey(SS_Bound2);

    const int r = SS2->activeRow();
    const QString text = SS2->cellText(1, r) + u',' + SS2->cellText(2, r) + u',' +
                         SS2->cellText(3, r);
    const QString winter = SS2->cellText(4, r);
    m_comp[c].box->setText(text);
    const int row = kGlass[c - Glass1].summaryRow;
    SummaryCellWrite(cells::DescriptionCol, row, text);
    SummaryCellWrite(cells::WinterHtmCol, row, winter);

    switch (c) {
    case Glass1: d.LossHtmWinA = num::textValue(winter); break;
    case Glass2: d.LossHtmWinB = num::textValue(winter); break;
    case GlassDoor: d.LossHtmDoorGlass = num::textValue(winter); break;
    case Skylight:
        // Unlike the window glass, the skylight's cell must hold a number.
        d.LossHtmSky = num::toSingle(num::implicitNumber(winter));
        SSPanel2->setVisible(true);
        break;
    default:
        break;
    }
    showTakenHtm(c);
}

// ---------------------------------------------------------------------------------------------- shading and glazing

void SS_Case::chkShade_Click()
{
    handler(MODULE, "+chkShade_Click", [&] {
        for (OptionButton *o : {Option3D1, Option3D2, Option3D3, optGlassRated})
            o->setEnabled(true);
        // A rated window already taken: its summer multipliers follow the shading answer.
        if (optGlassRated->value() && design().GlassRatedU.isNumber())
            takeRatedGlass();
    });
}

void SS_Case::chkNoshade_Click()
{
    handler(MODULE, "+chkNoshade_Click", [&] {
        for (OptionButton *o : {Option3D1, Option3D2, Option3D3, optGlassRated})
            o->setEnabled(true);
        if (optGlassRated->value() && design().GlassRatedU.isNumber())
            takeRatedGlass();
    });
}

void SS_Case::Option3D_Click(int glazing, const char *procedure)
{
    handler(MODULE, procedure, [&] {
        if (!chkShade->value() && !chkNoshade->value()) {
            dialogs().message(lines({"Please enter whether there", "is internal shading before",
                                     "choosing the general glazing", "type."}),
                              DialogService::Buttons::OK, DialogService::Icon::Information,
                              QStringLiteral("Internal Shading?"));
        } else {
            dropRatedGlass();
            takeSummerGlass(glazing);
        }
        toggleBox(Glass1);
    });
}

// ---------------------------------------------------------------------------------------------- glass by rating

void SS_Case::optGlassRated_Click()
{
    handler(MODULE, "+optGlassRated_Click", [&] {
        if (!chkShade->value() && !chkNoshade->value()) {
            dialogs().message(lines({"Please enter whether there", "is internal shading before",
                                     "choosing the general glazing", "type."}),
                              DialogService::Buttons::OK, DialogService::Icon::Information,
                              QStringLiteral("Internal Shading?"));
            return;
        }
        takeRatedGlass();
    });
}

void SS_Case::txtGlassU_LostFocus() { ratingLeft(txtGlassU, "+txtGlassU_LostFocus"); }

void SS_Case::txtGlassSHGC_LostFocus() { ratingLeft(txtGlassSHGC, "+txtGlassSHGC_LostFocus"); }

void SS_Case::ratingLeft(TextBox *box, const char *procedure)
{
    // "&Next" reads the rating itself: one press meets one refusal.
    if (!entrycheck::leftByDesigner(box) || pressingNext())
        return;
    handler(MODULE, procedure, [&] {
        if (box->text().trimmed().isEmpty())
            return; // asked for when the rating is taken
        if (!entrycheck::peek(box, formName()).ok()) {
            entrycheck::refuse(box, entries::rule(formName(), box->objectName()).message());
            return;
        }
        // A rated window already taken follows its label's figures; the other box may still be to come.
        if (optGlassRated->value() && entrycheck::peek(txtGlassU, formName()).status == entries::Reading::Number
            && entrycheck::peek(txtGlassSHGC, formName()).status == entries::Reading::Number)
            takeRatedGlass();
    });
}

bool SS_Case::takeRatedGlass()
{
    TRACE_PROC(MODULE, "-TakeRatedGlass");
    // Both figures first, in the order of the label: an empty or refused one is asked for and nothing changes.
    double figures[2] = {0, 0};
    TextBox *boxes[2] = {txtGlassU, txtGlassSHGC};
    for (int i = 0; i < 2; ++i) {
        const entries::Reading r = entrycheck::peek(boxes[i], formName());
        if (r.status != entries::Reading::Number) {
            entrycheck::refuse(boxes[i], entries::rule(formName(), boxes[i]->objectName()).message());
            return false;
        }
        figures[i] = r.value;
    }
    DesignModel &d = design();
    // The factors the glass table's window rows were worked from; a database without them refuses the take.
    ratedglass::Factors factors;
    try {
        factors = readGlassFactors(App::instance().dataFile(QString::fromLatin1(HtmDatabase)));
    } catch (const RuntimeError &e) {
        dialogs().message(QStringLiteral("The HTM database has no glass factors to work a window's rating from:\r\n%1"
                                         "\r\nNothing was taken.")
                              .arg(e.description()),
                          DialogService::Buttons::OK, DialogService::Icon::Exclamation, QStringLiteral("HTM Database"));
        return false;
    }
    const ratedglass::Multipliers m = ratedglass::multipliers(factors, figures[0], figures[1], chkShade->value(),
                                                              d.WinterTempDiff.toNumber(), d.SummerTempDiff.toNumber());
    d.GlassRatedU = DesignValue(figures[0]);
    d.GlassRatedSHGC = DesignValue(figures[1]);

    // Glass #1 is the rated window: its winter multiplier and description; it is not searched for.
    if (!isGrey(Label8))
        resetGlass(Glass1);
    const QString text = ratedglass::description(figures[0], figures[1]);
    Label8->setText(text);
    SummaryCellWrite(cells::DescriptionCol, kGlass[0].summaryRow, text);
    SummaryCellWrite(cells::WinterHtmCol, kGlass[0].summaryRow, QString::number(m.winter, 'f', 1));
    d.LossHtmWinA = m.winter;

    // The five orientations into the summary's rows 15 to 19, as a glazing by type puts them there.
    for (int i = 0; i < ratedglass::Orientations; ++i)
        SummaryCellWrite(cells::SummerHtmCol, cells::SummerGlassFirstRow + i, QString::number(m.summer[i], 'f', 1));
    showRatedSummer(m.summer);
    d.GainHtmN = m.summer[0];
    d.GainHtmNE = num::toSingle(m.summer[1]);
    d.GainHtmEW = m.summer[2];
    d.GainHtmSE = m.summer[3];
    d.GainHtmS = m.summer[4];
    return true;
}

void SS_Case::showRatedSummer(const double *summer)
{
    if (summer) {
        SS4->sheet().setColHeading(1, m_glassKey);
        for (int i = 0; i < ratedglass::Orientations; ++i)
            SS4->setCellText(1, i + 1, QString::number(summer[i], 'f', 1));
    }
    SS4->setVisible(summer != nullptr);
    SS3->setVisible(summer == nullptr);
}

void SS_Case::dropRatedGlass()
{
    TRACE_PROC(MODULE, "-DropRatedGlass");
    DesignModel &d = design();
    d.GlassRatedU = DesignValue();
    d.GlassRatedSHGC = DesignValue();
    showRatedSummer(nullptr);
    // The rated window's Glass #1 goes with it: the glazing's own search takes its place.
    if (ratedglass::isRatedDescription(Label8->text())) {
        Label8->setText(QString());
        SummaryCellWrite(cells::DescriptionCol, kGlass[0].summaryRow, QString());
        SummaryCellWrite(cells::WinterHtmCol, kGlass[0].summaryRow, QString());
        d.LossHtmWinA = 0.0;
    }
}

void SS_Case::takeSummerGlass(int glazing)
{
    TRACE_PROC(MODULE, "-TakeSummerGlass");
    if (m_glassKeyMissing) {
        reportMissingKey(m_glassKey, QStringLiteral("SummerGlass"), QStringLiteral("summer temperature difference"));
        return;
    }
    const int b = (chkShade->value() ? 26 : 1) + (glazing - 1) * 5;
    SS3->setTopRow(b);
    // The five orientations travel to the summary sheet as one block through the clipboard.
    SS3->selectBlock(1, b, 1, b + 4);
    SS3->copySelection();
    SS3->clearSelection();
    pasteIntoSummary(cells::SummerHtmCol, cells::SummerGlassFirstRow, cells::SummerHtmCol,
                     cells::SummerGlassFirstRow + 4);

    DesignModel &d = design();
    d.GainHtmN = num::textValue(SS3->cellText(1, b));
    d.GainHtmNE = num::toSingle(num::textValue(SS3->cellText(1, b + 1)));
    d.GainHtmEW = num::textValue(SS3->cellText(1, b + 2));
    d.GainHtmSE = num::textValue(SS3->cellText(1, b + 3));
    d.GainHtmS = num::textValue(SS3->cellText(1, b + 4));
}

// ---------------------------------------------------------------------------------------------- skylight summer

void SS_Case::SSOption_Click(bool doubleGlazing, const char *procedure)
{
    handler(MODULE, procedure, [&] { takeSkylightSummer(doubleGlazing, doubleGlazing ? SSOption2 : SSOption1); });
}

void SS_Case::takeSkylightSummer(bool doubleGlazing, OptionButton *clicked)
{
    TRACE_PROC(MODULE, "-TakeSkylightSummer");
    OptionButton *const directions[] = {SSOption4, SSOption5, SSOption6, SSOption7, SSOption8};
    int offset = -1;
    for (int i = 0; i < 5; ++i)
        if (directions[i]->value())
            offset = i;
    if (offset < 0) {
        dialogs().message(QStringLiteral("Please enter Skylight direction first"));
        clicked->setValue(false);
        return;
    }
    if (m_glassKeyMissing) {
        reportMissingKey(m_glassKey, QStringLiteral("SummerGlass"), QStringLiteral("summer temperature difference"));
        return;
    }
    const int row = (doubleGlazing ? 21 : 16) + offset;
    const QString text = SS3->cellText(1, row);
    SummaryCellWrite(cells::SummerHtmCol, cells::SkylightSummerRow, text);
    design().GainHtmSky = num::toSingle(num::implicitNumber(text));
}
