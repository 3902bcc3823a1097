#include "frmroom.h"
#include "roomnames.h"

#include "ceilflor.h"
#include "frmaddwa.h"

#include "core/entries.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "report/summarysheet.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "summary/printsummaries.h"
#include "summary/summary.h"
#include "util/entrycheck.h"
#include "util/position.h"
#include "util/lastentry.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
const char *const MODULE = "FRMROOM";

// Column widths shared by every grid of the form, so that the groups line up as one worksheet. The row captions
// take at least RowLabelWidth, more where the font needs it.
constexpr int RowLabelWidth = 60;
constexpr int AreaWidth = 64;
constexpr int W2Width = 28;
constexpr int HtmWidth = 54;
constexpr int BtuhWidth = 70;

DesignModel &design() { return App::instance().design(); }

// A flag kept as the runtime's boolean: only -1 is True; a flag never set is not.
bool isTrue(const DesignValue &flag)
{
    return !flag.isEmpty() && flag.toNumber() == -1.0;
}

double tv(const QString &text) { return num::textValue(text); }

Label *capLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new Label(name, text, parent);
    return l;
}

Label *heading(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new Label(name, text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A figure the program writes: a sunken box, right-aligned like a column of numbers.
Label *shown(QWidget *parent, const QString &name, int width)
{
    auto *l = new Label(name, QString(), parent);
    l->setBordered(true);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedWidth(width);
    l->setMinimumHeight(22);
    return l;
}

TextBox *entry(QWidget *parent, const QString &name, int width, const QString &tip = QString())
{
    auto *b = new TextBox(name, parent);
    b->setFixedWidth(width);
    b->setAlignment(Qt::AlignRight);
    if (!tip.isEmpty())
        b->setTag(QStringLiteral("TT:[%1]").arg(tip));
    return b;
}

// Holds the place of the W2 column in a group without one. A blank widget rather than a minimum column width: the
// grid leaves out the spacing beside an empty column, which would shift the columns after it.
QWidget *w2Gap(QWidget *parent)
{
    auto *gap = new QWidget(parent);
    gap->setFixedSize(W2Width, 1);
    return gap;
}

CheckBox *w2Box(QWidget *parent, const QString &name, const QString &tip)
{
    auto *c = new CheckBox(name, QString(), parent);
    c->setTag(QStringLiteral("TT:[%1]").arg(tip));
    c->setFixedWidth(W2Width);
    return c;
}
} // namespace

CALORA_REGISTER_FORM("frmRoom", FrmRoom)

// ------------------------------------------------------------------------------------------------------ the form

FrmRoom::FrmRoom()
    : Form(QStringLiteral("frmRoom"), MODULE, true)
{
    setCaption(QStringLiteral("  Room 1 Data "));
    buildLayout();
    nameRoomControls(this);
    connectEvents();
}

namespace {

// A row's caption at the left of a group, all of one width.
Label *rowLabel(int width, QWidget *parent, const QString &name, const QString &text)
{
    Label *l = capLabel(parent, name, text);
    l->setFixedWidth(width);
    return l;
}

// The column headings of a group, from a first column on; an empty heading leaves its column without one.
void columnHeads(QGridLayout *g, QWidget *parent, const QString &prefix, const QStringList &heads, int firstColumn)
{
    for (int i = 0; i < heads.size(); ++i) {
        if (heads.at(i).isEmpty())
            continue;
        auto *h = heading(parent, prefix + QString::number(i), heads.at(i));
        g->addWidget(h, 0, firstColumn + i, Qt::AlignCenter);
    }
}

} // namespace

void FrmRoom::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("roomScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("roomSheet"));
    scroll->setWidget(sheet);
    auto *page = new QVBoxLayout(sheet);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(8);

    QWidget *header = buildHeader(sheet);

    // The header is as wide as the groups under it, not the window: on a wide screen the page keeps together.
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    column->addWidget(header);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(8);
    auto *left = new QVBoxLayout;
    auto *centre = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    middle->addLayout(left);
    middle->addLayout(centre);
    middle->addLayout(right);
    column->addLayout(middle);
    auto *across = new QHBoxLayout;
    across->addLayout(column);
    across->addStretch(1);
    page->addLayout(across);
    page->addStretch(1);

    const int rowLabelWidth = rowCaptionWidth();
    buildSummerGlass(sheet, left, rowLabelWidth);
    buildWinterGlass(sheet, left, rowLabelWidth);
    left->addStretch(1);
    buildSurfaceGroups(sheet, centre, rowLabelWidth);
    centre->addStretch(1);
    buildTotals(sheet, right);
    buildCommands(sheet, right);
    right->addStretch(1);
    setReadingOrder();
}

int FrmRoom::rowCaptionWidth() const
{
    // One width for the row captions of every group, from the widest of them, so the columns line up down the page.
    int width = 0;
    for (const char *caption : {"North", "NE/NW", "E/W", "SE/SW", "South", "Skylight", "Window A", "Window B",
                                "Glass Door", "Skylights", "Door A", "Door B", "Wall", "Wall2", "Ceiling A",
                                "Ceiling B", "Floor A", "Floor B", "Openings"})
        width = std::max(width, fontMetrics().horizontalAdvance(QString::fromLatin1(caption)));
    return std::max(RowLabelWidth, width + 8);
}

// The header: two rows of the room's own data, left to right in the order the entries are made.
QWidget *FrmRoom::buildHeader(QWidget *sheet)
{
    auto *header = new Frame(QStringLiteral("fraHeader"), QString(), sheet);
    auto *hg = new QGridLayout(header);
    hg->setHorizontalSpacing(6);
    int c = 0;
    hg->addWidget(capLabel(header, QStringLiteral("lblCapRoom"), QStringLiteral("Room")), 0, c++);
    lblRmNum = new Label(QStringLiteral("lblRmNum"), QStringLiteral("1"), header);
    QFont big = lblRmNum->font();
    big.setBold(true);
    lblRmNum->setFont(big);
    hg->addWidget(lblRmNum, 0, c++);
    cboRm = new ComboBox(QStringLiteral("cboRm"), true, header);
    cboRm->setMinimumWidth(170);
    cboRm->setMaxVisibleItems(20);
    hg->addWidget(cboRm, 0, c++);
    hg->addWidget(capLabel(header, QStringLiteral("lblCapRmSqFt"), QStringLiteral("Rm. Sq.Ft.")), 0, c++, Qt::AlignRight);
    Text1 = entry(header, QStringLiteral("Text1"), AreaWidth, QStringLiteral("Enter conditioned square feet"));
    hg->addWidget(Text1, 0, c++);
    hg->addWidget(capLabel(header, QStringLiteral("lblCapCeilHt"), QStringLiteral("Ceil.Ht.")), 0, c++, Qt::AlignRight);
    txtCeilHt = entry(header, QStringLiteral("txtCeilHt"), 44);
    hg->addWidget(txtCeilHt, 0, c++);
    hg->addWidget(capLabel(header, QStringLiteral("lblCapRunFt"), QStringLiteral("Wall1 Ft.")), 0, c++, Qt::AlignRight);
    txtRunFt = entry(header, QStringLiteral("txtRunFt"), AreaWidth, QStringLiteral("Running feet of exposed wall"));
    hg->addWidget(txtRunFt, 0, c++);
    hg->addWidget(capLabel(header, QStringLiteral("lblCapPeople"), QStringLiteral("People")), 0, c++, Qt::AlignRight);
    txtPeople = entry(header, QStringLiteral("txtPeople"), 44, QStringLiteral("Enter if room usually occupied"));
    hg->addWidget(txtPeople, 0, c++);
    hg->addWidget(capLabel(header, QStringLiteral("lblCapAppl"), QStringLiteral("Appl.")), 0, c++, Qt::AlignRight);
    txtAppl = entry(header, QStringLiteral("txtAppl"), 44, QStringLiteral("If kitchen/utility"));
    hg->addWidget(txtAppl, 0, c++);
    hg->setColumnStretch(c, 1);

    // The second row under the first: Wall 2 beside the room's name, its running feet under the room's area, the
    // gross walls under the running feet and the internal gain under the people and appliances.
    chkWall2 = new CheckBox(QStringLiteral("chkWall2"), QStringLiteral("Wall2"), header);
    chkWall2->setTag(QStringLiteral("TT:[Room contains Wall2?]"));
    hg->addWidget(chkWall2, 1, 2, Qt::AlignRight);
    lblW2runft = capLabel(header, QStringLiteral("lblW2runft"), QStringLiteral("Wall2 Ft."));
    hg->addWidget(lblW2runft, 1, 3, Qt::AlignRight);
    txtRunFt2 = entry(header, QStringLiteral("txtRunFt2"), AreaWidth, QStringLiteral("Running Wall2 feet"));
    txtRunFt2->setVisible(false);
    hg->addWidget(txtRunFt2, 1, 4);
    hg->addWidget(capLabel(header, QStringLiteral("lblCapGrossWall"), QStringLiteral("Gross Wall1")), 1, 7,
                  Qt::AlignRight);
    lblGrossWall = shown(header, QStringLiteral("lblGrossWall"), AreaWidth);
    hg->addWidget(lblGrossWall, 1, 8);
    lblGrossW2 = shown(header, QStringLiteral("lblGrossW2"), AreaWidth);
    lblGrossW2->setVisible(false);
    hg->addWidget(lblGrossW2, 1, 9);
    hg->addWidget(capLabel(header, QStringLiteral("lblCapIntGain"), QStringLiteral("Int. Gain")), 1, 10, 1, 2,
                  Qt::AlignRight);
    lblPeopleAppl = shown(header, QStringLiteral("lblPeopleAppl"), AreaWidth);
    hg->addWidget(lblPeopleAppl, 1, 12);

    return header;
}

// "Summer Glass": area, W2, gain HTM, gain.
void FrmRoom::buildSummerGlass(QWidget *sheet, QVBoxLayout *left, int rowLabelWidth)
{
    auto *summer = new Frame(QStringLiteral("fraSummerGlass"), QStringLiteral("Summer Glass"), sheet);
    auto *sg = new QGridLayout(summer);
    sg->setVerticalSpacing(3);
    columnHeads(sg, summer, QStringLiteral("lblCapSummer"), {QStringLiteral("Area"), QString(),
                                                             QStringLiteral("xGain"), QStringLiteral("Btuh Gain")},
                1);
    Label22 = heading(summer, QStringLiteral("Label22"), QStringLiteral("W2"));
    sg->addWidget(Label22, 0, 2, Qt::AlignCenter);
    struct SummerRow
    {
        const char *caption;
        const char *capName;
        TextBox **box;
        const char *boxName;
        CheckBox **w2;
        const char *w2Name;
        Label **htm;
        const char *htmName;
        Label **gain;
        const char *gainName;
    };
    const SummerRow rows[] = {
        {"North", "lblCapNorth", &txtNgainft, "txtNgainft", &chkInWall2N, "chkInWall2N", &lblGainhtmN, "lblGainhtmN",
         &lblGainN, "lblGainN"},
        {"NE/NW", "lblCapNE", &txtNEgainft, "txtNEgainft", &chkInWall2NE, "chkInWall2NE", &lblGainhtmNE,
         "lblGainhtmNE", &lblGainNE, "lblGainNE"},
        {"E/W", "lblCapEW", &txtEWgainft, "txtEWgainft", &chkInWall2EW, "chkInWall2EW", &lblGainhtmEW, "lblGainhtmEW",
         &lblGainEW, "lblGainEW"},
        {"SE/SW", "lblCapSE", &txtSEgainft, "txtSEgainft", &chkInWall2SE, "chkInWall2SE", &lblGainhtmSE,
         "lblGainhtmSE", &lblGainSE, "lblGainSE"},
        {"South", "lblCapSouth", &txtSgainft, "txtSgainft", &chkInWall2S, "chkInWall2S", &lblGainhtmS, "lblGainhtmS",
         &lblGainS, "lblGainS"},
    };
    int r = 1;
    for (const SummerRow &row : rows) {
        sg->addWidget(rowLabel(rowLabelWidth, summer, QString::fromLatin1(row.capName), QString::fromLatin1(row.caption)), r, 0);
        *row.box = entry(summer, QString::fromLatin1(row.boxName), AreaWidth);
        sg->addWidget(*row.box, r, 1);
        *row.w2 = w2Box(summer, QString::fromLatin1(row.w2Name), QStringLiteral("Check if window in Wall2"));
        sg->addWidget(*row.w2, r, 2, Qt::AlignCenter);
        *row.htm = shown(summer, QString::fromLatin1(row.htmName), HtmWidth);
        sg->addWidget(*row.htm, r, 3);
        *row.gain = shown(summer, QString::fromLatin1(row.gainName), BtuhWidth);
        sg->addWidget(*row.gain, r, 4);
        ++r;
    }
    Label13 = rowLabel(rowLabelWidth, summer, QStringLiteral("Label13"), QStringLiteral("Skylight"));
    sg->addWidget(Label13, r, 0);
    txtSkygainft = entry(summer, QStringLiteral("txtSkygainft"), AreaWidth);
    sg->addWidget(txtSkygainft, r, 1);
    lblGainhtmSky = shown(summer, QStringLiteral("lblGainhtmSky"), HtmWidth);
    sg->addWidget(lblGainhtmSky, r, 3);
    lblGainSky = shown(summer, QStringLiteral("lblGainSky"), BtuhWidth);
    sg->addWidget(lblGainSky, r, 4);
    left->addWidget(summer);

}

// "Winter Glass": area, loss HTM, loss.
void FrmRoom::buildWinterGlass(QWidget *sheet, QVBoxLayout *left, int rowLabelWidth)
{
    auto *winter = new Frame(QStringLiteral("fraWinterGlass"), QStringLiteral("Winter Glass"), sheet);
    auto *wg = new QGridLayout(winter);
    wg->setVerticalSpacing(3);
    columnHeads(wg, winter, QStringLiteral("lblCapWinter"),
                {QStringLiteral("Area"), QString(), QStringLiteral("xLoss"), QStringLiteral("Btuh Loss")}, 1);
    // An empty column where the summer glass has its W2 boxes: the loss columns stand under the gain columns.
    wg->addWidget(w2Gap(winter), 0, 2);
    wg->addWidget(rowLabel(rowLabelWidth, winter, QStringLiteral("lblCapWinA"), QStringLiteral("Window A")), 1, 0);
    lblLossftWinA = shown(winter, QStringLiteral("lblLossftWinA"), AreaWidth);
    wg->addWidget(lblLossftWinA, 1, 1);
    lblLosshtmWinA = shown(winter, QStringLiteral("lblLosshtmWinA"), HtmWidth);
    wg->addWidget(lblLosshtmWinA, 1, 3);
    lblLossWinA = shown(winter, QStringLiteral("lblLossWinA"), BtuhWidth);
    wg->addWidget(lblLossWinA, 1, 4);
    Label19 = rowLabel(rowLabelWidth, winter, QStringLiteral("Label19"), QStringLiteral("Window B"));
    wg->addWidget(Label19, 2, 0);
    txtLossftWinB = entry(winter, QStringLiteral("txtLossftWinB"), AreaWidth, QStringLiteral("Sq.Ft. of Widow B"));
    wg->addWidget(txtLossftWinB, 2, 1);
    lblLosshtmWinB = shown(winter, QStringLiteral("lblLosshtmWinB"), HtmWidth);
    wg->addWidget(lblLosshtmWinB, 2, 3);
    lblLossWinB = shown(winter, QStringLiteral("lblLossWinB"), BtuhWidth);
    wg->addWidget(lblLossWinB, 2, 4);
    Label20 = rowLabel(rowLabelWidth, winter, QStringLiteral("Label20"), QStringLiteral("Glass Door"));
    wg->addWidget(Label20, 3, 0);
    txtLossftDrglass = entry(winter, QStringLiteral("txtLossftDrglass"), AreaWidth);
    wg->addWidget(txtLossftDrglass, 3, 1);
    lblLosshtmDrGlass = shown(winter, QStringLiteral("lblLosshtmDrGlass"), HtmWidth);
    wg->addWidget(lblLosshtmDrGlass, 3, 3);
    lblLossDrGlass = shown(winter, QStringLiteral("lblLossDrGlass"), BtuhWidth);
    wg->addWidget(lblLossDrGlass, 3, 4);
    Label40 = rowLabel(rowLabelWidth, winter, QStringLiteral("Label40"), QStringLiteral("Skylights"));
    wg->addWidget(Label40, 4, 0);
    LossftSky = shown(winter, QStringLiteral("LossftSky"), AreaWidth);
    wg->addWidget(LossftSky, 4, 1);
    lblLosshtmSky = shown(winter, QStringLiteral("lblLosshtmSky"), HtmWidth);
    wg->addWidget(lblLosshtmSky, 4, 3);
    lblLossSky = shown(winter, QStringLiteral("lblLossSky"), BtuhWidth);
    wg->addWidget(lblLossSky, 4, 4);
    left->addWidget(winter);

}

// Doors, net wall, ceilings, floors, openings: area, W2, gain HTM, gain, loss HTM, loss.
void FrmRoom::buildSurfaceGroups(QWidget *sheet, QVBoxLayout *centre, int rowLabelWidth)
{
    const QStringList sixHeads = {QStringLiteral("Area"), QStringLiteral("W2"), QStringLiteral("xGain"),
                                  QStringLiteral("Btuh Gain"), QStringLiteral("xLoss"), QStringLiteral("Btuh Loss")};
    auto group = [&](const QString &name, const QString &title, const QString &prefix, bool w2Column) {
        auto *f = new Frame(name, title, sheet);
        auto *g = new QGridLayout(f);
        g->setVerticalSpacing(3);
        QStringList heads = sixHeads;
        if (!w2Column)
            heads[1] = QString();
        columnHeads(g, f, prefix, heads, 1);
        // Keep the W2 column in place where a group has none, so the columns line up down the page.
        if (!w2Column)
            g->addWidget(w2Gap(f), 0, 2);
        centre->addWidget(f);
        return std::make_pair(f, g);
    };
    struct Row6
    {
        QWidget *area;
        QWidget *w2;
        Label *gainHtm, *gain, *lossHtm, *loss;
    };
    // A row's four figures, named after its key: lblGainhtm<key>, lblGain<key>, lblLosshtm<key>, lblLoss<key>.
    auto figures = [&](QWidget *f, const QString &key, QWidget *area, QWidget *w2, Label *&gainHtm, Label *&gain,
                       Label *&lossHtm, Label *&loss) {
        gainHtm = shown(f, QStringLiteral("lblGainhtm") + key, HtmWidth);
        gain = shown(f, QStringLiteral("lblGain") + key, BtuhWidth);
        lossHtm = shown(f, QStringLiteral("lblLosshtm") + key, HtmWidth);
        loss = shown(f, QStringLiteral("lblLoss") + key, BtuhWidth);
        return Row6{area, w2, gainHtm, gain, lossHtm, loss};
    };
    auto addRow = [](QGridLayout *g, int row, QWidget *label, const Row6 &r6) {
        g->addWidget(label, row, 0);
        g->addWidget(r6.area, row, 1);
        if (r6.w2)
            g->addWidget(r6.w2, row, 2, Qt::AlignCenter);
        g->addWidget(r6.gainHtm, row, 3);
        g->addWidget(r6.gain, row, 4);
        g->addWidget(r6.lossHtm, row, 5);
        g->addWidget(r6.loss, row, 6);
    };

    {
        auto [f, g] = group(QStringLiteral("fraDoors"), QStringLiteral("Doors"), QStringLiteral("lblCapDoors"), true);
        txtDrAft = entry(f, QStringLiteral("txtDrAft"), AreaWidth);
        chkInWall2DrA = w2Box(f, QStringLiteral("chkInWall2DrA"), QStringLiteral("Check if door in Wall2"));
        const Row6 rDrA = figures(f, QStringLiteral("DrA"), txtDrAft, chkInWall2DrA, lblGainhtmDrA, lblGainDrA,
                                  lblLosshtmDrA, lblLossDrA);
        addRow(g, 1, rowLabel(rowLabelWidth, f, QStringLiteral("lblCapDoorA"), QStringLiteral("Door A")), rDrA);
        Label56 = rowLabel(rowLabelWidth, f, QStringLiteral("Label56"), QStringLiteral("Door B"));
        txtDrBft = entry(f, QStringLiteral("txtDrBft"), AreaWidth);
        chkInWall2DrB = w2Box(f, QStringLiteral("chkInWall2DrB"), QStringLiteral("Check if door in Wall2"));
        const Row6 rDrB = figures(f, QStringLiteral("DrB"), txtDrBft, chkInWall2DrB, lblGainhtmDrB, lblGainDrB,
                                  lblLosshtmDrB, lblLossDrB);
        addRow(g, 2, Label56, rDrB);
    }
    {
        auto [f, g] = group(QStringLiteral("fraNetWall"), QStringLiteral("Net Wall"), QStringLiteral("lblCapNetWall"),
                            false);
        txtWallft = entry(f, QStringLiteral("txtWallft"), AreaWidth);
        const Row6 rWall = figures(f, QStringLiteral("Wall"), txtWallft, nullptr, lblGainhtmWall, lblGainWall,
                                   lblLosshtmWall, lblLossWall);
        addRow(g, 1, rowLabel(rowLabelWidth, f, QStringLiteral("lblCapWall"), QStringLiteral("Wall")), rWall);
        Label65 = rowLabel(rowLabelWidth, f, QStringLiteral("Label65"), QStringLiteral("Wall2"));
        txtWall2ft = entry(f, QStringLiteral("txtWall2ft"), AreaWidth);
        // The net walls are the gross walls less their openings: the program writes them.
        txtWallft->setReadOnly(true);
        txtWall2ft->setReadOnly(true);
        const Row6 rWall2 = figures(f, QStringLiteral("Wall2"), txtWall2ft, nullptr, lblGainhtmWall2, lblGainWall2,
                                    lblLosshtmWall2, lblLossWall2);
        addRow(g, 2, Label65, rWall2);
    }
    {
        auto [f, g] = group(QStringLiteral("fraCeilings"), QStringLiteral("Ceilings"),
                            QStringLiteral("lblCapCeilings"), false);
        txtCeilAft = entry(f, QStringLiteral("txtCeilAft"), AreaWidth);
        const Row6 rCeilA = figures(f, QStringLiteral("CeilA"), txtCeilAft, nullptr, lblGainhtmCeilA, lblGainCeilA,
                                    lblLosshtmCeilA, lblLossCeilA);
        addRow(g, 1, rowLabel(rowLabelWidth, f, QStringLiteral("lblCapCeilA"), QStringLiteral("Ceiling A")), rCeilA);
        Label76 = rowLabel(rowLabelWidth, f, QStringLiteral("Label76"), QStringLiteral("Ceiling B"));
        txtCeilBft = entry(f, QStringLiteral("txtCeilBft"), AreaWidth);
        const Row6 rCeilB = figures(f, QStringLiteral("CeilB"), txtCeilBft, nullptr, lblGainhtmCeilB, lblGainCeilB,
                                    lblLosshtmCeilB, lblLossCeilB);
        addRow(g, 2, Label76, rCeilB);
    }
    {
        auto [f, g] = group(QStringLiteral("fraFloors"), QStringLiteral("Floors"), QStringLiteral("lblCapFloors"),
                            false);
        txtFloorAft = entry(f, QStringLiteral("txtFloorAft"), AreaWidth);
        const Row6 rFloorA = figures(f, QStringLiteral("FloorA"), txtFloorAft, nullptr, lblGainhtmFloorA, lblGainFloorA,
                                     lblLosshtmFloorA, lblLossFloorA);
        addRow(g, 1, rowLabel(rowLabelWidth, f, QStringLiteral("lblCapFloorA"), QStringLiteral("Floor A")), rFloorA);
        Label87 = rowLabel(rowLabelWidth, f, QStringLiteral("Label87"), QStringLiteral("Floor B"));
        txtFloorBft = entry(f, QStringLiteral("txtFloorBft"), AreaWidth);
        const Row6 rFloorB = figures(f, QStringLiteral("FloorB"), txtFloorBft, nullptr, lblGainhtmFloorB, lblGainFloorB,
                                     lblLosshtmFloorB, lblLossFloorB);
        addRow(g, 2, Label87, rFloorB);
    }
    {
        auto [f, g] = group(QStringLiteral("fraInfil"), QStringLiteral("Infil."), QStringLiteral("lblCapInfil"),
                            false);
        lblOpengainft = shown(f, QStringLiteral("lblOpengainft"), AreaWidth);
        const Row6 rOpen = figures(f, QStringLiteral("Open"), lblOpengainft, nullptr, lblGainhtmOpen, lblGainOpen,
                                   lblLosshtmOpen, lblLossOpen);
        addRow(g, 1, rowLabel(rowLabelWidth, f, QStringLiteral("lblCapOpenings"), QStringLiteral("Openings")), rOpen);
    }

}

// The totals: sub-totals, duct multipliers, duct Btuh and the room's totals.
void FrmRoom::buildTotals(QWidget *sheet, QVBoxLayout *right)
{
    auto *totals = new Frame(QStringLiteral("fraTotals"), QStringLiteral("Totals"), sheet);
    auto *tg = new QGridLayout(totals);
    tg->setVerticalSpacing(3);
    columnHeads(tg, totals, QStringLiteral("lblCapTotals"),
                {QStringLiteral("Summer Gain"), QStringLiteral("Winter Loss")}, 1);
    const struct
    {
        const char *caption;
        const char *capName;
        Label **gain;
        const char *gainName;
        Label **loss;
        const char *lossName;
    } totalRows[] = {
        {"Sub-total", "lblCapSubTotal", &lblGainSub, "lblGainSub", &lblLossSub, "lblLossSub"},
        {"Duct Multiplier", "lblCapDuctHtm", &lblDuctGainhtm, "lblDuctGainhtm", &lblDuctLosshtm, "lblDuctLosshtm"},
        {"Duct Btuh", "lblCapDuctBtuh", &lblDuctGain, "lblDuctGain", &lblDuctLoss, "lblDuctLoss"},
        {"Total Gain", "lblCapTotal", &lblTotSenGain, "lblTotSenGain", &lblTotLoss, "lblTotLoss"},
    };
    int r = 1;
    for (const auto &row : totalRows) {
        Label *cap = capLabel(totals, QString::fromLatin1(row.capName), QString::fromLatin1(row.caption));
        tg->addWidget(cap, r, 0);
        *row.gain = shown(totals, QString::fromLatin1(row.gainName), 84);
        *row.loss = shown(totals, QString::fromLatin1(row.lossName), 84);
        tg->addWidget(*row.gain, r, 1);
        tg->addWidget(*row.loss, r, 2);
        ++r;
    }
    QFont bold = lblTotSenGain->font();
    bold.setBold(true);
    lblTotSenGain->setFont(bold);
    lblTotLoss->setFont(bold);
    right->addWidget(totals);

}

// The commands, and the word that the form holds changes not yet added.
void FrmRoom::buildCommands(QWidget *sheet, QVBoxLayout *right)
{
    auto *buttons = new Frame(QStringLiteral("fraButtons"), QString(), sheet);
    auto *bg = new QGridLayout(buttons);
    lblReset = capLabel(buttons, QStringLiteral("lblReset"), QStringLiteral("Reset"));
    lblReset->setTag(QStringLiteral("TT:[Reset this room ]"));
    bg->addWidget(lblReset, 0, 0, Qt::AlignRight);
    SSCommand1 = new CommandButton(QStringLiteral("SSCommand1"), QString(), buttons);
    SSCommand1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SSCommand1->setTag(QStringLiteral("TT:[Clear room's data ]"));
    SSCommand1->setFixedWidth(40);
    bg->addWidget(SSCommand1, 0, 1);
    cmdNextRm = new CommandButton(QStringLiteral("cmdNextRm"), QStringLiteral("Add To Load"), buttons);
    cmdNextRm->setTag(QStringLiteral("TT:[Add room's data to load]"));
    cmdNextRm->setMinimumHeight(34);
    bg->addWidget(cmdNextRm, 1, 0, 1, 2);
    cmdDeleteRm = new CommandButton(QStringLiteral("cmdDeleteRm"), QStringLiteral("Delete Room"), buttons);
    cmdDeleteRm->setTag(QStringLiteral("TT:[Take this room out of the load]"));
    // Only a room that is in the house can be taken out of it.
    cmdDeleteRm->setEnabled(false);
    bg->addWidget(cmdDeleteRm, 2, 0, 1, 2);
    cmdPrintRm = new CommandButton(QStringLiteral("cmdPrintRm"), QStringLiteral("Print Room"), buttons);
    cmdPrintRm->setTag(QStringLiteral("TT:[Print this room's loads]"));
    bg->addWidget(cmdPrintRm, 3, 0, 1, 2);
    // A room in the house whose form holds changes that Add To Load has not taken yet says so.
    lblNotAdded = capLabel(buttons, QStringLiteral("lblNotAdded"), QStringLiteral("Changes not yet added to the load"));
    lblNotAdded->setWordWrap(true);
    lblNotAdded->setVisible(false);
    bg->addWidget(lblNotAdded, 4, 0, 1, 2);
    right->addWidget(buttons);

}

void FrmRoom::setReadingOrder()
{
    // Tab walks the form in reading order: the header's two rows left to right, then each column top to bottom
    // (summer and winter glass; doors, net walls, ceilings, floors), each W2 box after its area, then the commands.
    const QList<QWidget *> order = {
        cboRm,        Text1,         txtCeilHt,        txtRunFt,     txtPeople,     txtAppl,       chkWall2,
        txtRunFt2,    txtNgainft,    chkInWall2N,      txtNEgainft,  chkInWall2NE,  txtEWgainft,   chkInWall2EW,
        txtSEgainft,  chkInWall2SE,  txtSgainft,       chkInWall2S,  txtSkygainft,  txtLossftWinB, txtLossftDrglass,
        txtDrAft,     chkInWall2DrA, txtDrBft,         chkInWall2DrB, txtWallft,    txtWall2ft,    txtCeilAft,
        txtCeilBft,   txtFloorAft,   txtFloorBft,      SSCommand1,   cmdNextRm,     cmdDeleteRm,   cmdPrintRm};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
}

// ------------------------------------------------------------------------------------------------ event wiring

void FrmRoom::connectEvents()
{
    auto on = [this](auto *sender, auto signal, auto slot) { connect(sender, signal, this, slot); };

    on(Text1, &TextBox::GotFocus, [this] { Text1_GotFocus(); });
    on(Text1, &TextBox::LostFocus, [this] { Text1_LostFocus(); });
    on(cboRm, &ComboBox::GotFocus, [this] { cboRm_GotFocus(); });
    on(cboRm, &ComboBox::LostFocus, [this] { cboRm_LostFocus(); });
    // The ceiling height comes with the room (the transfer writes it) and may be typed over: it is taken as it
    // changes, like the ceilings and floors.
    on(txtCeilHt, &TextBox::Change, [this] {
        surface_Change("+txtCeilHt_Change", txtCeilHt);
    });
    on(txtCeilHt, &TextBox::LostFocus, [this] { txtCeilHt_LostFocus(); });
    on(txtRunFt, &TextBox::GotFocus, [this] { entry_GotFocus("+txtRunFt_GotFocus", txtRunFt); });
    on(txtRunFt, &TextBox::LostFocus, [this] { txtRunFt_LostFocus(); });
    on(txtRunFt2, &TextBox::GotFocus, [this] { entry_GotFocus("+txtRunFt2_GotFocus", txtRunFt2); });
    on(txtRunFt2, &TextBox::LostFocus, [this] { txtRunFt2_LostFocus(); });
    on(txtPeople, &TextBox::GotFocus, [this] { txtPeople_GotFocus(); });
    on(txtPeople, &TextBox::LostFocus, [this] {
        entry_LostFocus("+txtPeople_LostFocus", txtPeople);
    });
    on(txtAppl, &TextBox::LostFocus, [this] {
        entry_LostFocus("+txtAppl_LostFocus", txtAppl);
    });
    on(chkWall2, &CheckBox::Click, [this] { chkWall2_Click(); });

    // The five orientations, each with its W2 box.
    const struct
    {
        TextBox *box;
        const char *gotFocus, *lostFocus;
        CheckBox *w2;
        const char *w2Click;
    } windows[roomload::Orientations] = {
        {txtNgainft, "+txtNgainft_GotFocus", "+txtNgainft_LostFocus", chkInWall2N, "+chkInWall2N_Click"},
        {txtNEgainft, "+txtNEgainft_GotFocus", "+txtNEgainft_LostFocus", chkInWall2NE, "+chkInWall2NE_Click"},
        {txtEWgainft, "+txtEWgainft_GotFocus", "+txtEWgainft_LostFocus", chkInWall2EW, "+chkInWall2EW_Click"},
        {txtSEgainft, "+txtSEgainft_GotFocus", "+txtSEgainft_LostFocus", chkInWall2SE, "+chkInWall2SE_Click"},
        {txtSgainft, "+txtSgainft_GotFocus", "+txtSgainft_LostFocus", chkInWall2S, "+chkInWall2S_Click"},
    };
    for (const auto &w : windows) {
        on(w.box, &TextBox::GotFocus, [this, w] { entry_GotFocus(w.gotFocus, w.box); });
        on(w.box, &TextBox::LostFocus, [this, w] { entry_LostFocus(w.lostFocus, w.box); });
        on(w.w2, &CheckBox::Click, [this, w] { chkInWall2_Click(w.w2Click, w.w2); });
    }
    const struct
    {
        TextBox *box;
        const char *gotFocus, *lostFocus;
    } others[] = {
        {txtSkygainft, "+txtSkygainft_GotFocus", "+txtSkygainft_LostFocus"},
        {txtLossftWinB, "+txtLossftWinB_GotFocus", "+txtLossftWinB_LostFocus"},
        {txtLossftDrglass, "+txtLossftDrglass_GotFocus", "+txtLossftDrglass_LostFocus"},
        {txtDrAft, "+txtDrAft_GotFocus", "+txtDrAft_LostFocus"},
        {txtDrBft, "+txtDrBft_GotFocus", "+txtDrBft_LostFocus"},
    };
    for (const auto &o : others) {
        on(o.box, &TextBox::GotFocus, [this, o] { entry_GotFocus(o.gotFocus, o.box); });
        on(o.box, &TextBox::LostFocus, [this, o] { entry_LostFocus(o.lostFocus, o.box); });
    }
    on(chkInWall2DrA, &CheckBox::Click, [this] { chkInWall2_Click("+chkInWall2DrA_Click", chkInWall2DrA); });
    on(chkInWall2DrB, &CheckBox::Click, [this] { chkInWall2_Click("+chkInWall2DrB_Click", chkInWall2DrB); });

    // Ceilings and floors follow the typing; leaving a box says when its area is no figure.
    const struct
    {
        TextBox *box;
        const char *change, *lostFocus;
    } surfaces[] = {
        {txtCeilAft, "+txtCeilAft_Change", "+txtCeilAft_LostFocus"},
        {txtCeilBft, "+txtCeilBft_Change", "+txtCeilBft_LostFocus"},
        {txtFloorAft, "+txtFloorAft_Change", "+txtFloorAft_LostFocus"},
        {txtFloorBft, "+txtFloorBft_Change", "+txtFloorBft_LostFocus"},
    };
    for (const auto &sf : surfaces) {
        on(sf.box, &TextBox::Change, [this, sf] { surface_Change(sf.change, sf.box); });
        on(sf.box, &TextBox::LostFocus, [this, sf] { entry_LostFocus(sf.lostFocus, sf.box); });
    }
    on(txtCeilAft, &TextBox::DblClick, [this] { txtCeilAft_DblClick(); });

    on(SSCommand1, &CommandButton::Click, [this] { SSCommand1_Click(); });
    on(cmdNextRm, &CommandButton::Click, [this] { cmdNextRm_Click(); });
    on(cmdDeleteRm, &CommandButton::Click, [this] { cmdDeleteRm_Click(); });
    on(cmdPrintRm, &CommandButton::Click, [this] { cmdPrintRm_Click(); });
}

// ------------------------------------------------------------------------------------------------ load and close

void FrmRoom::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        AddRoomList();
        for (TextBox *b : {txtNgainft, txtNEgainft, txtEWgainft, txtSEgainft, txtSgainft, txtSkygainft,
                           txtLossftWinB, txtLossftDrglass, txtDrAft, txtDrBft})
            b->setEnabled(false);
        m_multipliers.wall2Chosen = design().Wall2Chosen == -1;
        if (design().Wall2Chosen == 0)
            DisableWall2Options();
        DisableBOptions();
        m_entries.ceilingHeight = txtCeilHt->text();
        showFigures(roomload::compute(m_entries, multipliers()));
        // The window is maximised when it first appears inside the main window.
        m_maximizeWhenShown = true;
    });
}

void FrmRoom::showEvent(QShowEvent *e)
{
    Form::showEvent(e);
    if (m_maximizeWhenShown) {
        m_maximizeWhenShown = false;
        setWindowStateTo(WindowState::Maximized);
    }
}

bool FrmRoom::QueryUnload()
{
    bool close = true;
    handler(MODULE, "+Form_QueryUnload", [&] {
        if (design().ClosingByProgram == 0) {
            App::instance().dialogs().message(
                QStringLiteral("Room screen should not be closed.  Use menu options to go to another screen."),
                DialogService::Buttons::OK, DialogService::Icon::Information);
            close = false;
        }
    });
    return close;
}

void FrmRoom::AddRoomList()
{
    TRACE_PROC(MODULE, "-AddRoomList");
    static const char *const names[] = {
        "Living Room",  "Dining Room", "Great Room",     "Whole house",  "Foyer",         "Foyer #2",
        "Hall #1",      "Hall #2",     "Hall/Int.Bath",  "Utility Room", "Den",           "Master Bedroom",
        "Master Bath",  "Bedroom #1",  "Bedroom #2",     "Bedroom #3",   "Bedroom #4",    "Bedroom #5",
        "Mud Room",     "Kitchen",     "Study",          "Breakfast Area", "Half Bath #1", "Half Bath #2",
        "Bath #1",      "Bath #2",     "Bath #3",        "Bonus Room",   "Game Room",     "Rec Room",
        "Office",       "Closet, Walk-in ", "Powder Room"};
    const QString before = cboRm->text();
    for (const char *n : names)
        cboRm->addItem(QString::fromLatin1(n));
    // Filling the list must not choose a name for the designer.
    cboRm->setCurrentIndex(-1);
    cboRm->setText(before);
}

void FrmRoom::DisableWall2Options()
{
    TRACE_PROC(MODULE, "-DisableWall2Options");
    for (QWidget *w : std::initializer_list<QWidget *>{chkWall2, chkInWall2N, chkInWall2NE, chkInWall2EW,
                                                       chkInWall2SE, chkInWall2S, chkInWall2DrA, chkInWall2DrB,
                                                       txtWall2ft, lblW2runft, Label22, Label65})
        w->setEnabled(false);
}

void FrmRoom::DisableBOptions()
{
    TRACE_PROC(MODULE, "-DisableBOptions");
    const DesignModel &d = design();
    if (!isTrue(d.Ceiling2Chosen)) {
        Label76->setEnabled(false);
        txtCeilBft->setEnabled(false);
    }
    if (!isTrue(d.Floor2Chosen)) {
        Label87->setEnabled(false);
        txtFloorBft->setEnabled(false);
    }
    if (d.SkylightChosen != -1) {
        Label13->setEnabled(false);
        Label40->setEnabled(false);
        LossftSky->setEnabled(false);
        txtSkygainft->setEnabled(false);
    }
    if (!isTrue(d.Glass2Chosen)) {
        Label19->setEnabled(false);
        txtLossftWinB->setEnabled(false);
    }
    if (!isTrue(d.Door2Chosen)) {
        Label56->setEnabled(false);
        txtDrBft->setEnabled(false);
    }
    if (d.GlassDoorChosen != -1) {
        Label20->setEnabled(false);
        txtLossftDrglass->setEnabled(false);
    }
}

void FrmRoom::enableOpenings()
{
    TRACE_PROC(MODULE, "-EnableOpenings");
    const DesignModel &d = design();
    for (TextBox *b : {txtNgainft, txtNEgainft, txtEWgainft, txtSEgainft, txtSgainft, txtDrAft})
        b->setEnabled(true);
    if (d.SkylightChosen != 0)
        txtSkygainft->setEnabled(true);
    if (!d.Glass2Chosen.isEmpty() && d.Glass2Chosen.toNumber() != 0)
        txtLossftWinB->setEnabled(true);
    if (d.GlassDoorChosen != 0)
        txtLossftDrglass->setEnabled(true);
    if (!d.Door2Chosen.isEmpty() && d.Door2Chosen.toNumber() != 0)
        txtDrBft->setEnabled(true);
}

// ------------------------------------------------------------------------------------------------ the room's figures

roomload::Multipliers FrmRoom::multipliers() const { return m_multipliers; }

void FrmRoom::setMultipliers(const roomload::Multipliers &m)
{
    TRACE_PROC(MODULE, "-SetMultipliers");
    m_multipliers = m;
    for (const QString &name : roomload::Multipliers::labelNames())
        if (auto *l = findChild<Label *>(name))
            l->setText(m.caption(name));
}

void FrmRoom::showFigures(const roomload::Figures &f)
{
    TRACE_PROC(MODULE, "-ShowFigures");
    for (auto it = f.shown.cbegin(); it != f.shown.cend(); ++it) {
        if (auto *l = findChild<Label *>(it.key()))
            l->setText(it.value());
        else if (auto *b = findChild<TextBox *>(it.key()))
            b->setText(it.value());
    }
    GrossWall1 = DesignValue(f.grossWall1);
    GrossWall2 = DesignValue(f.grossWall2);
    NetWall1 = DesignValue(f.netWall1);
    NetWall2 = f.netWall2;
    TotalOpen = f.totalOpen;
    TotWindow = f.totWindow;
    RoomGain = DesignValue(f.roomGain);
    RoomLoss = f.roomLoss;
}

void FrmRoom::recalculate()
{
    TRACE_PROC(MODULE, "-Recalculate");
    showFigures(roomload::compute(m_entries, multipliers()));
}

bool FrmRoom::apply(const roomload::Entries &candidate, QWidget *from)
{
    TRACE_PROC(MODULE, "-ApplyEntries");
    roomload::Figures f;
    try {
        f = roomload::compute(candidate, multipliers());
    } catch (const roomload::TooLarge &big) {
        // A slip of the designer's, not a fault: the entry is not taken and the room keeps the figures it had.
        refuseTooLarge(big, from);
        return false;
    }
    m_entries = candidate;
    showFigures(f);
    noteChange();
    return true;
}

void FrmRoom::undoCheck(CheckBox *box)
{
    // A click the room could not take leaves the box as the room has it.
    m_filling = true;
    box->setValue(!box->value());
    m_filling = false;
}

void FrmRoom::refuseTooLarge(const roomload::TooLarge &big, QWidget *from)
{
    TRACE_PROC(MODULE, "-RefuseTooLarge");
    auto *left = qobject_cast<TextBox *>(from);
    TextBox *box = left ? left : big.control.isEmpty() ? nullptr : findChild<TextBox *>(big.control);
    entrycheck::refuseOnce(box, left ? big.message(left->objectName(), left->text()) : big.message());
}

void FrmRoom::noteChange()
{
    TRACE_PROC(MODULE, "-NoteChange");
    Design &doc = App::instance().document();
    RoomRecord r;
    r.entries = m_entries;
    r.entries.name = cboRm->text();
    r.multipliers = multipliers();
    if (!m_added) {
        // A room form that holds nothing but the ceiling height the design gave it is no room being entered:
        // keeping it would make a design reopened and saved again differ from the one saved.
        const bool blank = r.entries.isBlank()
                           && r.entries.ceilingHeight == roomload::ceilingHeightText(design());
        doc.setNextRoom(blank ? std::nullopt : std::optional<RoomRecord>(r));
        return;
    }
    // A room in the house keeps what was added until it is added again; what its form holds now waits beside it
    // as a correction, kept with the design but not counted.
    const int n = roomNumber();
    if (n >= 1 && n <= doc.roomCount()) {
        RoomRecord kept = doc.rooms().at(n - 1);
        const std::optional<RoomCorrection> correction = correctionOf(kept);
        showNotAdded(correction.has_value());
        if (kept.correction == correction)
            return;
        kept.correction = correction;
        doc.setRoom(n, kept);
    }
}

std::optional<RoomCorrection> FrmRoom::correctionOf(const RoomRecord &added) const
{
    const RoomCorrection now{entries(), multipliers()};
    if (now.entries == added.entries && now.multipliers == added.multipliers)
        return std::nullopt;
    return now;
}

void FrmRoom::showNotAdded(bool pending)
{
    lblNotAdded->setVisible(pending);
}

roomload::Entries FrmRoom::entries() const
{
    roomload::Entries e = m_entries;
    e.name = cboRm->text();
    return e;
}

void FrmRoom::setEntries(const roomload::Entries &e)
{
    TRACE_PROC(MODULE, "-SetEntries");
    m_filling = true;
    struct Guard
    {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{m_filling};
    cboRm->setText(e.name);
    for (const roomload::TextEntry &t : roomload::textEntries())
        if (t.box)
            entryBox(t)->setText(t.of(e));
    for (const roomload::FlagEntry &f : roomload::flagEntries())
        if (f.box)
            findChild<CheckBox *>(QString::fromLatin1(f.control))->setValue(f.of(e));
    if (e.wall2 || !e.runFt2.isEmpty())
        txtRunFt2->setVisible(true);
    m_entries = e;
    // A room whose ceilings and floors came from the worksheet has answered it for its area.
    m_worksheetArea = e.surfacesFilled ? std::optional<QString>(e.area) : std::nullopt;
    if (!e.area.isEmpty())
        enableOpenings();
    recalculate();
    if (!e.name.isEmpty())
        setCaption(roomCaption());
}

void FrmRoom::setAdded(bool added)
{
    m_added = added;
    cmdDeleteRm->setEnabled(added);
    const Design &doc = App::instance().document();
    const int n = roomNumber();
    showNotAdded(added && n >= 1 && n <= doc.roomCount() && doc.rooms().at(n - 1).correction.has_value());
}

int FrmRoom::roomNumber() const { return m_number; }

QString FrmRoom::roomCaption() const
{
    const QString base = QStringLiteral("Room ") + lblRmNum->text() + QStringLiteral(" Data");
    return cboRm->text().isEmpty() ? base : base + QStringLiteral(" - ") + cboRm->text();
}

void FrmRoom::setRoomNumber(int n)
{
    TRACE_PROC(MODULE, "-SetRoomNumber");
    m_number = n;
    lblRmNum->setText(num::plainText(n));
    setTagText(num::signedText(n + 10));
    setInstance(n);
    setCaption(roomCaption());
}

bool FrmRoom::setAdditionalWall(int wall, const QString &area)
{
    TRACE_PROC(MODULE, "-SetAdditionalWall");
    roomload::Entries candidate = m_entries;
    (wall == 2 ? candidate.addWall2 : candidate.addWall1) = area;
    return apply(candidate, nullptr);
}

QString FrmRoom::additionalWall(int wall) const { return wall == 2 ? m_entries.addWall2 : m_entries.addWall1; }

bool FrmRoom::setSurfaces(const QString &ceilA, const QString &ceilB, const QString &floorA, const QString &floorB)
{
    TRACE_PROC(MODULE, "-SetSurfaces");
    roomload::Entries candidate = m_entries;
    candidate.ceilingA = ceilA;
    candidate.ceilingB = ceilB;
    candidate.floorA = floorA;
    candidate.floorB = floorB;
    candidate.surfacesFilled = true;
    {
        m_filling = true;
        struct Guard
        {
            bool &flag;
            ~Guard() { flag = false; }
        } guard{m_filling};
        txtCeilAft->setText(ceilA);
        txtCeilBft->setText(ceilB);
        txtFloorAft->setText(floorA);
        txtFloorBft->setText(floorB);
    }
    return apply(candidate, nullptr);
}

void FrmRoom::refreshOptions()
{
    TRACE_PROC(MODULE, "-RefreshOptions");
    const DesignModel &d = design();
    const bool wall2 = d.Wall2Chosen != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{chkWall2, chkInWall2N, chkInWall2NE, chkInWall2EW,
                                                       chkInWall2SE, chkInWall2S, chkInWall2DrA, chkInWall2DrB,
                                                       txtWall2ft, lblW2runft, Label22, Label65})
        w->setEnabled(wall2);
    for (QWidget *w : std::initializer_list<QWidget *>{Label76, txtCeilBft, Label87, txtFloorBft, Label13, Label40,
                                                       LossftSky, Label19, Label56, Label20})
        w->setEnabled(true);
    // The window and door boxes open with the room's area, as when it was entered.
    for (TextBox *b : {txtSkygainft, txtLossftWinB, txtLossftDrglass, txtDrBft})
        b->setEnabled(!m_entries.area.isEmpty());
    if (!m_entries.area.isEmpty())
        enableOpenings();
    DisableBOptions();
}

void FrmRoom::commitShare()
{
    TRACE_PROC(MODULE, "-CommitShare");
    Design &doc = App::instance().document();
    const int n = roomNumber();
    // What was added is worked out again with the room's new multipliers; a correction not yet added stays one.
    const roomload::Entries added = doc.rooms().at(n - 1).entries;
    RoomRecord record = RoomRecord::added(added, multipliers(), roomload::compute(added, multipliers()));
    record.correction = correctionOf(record);
    doc.setRoom(n, record);
    doc.applyTotals(doc.totalsOf(doc.rooms()));
    showNotAdded(record.correction.has_value());
    RoomToSpread(lblRmNum->text());
}

void FrmRoom::noteWorksheetAnswered() { m_worksheetArea = m_entries.area; }

bool FrmRoom::hasGrossWall() const { return !m_entries.runFt.isEmpty() && !m_entries.ceilingHeight.isEmpty(); }

// ------------------------------------------------------------------------------------------------ entries

const roomload::TextEntry &FrmRoom::textEntryOf(const QWidget *control)
{
    const roomload::TextEntry *t = roomload::textEntry(control->objectName());
    if (!t)
        throw RuntimeError(Err::ObjectVariableNotSet,
                           QStringLiteral("%1 is no entry of a room.").arg(control->objectName()));
    return *t;
}

const roomload::FlagEntry &FrmRoom::flagEntryOf(const QWidget *control)
{
    const roomload::FlagEntry *f = roomload::flagEntry(control->objectName());
    if (!f)
        throw RuntimeError(Err::ObjectVariableNotSet,
                           QStringLiteral("%1 is no entry of a room.").arg(control->objectName()));
    return *f;
}

TextBox *FrmRoom::entryBox(const roomload::TextEntry &entry) const
{
    auto *box = findChild<TextBox *>(QString::fromLatin1(entry.control));
    if (!box)
        throw RuntimeError(Err::ObjectVariableNotSet,
                           QStringLiteral("The room form has no box %1.").arg(QString::fromLatin1(entry.control)));
    return box;
}

void FrmRoom::entry_GotFocus(const char *procedure, TextBox *box)
{
    handler(MODULE, procedure, [&] { lastFocusedEntry() = box; });
}

bool FrmRoom::takeEntry(TextBox *box)
{
    TRACE_PROC(MODULE, "-TakeEntry");
    const QString text = box->text().trimmed();
    roomload::Entries candidate = m_entries;
    QString &(*const field)(roomload::Entries &) = textEntryOf(box).field;
    if (field(candidate) == text)
        return false;
    if (!entrycheck::read(box, formName()).ok())
        return false;
    field(candidate) = text;
    return apply(candidate, box);
}

void FrmRoom::entry_LostFocus(const char *procedure, TextBox *box)
{
    if (m_filling || !entrycheck::leftByDesigner(box))
        return;
    handler(MODULE, procedure, [&] { takeEntry(box); });
}

void FrmRoom::surface_Change(const char *procedure, TextBox *box)
{
    if (m_filling)
        return;
    handler(MODULE, procedure, [&] {
        // While typing, a figure that reads is taken at once; one that does not waits until the box is left.
        if (!entrycheck::peek(box, formName()).ok())
            return;
        roomload::Entries candidate = m_entries;
        textEntryOf(box).field(candidate) = box->text().trimmed();
        roomload::Figures f;
        try {
            f = roomload::compute(candidate, multipliers());
        } catch (const roomload::TooLarge &) {
            return; // said when the box is left, as any refused entry is
        }
        m_entries = candidate;
        showFigures(f);
        noteChange();
    });
}

void FrmRoom::Text1_GotFocus()
{
    handler(MODULE, "+Text1_GotFocus", [&] {
        lastFocusedEntry() = Text1;
        SetSelected();
    });
}

void FrmRoom::Text1_LostFocus()
{
    if (m_filling || !entrycheck::leftByDesigner(Text1))
        return;
    handler(MODULE, "+Text1_LostFocus", [&] {
        DesignModel &d = design();
        if (Text1->text().isEmpty()) {
            App::instance().dialogs().message(QStringLiteral("Please enter the Room square feet before continuing."),
                                              DialogService::Buttons::OK, DialogService::Icon::Information,
                                              QStringLiteral("Room 1 Data"));
        } else {
            // Letters or a figure beyond 32,767 are a slip like any other: refused by the area's rule with its
            // message, and nothing is derived from them.
            const entries::Reading r = entrycheck::read(Text1, formName());
            if (!r.ok())
                return;
            roomload::Entries candidate = m_entries;
            candidate.area = Text1->text().trimmed();
            if (!apply(candidate, Text1))
                return;
            d.RoomArea = num::wholeNumber16(r.value);
            enableOpenings();
            // The worksheet comes up again only for an area it has not been answered for.
            if (m_worksheetArea && *m_worksheetArea == m_entries.area)
                return;
        }
        auto *sheet = qobject_cast<CeilFloor *>(App::instance().form(QStringLiteral("CeilFloor")));
        sheet->setRoom(this);
        sheet->Show();
    });
}

void FrmRoom::cboRm_GotFocus()
{
    handler(MODULE, "+cboRm_GotFocus", [&] { unsetCursor(); });
}

void FrmRoom::cboRm_LostFocus()
{
    handler(MODULE, "+cboRm_LostFocus", [&] {
        // A room left without a name keeps the caption of its number alone.
        setCaption(roomCaption());
        if (cboRm->text() == QLatin1String("Whole house")) {
            Text1->setText(num::plainText(int(design().FloorArea)));
            m_entries.area = Text1->text();
        }
        noteChange();
    });
}

void FrmRoom::txtPeople_GotFocus()
{
    handler(MODULE, "+txtPeople_GotFocus", [&] {
        if (Text1->text().isEmpty()) {
            App::instance().dialogs().message(
                QStringLiteral("Please enter the room square footage before continuing."), DialogService::Buttons::OK,
                DialogService::Icon::Information, QStringLiteral("Room Data Reminder"));
            Text1->setFocus(Qt::OtherFocusReason);
        }
    });
}

void FrmRoom::txtCeilHt_LostFocus()
{
    entry_LostFocus("+txtCeilHt_LostFocus", txtCeilHt);
}

void FrmRoom::txtRunFt_LostFocus()
{
    if (m_filling || !entrycheck::leftByDesigner(txtRunFt))
        return;
    handler(MODULE, "+txtRunFt_LostFocus", [&] {
        const bool changed = takeEntry(txtRunFt);
        if (!changed || !hasGrossWall())
            return;
        // The ceilings and floors come from the worksheet the first time the walls are known.
        if (!m_entries.surfacesFilled) {
            const DesignModel &d = design();
            setSurfaces(num::plainText(int(d.CeilingAArea)), num::plainText(int(d.CeilingBArea)),
                        num::plainText(int(d.FloorAArea)), num::plainText(int(d.FloorBArea)));
        }
        auto *dlg = qobject_cast<FrmAddWall *>(App::instance().form(QStringLiteral("frmAddWall")));
        dlg->setRoom(this);
        dlg->Show();
        dlg->SSOptW1->setValue(true);
        // A wall that has an addition already shows it, to keep or change.
        if (!m_entries.addWall1.isEmpty()) {
            dlg->SSOptYes->setValue(true);
            dlg->txtSqFtAdd->setText(m_entries.addWall1);
        }
    });
}

void FrmRoom::chkWall2_Click()
{
    if (m_filling)
        return;
    handler(MODULE, "+chkWall2_Click", [&] {
        txtRunFt2->setVisible(true);
        txtRunFt2->setFocus(Qt::OtherFocusReason);
        roomload::Entries candidate = m_entries;
        candidate.wall2 = chkWall2->isChecked();
        if (!apply(candidate, nullptr))
            undoCheck(chkWall2);
    });
}

void FrmRoom::chkInWall2_Click(const char *procedure, CheckBox *box)
{
    if (m_filling)
        return;
    handler(MODULE, procedure, [&] {
        if (!m_resetting && !chkWall2->isChecked())
            App::instance().dialogs().message(QStringLiteral("Please check Wall2 box above and enter running feet."));
        roomload::Entries candidate = m_entries;
        flagEntryOf(box).field(candidate) = box->isChecked();
        if (!apply(candidate, nullptr))
            undoCheck(box);
    });
}

void FrmRoom::txtRunFt2_LostFocus()
{
    if (m_filling || !entrycheck::leftByDesigner(txtRunFt2))
        return;
    handler(MODULE, "+txtRunFt2_LostFocus", [&] {
        const bool changed = takeEntry(txtRunFt2);
        if (!changed || m_entries.runFt2.isEmpty())
            return;
        auto *dlg = qobject_cast<FrmAddWall *>(App::instance().form(QStringLiteral("frmAddWall")));
        dlg->setRoom(this);
        dlg->Show();
        dlg->SSOptW1->setEnabled(false);
        dlg->SSOptW2->setValue(true);
        if (!m_entries.addWall2.isEmpty()) {
            dlg->SSOptYes->setValue(true);
            dlg->txtSqFtAdd->setText(m_entries.addWall2);
        }
    });
}

void FrmRoom::txtCeilAft_DblClick()
{
    handler(MODULE, "+txtCeilAft_DblClick", [&] {
        lastFocusedEntry() = txtCeilAft;
        App::instance().dialogs().message(
            QStringLiteral("Use the calculator to enter in a different value here.  \r\n"
                           "Enter the value into the calculator and push the copy button. \r\n"
                           "Your new value will be recorded."),
            DialogService::Buttons::OK, DialogService::Icon::Information, QStringLiteral("Changing default value"));
        // The calculator is a utility of its own; without it the message is all there is.
        if (!App::isRegistered(QStringLiteral("Calculator")))
            return;
        Form *calc = App::instance().form(QStringLiteral("Calculator"));
        calc->setWindowStateTo(WindowState::Normal);
        CenterForm(calc);
        calc->Show();
    });
}

// ------------------------------------------------------------------------------------------------ reset

void FrmRoom::SSCommand1_Click()
{
    handler(MODULE, "+SSCommand1_Click", [&] {
        const auto answer = App::instance().dialogs().message(
            QStringLiteral("Do you want to re-enter this room's information?"), DialogService::Buttons::OKCancel,
            DialogService::Icon::Question, QStringLiteral("Reset Room Information"));
        if (answer == DialogService::Answer::OK)
            ResetRoomForm();
    });
}

void FrmRoom::ResetRoomForm()
{
    TRACE_PROC(MODULE, "-ResetRoomForm");
    m_resetting = true;
    struct Guard
    {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{m_resetting};
    // The name, the number and the ceiling height stay; everything else is entered again.
    roomload::Entries fresh;
    fresh.name = cboRm->text();
    fresh.ceilingHeight = txtCeilHt->text();
    setEntries(fresh);
    txtCeilHt->setEnabled(true);
    txtRunFt->setEnabled(true);
    noteChange();
    cboRm->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------------------------------------ "Add To Load"

void FrmRoom::cmdNextRm_Click()
{
    handler(MODULE, "+cmdNextRm_Click", [&] { cmdNextRm_ClickBody(); });
}

void FrmRoom::cmdNextRm_ClickBody()
{
    App &app = App::instance();
    Design &doc = app.document();
    if (doc.isSummaryOnly()) {
        app.dialogs().message(Design::summaryOnlyMessage(), DialogService::Buttons::OK,
                              DialogService::Icon::Information);
        return;
    }
    // Everything is checked before anything changes: a room that can't be added adds nothing, writes nothing and
    // stays open for the designer to mend.
    if (!checkEntries())
        return;
    const roomload::Figures figures = roomload::compute(m_entries, multipliers());
    showFigures(figures);
    if (!figures.problems.isEmpty()) {
        app.dialogs().message(figures.problems.first(), DialogService::Buttons::OK, DialogService::Icon::Exclamation);
        return;
    }
    const int n = roomNumber();
    const RoomRecord record = RoomRecord::added(entries(), multipliers(), figures);
    QList<RoomRecord> rooms = doc.rooms();
    if (n <= rooms.size())
        rooms[n - 1] = record;
    else
        rooms << record;
    const Design::HouseTotals totals = doc.totalsOf(rooms);
    if (!totals.problem.isEmpty()) {
        app.dialogs().message(totals.problem, DialogService::Buttons::OK, DialogService::Icon::Exclamation);
        return;
    }

    // A room added a first time brings the next one: made, but not shown, before the house takes this room, so a
    // failure leaves nothing behind.
    FrmRoom *next = nullptr;
    if (!m_added) {
        Form *created = app.createInstance(QStringLiteral("frmRoom"), n + 1);
        next = qobject_cast<FrmRoom *>(created);
        try {
            TransferMultipliers(created);
            next->setRoomNumber(n + 1);
            next->setCaption(QStringLiteral("Room ") + num::plainText(n + 1) + QStringLiteral(" Data"));
        } catch (...) {
            delete created;
            throw;
        }
    }

    // The room's figures go into the house all together.
    closeRoomDialogs();
    doc.setRoom(n, record);
    doc.applyTotals(totals);
    RoomToSpread(lblRmNum->text());
    setAdded(true);
    showNotAdded(false);
    if (next) {
        doc.setNextRoom(std::nullopt);
        next->Show();
        design().LastRoomTag = num::wholeNumber16(next->tagText());
    }
    EnableMainWindowCommands();
    refreshFanCalculator();
}

bool FrmRoom::checkEntries()
{
    TRACE_PROC(MODULE, "-CheckEntries");
    // The entry boxes in the order the designer fills them, so the first refusal is the first one met. A box
    // typed in but never left is taken here.
    for (const roomload::TextEntry &t : roomload::textEntries())
        if (t.box && !entrycheck::read(entryBox(t), formName()).ok())
            return false;
    roomload::Entries candidate = m_entries;
    for (const roomload::TextEntry &t : roomload::textEntries())
        if (t.box)
            t.field(candidate) = entryBox(t)->text().trimmed();
    if (!(candidate == m_entries) && !apply(candidate, nullptr))
        return false;
    return true;
}

void FrmRoom::closeRoomDialogs()
{
    TRACE_PROC(MODULE, "-CloseRoomDialogs");
    // Dialogs left open while the room was entered would otherwise change it after it went into the house.
    App &app = App::instance();
    if (auto *add = qobject_cast<FrmAddWall *>(app.existingForm(QStringLiteral("frmAddWall"))))
        if (add->room() == this || !add->room())
            add->Unload();
    if (auto *sheet = qobject_cast<CeilFloor *>(app.existingForm(QStringLiteral("CeilFloor"))))
        if (sheet->room() == this || !sheet->room())
            sheet->Unload();
    QObject *target = lastFocusedEntry();
    if (target && isAncestorOf(qobject_cast<QWidget *>(target)))
        lastFocusedEntry() = nullptr;
}

void FrmRoom::RoomToSpread(const QString &roomnumb)
{
    TRACE_PROC(MODULE, "-RoomToSpread");
    // The room's row as the house took it, never what the form shows since.
    const Design &doc = App::instance().document();
    const int n = num::wholeNumber16(tv(roomnumb));
    if (n < 1 || n > doc.roomCount())
        throw RuntimeError(Err::SubscriptOutOfRange, QStringLiteral("There is no room %1 in the house.").arg(n));
    summarysheet::writeRoomRow(SummaryGridSheet(), n, doc.rooms().at(n - 1));
    WriteHouseTotals();
}

void FrmRoom::EnableMainWindowCommands()
{
    TRACE_PROC(MODULE, "-EnableMainWindowCommands");
    QMainWindow *main = App::instance().mainWindow();
    for (const char *name : {"SSRibbon1(4)", "SSRibbon1(7)"})
        if (auto *b = main->findChild<RibbonButton *>(QString::fromLatin1(name)))
            b->setEnabled(true);
    if (auto *cfm = main->findChild<QAction *>(QStringLiteral("mnuCFM")))
        cfm->setEnabled(true);
}

void FrmRoom::refreshFanCalculator()
{
    TRACE_PROC(MODULE, "-RefreshFanCalculator");
    // An open fan calculator shows the house as it now is.
    if (Form *cfm = App::instance().existingForm(QStringLiteral("frmCFM")))
        QMetaObject::invokeMethod(cfm, "ShowHouseLoads");
}

// ------------------------------------------------------------------------------------------------ "Delete Room"

void FrmRoom::cmdDeleteRm_Click()
{
    handler(MODULE, "+cmdDeleteRm_Click", [&] {
        if (!m_added)
            return;
        const QString name = cboRm->text().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cboRm->text());
        const auto answer = App::instance().dialogs().message(
            QStringLiteral("Delete room %1%2 and take its share out of the house?").arg(lblRmNum->text(), name),
            DialogService::Buttons::YesNo, DialogService::Icon::Question, QStringLiteral("Delete Room"));
        if (answer != DialogService::Answer::Yes)
            return;
        DeleteRoom(this);
    });
}

// ------------------------------------------------------------------------------------------------ "Print Room"

void FrmRoom::cmdPrintRm_Click()
{
    handler(MODULE, "+cmdPrintRm_Click", [&] {
        // The room as its form shows it: corrections not yet added to the load are printed too.
        PrintRoomLoads(roomNumber(), RoomRecord::added(entries(), multipliers(), {}));
    });
}

void DeleteRoom(FrmRoom *room)
{
    TRACE_PROC(MODULE, "-DeleteRoom");
    App &app = App::instance();
    Design &doc = app.document();
    DesignModel &d = doc.model();
    const int n = room->roomNumber();
    const int count = doc.roomCount();
    QList<RoomRecord> rooms = doc.rooms();
    rooms.removeAt(n - 1);
    const Design::HouseTotals totals = doc.totalsOf(rooms);

    doc.removeRoom(n);
    doc.applyTotals(totals);
    SummaryRoomRowsUp(n, count);
    WriteHouseTotals();

    d.ClosingByProgram = -1;
    room->Unload();
    d.ClosingByProgram = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The rooms after it, the one being entered among them, take the numbers one lower.
    QList<FrmRoom *> later;
    for (Form *f : app.loadedForms())
        if (auto *r = qobject_cast<FrmRoom *>(f); r && r != room && r->roomNumber() > n)
            later << r;
    std::sort(later.begin(), later.end(), [](FrmRoom *a, FrmRoom *b) { return a->roomNumber() < b->roomNumber(); });
    for (FrmRoom *r : later)
        r->setRoomNumber(r->roomNumber() - 1);
    if (!later.isEmpty())
        d.LastRoomTag = num::wholeNumber16(later.last()->tagText());
    if (Form *cfm = app.existingForm(QStringLiteral("frmCFM")))
        QMetaObject::invokeMethod(cfm, "ShowHouseLoads");
}
