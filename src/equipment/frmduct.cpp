/*
 * Builds the duct sizing window and keeps it in step with the design in both directions. Going
 * out, an edit in a figure box or a click on a material runs take(), which reads the form with
 * collect(), stores the result in the document and redraws the sizes. Coming in, loading, showing
 * or a change of the house runs ShowHouseLoads(), which fills the boxes from the document and then
 * redraws the sizes. While the boxes are being filled, m_showing makes take() do nothing. The
 * arithmetic belongs to ductsizing::work(); the code here formats its results.
 */
#include "frmduct.h"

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
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {
const char *const MODULE = "FRMDUCT";
const QString Title = QStringLiteral("Duct Sizing");


// showEntries() and collect() look the box up by the name given here, so it has to match the
// control name in permitrecords::ductFigures().
TextBox *figureBox(const char *name, QWidget *parent)
{
    auto *t = new TextBox(QString::fromLatin1(name), parent);
    t->setFixedWidth(80);
    t->setAlignment(Qt::AlignRight);
    return t;
}

QString inches(double v) { return num::formatPattern(v, QStringLiteral("0.00")); }
QString fpm(double v) { return num::formatPattern(v, QStringLiteral("###,##0")); }
// Feet as entered: whole feet without a point, else to the tenth.
QString feet(double v)
{
    // A value equal to its own floor has no fraction: 150 takes the first pattern, while 150.5
    // takes the second and keeps its tenth.
    return num::formatPattern(v, v == std::floor(v) ? QStringLiteral("###,##0") : QStringLiteral("###,##0.0"));
}
QString cfm(double v) { return num::formatPattern(v, QStringLiteral("###,##0")); }
} // namespace

FrmDuct::FrmDuct()
    : Form(QStringLiteral("frmDuct"), MODULE, false)
{
    setCaption(Title);
    setWindowFlag(Qt::Window);

    fraPressures = new Frame(QStringLiteral("fraPressures"), QStringLiteral("Static pressure (in. w.c.)"), this);
    txtExtStatic = figureBox("txtExtStatic", fraPressures);
    txtCoil = figureBox("txtCoil", fraPressures);
    txtFilter = figureBox("txtFilter", fraPressures);
    txtSupplyOutlet = figureBox("txtSupplyOutlet", fraPressures);
    txtReturnGrille = figureBox("txtReturnGrille", fraPressures);
    txtDamper = figureBox("txtDamper", fraPressures);
    txtOtherLoss = figureBox("txtOtherLoss", fraPressures);
    lblComponents = permitform::valueLabel(QStringLiteral("lblComponents"), fraPressures);
    lblAvailable = permitform::valueLabel(QStringLiteral("lblAvailable"), fraPressures);
    auto *p = new QGridLayout(fraPressures);
    int row = 0;
    // The grid and the row counter are passed in so that one helper fills both frames, each call
    // moving the row on by one. The caption's parent comes from the grid, which works because each
    // grid is built on its frame.
    const auto line = [](QGridLayout *g, int &r, const char *name, const QString &caption, QWidget *field) {
        auto *l = new Label(QString::fromLatin1(name), caption, g->parentWidget());
        l->setBuddy(field);
        g->addWidget(l, r, 0);
        g->addWidget(field, r, 1);
        ++r;
    };
    line(p, row, "lblExtStatic", QStringLiteral("Blower external static at design CFM"), txtExtStatic);
    line(p, row, "lblCoil", QStringLiteral("Coil"), txtCoil);
    line(p, row, "lblFilter", QStringLiteral("Filter"), txtFilter);
    line(p, row, "lblSupplyOutlet", QStringLiteral("Supply outlet"), txtSupplyOutlet);
    line(p, row, "lblReturnGrille", QStringLiteral("Return grille"), txtReturnGrille);
    line(p, row, "lblDamper", QStringLiteral("Balancing damper"), txtDamper);
    line(p, row, "lblOtherLoss", QStringLiteral("Other"), txtOtherLoss);
    line(p, row, "lblComponentsIs", QStringLiteral("Component losses"), lblComponents);
    line(p, row, "lblAvailableIs", QStringLiteral("Available static pressure"), lblAvailable);

    fraLengths = new Frame(QStringLiteral("fraLengths"), QStringLiteral("Longest runs (effective length, ft)"), this);
    txtSupplyLen = figureBox("txtSupplyLen", fraLengths);
    txtReturnLen = figureBox("txtReturnLen", fraLengths);
    lblTotalLen = permitform::valueLabel(QStringLiteral("lblTotalLen"), fraLengths);
    lblFriction = permitform::valueLabel(QStringLiteral("lblFriction"), fraLengths);
    auto *g = new QGridLayout(fraLengths);
    row = 0;
    line(g, row, "lblSupplyLen", QStringLiteral("Supply"), txtSupplyLen);
    line(g, row, "lblReturnLen", QStringLiteral("Return"), txtReturnLen);
    line(g, row, "lblTotalLenIs", QStringLiteral("Total effective length"), lblTotalLen);
    line(g, row, "lblFrictionIs", QStringLiteral("Friction rate (in. w.c. / 100 ft)"), lblFriction);

    fraMaterial = new Frame(QStringLiteral("fraMaterial"), QStringLiteral("Duct material"), this);
    optSheetMetal = new OptionButton(QStringLiteral("optSheetMetal"), QStringLiteral("Sheet metal"), fraMaterial);
    optFlex = new OptionButton(QStringLiteral("optFlex"), QStringLiteral("Flex (one size up)"), fraMaterial);
    // Set before the Click signals are connected, so this default doesn't reach take() and the
    // design.
    optSheetMetal->setValue(true);
    auto *m = new QVBoxLayout(fraMaterial);
    m->addWidget(optSheetMetal);
    m->addWidget(optFlex);
    g->addWidget(fraMaterial, row, 0, 1, 2);

    lblDuctStatus = new Label(QStringLiteral("lblDuctStatus"), QString(), this);
    lblDuctStatus->setWordWrap(true);

    fraRooms = new Frame(QStringLiteral("fraRooms"), QStringLiteral("Supply ducts by room"), this);
    auto *scroll = new QScrollArea(fraRooms);
    scroll->setObjectName(QStringLiteral("scrRooms"));
    scroll->setWidgetResizable(true);
    m_roomArea = new QWidget;
    m_roomArea->setObjectName(QStringLiteral("picRooms"));
    m_roomGrid = new QGridLayout(m_roomArea);
    const QStringList heads = {QStringLiteral("Room"), QStringLiteral("CFM"), QStringLiteral("Size"),
                               QStringLiteral("FPM"), QString()};
    for (int c = 0; c < heads.size(); ++c)
        m_roomGrid->addWidget(new Label(QStringLiteral("lblRoomsHead(%1)").arg(c), heads.at(c), m_roomArea), 0, c);
    // A far row takes the spare height, which keeps a short list of rooms packed at the top. It
    // has to stay below the last room row.
    m_roomGrid->setRowStretch(1000, 1);
    scroll->setWidget(m_roomArea);
    auto *r = new QVBoxLayout(fraRooms);
    r->addWidget(scroll, 1);
    auto *trunks = new QGridLayout;
    lblHouseCfm = permitform::valueLabel(QStringLiteral("lblHouseCfm"), fraRooms);
    lblSupplyTrunk = permitform::valueLabel(QStringLiteral("lblSupplyTrunk"), fraRooms);
    lblSupplyTrunkVel = new Label(QStringLiteral("lblSupplyTrunkVel"), QString(), fraRooms);
    lblReturnTrunk = permitform::valueLabel(QStringLiteral("lblReturnTrunk"), fraRooms);
    lblReturnTrunkVel = new Label(QStringLiteral("lblReturnTrunkVel"), QString(), fraRooms);
    trunks->addWidget(new Label(QStringLiteral("lblHouseCfmIs"), QStringLiteral("House CFM"), fraRooms), 0, 0);
    trunks->addWidget(lblHouseCfm, 0, 1);
    trunks->addWidget(new Label(QStringLiteral("lblSupplyTrunkIs"), QStringLiteral("Supply trunk"), fraRooms), 1, 0);
    trunks->addWidget(lblSupplyTrunk, 1, 1);
    trunks->addWidget(lblSupplyTrunkVel, 1, 2);
    trunks->addWidget(new Label(QStringLiteral("lblReturnTrunkIs"), QStringLiteral("Return trunk"), fraRooms), 2, 0);
    trunks->addWidget(lblReturnTrunk, 2, 1);
    trunks->addWidget(lblReturnTrunkVel, 2, 2);
    trunks->setColumnStretch(2, 1);
    r->addLayout(trunks);

    auto *left = new QVBoxLayout;
    left->addWidget(fraPressures);
    left->addWidget(fraLengths);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(lblDuctStatus);
    right->addWidget(fraRooms, 1);
    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    top->addLayout(left);
    top->addLayout(right, 1);
    resize(760, 520);

    m_figures = {txtExtStatic, txtCoil, txtFilter, txtSupplyOutlet, txtReturnGrille, txtDamper, txtOtherLoss,
                 txtSupplyLen, txtReturnLen};
    QWidget *previous = nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{txtExtStatic, txtCoil, txtFilter, txtSupplyOutlet,
                                                       txtReturnGrille, txtDamper, txtOtherLoss, txtSupplyLen,
                                                       txtReturnLen, optSheetMetal, optFlex}) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    permitform::connectFigures(
        this, m_figures, m_procedures, [this](const char *procedure) { figure_Change(procedure); },
        [this](const char *procedure, TextBox *box) { figure_LostFocus(procedure, box); });
    connect(optSheetMetal, &OptionButton::Click, this, &FrmDuct::optSheetMetal_Click);
    connect(optFlex, &OptionButton::Click, this, &FrmDuct::optFlex_Click);
    // The rooms follow the fan CFM as it follows the house: sized again once a change of the house is done.
    permitform::followHouse(this, [this] { ShowHouseLoads(); });
    // Escape closes the window as its close box does; on a small screen or at a large scale factor it scrolls.
    setClosesOnEscape(true);
    forms::makeScrollable(this);
}

void FrmDuct::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        CenterForm(this);
        ShowHouseLoads();
    });
}

// The design is read again on each show, so a window that comes back after being hidden doesn't
// present old figures.
void FrmDuct::showEvent(QShowEvent *e)
{
    Form::showEvent(e);
    handler(MODULE, "+Form_Activate", [&] { ShowHouseLoads(); });
}

// A design without duct entries is shown with default ones, which aren't stored: in this form only
// take() writes to the document. The same entries feed both steps, so the boxes and the sizes
// describe one state.
void FrmDuct::ShowHouseLoads()
{
    TRACE_PROC(MODULE, "-ShowHouseLoads");
    const ductsizing::Entries e = App::instance().document().ducts().value_or(ductsizing::Entries{});
    showEntries(e);
    showSizes(e);
}

void FrmDuct::showEntries(const ductsizing::Entries &e)
{
    m_showing = true;
    // The destructor clears the flag on every way out, an exception included. A flag left set
    // would make take() ignore all later edits.
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_showing};
    ductsizing::Entries copy = e;
    for (const permitrecords::FigureName &f : permitrecords::ductFigures()) {
        auto *box = findChild<TextBox *>(QString::fromLatin1(f.control));
        const std::optional<double> *v = permitrecords::figure(copy, QString::fromLatin1(f.record));
        const entries::Reading r = entrycheck::peek(box, formName());
        // A box being typed in keeps what is typed while it reads as the design's figure, and so does a box holding
        // a text it refuses while the design has no figure for it: the designer's to mend.
        const bool same = r.status == entries::Reading::Number ? *v && r.value == **v : !*v;
        // With 0.1 in the design, a box reading 0.10 counts as the same and keeps its text, while
        // one reading 0.2 is rewritten as 0.1. With no figure in the design, a box that reads as a
        // number is cleared.
        if (!same)
            box->setTextQuietly(*v ? num::plainText(**v) : QString());
    }
    if (e.material == ductsizing::Material::Flex)
        optFlex->setValue(true);
    else
        optSheetMetal->setValue(true);
}

// Brings the label rows to the count and keeps those already there. From 5 rows to 3, rows 5 and 4
// go; back to 4, only row 4 is made again. The headings hold row 0, so m_rows is both the number
// of room rows and the index of the last one.
void FrmDuct::setRoomRows(int count)
{
    while (m_rows < count) {
        // The number in a label's name equals its grid row: lblDuctSize(3) sits in row 3, and
        // showSizes() finds it by that name.
        const int n = ++m_rows;
        const char *const names[] = {"lblDuctRoom", "lblDuctCfm", "lblDuctSize", "lblDuctVel", "lblDuctFlag"};
        for (int c = 0; c < 5; ++c) {
            auto *l = new Label(QStringLiteral("%1(%2)").arg(QLatin1String(names[c])).arg(n), QString(), m_roomArea);
            if (c >= 1 && c <= 3)
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_roomGrid->addWidget(l, n, c);
        }
    }
    while (m_rows > count) {
        for (int c = 0; c < 5; ++c)
            if (QLayoutItem *item = m_roomGrid->itemAtPosition(m_rows, c)) {
                // The widget is taken from the item first, because removeWidget() also destroys
                // the item. Deleting the label at once means that findChild() can't meet an old
                // label when a row of the same name is added again.
                QWidget *w = item->widget();
                m_roomGrid->removeWidget(w);
                delete w;
            }
        --m_rows;
    }
}

void FrmDuct::showSizes(const ductsizing::Entries &e)
{
    const Design &doc = App::instance().document();
    const ductsizing::Sizing s = ductsizing::work(e, doc);
    const ductsizing::Pressures &p = s.pressures;
    lblComponents->setText(inches(p.components));
    lblAvailable->setText(p.available ? inches(*p.available) : QString());
    lblTotalLen->setText(p.totalLength ? feet(*p.totalLength) : QString());
    lblFriction->setText(p.frictionRate ? num::formatPattern(*p.frictionRate, QStringLiteral("0.000")) : QString());
    // Before the fan CFM is applied, or without a friction rate, the form says why and sizes nothing.
    lblDuctStatus->setText(s.problem);
    ctl::setForeColor(lblDuctStatus, s.sized() ? QColor(0, 0, 0) : QColor(192, 0, 0));
    // The rows have to exist before cell() looks them up, since the label it finds is used
    // directly.
    setRoomRows(int(s.rooms.size()));
    for (int i = 0; i < s.rooms.size(); ++i) {
        const ductsizing::RoomDuct &r = s.rooms.at(i);
        const int n = i + 1;
        const auto cell = [&](const char *name) {
            return m_roomArea->findChild<Label *>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(n));
        };
        // The name is filled in last, so a percent sign followed by a digit in a room's name isn't
        // taken as a placeholder.
        cell("lblDuctRoom")->setText(QStringLiteral("%1 %2").arg(r.number).arg(r.name));
        // The air flow is shown whether or not sizing succeeded; size, velocity and flag stay
        // empty until it does.
        cell("lblDuctCfm")->setText(cfm(r.duct.cfm));
        cell("lblDuctSize")->setText(s.sized() ? ductsizing::sizeText(r.duct) : QString());
        cell("lblDuctVel")->setText(s.sized() && r.duct.size > 0 ? fpm(r.duct.fpm) : QString());
        QString flag;
        // One flag at most: a duct both too fast and too large shows only the velocity warning.
        // The limits are judged in ductsizing, so the 900 and 20 in these texts have to agree with
        // it.
        if (s.sized() && r.duct.fast)
            flag = QStringLiteral("over 900 fpm");
        else if (s.sized() && r.duct.tooLarge())
            flag = QStringLiteral("larger than 20 in");
        cell("lblDuctFlag")->setText(flag);
    }
    // This depends on the fan CFM being applied, not on sized(), so the house's air flow still
    // shows when only the friction rate is wanting.
    lblHouseCfm->setText(s.fanApplied ? cfm(s.houseCfm) : QString());
    const auto trunk = [&](const ductsizing::Duct &d, Label *size, Label *vel) {
        size->setText(s.sized() ? ductsizing::sizeText(d) : QString());
        QString v;
        if (s.sized() && d.size > 0)
            v = fpm(d.fpm) + QStringLiteral(" fpm") + (d.fast ? QStringLiteral("  over 900 fpm") : QString());
        vel->setText(v);
    };
    trunk(s.supplyTrunk, lblSupplyTrunk, lblSupplyTrunkVel);
    trunk(s.returnTrunk, lblReturnTrunk, lblReturnTrunkVel);
}

ductsizing::Entries FrmDuct::collect() const
{
    // Starting from the stored entries preserves anything in them that this form has no box for.
    ductsizing::Entries e = App::instance().document().ducts().value_or(ductsizing::Entries{});
    for (const permitrecords::FigureName &f : permitrecords::ductFigures()) {
        const auto *box = findChild<TextBox *>(QString::fromLatin1(f.control));
        const entries::Reading r = entrycheck::peek(box, formName());
        std::optional<double> *v = permitrecords::figure(e, QString::fromLatin1(f.record));
        // A box whose text is refused holds no figure: the design never holds one its box doesn't show.
        if (r.status == entries::Reading::Number)
            *v = r.value;
        else
            v->reset();
    }
    e.material = optFlex->value() ? ductsizing::Material::Flex : ductsizing::Material::SheetMetal;
    return e;
}

void FrmDuct::take()
{
    // Edits to a summary-only design stop here too: the box keeps its text, but nothing is stored
    // or sized.
    if (m_showing || App::instance().document().isSummaryOnly())
        return;
    const ductsizing::Entries e = collect();
    App::instance().document().setDucts(e);
    showSizes(e);
}

// Change comes while a figure may be half typed: 120 passes through 1 and 12. That is why
// collect() only peeks at the boxes, and read() waits for figure_LostFocus().
void FrmDuct::figure_Change(const char *procedure)
{
    handler(MODULE, procedure, [&] { take(); });
}

// Stores nothing, because Change has already done so. It lets read() judge the finished entry, and
// only when entrycheck says the designer left the box.
void FrmDuct::figure_LostFocus(const char *procedure, TextBox *box)
{
    if (!entrycheck::leftByDesigner(box))
        return;
    handler(MODULE, procedure, [&] { entrycheck::read(box, formName()); });
}

// Both material clicks do the same, since collect() reads the choice from the buttons; if flex
// isn't set, the material is sheet metal.
void FrmDuct::optSheetMetal_Click()
{
    handler(MODULE, "+optSheetMetal_Click", [&] { take(); });
}

void FrmDuct::optFlex_Click()
{
    handler(MODULE, "+optFlex_Click", [&] { take(); });
}

CALORA_REGISTER_FORM("frmDuct", FrmDuct)
