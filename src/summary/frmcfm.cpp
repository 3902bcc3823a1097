/*
 * Works out how much air each Btuh of sensible gain gets and writes the resulting air flow into
 * the room rows of the summary. Choosing a base only opens its inputs; Calculate turns the entries
 * into a basis, and the cooling factor found from it goes into the shared design. The basis is
 * kept in m_basis, which both lets Apply go ahead and lets the factor be worked out again when the
 * loads are refreshed. Apply reads the factor back from the design, hands the basis to the
 * document and closes the form.
 */
#include "frmcfm.h"

#include "util/accessnames.h"
#include "core/numbers.h"
#include "core/trace.h"
#include "shell/app.h"
#include "summary/summary.h"
#include "util/controls.h"
#include "util/entrycheck.h"
#include "util/position.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const char *const MODULE = "FRMCFM";
using fancfm::LoadPattern;
const QString FactorPattern = QStringLiteral("0.####");

// Builds an output box: bordered, white and right-aligned like an entry field, but a label, so the
// figure in it cannot be typed over.
Label *valueLabel(const QString &name, QWidget *parent)
{
    auto *l = new Label(name, QString(), parent);
    l->setBordered(true);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    ctl::setBackColor(l, Qt::white);
    return l;
}
} // namespace

// Builds the five panels from top to bottom, then the buttons, the spoken names and the signal
// connections. No base and no figure per ton is selected here, so the Calculate handler has to
// cope with nothing being chosen.
FrmCFM::FrmCFM()
    : Form(QStringLiteral("frmCFM"), MODULE, false)
{
    setCaption(QStringLiteral("CFM Calculator"));
    // Makes the form a window of its own even when it has a parent widget.
    setWindowFlag(Qt::Window);

    // Base of the figures.
    SSPanel1 = new Panel(QStringLiteral("SSPanel1"), this);
    lblBasedOn = new Label(QStringLiteral("lblBasedOn"), QStringLiteral("Base CFM figures on:"), SSPanel1);
    SSOptActual = new OptionButton(QStringLiteral("SSOptActual"), QStringLiteral("Actual Equipment"), SSPanel1);
    SSOptCalculated = new OptionButton(QStringLiteral("SSOptCalculated"), QStringLiteral("Calculated"), SSPanel1);
    auto *l1 = new QHBoxLayout(SSPanel1);
    l1->addWidget(lblBasedOn);
    l1->addSpacing(10);
    l1->addWidget(SSOptActual);
    l1->addWidget(SSOptCalculated);
    l1->addStretch();

    // Actual fan air flow.
    SSPanel2 = new Panel(QStringLiteral("SSPanel2"), this);
    lblActualIs = new Label(QStringLiteral("lblActualIs"), QStringLiteral("Actual Fan CFM is:"), SSPanel2);
    txtActualCFM = new TextBox(QStringLiteral("txtActualCFM"), SSPanel2);
    txtActualCFM->setFixedWidth(90);
    txtActualCFM->setAlignment(Qt::AlignRight);
    auto *l2 = new QHBoxLayout(SSPanel2);
    l2->addWidget(lblActualIs);
    l2->addWidget(txtActualCFM);
    l2->addStretch();

    // Whole-house loads.
    SSPanel3 = new Panel(QStringLiteral("SSPanel3"), this);
    lblSensible = new Label(QStringLiteral("lblSensible"), QStringLiteral("Sensible Load"), SSPanel3);
    lblLatent = new Label(QStringLiteral("lblLatent"), QStringLiteral("Latent Load"), SSPanel3);
    lblTotalLoad = new Label(QStringLiteral("lblTotalLoad"), QStringLiteral("Total Load"), SSPanel3);
    lblSensLoad = valueLabel(QStringLiteral("lblSensLoad"), SSPanel3);
    lblLatentLoad = valueLabel(QStringLiteral("lblLatentLoad"), SSPanel3);
    lblTotal = valueLabel(QStringLiteral("lblTotal"), SSPanel3);
    auto *l3 = new QGridLayout(SSPanel3);
    l3->addWidget(lblSensible, 0, 0, Qt::AlignHCenter);
    l3->addWidget(lblLatent, 0, 1, Qt::AlignHCenter);
    l3->addWidget(lblTotalLoad, 0, 2, Qt::AlignHCenter);
    l3->addWidget(lblSensLoad, 1, 0);
    l3->addWidget(lblLatentLoad, 1, 1);
    l3->addWidget(lblTotal, 1, 2);

    // Design air flow per ton.
    SSPanel4 = new Panel(QStringLiteral("SSPanel4"), this);
    lblPerTon = new Label(QStringLiteral("lblPerTon"), QStringLiteral("Design CFM/Ton"), SSPanel4);
    SSOpt400 = new OptionButton(QStringLiteral("SSOpt400"), QStringLiteral("400"), SSPanel4);
    SSOpt450 = new OptionButton(QStringLiteral("SSOpt450"), QStringLiteral("450"), SSPanel4);
    SSOpt425 = new OptionButton(QStringLiteral("SSOpt425"), QStringLiteral("425"), SSPanel4);
    SSOptOther = new OptionButton(QStringLiteral("SSOptOther"), QStringLiteral("Other:"), SSPanel4);
    txtOther = new TextBox(QStringLiteral("txtOther"), SSPanel4);
    txtOther->setFixedWidth(60);
    txtOther->setAlignment(Qt::AlignRight);
    lblCalcIs = new Label(QStringLiteral("lblCalcIs"), QStringLiteral("Calculated fan CFM is:"), SSPanel4);
    lblCalcCFM = valueLabel(QStringLiteral("lblCalcCFM"), SSPanel4);
    auto *l4 = new QGridLayout(SSPanel4);
    l4->addWidget(lblPerTon, 0, 0, 1, 5);
    l4->addWidget(SSOpt400, 1, 0);
    l4->addWidget(SSOpt450, 1, 1);
    l4->addWidget(SSOpt425, 1, 2);
    l4->addWidget(SSOptOther, 1, 3);
    l4->addWidget(txtOther, 1, 4);
    l4->addWidget(lblCalcIs, 2, 0, 1, 3);
    l4->addWidget(lblCalcCFM, 2, 3, 1, 2);
    l4->setColumnStretch(5, 1);

    // The result.
    SSPanel5 = new Panel(QStringLiteral("SSPanel5"), this);
    lblCoolingIs = new Label(QStringLiteral("lblCoolingIs"), QStringLiteral("Cooling Factor is:"), SSPanel5);
    lblCoolx = valueLabel(QStringLiteral("lblCoolx"), SSPanel5);
    lblPerBtuh = new Label(QStringLiteral("lblPerBtuh"), QStringLiteral("CFM per Btuh"), SSPanel5);
    // The actual fan CFM and the cooling factor boxes start at one line.
    const int captionWidth = std::max(lblActualIs->sizeHint().width(), lblCoolingIs->sizeHint().width());
    lblActualIs->setMinimumWidth(captionWidth);
    lblCoolingIs->setMinimumWidth(captionWidth);
    auto *l5 = new QHBoxLayout(SSPanel5);
    l5->addWidget(lblCoolingIs);
    l5->addWidget(lblCoolx);
    l5->addWidget(lblPerBtuh);
    l5->addStretch();

    SSCmdCalc = new CommandButton(QStringLiteral("SSCmdCalc"), QStringLiteral("Calculate"), this);
    SSCmdApply = new CommandButton(QStringLiteral("SSCmdApply"), QStringLiteral("Apply To Summary"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SSCmdCalc);
    buttons->addWidget(SSCmdApply);
    buttons->addStretch();

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    top->setSpacing(6);
    for (Panel *p : {SSPanel1, SSPanel2, SSPanel3, SSPanel4, SSPanel5})
        top->addWidget(p);
    top->addLayout(buttons);
    // The size is fixed from the layout's hint, so this has to follow the adding of every panel
    // and the button row; anything added later would not be counted.
    setFixedSize(sizeHint());

    // The entries find their controls by the name strings given to the constructors above, so
    // renaming a control means changing its entry here as well. Where there is a third text, it is
    // the longer description.
    speech::name(this, {
        {"SSOptActual", "Base CFM figures on: Actual Equipment"},
        {"SSOptCalculated", "Base CFM figures on: Calculated"},
        {"txtActualCFM", "Actual fan CFM", "The air flow of the fan the house has"},
        {"SSOpt400", "Design CFM per ton: 400"},
        {"SSOpt450", "Design CFM per ton: 450"},
        {"SSOpt425", "Design CFM per ton: 425"},
        {"SSOptOther", "Design CFM per ton: Other"},
        {"txtOther", "Other design CFM per ton", "The CFM per ton when Other is chosen"},
        {"SSCmdCalc", "Calculate the fan CFM"},
        {"SSCmdApply", "Apply the CFM to the summary"},
    });
    setDefaultButton(SSCmdCalc);
    setClosesOnEscape(true);

    // The per-ton options have no handler of their own: their state is read when Calculate is
    // pressed, so picking another figure changes no result by itself.
    connect(SSOptActual, &OptionButton::Click, this, &FrmCFM::SSOptActual_Click);
    connect(SSOptCalculated, &OptionButton::Click, this, &FrmCFM::SSOptCalculated_Click);
    connect(SSCmdCalc, &CommandButton::Click, this, &FrmCFM::SSCmdCalc_Click);
    connect(SSCmdApply, &CommandButton::Click, this, &FrmCFM::SSCmdApply_Click);

    // Until a base is chosen, neither the actual air flow nor the air flow per ton can be entered.
    SSPanel2->setEnabled(false);
    // Disabling a panel disables the controls inside it, so the click handlers need only enable
    // the panel to open its entries.
    SSPanel4->setEnabled(false);
}

// Centring belongs to loading alone; showEvent repeats only the refresh of the loads.
void FrmCFM::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        CenterForm(this);
        ShowHouseLoads();
    });
}

// The base class handles the event first. The loads are then read again, because the design may
// have changed while the calculator was hidden.
void FrmCFM::showEvent(QShowEvent *e)
{
    Form::showEvent(e);
    handler(MODULE, "+Form_Activate", [&] { ShowHouseLoads(); });
}

// Fills the three load boxes and, if a calculation was made here before, repeats it on the same
// basis. With 1200 CFM of actual air flow, a sensible gain rising from 24000 to 30000 Btuh takes
// the factor from 0.05 down to 0.04.
void FrmCFM::ShowHouseLoads()
{
    TRACE_PROC(MODULE, "-ShowHouseLoads");
    const DesignModel &d = App::instance().design();
    lblSensLoad->setText(num::formatPattern(d.WholeHouseSensibleGain.toNumber(), LoadPattern));
    lblLatentLoad->setText(num::formatPattern(d.WholeHouseLatentLoad.toNumber(), LoadPattern));
    // The total is added from the loads themselves, not from the two formatted texts, so the
    // formatting of the parts does not carry into it.
    lblTotal->setText(num::formatPattern(d.WholeHouseSensibleGain.toNumber() + d.WholeHouseLatentLoad.toNumber(),
                                         LoadPattern));
    if (!m_basis)
        return;
    try {
        Calculate(*m_basis);
    } catch (const RuntimeError &) {
        // Loads that give no factor (no sensible gain left): no figure is shown rather than the old one.
        m_basis.reset();
        // With m_basis already empty, Apply refuses until a new calculation succeeds, even though
        // the design's CoolingFactor is not reset here.
        lblCoolx->setText(QString());
        lblCalcCFM->setText(QString());
    }
}

// Opens the per-ton entries and drops the actual air flow typed earlier. m_basis is left alone:
// until Calculate is pressed, the last calculation still counts for Apply and for a refresh.
void FrmCFM::SSOptCalculated_Click()
{
    handler(MODULE, "+SSOptCalculated_Click", [&] {
        SSPanel4->setEnabled(true);
        txtActualCFM->setText(QString());
    });
}

void FrmCFM::SSOptActual_Click()
{
    handler(MODULE, "+SSOptActual_Click", [&] {
        SSPanel2->setEnabled(true);
        // Selecting each in turn leaves "Other:" selected, so no per-ton figure is left chosen.
        SSOpt400->setValue(true);
        SSOpt425->setValue(true);
        SSOpt450->setValue(true);
        SSOptOther->setValue(true);
        // "Other:" with an empty box stands for no figure. Someone who then switches to Calculated
        // and presses Calculate is asked for the CFM per ton instead of getting a figure chosen
        // earlier.
        txtOther->setText(QString());
    });
}

// Shows the message itself and returns true when the caller must stop. Both button handlers call
// it before anything else, so neither the design's factor nor the sheet is touched for such a
// document.
bool FrmCFM::refuseSummaryOnly()
{
    if (!App::instance().document().isSummaryOnly())
        return false;
    App::instance().dialogs().message(Design::summaryOnlyMessage(), DialogService::Buttons::OK,
                                      DialogService::Icon::Information, QStringLiteral("CFM Calculator"));
    return true;
}

void FrmCFM::refuse(const QString &text)
{
    App::instance().dialogs().message(text, DialogService::Buttons::OK, DialogService::Icon::None,
                                      QStringLiteral("CFM Calculator"));
}

// Turns the selected options into one basis and passes it to Calculate. The actual base is tested
// first, so the per-ton options count only when it is not selected. An entry that is missing or
// does not read as ok ends without a calculation, and the earlier result and its basis stay in
// force.
void FrmCFM::SSCmdCalc_Click()
{
    handler(MODULE, "+SSCmdCalc_Click", [&] {
        if (refuseSummaryOnly())
            return;
        if (SSOptActual->value()) {
            if (txtActualCFM->text().isEmpty()) {
                refuse(QStringLiteral("You must enter the actual fan CFM first."));
                return;
            }
            const entries::Reading cfm = entrycheck::read(txtActualCFM, formName());
            if (cfm.ok())
                Calculate({true, cfm.value});
        } else if (SSOpt400->value()) {
            // A basis is a flag and a figure: {false, 400} means 400 CFM per ton, while {true,
            // 1200} means a fan that moves 1200 CFM.
            Calculate({false, 400});
        } else if (SSOpt425->value()) {
            Calculate({false, 425});
        } else if (SSOpt450->value()) {
            Calculate({false, 450});
        } else if (SSOptOther->value()) {
            // "Other:" with nothing in its box is no figure per ton: every room would get no air.
            if (txtOther->text().trimmed().isEmpty()) {
                refuse(QStringLiteral("You must enter the design CFM per ton first."));
                return;
            }
            const entries::Reading perTon = entrycheck::read(txtOther, formName());
            if (perTon.ok())
                Calculate({false, perTon.value});
        } else {
            refuse(SSOptCalculated->value() ? QStringLiteral("You must choose the design CFM per ton first.")
                                            : QStringLiteral("You must choose Actual Equipment or Calculated first."));
        }
    });
}

// Works out the factor for a basis, stores it in the design and shows it. ShowHouseLoads relies on
// the RuntimeError raised for loads that give no factor, so it must be allowed to pass through.
void FrmCFM::Calculate(const Basis &basis)
{
    TRACE_PROC(MODULE, "-Calculate");
    DesignModel &d = App::instance().design();
    // This comes before any change: if it throws, the design's factor, the labels and m_basis are
    // still as they were.
    const fancfm::Result r = fancfm::work(basis, d);
    d.CoolingFactor = r.factor;
    lblCoolx->setText(num::formatPattern(d.CoolingFactor, FactorPattern));
    if (!basis.actual)
        lblCalcCFM->setText(num::plainText(int(num::wholeNumber32(r.calculatedCfm))));
    // Set last, so that a basis is recorded only once its factor is in the design. When
    // ShowHouseLoads calls with the value held in m_basis, this assigns it to itself.
    m_basis = basis;
}

// Needs a basis from an earlier calculation, writes the air flow of the rooms and then passes the
// basis on to the document.
void FrmCFM::SSCmdApply_Click()
{
    handler(MODULE, "+SSCmdApply_Click", [&] {
        // An opened summary's rooms came from another run: nothing is written into its sheet.
        if (refuseSummaryOnly())
            return;
        // Only a factor worked out here from the house as it is now: one left from an earlier house, or none at
        // all, would give every room a wrong air flow (no air at all before any calculation).
        if (!m_basis) {
            refuse(QStringLiteral("You must calculate the fan CFM first."));
            return;
        }
        // Taken from the design rather than from lblCoolx, whose text is cut to four decimals.
        const float factor = App::instance().design().CoolingFactor;
        // Every room in the house gets its air flow, however many there are.
        const int lastRow = roomRow(std::max(App::instance().document().roomCount(), LastRoomRow - FirstRoomRow + 1));
        // The rows from FirstRoomRow to LastRoomRow are gone through even in a small house; a
        // larger room count extends the range.
        for (int row = FirstRoomRow; row <= lastRow; ++row) {
            // An empty sensible gain marks a row without a load, and its CFM cell is left alone.
            // At a factor of 0.04, a room with 5000 Btuh comes to 200 CFM.
            const QString sensible = SummaryCellRead(SensibleColumn, row);
            if (!sensible.isEmpty())
                SummaryCellWrite(CfmColumn, row, fancfm::roomCfm(sensible, factor));
        }
        // From here on the rooms' air flow follows the house: a room added, corrected or taken out gets the air
        // flow this basis gives the house as it then is.
        App::instance().document().setFanBasis(*m_basis);
        // Reached only after the rooms are written and the basis is handed over; both refusals
        // above return earlier and leave the calculator open.
        Unload();
    });
}

// The name is the same string that the constructor passes to Form; keep the two alike.
CALORA_REGISTER_FORM("frmCFM", FrmCFM)
