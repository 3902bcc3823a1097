#include "ceilflor.h"

#include "util/accessnames.h"
#include "frmroom.h"

#include "core/numbers.h"
#include "core/trace.h"
#include "shell/app.h"
#include "util/entrycheck.h"
#include "util/position.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const char *const MODULE = "CEILFLOR";

bool isTrue(const DesignValue &flag)
{
    return !flag.isEmpty() && flag.toNumber() == -1.0;
}

const QString SlabEdge = QStringLiteral("  Running ft. of slab edge");
} // namespace

CALORA_REGISTER_FORM("CeilFloor", CeilFloor)

CeilFloor::CeilFloor()
    : Form(QStringLiteral("CeilFloor"), MODULE, false)
{
    setCaption(QStringLiteral("Ceiling and Floor Worksheet"));
    setWindowFlag(Qt::Dialog);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 10);
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    const QString differentArea = QStringLiteral("  Different sq.ft.");
    const QString differentRun = QStringLiteral("  Different sq.ft./run.ft.");
    SSCeilA = panel(QStringLiteral("SSCeilA"), QStringLiteral("Ceiling A:"), differentArea, QStringLiteral("CA"),
                    &OptCA1, &OptCA2, &OptCA3, &txtCeilA, QStringLiteral("txtCeilA"));
    SSFloorA = panel(QStringLiteral("SSFloorA"), QStringLiteral("Floor A:"), differentRun, QStringLiteral("FA"),
                     &OptFA1, &OptFA2, &OptFA3, &txtFloorA, QStringLiteral("txtFloorA"));
    SSCeilB = panel(QStringLiteral("SSCeilB"), QStringLiteral("Ceiling B:"), differentArea, QStringLiteral("CB"),
                    &OptCB1, &OptCB2, &OptCB3, &txtCeilB, QStringLiteral("txtCeilB"));
    SSFloorB = panel(QStringLiteral("SSFloorB"), QStringLiteral("Floor B:"), differentRun, QStringLiteral("FB"),
                     &OptFB1, &OptFB2, &OptFB3, &txtFloorB, QStringLiteral("txtFloorB"));
    grid->addWidget(SSCeilA, 0, 0);
    grid->addWidget(SSFloorA, 0, 1);
    grid->addWidget(SSCeilB, 1, 0);
    grid->addWidget(SSFloorB, 1, 1);
    page->addLayout(grid);

    // The second constructions open only when the envelope has them.
    for (QWidget *w : std::initializer_list<QWidget *>{SSCeilB, OptCB1, OptCB2, OptCB3, SSFloorB, OptFB1, OptFB2,
                                                       OptFB3})
        w->setEnabled(false);

    SSCommand1 = new CommandButton(QStringLiteral("SSCommand1"), QStringLiteral("OK"), this);
    SSCommand1->setDefault(true);
    SSCommand1->setMinimumWidth(90);
    page->addWidget(SSCommand1, 0, Qt::AlignRight);

    speech::name(this, {
        {"OptCA1", "Ceiling A: same as room sq.ft."}, {"OptCA2", "Ceiling A: different sq.ft."},
        {"OptCA3", "Ceiling A: no sq.ft."},           {"txtCeilA", "Ceiling A area, sq.ft.", "The area when it differs from the room's"},
        {"OptFA1", "Floor A: same as room sq.ft."},   {"OptFA2", "Floor A: different sq.ft. or running feet"},
        {"OptFA3", "Floor A: no sq.ft."},             {"txtFloorA", "Floor A area, sq.ft. or running feet", "The area when it differs from the room's"},
        {"OptCB1", "Ceiling B: same as room sq.ft."}, {"OptCB2", "Ceiling B: different sq.ft."},
        {"OptCB3", "Ceiling B: no sq.ft."},           {"txtCeilB", "Ceiling B area, sq.ft.", "The area when it differs from the room's"},
        {"OptFB1", "Floor B: same as room sq.ft."},   {"OptFB2", "Floor B: different sq.ft. or running feet"},
        {"OptFB3", "Floor B: no sq.ft."},             {"txtFloorB", "Floor B area, sq.ft. or running feet", "The area when it differs from the room's"},
        {"SSCommand1", "OK: take the ceilings and floors"},
    });
    // Enter in a box takes the worksheet as OK does; Escape closes it as its close box does.
    setDefaultButton(SSCommand1);
    setClosesOnEscape(true);

    connect(txtCeilA, &TextBox::Change, this, [this] { txtCeilA_Change(); });
    connect(txtFloorA, &TextBox::Change, this, [this] { txtFloorA_Change(); });
    connect(txtCeilB, &TextBox::Change, this, [this] { txtCeilB_Change(); });
    connect(txtFloorB, &TextBox::Change, this, [this] { txtFloorB_Change(); });
    connect(SSCommand1, &CommandButton::Click, this, [this] { SSCommand1_Click(); });
}

Panel *CeilFloor::panel(const QString &name, const QString &title, const QString &different, const QString &prefix,
                        OptionButton **same, OptionButton **other, OptionButton **none, TextBox **area,
                        const QString &areaName)
{
    auto *p = new Panel(name, this);
    auto *g = new QGridLayout(p);
    auto *heading = new Label(QStringLiteral("lbl") + name, title, p);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    g->addWidget(heading, 0, 0, 1, 2);
    *same = new OptionButton(QStringLiteral("Opt") + prefix + u'1', QStringLiteral("  Same as room sq.ft."), p);
    *other = new OptionButton(QStringLiteral("Opt") + prefix + u'2', different, p);
    *none = new OptionButton(QStringLiteral("Opt") + prefix + u'3', QStringLiteral("  No sq.ft."), p);
    *area = new TextBox(areaName, p);
    (*area)->setFixedWidth(70);
    (*area)->setAlignment(Qt::AlignRight);
    g->addWidget(*same, 1, 0, 1, 2);
    g->addWidget(*other, 2, 0);
    g->addWidget(*area, 2, 1);
    g->addWidget(*none, 3, 0, 1, 2);
    return p;
}

void CeilFloor::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        setParent(App::instance().mainWindow(), windowFlags() | Qt::Dialog);
        adjustSize();
        CenterForm(this);
        const DesignModel &d = App::instance().design();
        if (isTrue(d.Ceiling2Chosen))
            for (QWidget *w : std::initializer_list<QWidget *>{SSCeilB, OptCB1, OptCB2, OptCB3})
                w->setEnabled(true);
        if (isTrue(d.Floor2Chosen))
            for (QWidget *w : std::initializer_list<QWidget *>{SSFloorB, OptFB1, OptFB2, OptFB3})
                w->setEnabled(true);
        // A slab's multiplier is per foot of its edge: the room's square feet can't stand for it.
        if (isTrue(d.Floor1Slab)) {
            OptFA1->setEnabled(false);
            OptFA2->setText(SlabEdge);
        }
        if (isTrue(d.Floor2Slab)) {
            OptFB1->setEnabled(false);
            OptFB2->setText(SlabEdge);
        }
    });
}

std::optional<qint16> CeilFloor::panelArea(OptionButton *same, OptionButton *different, TextBox *area)
{
    TRACE_PROC(MODULE, "-PanelArea");
    if (same->value() && same->isEnabled())
        return App::instance().design().RoomArea;
    if (!different->value())
        return qint16(0);
    // Every area must be a plain figure in its range; letters are refused with the rule's message.
    const entries::Reading r = entrycheck::read(area, formName());
    if (!r.ok())
        return std::nullopt;
    return num::wholeNumber16(r.value);
}

void CeilFloor::txtCeilA_Change()
{
    handler(MODULE, "+txtCeilA_Change", [&] { OptCA2->setValue(true); });
}

void CeilFloor::txtFloorA_Change()
{
    handler(MODULE, "+txtFloorA_Change", [&] { OptFA2->setValue(true); });
}

void CeilFloor::txtCeilB_Change()
{
    handler(MODULE, "+txtCeilB_Change", [&] { OptCB2->setValue(true); });
}

void CeilFloor::txtFloorB_Change()
{
    handler(MODULE, "+txtFloorB_Change", [&] { OptFB2->setValue(true); });
}

void CeilFloor::SSCommand1_Click()
{
    handler(MODULE, "+SSCommand1_Click", [&] {
        DesignModel &d = App::instance().design();
        const bool ceilingB = isTrue(d.Ceiling2Chosen), floorB = isTrue(d.Floor2Chosen);
        // Every answer is read before any is stored: a refused area stores nothing and the worksheet stays.
        const std::optional<qint16> ceilA = panelArea(OptCA1, OptCA2, txtCeilA);
        if (!ceilA)
            return;
        const std::optional<qint16> floorA = panelArea(OptFA1, OptFA2, txtFloorA);
        if (!floorA)
            return;
        std::optional<qint16> ceilB = d.CeilingBArea, floorBArea = d.FloorBArea;
        if (ceilingB && !(ceilB = panelArea(OptCB1, OptCB2, txtCeilB)))
            return;
        if (floorB && !(floorBArea = panelArea(OptFB1, OptFB2, txtFloorB)))
            return;
        d.CeilingAArea = *ceilA;
        d.FloorAArea = *floorA;
        d.CeilingBArea = *ceilB;
        d.FloorBArea = *floorBArea;
        if (m_room)
            m_room->noteWorksheetAnswered();
        // A room whose walls are in already takes its answers now; otherwise its running feet pick them up.
        if (m_room && m_room->hasGrossWall())
            m_room->setSurfaces(num::plainText(int(d.CeilingAArea)), num::plainText(int(d.CeilingBArea)),
                                num::plainText(int(d.FloorAArea)), num::plainText(int(d.FloorBArea)));
        Unload();
    });
}
