/*
 * Builds the equipment window, where the manufacturer's capacities are set against the house's
 * loads. ShowHouseLoads() copies the loads and the stored entries to the screen on load, on show
 * and after a change of the house. An edit goes the other way through take(), which collects the
 * form, stores it in the document, enables the boxes the system type uses and redraws the checks.
 * While showEntries() fills the form, m_showing makes take() return at once, so a refresh doesn't
 * write back. Ratios, limits and the balance point are worked out by the equipment functions.
 */
#include "frmequip.h"

#include "core/numbers.h"
#include "core/permitrecords.h"
#include "core/trace.h"
#include "shell/app.h"
#include "permitform.h"
#include "util/controls.h"
#include "util/entrycheck.h"
#include "util/position.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const char *const MODULE = "FRMEQUIP";
const QString Title = QStringLiteral("Equipment");
const QString LoadPattern = QStringLiteral("###,##0");


// Each control named in permitrecords::equipmentFigures() needs a box of the same name here, as
// showEntries() and collect() find the boxes by name.
TextBox *figureBox(const char *name, QWidget *parent)
{
    auto *t = new TextBox(QString::fromLatin1(name), parent);
    t->setFixedWidth(90);
    t->setAlignment(Qt::AlignRight);
    return t;
}

// A figure as its box shows it: whole figures with thousands separators, the kilowatts as typed.
QString shown(const std::optional<double> &v, bool whole)
{
    // A missing figure gives an empty box, not a zero: an unknown capacity and a capacity of 0 are
    // different entries.
    if (!v)
        return QString();
    // 36000 shows as 36,000, while 7.5 kW keeps its fraction, which the whole-number pattern would
    // round away.
    return whole ? num::formatPattern(*v, LoadPattern) : num::plainText(*v);
}
} // namespace

FrmEquip::FrmEquip()
    : Form(QStringLiteral("frmEquip"), MODULE, false)
{
    setCaption(Title);
    setWindowFlag(Qt::Window);

    auto *lblSystem = new Label(QStringLiteral("lblSystem"), QStringLiteral("System type:"), this);
    cboSystem = new ComboBox(QStringLiteral("cboSystem"), false, this);
    // The list follows the order of equipment::systems(), and showEntries() and collect() use a
    // position in one as the index into the other. Sorting the list or putting an extra line in it
    // would select the wrong system.
    for (const equipment::SystemInfo &s : equipment::systems())
        cboSystem->addItem(QString::fromUtf8(s.caption));
    auto *lblMake = new Label(QStringLiteral("lblMake"), QStringLiteral("Make:"), this);
    txtMake = new TextBox(QStringLiteral("txtMake"), this);
    auto *lblModel = new Label(QStringLiteral("lblModel"), QStringLiteral("Model:"), this);
    txtModel = new TextBox(QStringLiteral("txtModel"), this);
    lblSystem->setBuddy(cboSystem);
    lblMake->setBuddy(txtMake);
    lblModel->setBuddy(txtModel);
    auto *head = new QGridLayout;
    head->addWidget(lblSystem, 0, 0);
    head->addWidget(cboSystem, 0, 1);
    head->addWidget(lblMake, 1, 0);
    head->addWidget(txtMake, 1, 1);
    head->addWidget(lblModel, 2, 0);
    head->addWidget(txtModel, 2, 1);
    head->setColumnStretch(1, 1);

    // The design's loads.
    fraLoads = new Frame(QStringLiteral("fraLoads"), QStringLiteral("The house's loads (Btuh)"), this);
    lblLossIs = new Label(QStringLiteral("lblLossIs"), QStringLiteral("Heat loss"), fraLoads);
    lblSensIs = new Label(QStringLiteral("lblSensIs"), QStringLiteral("Sensible gain"), fraLoads);
    lblLatIs = new Label(QStringLiteral("lblLatIs"), QStringLiteral("Latent gain"), fraLoads);
    lblTotalIs = new Label(QStringLiteral("lblTotalIs"), QStringLiteral("Total gain"), fraLoads);
    lblLoadLoss = permitform::valueLabel(QStringLiteral("lblLoadLoss"), fraLoads);
    lblLoadSens = permitform::valueLabel(QStringLiteral("lblLoadSens"), fraLoads);
    lblLoadLat = permitform::valueLabel(QStringLiteral("lblLoadLat"), fraLoads);
    lblLoadTotal = permitform::valueLabel(QStringLiteral("lblLoadTotal"), fraLoads);
    auto *loads = new QGridLayout(fraLoads);
    const QList<Label *> captions = {lblLossIs, lblSensIs, lblLatIs, lblTotalIs};
    const QList<Label *> values = {lblLoadLoss, lblLoadSens, lblLoadLat, lblLoadTotal};
    for (int i = 0; i < 4; ++i) {
        loads->addWidget(captions.at(i), 0, i, Qt::AlignHCenter);
        loads->addWidget(values.at(i), 1, i);
    }

    // The equipment's figures, each with its ratio and mark.
    fraFigures = new Frame(QStringLiteral("fraFigures"),
                           QStringLiteral("Manufacturer's figures at the design conditions"), this);
    txtTotalCap = figureBox("txtTotalCap", fraFigures);
    txtSensCap = figureBox("txtSensCap", fraFigures);
    txtLatCap = figureBox("txtLatCap", fraFigures);
    txtHeatOut = figureBox("txtHeatOut", fraFigures);
    txtHPDesign = figureBox("txtHPDesign", fraFigures);
    txtHP47 = figureBox("txtHP47", fraFigures);
    txtAuxKW = figureBox("txtAuxKW", fraFigures);
    txtHeatCFM = figureBox("txtHeatCFM", fraFigures);
    txtCoolCFM = figureBox("txtCoolCFM", fraFigures);
    lblTotalRatio = permitform::valueLabel(QStringLiteral("lblTotalRatio"), fraFigures, 70);
    lblSensRatio = permitform::valueLabel(QStringLiteral("lblSensRatio"), fraFigures, 70);
    lblLatRatio = permitform::valueLabel(QStringLiteral("lblLatRatio"), fraFigures, 70);
    lblHeatRatio = permitform::valueLabel(QStringLiteral("lblHeatRatio"), fraFigures, 70);
    lblHPRatio = permitform::valueLabel(QStringLiteral("lblHPRatio"), fraFigures, 70);
    lblTotalMark = new Label(QStringLiteral("lblTotalMark"), QString(), fraFigures);
    lblSensMark = new Label(QStringLiteral("lblSensMark"), QString(), fraFigures);
    lblLatMark = new Label(QStringLiteral("lblLatMark"), QString(), fraFigures);
    lblHeatMark = new Label(QStringLiteral("lblHeatMark"), QString(), fraFigures);
    lblHPMark = new Label(QStringLiteral("lblHPMark"), QString(), fraFigures);
    lblBalanceIs = new Label(QStringLiteral("lblBalanceIs"), QStringLiteral("Balance point:"), fraFigures);
    lblBalance = permitform::valueLabel(QStringLiteral("lblBalance"), fraFigures, 70);

    auto *grid = new QGridLayout(fraFigures);
    grid->addWidget(new Label(QStringLiteral("lblRatioHead"), QStringLiteral("Ratio to load"), fraFigures), 0, 2);
    grid->addWidget(new Label(QStringLiteral("lblMarkHead"), QStringLiteral("Limit"), fraFigures), 0, 3);
    int row = 1;
    // Adds one line at the current row and moves the row on. Ratio and mark are null for a figure
    // that has no check of its own, which leaves columns 2 and 3 free.
    const auto line = [&](const char *name, const QString &caption, TextBox *box, Label *ratio, Label *mark) {
        auto *l = new Label(QString::fromLatin1(name), caption, fraFigures);
        l->setBuddy(box);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row, 1);
        if (ratio)
            grid->addWidget(ratio, row, 2);
        if (mark)
            grid->addWidget(mark, row, 3);
        ++row;
    };
    line("lblTotalCap", QStringLiteral("Total cooling capacity (Btuh)"), txtTotalCap, lblTotalRatio, lblTotalMark);
    line("lblSensCap", QStringLiteral("Sensible cooling capacity (Btuh)"), txtSensCap, lblSensRatio, lblSensMark);
    line("lblLatCap", QStringLiteral("Latent cooling capacity (Btuh)"), txtLatCap, lblLatRatio, lblLatMark);
    line("lblHeatOut", QStringLiteral("Furnace / boiler heating output (Btuh)"), txtHeatOut, lblHeatRatio, lblHeatMark);
    line("lblHPDesign", QStringLiteral("Heat pump at winter design temp. (Btuh)"), txtHPDesign, lblHPRatio, lblHPMark);
    line("lblHP47", QStringLiteral("Heat pump at 47 °F (Btuh)"), txtHP47, nullptr, nullptr);
    // The counter already stands past the line just added: six lines from row 1 leave it at 7, so
    // row - 1 is 6, the 47 °F line, whose last two columns are free for the balance point. These
    // two calls have to stay straight after that line.
    grid->addWidget(lblBalanceIs, row - 1, 2, Qt::AlignRight);
    grid->addWidget(lblBalance, row - 1, 3);
    line("lblAuxKW", QStringLiteral("Auxiliary heat (kW)"), txtAuxKW, nullptr, nullptr);
    line("lblHeatCFM", QStringLiteral("Blower heating air flow (cfm)"), txtHeatCFM, nullptr, nullptr);
    line("lblCoolCFM", QStringLiteral("Blower cooling air flow (cfm)"), txtCoolCFM, nullptr, nullptr);
    grid->setColumnMinimumWidth(3, 90);
    m_figures = {txtTotalCap, txtSensCap, txtLatCap, txtHeatOut, txtHPDesign, txtHP47, txtAuxKW, txtHeatCFM, txtCoolCFM};

    cmdEquipOK = new CommandButton(QStringLiteral("cmdEquipOK"), QStringLiteral("OK"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdEquipOK);

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    top->addLayout(head);
    top->addWidget(fraLoads);
    top->addWidget(fraFigures);
    top->addLayout(buttons);

    QWidget *previous = cboSystem;
    for (QWidget *w : std::initializer_list<QWidget *>{txtMake, txtModel, txtTotalCap, txtSensCap, txtLatCap,
                                                       txtHeatOut, txtHPDesign, txtHP47, txtAuxKW, txtHeatCFM,
                                                       txtCoolCFM, cmdEquipOK}) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }

    // Connected after the list is filled, so adding the system types can't run cboSystem_Click()
    // and store entries before the designer has touched the form.
    connect(cboSystem, &ComboBox::Click, this, &FrmEquip::cboSystem_Click);
    connect(txtMake, &TextBox::Change, this, &FrmEquip::txtMake_Change);
    connect(txtModel, &TextBox::Change, this, &FrmEquip::txtModel_Change);
    permitform::connectFigures(
        this, m_figures, m_procedures, [this](const char *procedure) { figure_Change(procedure); },
        [this](const char *procedure, TextBox *box) { figure_LostFocus(procedure, box); });
    connect(cmdEquipOK, &CommandButton::Click, this, &FrmEquip::cmdEquipOK_Click);
    // The house changing under an open form (a room added, corrected or deleted): its loads and checks follow,
    // once the change is done.
    permitform::followHouse(this, [this] { ShowHouseLoads(); });
    // Escape closes the window as its close box does; on a small screen or at a large scale factor it scrolls.
    setDefaultButton(cmdEquipOK);
    setClosesOnEscape(true);
    forms::makeScrollable(this);
}

void FrmEquip::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        CenterForm(this);
        ShowHouseLoads();
    });
}

void FrmEquip::showEvent(QShowEvent *e)
{
    Form::showEvent(e);
    handler(MODULE, "+Form_Activate", [&] { ShowHouseLoads(); });
}

// The loads are taken from the model at each call, not kept in a field. Default entries stand in
// for a design without equipment, for display only; they enter the document once an edit runs
// take().
void FrmEquip::ShowHouseLoads()
{
    TRACE_PROC(MODULE, "-ShowHouseLoads");
    const Design &doc = App::instance().document();
    const equipment::Loads l = equipment::loadsOf(doc.model());
    lblLoadLoss->setText(num::formatPattern(l.heatLoss, LoadPattern));
    lblLoadSens->setText(num::formatPattern(l.sensible, LoadPattern));
    lblLoadLat->setText(num::formatPattern(l.latent, LoadPattern));
    lblLoadTotal->setText(num::formatPattern(l.total, LoadPattern));
    const equipment::Entries e = doc.equipment().value_or(equipment::Entries{});
    showEntries(e);
    showChecks(e);
}

void FrmEquip::showEntries(const equipment::Entries &e)
{
    // Shown without running the change handlers: these are the design's own figures.
    m_showing = true;
    // Resets the flag when the function is left, by an exception too; otherwise the form would
    // stop taking edits.
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_showing};
    // A system type not found in the list falls back to the first entry. If setting the index
    // raises Click, take() turns it away because m_showing is set.
    int index = 0;
    for (int i = 0; i < equipment::systems().size(); ++i)
        if (equipment::systems().at(i).system == e.system)
            index = i;
    cboSystem->setCurrentIndex(index);
    // The text is written only when it differs, since replacing it would disturb the caret of a
    // designer typing while the form refreshes.
    if (txtMake->text() != e.make)
        txtMake->setTextQuietly(e.make);
    if (txtModel->text() != e.model)
        txtModel->setTextQuietly(e.model);
    equipment::Entries copy = e;
    for (const permitrecords::FigureName &f : permitrecords::equipmentFigures()) {
        auto *box = findChild<TextBox *>(QString::fromLatin1(f.control));
        const std::optional<double> *v = permitrecords::figure(copy, QString::fromLatin1(f.record));
        // A box being typed in keeps what is typed while it reads as the same figure.
        const entries::Reading r = entrycheck::peek(box, formName());
        // So does a box holding a text it refuses while the design has no figure for it: the designer's to mend.
        const bool same = r.status == entries::Reading::Number ? *v && r.value == **v : !*v;
        // With 36000 in the design, a box holding 36000 stays as typed and isn't turned into
        // 36,000 under the caret; one holding 30000 is replaced. A refused text gives way only
        // when the design has a figure to show. The kilowatt box is the one exception to the
        // whole-number pattern.
        if (!same)
            box->setTextQuietly(shown(*v, box != txtAuxKW));
    }
    enableForSystem(e.system);
}

// Only the enabled state changes. A box that is switched off keeps its text, and collect() still
// goes through it, so choosing another system type and returning finds the figures in place.
void FrmEquip::enableForSystem(equipment::System s)
{
    const bool cooling = equipment::hasCooling(s);
    const bool heatPump = equipment::isHeatPump(s);
    for (QWidget *w : std::initializer_list<QWidget *>{txtTotalCap, txtSensCap, txtLatCap, txtCoolCFM})
        w->setEnabled(cooling);
    txtHeatOut->setEnabled(equipment::hasFurnace(s));
    txtHPDesign->setEnabled(heatPump);
    txtHP47->setEnabled(heatPump);
    txtAuxKW->setEnabled(equipment::hasAuxiliary(s));
    txtHeatCFM->setEnabled(s != equipment::System::CoolingOnly);
}

// The entries are an argument, so take() can show the checks of what was just typed. The loads are
// read here, so both callers compare with the house as it is now.
void FrmEquip::showChecks(const equipment::Entries &e)
{
    const equipment::Loads loads = equipment::loadsOf(App::instance().document().model());
    const struct
    {
        equipment::Item item;
        Label *ratio, *mark;
    } rows[] = {{equipment::Item::CoolingTotal, lblTotalRatio, lblTotalMark},
                {equipment::Item::CoolingSensible, lblSensRatio, lblSensMark},
                {equipment::Item::CoolingLatent, lblLatRatio, lblLatMark},
                {equipment::Item::HeatingOutput, lblHeatRatio, lblHeatMark},
                {equipment::Item::HeatPumpCoverage, lblHPRatio, lblHPMark}};
    const QList<equipment::Check> checks = equipment::checks(e, loads);
    // Each row starts blank and is filled only if checks() returned its item, so a ratio
    // disappears once its check no longer applies. If an item came twice, the later one would
    // show.
    for (const auto &r : rows) {
        QString ratio, mark;
        for (const equipment::Check &c : checks) {
            if (c.item != r.item)
                continue;
            ratio = equipment::percentText(c.percent);
            mark = equipment::statusText(c.status);
        }
        r.ratio->setText(ratio);
        // The colour is set on each pass, black included, or a mark once red would stay red. It is
        // chosen by comparing texts, so the out-of-limit text has to differ from those of the
        // other statuses.
        r.mark->setText(mark);
        // Out of its limit is said in words and in red; the figure stays as entered.
        ctl::setForeColor(r.mark, mark == equipment::statusText(equipment::Status::OutOfLimit) ? QColor(192, 0, 0)
                                                                                                : QColor(0, 0, 0));
    }
    lblBalance->setText(equipment::temperatureText(equipment::balancePoint(e, loads)));
}

// Reads the form over a copy of the stored entries, so any part of them without a control here
// survives an edit.
equipment::Entries FrmEquip::collect() const
{
    const Design &doc = App::instance().document();
    equipment::Entries e = doc.equipment().value_or(equipment::Entries{});
    const int index = cboSystem->currentIndex();
    // With nothing chosen the index is -1; the system already in the entries then stays.
    if (index >= 0 && index < equipment::systems().size())
        e.system = equipment::systems().at(index).system;
    e.make = txtMake->text();
    e.model = txtModel->text();
    for (const permitrecords::FigureName &f : permitrecords::equipmentFigures()) {
        const auto *box = findChild<TextBox *>(QString::fromLatin1(f.control));
        const entries::Reading r = entrycheck::peek(box, formName());
        std::optional<double> *v = permitrecords::figure(e, QString::fromLatin1(f.record));
        // A box whose text is refused holds no figure: the design never holds one its box doesn't show.
        if (r.status == entries::Reading::Number)
            *v = r.value;
        else
            v->reset();
    }
    return e;
}

void FrmEquip::take()
{
    // Collecting during a refresh would mix the new entries with boxes not yet filled.
    if (m_showing)
        return;
    // For a summary-only design the edit ends here: nothing is stored, and the enabled boxes and
    // checks stay as they were.
    if (App::instance().document().isSummaryOnly())
        return;
    const equipment::Entries e = collect();
    App::instance().document().setEquipment(e);
    // The system type may be what changed, so the boxes are enabled anew. Their texts are left
    // alone, as the entries have just come from them.
    enableForSystem(e.system);
    showChecks(e);
}

void FrmEquip::cboSystem_Click()
{
    handler(MODULE, "+cboSystem_Click", [&] { take(); });
}

void FrmEquip::txtMake_Change()
{
    handler(MODULE, "+txtMake_Change", [&] { take(); });
}

void FrmEquip::txtModel_Change()
{
    handler(MODULE, "+txtModel_Change", [&] { take(); });
}

// Runs with the figure possibly half typed: 36000 passes through 3, 36, 360 and 3600. A text that
// doesn't read as a number empties the figure in the design until it does.
void FrmEquip::figure_Change(const char *procedure)
{
    handler(MODULE, procedure, [&] { take(); });
}

// Leaving a box hands its finished text to read(), which can say that it is refused. A loss of
// focus that isn't the designer's leaving is dropped before the handler starts.
void FrmEquip::figure_LostFocus(const char *procedure, TextBox *box)
{
    if (!entrycheck::leftByDesigner(box))
        return;
    handler(MODULE, procedure, [&] { entrycheck::read(box, formName()); });
}

// The boxes are read in the order of m_figures, and the first refused one ends the handler and
// leaves the window open. Disabled boxes are passed over, because the designer couldn't mend them
// there. Nothing is stored here, as take() has done that at each edit.
void FrmEquip::cmdEquipOK_Click()
{
    handler(MODULE, "+cmdEquipOK_Click", [&] {
        // A box still holding a refused figure is said before the form goes.
        for (TextBox *box : m_figures)
            if (box->isEnabled() && !entrycheck::read(box, formName()).ok())
                return;
        Unload();
    });
}

CALORA_REGISTER_FORM("frmEquip", FrmEquip)
