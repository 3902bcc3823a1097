/*
 * Runs the form where the user states fireplaces, air changes per hour and duct conditions, and
 * turns those choices into duct factors and infiltration figures in the shared design model.
 * Choices open in stages: fireplaces unlock one floor-area column of the air-change grids, and the
 * duct location unlocks insulation and supply temperature. A summer pick stores both seasons' air
 * changes, while the duct choices only feed a preview until the Calculate Duct button stores them.
 * That button then works out the infiltration HTMs and latent load, writes the summary row and
 * either hands the figures to the room form or, on a revisit, offers a recalculation. The same
 * duct rules also work from the saved choices, without the form's controls, through a procedure
 * registered by name.
 */
#include "frmach.h"

#include "core/numbers.h"
#include "core/trace.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "summary/summary.h"
#include "util/forminputs.h"
#include "util/multiplierholder.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

// The name here, the one given to the Form constructor and the key RecalculateInfiltration() uses
// for the kept inputs are the same text. Change one and the saved choices are no longer found
// under it.
CALORA_REGISTER_FORM("frmACH", FrmACH)

namespace {

// Names passed to handler() begin with "+" and those passed to TRACE_PROC with "-", so an event's
// entry and that of a procedure it calls can be told apart.
constexpr const char *MODULE = "FRMACH";

using infil::AreaColumn;
using infil::Quality;

// The order matters: layOut() pairs Rows[i] and Columns[i] with the i-th heading label. Reordering
// either array without the label arrays would put options under the wrong heading.
constexpr Quality Rows[] = {Quality::Best, Quality::Average, Quality::Poor};
constexpr AreaColumn Columns[] = {AreaColumn::Under1500, AreaColumn::From1500To2100, AreaColumn::Over2100};

const QString MsgTitleAch = QStringLiteral("Envelope HTM Search");
const QString MsgFireplaceQuality = QStringLiteral("Please designate fireplace quality before choosing Air Changes.");
const QString MsgFireplaceNumber =
    QStringLiteral("Please designate the number of fireplaces before choosing Air Changes.");
const QString MsgNoWindowArea = QStringLiteral(
    "Please enter the total window and door area and then click on the Calculate Duct button");

// A label of the room form, found by its control name; a room form without it is a program fault.
Label *roomLabel(Form *room, const char *name)
{
    // findChild searches nested children too, so the label may sit inside a frame of the room
    // form.
    Label *l = room->findChild<Label *>(QString::fromLatin1(name));
    if (!l)
        throw RuntimeError(Err::ObjectVariableNotSet,
                           QStringLiteral("The room form has no field %1.").arg(QString::fromLatin1(name)));
    return l;
}

// Sets a design-model flag for the length of a scope, also when the scope ends in an error.
class ClosingByProgramScope
{
public:
    // The flag is held by reference and is -1 while the scope lives, so the design model has to
    // outlive the scope.
    explicit ClosingByProgramScope(qint16 &flag) : m_flag(flag) { m_flag = -1; }
    // Writes 0 and not the value found on entry, so these scopes must not be nested: the inner one
    // would end the outer one's effect early.
    ~ClosingByProgramScope() { m_flag = 0; }
    // A copy would have a destructor of its own and would clear the flag while the first scope was
    // still running.
    ClosingByProgramScope(const ClosingByProgramScope &) = delete;
    ClosingByProgramScope &operator=(const ClosingByProgramScope &) = delete;

private:
    qint16 &m_flag;
};

} // namespace

// The grid captions come from the infil functions by quality and column, so each option here must
// carry the same pair that winterOption() or summerOption() uses to find it. Option3D18, for one,
// is Average and Over2100 in both places.
FrmACH::FrmACH()
    : Form(QStringLiteral("frmACH"), MODULE, true)
    , lblHeading(QStringLiteral("lblHeading"), QStringLiteral("O t h e r   C o n s i d e r a t i o n s"))
    , fraFireplaces(QStringLiteral("fraFireplaces"), QStringLiteral("Fireplaces"))
    , SSCheck1(QStringLiteral("SSCheck1"), QStringLiteral("None"))
    , SSCheck2(QStringLiteral("SSCheck2"), QStringLiteral("1"))
    , SSCheck3(QStringLiteral("SSCheck3"), QStringLiteral("2"))
    , SSOption1(QStringLiteral("SSOption1"), QStringLiteral("Best"))
    , SSOption2(QStringLiteral("SSOption2"), QStringLiteral("Average"))
    , SSOption3(QStringLiteral("SSOption3"), QStringLiteral("Poor"))
    , fraWinterACH(QStringLiteral("fraWinterACH"), QStringLiteral(" Winter Air Changes Per Hour"))
    , lblWinterBest(QStringLiteral("lblWinterBest"), QStringLiteral("Best"))
    , lblWinterAve(QStringLiteral("lblWinterAve"), QStringLiteral("Ave."))
    , lblWinterPoor(QStringLiteral("lblWinterPoor"), QStringLiteral("Poor"))
    , lblWinterCol1(QStringLiteral("lblWinterCol1"), QStringLiteral("<1500"))
    , lblWinterCol2(QStringLiteral("lblWinterCol2"), QStringLiteral("1500-2100"))
    , lblWinterCol3(QStringLiteral("lblWinterCol3"), QStringLiteral(">2100"))
    , Option3D13(QStringLiteral("Option3D13"), infil::winterAchCaption(Quality::Best, AreaColumn::Under1500))
    , Option3D14(QStringLiteral("Option3D14"), infil::winterAchCaption(Quality::Best, AreaColumn::From1500To2100))
    , Option3D15(QStringLiteral("Option3D15"), infil::winterAchCaption(Quality::Best, AreaColumn::Over2100))
    , Option3D16(QStringLiteral("Option3D16"), infil::winterAchCaption(Quality::Average, AreaColumn::Under1500))
    , Option3D17(QStringLiteral("Option3D17"),
                 infil::winterAchCaption(Quality::Average, AreaColumn::From1500To2100))
    , Option3D18(QStringLiteral("Option3D18"), infil::winterAchCaption(Quality::Average, AreaColumn::Over2100))
    , Option3D19(QStringLiteral("Option3D19"), infil::winterAchCaption(Quality::Poor, AreaColumn::Under1500))
    , Option3D20(QStringLiteral("Option3D20"), infil::winterAchCaption(Quality::Poor, AreaColumn::From1500To2100))
    , Option3D21(QStringLiteral("Option3D21"), infil::winterAchCaption(Quality::Poor, AreaColumn::Over2100))
    , fraSummerACH(QStringLiteral("fraSummerACH"), QStringLiteral("Summer Air Changes Per Hour"))
    , lblSummerBest(QStringLiteral("lblSummerBest"), QStringLiteral("Best"))
    , lblSummerAve(QStringLiteral("lblSummerAve"), QStringLiteral("Ave."))
    , lblSummerPoor(QStringLiteral("lblSummerPoor"), QStringLiteral("Poor"))
    , lblSummerCol1(QStringLiteral("lblSummerCol1"), QStringLiteral("<1500"))
    , lblSummerCol2(QStringLiteral("lblSummerCol2"), QStringLiteral("1500-2100"))
    , lblSummerCol3(QStringLiteral("lblSummerCol3"), QStringLiteral(">2100"))
    , Option3D4(QStringLiteral("Option3D4"), infil::summerAchCaption(Quality::Best, AreaColumn::Under1500))
    , Option3D5(QStringLiteral("Option3D5"), infil::summerAchCaption(Quality::Average, AreaColumn::Under1500))
    , Option3D6(QStringLiteral("Option3D6"), infil::summerAchCaption(Quality::Poor, AreaColumn::Under1500))
    , Option3D7(QStringLiteral("Option3D7"), infil::summerAchCaption(Quality::Best, AreaColumn::From1500To2100))
    , Option3D8(QStringLiteral("Option3D8"), infil::summerAchCaption(Quality::Average, AreaColumn::From1500To2100))
    , Option3D9(QStringLiteral("Option3D9"), infil::summerAchCaption(Quality::Poor, AreaColumn::From1500To2100))
    , Option3D10(QStringLiteral("Option3D10"), infil::summerAchCaption(Quality::Best, AreaColumn::Over2100))
    , Option3D11(QStringLiteral("Option3D11"), infil::summerAchCaption(Quality::Average, AreaColumn::Over2100))
    , Option3D12(QStringLiteral("Option3D12"), infil::summerAchCaption(Quality::Poor, AreaColumn::Over2100))
    , fraDuct(QStringLiteral("fraDuct"), QStringLiteral("Duct Loss/Gains"))
    , fraDuctLocation(QStringLiteral("fraDuctLocation"), QStringLiteral("Duct Location"))
    , SSOption4(QStringLiteral("SSOption4"), QStringLiteral("Conditioned Area"))
    , Option3D23(QStringLiteral("Option3D23"), QStringLiteral("Unconditioned Enclosed  Area"))
    , Option3D22(QStringLiteral("Option3D22"), QStringLiteral("Outdoor Ambient"))
    , Option3D24(QStringLiteral("Option3D24"), QStringLiteral("Buried in/under Slab"))
    , fraRValue(QStringLiteral("fraRValue"), QStringLiteral("R-Value"))
    , Option3D25(QStringLiteral("Option3D25"), QStringLiteral("None"))
    , Option3D26(QStringLiteral("Option3D26"), QStringLiteral("R2"))
    , Option3D27(QStringLiteral("Option3D27"), QStringLiteral("R4"))
    , Option3D28(QStringLiteral("Option3D28"), QStringLiteral("R6"))
    , Option3D29(QStringLiteral("Option3D29"), QStringLiteral("R7"))
    , Option3D30(QStringLiteral("Option3D30"), QStringLiteral("R9"))
    , fraSupplyTemp(QStringLiteral("fraSupplyTemp"), QStringLiteral("Supply Temp."))
    , Option3D31(QStringLiteral("Option3D31"), QStringLiteral("less than 120\u00B0F"))
    , Option3D32(QStringLiteral("Option3D32"), QStringLiteral("120\u00B0 or greater"))
    , SSCommand1(QStringLiteral("SSCommand1"), QStringLiteral("&Calculate Duct"))
    , lblDuctFactorsHead(QStringLiteral("lblDuctFactorsHead"), QStringLiteral("Duct factors (loss / gain):"))
    , lblDuctFactors(QStringLiteral("lblDuctFactors"), QString())
{
    setCaption(QStringLiteral("Other Considerations"));
    // The only frame that gets its name here, since it is not in the initializer list.
    fraTightness.setObjectName(QStringLiteral("fraTightness"));

    SSOption1.setTag(QStringLiteral("TT:[Outside air intake,tight glass doors/damper]"));
    SSOption2.setTag(QStringLiteral("TT:[tight glass doors/damper]"));
    SSOption3.setTag(QStringLiteral("TT:[no glass doors/damper]"));
    lblSummerBest.setTag(QStringLiteral("TT:[continuous vapor barrior, all cracks sealed, no duct leaks]"));
    lblSummerAve.setTag(QStringLiteral("TT:[Plastic vapor barrier, major cracks sealed, some duct leaks]"));
    lblSummerPoor.setTag(QStringLiteral("TT:[No infiltration barrior, vents not dampered, considerable duct leaks]"));
    Option3D23.setTag(QStringLiteral("TT:[crawl space/closeable vents] [FC:0]"));
    Option3D22.setTag(QStringLiteral("TT:[Attics or open crawl space] [FC:0]"));
    Option3D31.setTag(QStringLiteral("TT:[Heat pump]"));
    Option3D32.setTag(QStringLiteral("TT:[Fossil fuel]"));

    layOut();
    wire();
    nameControls();
    forms::makeScrollable(this);

    // Nothing can be picked until the fireplaces (and, for one or two, their tightness) are stated, and the
    // insulation and supply only once the ducts have a location.
    for (Quality r : Rows)
        for (AreaColumn c : Columns) {
            winterOption(r, c)->setEnabled(false);
            summerOption(r, c)->setEnabled(false);
        }
    setTightnessEnabled(false);
    setInsulationEnabled(false, false, false, false, false, false);
    setSupplyEnabled(false);
}

// Qt calls slots in the order they were connected. wire() ran in the constructor, so a click on
// Option3D24 first runs Option3D24_Click and only then the refresh added here. Moving these
// connections ahead of wire() would show factors worked out before the handler had done its part.
// The insulation and supply options have no other handler; this refresh is their whole reaction.
void FrmACH::Form_Load()
{
    handler(MODULE, "+Form_Load", [this] { showDuctFactors(); });
    // Every duct choice shows what it makes of the factors at once, after the choice's own handler has enabled
    // and cleared what goes with it.
    for (OptionButton *o : {&SSOption4, &Option3D23, &Option3D22, &Option3D24, &Option3D25, &Option3D26, &Option3D27,
                            &Option3D28, &Option3D29, &Option3D30, &Option3D31, &Option3D32})
        connect(o, &OptionButton::Click, this, [this] { handler(MODULE, "+ShowDuctFactors", [this] { showDuctFactors(); }); });
}

// Works out the factors for the present choices without storing anything, so the preview and
// CalcDuct() share one calculation. The starting pair is taken in this order: the table's pair for
// the location and insulation, then the last pair CalcDuct() kept, then the factors stored in the
// design.
infil::DuctFactors FrmACH::ductFactorsNow() const
{
    const DesignModel &d = App::instance().design();
    // The stored factors serve only until the first CalcDuct(). After that they hold a finished
    // result, so the pair kept before the additions takes their place.
    infil::DuctFactors pair =
        m_pairKnown ? m_lastPair : infil::DuctFactors{d.DuctLossFactor.toNumber(), double(d.DuctGainFactor)};
    if (const auto table = infil::ductTablePair(ductLocation(), ductInsulation()))
        pair = *table;
    // Supply temperature goes in as a single yes or no: with neither supply option set the call is
    // the same as for Option3D31, the lower temperature.
    return infil::ductFactors(ductLocation(), ductInsulation(), Option3D32.value(), d.WinterOutdoorTemp.toNumber(),
                              pair);
}

// Changes the label only; the design keeps its old factors until CalcDuct() runs.
void FrmACH::showDuctFactors()
{
    TRACE_PROC(MODULE, "-ShowDuctFactors");
    const infil::DuctFactors f = ductFactorsNow();
    // As the room form shows them once taken: the loss as the design keeps it, the gain in single precision.
    const QString twoPlaces = QStringLiteral("#.00");
    lblDuctFactors.setText(num::formatPattern(f.loss, twoPlaces) + QStringLiteral(" / ")
                           + num::formatPattern(num::toSingle(f.gain), twoPlaces));
}

// Winter options are numbered along the rows: Average and Over2100 is cells[1][2], Option3D18. The
// enum values serve as indexes, so both enums must run from 0 to 2 in the order of this table.
OptionButton *FrmACH::winterOption(Quality row, AreaColumn column)
{
    OptionButton *const cells[3][3] = {
        {&Option3D13, &Option3D14, &Option3D15},
        {&Option3D16, &Option3D17, &Option3D18},
        {&Option3D19, &Option3D20, &Option3D21},
    };
    return cells[int(row)][int(column)];
}

// Summer options are numbered down the columns, unlike the winter ones: Average and Over2100 is
// cells[1][2] here too, but that is Option3D11. Copying the winter pattern would link picks to the
// wrong cells.
OptionButton *FrmACH::summerOption(Quality row, AreaColumn column)
{
    OptionButton *const cells[3][3] = {
        {&Option3D4, &Option3D7, &Option3D10},
        {&Option3D5, &Option3D8, &Option3D11},
        {&Option3D6, &Option3D9, &Option3D12},
    };
    return cells[int(row)][int(column)];
}

// ------------------------------------------------------------------------------------------------- layout

void FrmACH::layOut()
{
    QFont headingFont = lblHeading.font();
    headingFont.setBold(true);
    // Scaled from the font the label already has, so a 10 point font gives a 16 point heading.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    lblHeading.setFont(headingFont);
    lblHeading.setAlignment(Qt::AlignCenter);

    // Fireplaces: how many, then how tight.
    auto *tightness = new QVBoxLayout(&fraTightness);
    tightness->setContentsMargins(0, 0, 0, 0);
    tightness->addWidget(&SSOption1);
    tightness->addWidget(&SSOption2);
    tightness->addWidget(&SSOption3);
    auto *fire = new QHBoxLayout(&fraFireplaces);
    auto *number = new QVBoxLayout;
    number->addWidget(&SSCheck1);
    number->addWidget(&SSCheck2);
    number->addWidget(&SSCheck3);
    fire->addLayout(number);
    fire->addSpacing(24);
    fire->addWidget(&fraTightness);

    // The two air-change grids: quality rows by floor-area columns.
    auto grid = [](Frame &frame, Label *rowLabels[3], Label *colLabels[3], auto cell) {
        auto *g = new QGridLayout(&frame);
        g->setHorizontalSpacing(18);
        for (int c = 0; c < 3; ++c) {
            colLabels[c]->setAlignment(Qt::AlignCenter);
            g->addWidget(colLabels[c], 0, c + 1);
        }
        // Every option as wide as the widest, so that centred in their columns their round boxes stand in one
        // line down each column whatever the length of their figures.
        int widest = 0;
        // All nine options are measured before one is placed, because the common width is known
        // only at the end: hints of 60, 72 and 55 make every option at least 72 wide.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                widest = std::max(widest, cell(Rows[r], Columns[c])->sizeHint().width());
        for (int r = 0; r < 3; ++r) {
            g->addWidget(rowLabels[r], r + 1, 0);
            for (int c = 0; c < 3; ++c) {
                QWidget *option = cell(Rows[r], Columns[c]);
                option->setMinimumWidth(widest);
                // Row 0 and column 0 hold the headings, hence the + 1: Poor and Over2100, at index
                // 2 and 2, lands in row 3, column 3.
                g->addWidget(option, r + 1, c + 1, Qt::AlignCenter);
            }
        }
    };
    Label *winterRows[3] = {&lblWinterBest, &lblWinterAve, &lblWinterPoor};
    Label *winterCols[3] = {&lblWinterCol1, &lblWinterCol2, &lblWinterCol3};
    Label *summerRows[3] = {&lblSummerBest, &lblSummerAve, &lblSummerPoor};
    Label *summerCols[3] = {&lblSummerCol1, &lblSummerCol2, &lblSummerCol3};
    grid(fraWinterACH, winterRows, winterCols, [this](Quality r, AreaColumn c) { return winterOption(r, c); });
    grid(fraSummerACH, summerRows, summerCols, [this](Quality r, AreaColumn c) { return summerOption(r, c); });

    // Ducts: three separate option groups and the button that finishes the form.
    auto *loc = new QVBoxLayout(&fraDuctLocation);
    for (OptionButton *o : {&SSOption4, &Option3D23, &Option3D22, &Option3D24})
        loc->addWidget(o);
    loc->addStretch();
    auto *rv = new QGridLayout(&fraRValue);
    OptionButton *rOptions[] = {&Option3D25, &Option3D26, &Option3D27, &Option3D28, &Option3D29, &Option3D30};
    // Fills down the first column and then the second: i = 4, Option3D29, goes to row 1, column 1.
    for (int i = 0; i < 6; ++i)
        rv->addWidget(rOptions[i], i % 3, i / 3);
    // Row 3 holds no option; it takes up spare height so that the three used rows stay together at
    // the top.
    rv->setRowStretch(3, 1);
    auto *sup = new QVBoxLayout(&fraSupplyTemp);
    sup->addWidget(&Option3D31);
    sup->addWidget(&Option3D32);
    sup->addStretch();
    auto *duct = new QHBoxLayout(&fraDuct);
    duct->addWidget(&fraDuctLocation, 3);
    duct->addWidget(&fraRValue, 2);
    duct->addWidget(&fraSupplyTemp, 2);
    auto *button = new QVBoxLayout;
    button->addStretch();
    button->addWidget(&lblDuctFactorsHead);
    button->addWidget(&lblDuctFactors);
    lblDuctFactors.setAlignment(Qt::AlignCenter);
    SSCommand1.setMinimumWidth(150);
    button->addWidget(&SSCommand1);
    button->addStretch();
    duct->addLayout(button);
    // Maximum keeps the duct frame from growing taller than its size hint; the stretch at the end
    // of the main layout takes the remaining height.
    fraDuct.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto *upper = new QHBoxLayout;
    upper->addWidget(&fraFireplaces, 2);
    upper->addWidget(&fraWinterACH, 3);
    upper->addWidget(&fraSummerACH, 3);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(24, 16, 24, 16);
    main->setSpacing(16);
    main->addWidget(&lblHeading);
    main->addLayout(upper);
    main->addWidget(&fraDuct);
    main->addStretch();
    resize(920, 520);
}

// The insulation and supply options are not connected here but in Form_Load(), and the winter
// options get no connection at all.
void FrmACH::wire()
{
    connect(&SSCheck1, &CheckBox::Click, this, &FrmACH::SSCheck1_Click);
    connect(&SSCheck2, &CheckBox::Click, this, &FrmACH::SSCheck2_Click);
    connect(&SSCheck3, &CheckBox::Click, this, &FrmACH::SSCheck3_Click);
    connect(&SSOption1, &OptionButton::Click, this, &FrmACH::SSOption1_Click);
    connect(&SSOption2, &OptionButton::Click, this, &FrmACH::SSOption2_Click);
    connect(&SSOption3, &OptionButton::Click, this, &FrmACH::SSOption3_Click);
    connect(&Option3D4, &OptionButton::Click, this, &FrmACH::Option3D4_Click);
    connect(&Option3D5, &OptionButton::Click, this, &FrmACH::Option3D5_Click);
    connect(&Option3D6, &OptionButton::Click, this, &FrmACH::Option3D6_Click);
    connect(&Option3D7, &OptionButton::Click, this, &FrmACH::Option3D7_Click);
    connect(&Option3D8, &OptionButton::Click, this, &FrmACH::Option3D8_Click);
    connect(&Option3D9, &OptionButton::Click, this, &FrmACH::Option3D9_Click);
    connect(&Option3D10, &OptionButton::Click, this, &FrmACH::Option3D10_Click);
    connect(&Option3D11, &OptionButton::Click, this, &FrmACH::Option3D11_Click);
    connect(&Option3D12, &OptionButton::Click, this, &FrmACH::Option3D12_Click);
    connect(&SSOption4, &OptionButton::Click, this, &FrmACH::SSOption4_Click);
    connect(&Option3D22, &OptionButton::Click, this, &FrmACH::Option3D22_Click);
    connect(&Option3D23, &OptionButton::Click, this, &FrmACH::Option3D23_Click);
    connect(&Option3D24, &OptionButton::Click, this, &FrmACH::Option3D24_Click);
    connect(&SSCommand1, &CommandButton::Click, this, &FrmACH::SSCommand1_Click);
}

void FrmACH::setTightnessEnabled(bool on)
{
    SSOption1.setEnabled(on);
    SSOption2.setEnabled(on);
    SSOption3.setEnabled(on);
}

// Sets all six options on every call, so a caller states the complete set for a location and
// nothing is left over from the location chosen before.
void FrmACH::setInsulationEnabled(bool none, bool r2, bool r4, bool r6, bool r7, bool r9)
{
    Option3D25.setEnabled(none);
    Option3D26.setEnabled(r2);
    Option3D27.setEnabled(r4);
    Option3D28.setEnabled(r6);
    Option3D29.setEnabled(r7);
    Option3D30.setEnabled(r9);
}

void FrmACH::setSupplyEnabled(bool on)
{
    Option3D31.setEnabled(on);
    Option3D32.setEnabled(on);
}

// ------------------------------------------------------------------------------------------ public operations

void FrmACH::CalcInfilHtms()
{
    TRACE_PROC(MODULE, "-CalcInfilHtms");
    infil::calcInfilHtms(App::instance().design());
}

// Closes all 18 options of both grids. Since EnableACHSection() only opens, calling this first is
// what leaves just one column open when the floor area has moved to another one.
void FrmACH::CleanACHSection()
{
    TRACE_PROC(MODULE, "-CleanACHSection");
    for (Quality r : Rows)
        for (AreaColumn c : Columns) {
            winterOption(r, c)->setEnabled(false);
            summerOption(r, c)->setEnabled(false);
        }
}

// Opens six options, three in each grid. When columnFor() gives From1500To2100 these are
// Option3D14, 17 and 20 for winter and Option3D7, 8 and 9 for summer.
void FrmACH::EnableACHSection()
{
    TRACE_PROC(MODULE, "-EnableACHSection");
    // Only the fitting column opens; the others stay as they were.
    const AreaColumn c = infil::columnFor(App::instance().design().FloorArea);
    for (Quality r : Rows) {
        winterOption(r, c)->setEnabled(true);
        summerOption(r, c)->setEnabled(true);
    }
}

// Stores the factors for the present duct choices in the design and keeps the pair they started
// from in m_lastPair.
void FrmACH::CalcDuct()
{
    TRACE_PROC(MODULE, "-CalcDuct");
    DesignModel &d = App::instance().design();
    // Without a pair in the table the factors keep their previous values: those are the last pair taken here,
    // before the supply addition and the mild-winter reduction. Starting again from the stored factors would add
    // the supply figure once more at every press of "&Calculate Duct" (after the window-area message, say).
    if (!m_pairKnown) {
        // For example, with 0.10 stored and no table pair, 0.10 is kept here. If the finished loss
        // comes to 0.15, the design then holds 0.15, yet the next press starts from 0.10 again and
        // not from 0.15.
        m_lastPair = {d.DuctLossFactor.toNumber(), double(d.DuctGainFactor)};
        m_pairKnown = true;
    }
    // The kept pair is replaced only when the table has one, so a later choice without a table
    // pair carries on from the last pair the table gave.
    if (const auto pair = infil::ductTablePair(ductLocation(), ductInsulation()))
        m_lastPair = *pair;
    const infil::DuctFactors f = ductFactorsNow();
    d.DuctLossFactor = DesignValue(f.loss);
    // The gain is rounded to single precision on storing, which is why the preview rounds it in
    // the same way before showing it.
    d.DuctGainFactor = num::toSingle(f.gain);
}

// Stores the summer figure as it stands, but adjusts the winter one by the fireplace allowance.
// The fireplace boxes are read at the moment of this call, so they must be set before the air
// changes are picked.
void FrmACH::ACHtoSpread(double sach, float wach)
{
    TRACE_PROC(MODULE, "-ACHtoSpread");
    DesignModel &d = App::instance().design();
    d.SummerACH = DesignValue(sach);
    infil::FireplaceChoice fireplaces;
    fireplaces.none = SSCheck1.value();
    fireplaces.one = SSCheck2.value();
    fireplaces.two = SSCheck3.value();
    fireplaces.best = SSOption1.value();
    // Poor is not passed on by name: SSOption3 arrives as best and average both false, the same as
    // when no tightness is picked.
    fireplaces.average = SSOption2.value();
    d.WinterACH = infil::winterAchWithAllowance(wach, infil::fireplaceAllowance(fireplaces));
}

namespace {
// The duct choices from which option is set, on the form or as the design kept them.
using IsSet = std::function<bool(const char *option)>;

// The first option found set decides, in the order of the tests; with none set the result is
// NotChosen and not a default location.
infil::DuctLocation locationFrom(const IsSet &on)
{
    if (on("SSOption4"))
        return infil::DuctLocation::Conditioned;
    if (on("Option3D23"))
        return infil::DuctLocation::UnconditionedEnclosed;
    if (on("Option3D22"))
        return infil::DuctLocation::OutdoorAmbient;
    if (on("Option3D24"))
        return infil::DuctLocation::BuriedInSlab;
    return infil::DuctLocation::NotChosen;
}

infil::DuctInsulation insulationFrom(const IsSet &on)
{
    using I = infil::DuctInsulation;
    const std::pair<const char *, I> options[] = {{"Option3D25", I::None}, {"Option3D26", I::R2},
                                                  {"Option3D27", I::R4},   {"Option3D28", I::R6},
                                                  {"Option3D29", I::R7},   {"Option3D30", I::R9}};
    for (const auto &[name, insulation] : options)
        if (on(name))
            return insulation;
    return I::NotChosen;
}
} // namespace

infil::DuctLocation FrmACH::ductLocation() const
{
    // The search goes through nested frames, which it needs because layOut() puts these options
    // inside fraDuctLocation within fraDuct. An option that is not found counts as not set and
    // raises no error.
    return locationFrom([this](const char *n) {
        const auto *o = findChild<OptionButton *>(QLatin1String(n));
        return o && o->value();
    });
}

infil::DuctInsulation FrmACH::ductInsulation() const
{
    return insulationFrom([this](const char *n) {
        const auto *o = findChild<OptionButton *>(QLatin1String(n));
        return o && o->value();
    });
}

// ------------------------------------------------------------------------------------------------ fireplaces

void FrmACH::SSCheck1_Click()
{
    handler(MODULE, "+SSCheck1_Click", [&] {
        EnableACHSection();
        setTightnessEnabled(false);
    });
}

// One or two fireplaces open only the tightness options; the grids wait until one of those is
// clicked.
void FrmACH::SSCheck2_Click()
{
    handler(MODULE, "+SSCheck2_Click", [&] { setTightnessEnabled(true); });
}

void FrmACH::SSCheck3_Click()
{
    handler(MODULE, "+SSCheck3_Click", [&] { setTightnessEnabled(true); });
}

// Each tightness choice opens the grids the same way. Which one was picked matters only later,
// when ACHtoSpread() reads the options.
void FrmACH::SSOption1_Click()
{
    handler(MODULE, "+SSOption1_Click", [&] { EnableACHSection(); });
}

void FrmACH::SSOption2_Click()
{
    handler(MODULE, "+SSOption2_Click", [&] { EnableACHSection(); });
}

void FrmACH::SSOption3_Click()
{
    handler(MODULE, "+SSOption3_Click", [&] { EnableACHSection(); });
}

// ------------------------------------------------------------------------------------------- summer air changes

void FrmACH::pickSummer(Quality row, AreaColumn column)
{
    OptionButton *picked = summerOption(row, column);
    if (!SSCheck1.value() && !SSCheck2.value() && !SSCheck3.value()) {
        // The first option of the grid has always asked for the quality; the others ask for the number.
        const QString &text = picked == &Option3D4 ? MsgFireplaceQuality : MsgFireplaceNumber;
        App::instance().dialogs().message(text, DialogService::Buttons::OK, DialogService::Icon::Information,
                                          MsgTitleAch);
        // Takes the refused pick back, so the grid does not show a choice that was never stored in
        // the design.
        picked->setValue(false);
        return;
    }
    // The winter grid follows the summer pick; the winter options have no action of their own.
    OptionButton *winter = winterOption(row, column);
    winter->setValue(true);
    // For Option3D11 this follows the selection of Option3D18 and passes the summer and winter
    // figures for Average and Over2100; only the winter figure then gets the allowance.
    ACHtoSpread(infil::summerAch(row, column), infil::winterAch(row, column));
}

// The arguments of this handler and the eight after it must name the cell where summerOption()
// holds the clicked option. With a mismatch, a refused pick would be cleared on another option and
// the wrong figures stored.
void FrmACH::Option3D4_Click()
{
    handler(MODULE, "+Option3D4_Click", [&] { pickSummer(Quality::Best, AreaColumn::Under1500); });
}

void FrmACH::Option3D5_Click()
{
    handler(MODULE, "+Option3D5_Click", [&] { pickSummer(Quality::Average, AreaColumn::Under1500); });
}

void FrmACH::Option3D6_Click()
{
    handler(MODULE, "+Option3D6_Click", [&] { pickSummer(Quality::Poor, AreaColumn::Under1500); });
}

void FrmACH::Option3D7_Click()
{
    handler(MODULE, "+Option3D7_Click", [&] { pickSummer(Quality::Best, AreaColumn::From1500To2100); });
}

void FrmACH::Option3D8_Click()
{
    handler(MODULE, "+Option3D8_Click", [&] { pickSummer(Quality::Average, AreaColumn::From1500To2100); });
}

void FrmACH::Option3D9_Click()
{
    handler(MODULE, "+Option3D9_Click", [&] { pickSummer(Quality::Poor, AreaColumn::From1500To2100); });
}

void FrmACH::Option3D10_Click()
{
    handler(MODULE, "+Option3D10_Click", [&] { pickSummer(Quality::Best, AreaColumn::Over2100); });
}

void FrmACH::Option3D11_Click()
{
    handler(MODULE, "+Option3D11_Click", [&] { pickSummer(Quality::Average, AreaColumn::Over2100); });
}

void FrmACH::Option3D12_Click()
{
    handler(MODULE, "+Option3D12_Click", [&] { pickSummer(Quality::Poor, AreaColumn::Over2100); });
}

// ------------------------------------------------------------------------------------------------------ ducts

void FrmACH::SSOption4_Click()
{
    handler(MODULE, "+SSOption4_Click", [&] {
        setInsulationEnabled(false, false, false, false, false, false);
        setSupplyEnabled(false);
    });
}

// Outdoor and unconditioned enclosed ducts offer the same set: none, R2, R4 and R6. The sets in
// these handlers are repeated in enableFromChoices() and must be changed together with it.
void FrmACH::Option3D22_Click()
{
    handler(MODULE, "+Option3D22_Click", [&] {
        setInsulationEnabled(true, true, true, true, false, false);
        setSupplyEnabled(true);
    });
}

void FrmACH::Option3D23_Click()
{
    handler(MODULE, "+Option3D23_Click", [&] {
        setInsulationEnabled(true, true, true, true, false, false);
        setSupplyEnabled(true);
    });
}

// Buried ducts have a set of their own: none, R4, R7 and R9, without R2 and R6.
void FrmACH::Option3D24_Click()
{
    handler(MODULE, "+Option3D24_Click", [&] {
        setInsulationEnabled(true, false, true, false, true, true);
        setSupplyEnabled(true);
    });
}

// Fills the form from the saved design. The values must be restored first, because
// enableFromChoices() decides from them what to open. The revisit flag changes only what the
// Calculate Duct button does at the end.
void FrmACH::ShowDesign(bool revisit)
{
    handler(MODULE, "+ShowDesign", [&] {
        forminputs::restore(this, App::instance().document().inputs(formName()));
        enableFromChoices();
        m_revisiting = revisit;
    });
}

// Brings the form to the state the clicks would have left it in, following the same rules as the
// click handlers.
void FrmACH::enableFromChoices()
{
    TRACE_PROC(MODULE, "-EnableFromChoices");
    if (SSCheck2.value() || SSCheck3.value())
        setTightnessEnabled(true);
    // Either no fireplaces or a stated tightness opens the grids; one or two fireplaces without a
    // tightness do not.
    if (SSCheck1.value() || SSOption1.value() || SSOption2.value() || SSOption3.value())
        EnableACHSection();
    switch (ductLocation()) {
    case infil::DuctLocation::Conditioned:
        setInsulationEnabled(false, false, false, false, false, false);
        setSupplyEnabled(false);
        break;
    case infil::DuctLocation::UnconditionedEnclosed:
    case infil::DuctLocation::OutdoorAmbient:
        setInsulationEnabled(true, true, true, true, false, false);
        setSupplyEnabled(true);
        break;
    case infil::DuctLocation::BuriedInSlab:
        setInsulationEnabled(true, false, true, false, true, true);
        setSupplyEnabled(true);
        break;
    // Nothing is opened or closed without a location, so on a new form both groups stay closed as
    // the constructor left them.
    case infil::DuctLocation::NotChosen:
        break;
    }
    showDuctFactors();
}

void FrmACH::SSCommand1_Click()
{
    handler(MODULE, "+SSCommand1_Click", [&] {
        App &app = App::instance();
        DesignModel &d = app.design();
        setHourglass(true);
        // A local guard restores the pointer on every way out: the early returns, the normal end
        // and an error. It uses the form after Unload() has been called, so the form object must
        // still exist when the handler ends.
        struct PointerBack
        {
            FrmACH *form;
            ~PointerBack() { form->setHourglass(false); }
        } pointerBack{this};

        // Runs before the window area is checked, so the duct factors are stored even when the
        // message below ends the press and the form stays open.
        CalcDuct();
        if (d.WindowDoorArea.equalsText(QString())) {
            app.dialogs().message(MsgNoWindowArea, DialogService::Buttons::OK, DialogService::Icon::Information,
                                  QStringLiteral("1"));
            return;
        }
        CalcInfilHtms();
        CalcLatentLoad();

        // A revisit ends here: the room form is neither filled nor shown, and the envelope form is
        // left as it is.
        if (m_revisiting) {
            // The design's infiltration and ducts again: the sheet's infiltration row, then the rooms are offered
            // the new figures; the designer stays with the rooms.
            SummaryCellWrite(cells::WinterHtmCol, cells::InfiltrationRow, num::plainText(d.WinterInfilHtm));
            SummaryCellWrite(cells::SummerHtmCol, cells::InfiltrationRow, d.SummerInfilHtm.toText());
            app.run(QStringLiteral("OfferRecalculation"));
            // Declared after the pointer guard and so destroyed before it: the flag is cleared
            // first, then the pointer restored. Unload() runs while the flag is still set.
            ClosingByProgramScope closing(d.ClosingByProgram);
            Unload();
            return;
        }

        Form *room = app.form(QStringLiteral("frmRoom"));
        // The first room takes the duct factors and infiltration HTMs as numbers; its labels show them.
        const roomload::Multipliers given = roomload::infiltrationMultipliers(d);
        // When giveSome() returns false the four captions are written into the room's labels
        // directly. A missing label throws at this point, before the summary row is written or a
        // form is closed.
        if (!MultiplierHolder::giveSome(room, given))
            for (const char *label : {"lblDuctLosshtm", "lblDuctGainhtm", "lblGainhtmOpen", "lblLosshtmOpen"})
                roomLabel(room, label)->setText(given.caption(label));

        SummaryCellWrite(cells::WinterHtmCol, cells::InfiltrationRow, num::plainText(d.WinterInfilHtm));
        SummaryCellWrite(cells::SummerHtmCol, cells::InfiltrationRow, d.SummerInfilHtm.toText());

        {
            // The inner block limits the flag to the closing of the envelope form; it is 0 again
            // before the room is shown and this form unloads.
            ClosingByProgramScope closing(d.ClosingByProgram);
            // existingForm() can give null, in which case there is nothing to close.
            if (Form *envelope = app.existingForm(QStringLiteral("SS_Case")))
                envelope->Unload();
        }

        room->Show();
        room->setWindowStateTo(Form::WindowState::Maximized);
        Unload();
    });
}

namespace {
// The design's conditions changed (its site was revisited): the duct factors, infiltration figures and latent
// load are worked out again from the choices the design kept, as "&Calculate Duct" works them out.
void RecalculateInfiltration()
{
    TRACE_PROC(MODULE, "-RecalculateInfiltration");
    Design &doc = App::instance().document();
    const QMap<QString, QString> choices = doc.inputs(QStringLiteral("frmACH"));
    // A design with no kept choices for this form has nothing to work from, so its stored figures
    // stay as they are.
    if (choices.isEmpty())
        return;
    // An option counts as set only when its kept text is "1". A name that is absent gives an empty
    // text and so counts as not set.
    const IsSet on = [&choices](const char *n) { return choices.value(QLatin1String(n)) == QLatin1String("1"); };
    DesignModel &d = doc.model();
    const infil::DuctFactors previous{d.DuctLossFactor.toNumber(), double(d.DuctGainFactor)};
    const infil::DuctFactors f = infil::ductFactors(locationFrom(on), insulationFrom(on), on("Option3D32"),
                                                    d.WinterOutdoorTemp.toNumber(), previous);
    d.DuctLossFactor = DesignValue(f.loss);
    d.DuctGainFactor = num::toSingle(f.gain);
    // Without a window and door area only the duct factors are renewed; the infiltration HTMs, the
    // latent load and the summary row keep their earlier figures.
    if (d.WindowDoorArea.toNumber() == 0)
        return;
    infil::calcInfilHtms(d);
    // Follows calcInfilHtms() here as it does behind the button; keep the two sequences alike so
    // that both ways lead to the same figures.
    CalcLatentLoad();
    SummaryCellWrite(cells::WinterHtmCol, cells::InfiltrationRow, num::plainText(d.WinterInfilHtm));
    SummaryCellWrite(cells::SummerHtmCol, cells::InfiltrationRow, d.SummerInfilHtm.toText());
}
} // namespace

// The function is in an unnamed namespace and cannot be called from other source files directly;
// this registration makes it available by name.
CALORA_REGISTER_PROCEDURE("RecalculateInfiltration", RecalculateInfiltration)
