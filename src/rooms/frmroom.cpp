#include "frmroom.h"

#include "frmaddwa.h"

#include "core/entries.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "summary/summary.h"
#include "util/entrycheck.h"
#include "util/position.h"

#include <QAction>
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
double tv(const QLineEdit *box) { return num::textValue(box->text()); }
double tv(const QLabel *field) { return num::textValue(field->text()); }

// A sheet cell text: the number of a text (or value) in "###,###"; an empty one stays empty.
QString sheetText(const QString &text)
{
    if (text.isEmpty())
        return QString();
    return num::formatPattern(num::implicitNumber(text), QStringLiteral("###,###"));
}
QString sheetText(const DesignValue &v)
{
    if (v.isEmpty())
        return QString();
    return num::formatPattern(v.toNumber(), QStringLiteral("###,###"));
}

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
    connectEvents();
}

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

    // ---- header: two rows of the room's own data, left to right in the order the entries are made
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

    // One width for the row captions of every group, from the widest of them, so the columns line up down the page.
    int rowLabelWidth = 0;
    for (const char *caption : {"North", "NE/NW", "E/W", "SE/SW", "South", "Skylight", "Window A", "Window B",
                                "Glass Door", "Skylights", "Door A", "Door B", "Wall", "Wall2", "Ceiling A",
                                "Ceiling B", "Floor A", "Floor B", "Openings"})
        rowLabelWidth = std::max(rowLabelWidth, fontMetrics().horizontalAdvance(QString::fromLatin1(caption)));
    rowLabelWidth = std::max(RowLabelWidth, rowLabelWidth + 8);
    auto rowLabel = [rowLabelWidth](QWidget *parent, const QString &name, const QString &text) {
        Label *l = capLabel(parent, name, text);
        l->setFixedWidth(rowLabelWidth);
        return l;
    };
    auto columnHeads = [](QGridLayout *g, QWidget *parent, const QString &prefix, const QStringList &heads,
                          int firstColumn) {
        for (int i = 0; i < heads.size(); ++i) {
            if (heads.at(i).isEmpty())
                continue;
            auto *h = heading(parent, prefix + QString::number(i), heads.at(i));
            g->addWidget(h, 0, firstColumn + i, Qt::AlignCenter);
        }
    };

    // ---- "Summer Glass": area, W2, gain HTM, gain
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
        sg->addWidget(rowLabel(summer, QString::fromLatin1(row.capName), QString::fromLatin1(row.caption)), r, 0);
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
    Label13 = rowLabel(summer, QStringLiteral("Label13"), QStringLiteral("Skylight"));
    sg->addWidget(Label13, r, 0);
    txtSkygainft = entry(summer, QStringLiteral("txtSkygainft"), AreaWidth);
    sg->addWidget(txtSkygainft, r, 1);
    lblGainhtmSky = shown(summer, QStringLiteral("lblGainhtmSky"), HtmWidth);
    sg->addWidget(lblGainhtmSky, r, 3);
    lblGainSky = shown(summer, QStringLiteral("lblGainSky"), BtuhWidth);
    sg->addWidget(lblGainSky, r, 4);
    left->addWidget(summer);

    // ---- "Winter Glass": area, loss HTM, loss
    auto *winter = new Frame(QStringLiteral("fraWinterGlass"), QStringLiteral("Winter Glass"), sheet);
    auto *wg = new QGridLayout(winter);
    wg->setVerticalSpacing(3);
    columnHeads(wg, winter, QStringLiteral("lblCapWinter"),
                {QStringLiteral("Area"), QString(), QStringLiteral("xLoss"), QStringLiteral("Btuh Loss")}, 1);
    // An empty column where the summer glass has its W2 boxes: the loss columns stand under the gain columns.
    wg->addWidget(w2Gap(winter), 0, 2);
    wg->addWidget(rowLabel(winter, QStringLiteral("lblCapWinA"), QStringLiteral("Window A")), 1, 0);
    lblLossftWinA = shown(winter, QStringLiteral("lblLossftWinA"), AreaWidth);
    wg->addWidget(lblLossftWinA, 1, 1);
    lblLosshtmWinA = shown(winter, QStringLiteral("lblLosshtmWinA"), HtmWidth);
    wg->addWidget(lblLosshtmWinA, 1, 3);
    lblLossWinA = shown(winter, QStringLiteral("lblLossWinA"), BtuhWidth);
    wg->addWidget(lblLossWinA, 1, 4);
    Label19 = rowLabel(winter, QStringLiteral("Label19"), QStringLiteral("Window B"));
    wg->addWidget(Label19, 2, 0);
    txtLossftWinB = entry(winter, QStringLiteral("txtLossftWinB"), AreaWidth, QStringLiteral("Sq.Ft. of Widow B"));
    wg->addWidget(txtLossftWinB, 2, 1);
    lblLosshtmWinB = shown(winter, QStringLiteral("lblLosshtmWinB"), HtmWidth);
    wg->addWidget(lblLosshtmWinB, 2, 3);
    lblLossWinB = shown(winter, QStringLiteral("lblLossWinB"), BtuhWidth);
    wg->addWidget(lblLossWinB, 2, 4);
    Label20 = rowLabel(winter, QStringLiteral("Label20"), QStringLiteral("Glass Door"));
    wg->addWidget(Label20, 3, 0);
    txtLossftDrglass = entry(winter, QStringLiteral("txtLossftDrglass"), AreaWidth);
    wg->addWidget(txtLossftDrglass, 3, 1);
    lblLosshtmDrGlass = shown(winter, QStringLiteral("lblLosshtmDrGlass"), HtmWidth);
    wg->addWidget(lblLosshtmDrGlass, 3, 3);
    lblLossDrGlass = shown(winter, QStringLiteral("lblLossDrGlass"), BtuhWidth);
    wg->addWidget(lblLossDrGlass, 3, 4);
    Label40 = rowLabel(winter, QStringLiteral("Label40"), QStringLiteral("Skylights"));
    wg->addWidget(Label40, 4, 0);
    LossftSky = shown(winter, QStringLiteral("LossftSky"), AreaWidth);
    wg->addWidget(LossftSky, 4, 1);
    lblLosshtmSky = shown(winter, QStringLiteral("lblLosshtmSky"), HtmWidth);
    wg->addWidget(lblLosshtmSky, 4, 3);
    lblLossSky = shown(winter, QStringLiteral("lblLossSky"), BtuhWidth);
    wg->addWidget(lblLossSky, 4, 4);
    left->addWidget(winter);
    left->addStretch(1);

    // ---- doors, net wall, ceilings, floors, openings: area, W2, gain HTM, gain, loss HTM, loss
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
        addRow(g, 1, rowLabel(f, QStringLiteral("lblCapDoorA"), QStringLiteral("Door A")), rDrA);
        Label56 = rowLabel(f, QStringLiteral("Label56"), QStringLiteral("Door B"));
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
        addRow(g, 1, rowLabel(f, QStringLiteral("lblCapWall"), QStringLiteral("Wall")), rWall);
        Label65 = rowLabel(f, QStringLiteral("Label65"), QStringLiteral("Wall2"));
        txtWall2ft = entry(f, QStringLiteral("txtWall2ft"), AreaWidth);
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
        addRow(g, 1, rowLabel(f, QStringLiteral("lblCapCeilA"), QStringLiteral("Ceiling A")), rCeilA);
        Label76 = rowLabel(f, QStringLiteral("Label76"), QStringLiteral("Ceiling B"));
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
        addRow(g, 1, rowLabel(f, QStringLiteral("lblCapFloorA"), QStringLiteral("Floor A")), rFloorA);
        Label87 = rowLabel(f, QStringLiteral("Label87"), QStringLiteral("Floor B"));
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
        addRow(g, 1, rowLabel(f, QStringLiteral("lblCapOpenings"), QStringLiteral("Openings")), rOpen);
    }
    centre->addStretch(1);

    // ---- totals and the two commands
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
    r = 1;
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
    right->addWidget(buttons);
    right->addStretch(1);

    // Tab order of the entries, as a designer goes through a room.
    const QList<QWidget *> order = {cboRm,       Text1,       txtCeilHt,   txtRunFt,      txtPeople,
                                    txtAppl,     txtRunFt2,   txtNgainft,  txtNEgainft,   txtEWgainft,
                                    txtSEgainft, txtSgainft,  txtSkygainft, txtLossftWinB, txtLossftDrglass,
                                    txtDrAft,    txtDrBft};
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
    on(txtRunFt, &TextBox::GotFocus, [this] { txtRunFt_GotFocus(); });
    on(txtRunFt, &TextBox::LostFocus, [this] { txtRunFt_LostFocus(); });
    on(txtRunFt2, &TextBox::GotFocus, [this] { txtRunFt2_GotFocus(); });
    on(txtRunFt2, &TextBox::LostFocus, [this] { txtRunFt2_LostFocus(); });
    on(txtPeople, &TextBox::GotFocus, [this] { txtPeople_GotFocus(); });
    on(txtPeople, &TextBox::LostFocus, [this] { txtPeople_LostFocus(); });
    on(txtAppl, &TextBox::LostFocus, [this] { txtAppl_LostFocus(); });
    on(chkWall2, &CheckBox::Click, [this] { chkWall2_Click(); });
    on(chkInWall2N, &CheckBox::Click, [this] { chkInWall2_Click("+chkInWall2N_Click"); });
    on(chkInWall2NE, &CheckBox::Click, [this] { chkInWall2_Click("+chkInWall2NE_Click"); });
    on(chkInWall2EW, &CheckBox::Click, [this] { chkInWall2_Click("+chkInWall2EW_Click"); });
    on(chkInWall2SE, &CheckBox::Click, [this] { chkInWall2_Click("+chkInWall2SE_Click"); });
    on(chkInWall2S, &CheckBox::Click, [this] { chkInWall2_Click("+chkInWall2S_Click"); });
    on(chkInWall2DrA, &CheckBox::Click, [this] { chkInWall2_Click("+chkInWall2DrA_Click"); });
    on(chkInWall2DrB, &CheckBox::Click, [this] { chkInWall2_Click("+chkInWall2DrB_Click"); });
    on(lblGrossWall, &Label::Change, [this] { lblGrossWall_Change(); });
    on(lblGrossW2, &Label::Change, [this] { lblGrossW2_Change(); });
    on(txtWallft, &TextBox::Change, [this] { txtWallft_Change(); });
    on(txtWall2ft, &TextBox::Change, [this] { txtWall2ft_Change(); });

    on(txtNgainft, &TextBox::GotFocus, [this] { entry_GotFocus("+txtNgainft_GotFocus", txtNgainft); });
    on(txtNEgainft, &TextBox::GotFocus, [this] { entry_GotFocus("+txtNEgainft_GotFocus", txtNEgainft); });
    on(txtEWgainft, &TextBox::GotFocus, [this] { entry_GotFocus("+txtEWgainft_GotFocus", txtEWgainft); });
    on(txtSEgainft, &TextBox::GotFocus, [this] { entry_GotFocus("+txtSEgainft_GotFocus", txtSEgainft); });
    on(txtSgainft, &TextBox::GotFocus, [this] { entry_GotFocus("+txtSgainft_GotFocus", txtSgainft); });
    on(txtSkygainft, &TextBox::GotFocus, [this] { entry_GotFocus("+txtSkygainft_GotFocus", txtSkygainft); });
    on(txtLossftWinB, &TextBox::GotFocus, [this] { entry_GotFocus("+txtLossftWinB_GotFocus", txtLossftWinB); });
    on(txtLossftDrglass, &TextBox::GotFocus,
       [this] { entry_GotFocus("+txtLossftDrglass_GotFocus", txtLossftDrglass); });
    on(txtDrAft, &TextBox::GotFocus, [this] { entry_GotFocus("+txtDrAft_GotFocus", txtDrAft); });
    on(txtDrBft, &TextBox::GotFocus, [this] { entry_GotFocus("+txtDrBft_GotFocus", txtDrBft); });

    on(txtNgainft, &TextBox::LostFocus, [this] {
        orientation_LostFocus("+txtNgainft_LostFocus", txtNgainft, chkInWall2N, lblGainhtmN, lblGainN);
    });
    on(txtNEgainft, &TextBox::LostFocus, [this] {
        orientation_LostFocus("+txtNEgainft_LostFocus", txtNEgainft, chkInWall2NE, lblGainhtmNE, lblGainNE);
    });
    on(txtEWgainft, &TextBox::LostFocus, [this] {
        orientation_LostFocus("+txtEWgainft_LostFocus", txtEWgainft, chkInWall2EW, lblGainhtmEW, lblGainEW);
    });
    on(txtSEgainft, &TextBox::LostFocus, [this] {
        orientation_LostFocus("+txtSEgainft_LostFocus", txtSEgainft, chkInWall2SE, lblGainhtmSE, lblGainSE);
    });
    on(txtSgainft, &TextBox::LostFocus, [this] {
        orientation_LostFocus("+txtSgainft_LostFocus", txtSgainft, chkInWall2S, lblGainhtmS, lblGainS);
    });
    on(txtSkygainft, &TextBox::LostFocus, [this] { txtSkygainft_LostFocus(); });
    on(txtLossftWinB, &TextBox::LostFocus, [this] { txtLossftWinB_LostFocus(); });
    on(txtLossftDrglass, &TextBox::LostFocus, [this] { txtLossftDrglass_LostFocus(); });
    on(txtDrAft, &TextBox::LostFocus, [this] {
        door_LostFocus("+txtDrAft_LostFocus", txtDrAft, chkInWall2DrA, lblGainhtmDrA, lblGainDrA, lblLosshtmDrA,
                       lblLossDrA);
    });
    on(txtDrBft, &TextBox::LostFocus, [this] {
        door_LostFocus("+txtDrBft_LostFocus", txtDrBft, chkInWall2DrB, lblGainhtmDrB, lblGainDrB, lblLosshtmDrB,
                       lblLossDrB);
    });
    on(lblLossftWinA, &Label::Change, [this] { lblLossftWinA_Change(); });
    on(lblOpengainft, &Label::Change, [this] { lblOpengainft_Change(); });
    on(LossftSky, &Label::Change, [this] { LossftSky_Change(); });

    on(txtCeilAft, &TextBox::Change, [this] { txtCeilAft_Change(); });
    on(txtCeilAft, &TextBox::LostFocus, [this] { txtCeilAft_LostFocus(); });
    on(txtCeilAft, &TextBox::DblClick, [this] { txtCeilAft_DblClick(); });
    on(txtCeilBft, &TextBox::Change, [this] { txtCeilBft_Change(); });
    on(txtFloorAft, &TextBox::Change, [this] { txtFloorAft_Change(); });
    on(txtFloorBft, &TextBox::Change, [this] { txtFloorBft_Change(); });

    const struct
    {
        Label *field;
        const char *procedure;
    } gains[] = {{lblGainN, "+lblGainN_Change"},         {lblGainNE, "+lblGainNE_Change"},
                 {lblGainEW, "+lblGainEW_Change"},       {lblGainSE, "+lblGainSE_Change"},
                 {lblGainS, "+lblGainS_Change"},         {lblGainSky, "+lblGainSky_Change"},
                 {lblGainDrA, "+lblGainDrA_Change"},     {lblGainDrB, "+lblGainDrB_Change"},
                 {lblGainWall, "+lblGainWall_Change"},   {lblGainWall2, "+lblGainWall2_Change"},
                 {lblGainCeilA, "+lblGainCeilA_Change"}, {lblGainCeilB, "+lblGainCeilB_Change"},
                 {lblGainFloorA, "+lblGainFloorA_Change"}, {lblGainFloorB, "+lblGainFloorB_Change"},
                 {lblGainOpen, "+lblGainOpen_Change"},   {lblPeopleAppl, "+lblPeopleAppl_Change"}},
      losses[] = {{lblLossWinA, "+lblLossWinA_Change"},     {lblLossWinB, "+lblLossWinB_Change"},
                  {lblLossDrGlass, "+lblLossDrGlass_Change"}, {lblLossSky, "+lblLossSky_Change"},
                  {lblLossDrA, "+lblLossDrA_Change"},       {lblLossDrB, "+lblLossDrB_Change"},
                  {lblLossWall, "+lblLossWall_Change"},     {lblLossWall2, "+lblLossWall2_Change"},
                  {lblLossCeilA, "+lblLossCeilA_Change"},   {lblLossCeilB, "+lblLossCeilB_Change"},
                  {lblLossFloorA, "+lblLossFloorA_Change"}, {lblLossFloorB, "+lblLossFloorB_Change"},
                  {lblLossOpen, "+lblLossOpen_Change"}};
    for (const auto &g : gains) {
        const char *p = g.procedure;
        on(g.field, &Label::Change, [this, p] { gain_Change(p); });
    }
    for (const auto &l : losses) {
        const char *p = l.procedure;
        on(l.field, &Label::Change, [this, p] { loss_Change(p); });
    }
    on(lblGainSub, &Label::Change, [this] { lblGainSub_Change(); });
    on(lblLossSub, &Label::Change, [this] { lblLossSub_Change(); });
    on(SSCommand1, &CommandButton::Click, [this] { SSCommand1_Click(); });
    on(cmdNextRm, &CommandButton::Click, [this] { cmdNextRm_Click(); });
}

// ------------------------------------------------------------------------------------------------ load and close

void FrmRoom::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        AddRoomList();
        ClearRoomRecord();
        for (TextBox *b : {txtNgainft, txtNEgainft, txtEWgainft, txtSEgainft, txtSgainft, txtSkygainft,
                           txtLossftWinB, txtLossftDrglass, txtDrAft, txtDrBft})
            b->setEnabled(false);
        if (design().Wall2Chosen == 0)
            DisableWall2Options();
        DisableBOptions();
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

void FrmRoom::ClearRoomRecord()
{
    TRACE_PROC(MODULE, "-ClearRoomRecord");
    GrossWall2 = DesignValue(0);
    GrossWall1 = DesignValue(0);
    NetWall1 = DesignValue(0);
    RoomGain = DesignValue(0);
    TotalOpen = 0;
    NetWall2 = 0;
    RoomLoss = 0;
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

// ------------------------------------------------------------------------------------------------ header entries

void FrmRoom::Text1_GotFocus()
{
    handler(MODULE, "+Text1_GotFocus", [&] {
        design().LastFocusedEntry = Text1;
        SetSelected();
    });
}

void FrmRoom::Text1_LostFocus()
{
    handler(MODULE, "+Text1_LostFocus", [&] {
        DesignModel &d = design();
        if (Text1->text().isEmpty()) {
            App::instance().dialogs().message(QStringLiteral("Please enter the Room square feet before continuing."),
                                              DialogService::Buttons::OK, DialogService::Icon::Information,
                                              QStringLiteral("Room 1 Data"));
        } else {
            d.RoomArea = num::wholeNumber16(Text1->text());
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
        App::instance().form(QStringLiteral("CeilFloor"))->Show();
    });
}

void FrmRoom::cboRm_GotFocus()
{
    handler(MODULE, "+cboRm_GotFocus", [&] { unsetCursor(); });
}

void FrmRoom::cboRm_LostFocus()
{
    handler(MODULE, "+cboRm_LostFocus", [&] {
        setCaption(QStringLiteral("Room ") + lblRmNum->text() + QStringLiteral(" Data - ") + cboRm->text());
        if (cboRm->text() == QLatin1String("Whole house"))
            Text1->setText(num::plainText(int(design().FloorArea)));
    });
}

void FrmRoom::entry_GotFocus(const char *procedure, TextBox *box)
{
    handler(MODULE, procedure, [&] { design().LastFocusedEntry = box; });
}

void FrmRoom::txtRunFt_GotFocus()
{
    entry_GotFocus("+txtRunFt_GotFocus", txtRunFt);
}

void FrmRoom::txtRunFt2_GotFocus()
{
    entry_GotFocus("+txtRunFt2_GotFocus", txtRunFt2);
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

void FrmRoom::txtPeople_LostFocus()
{
    handler(MODULE, "+txtPeople_LostFocus", [&] {
        if (!txtPeople->text().isEmpty())
            lblPeopleAppl->setText(num::plainText(300 * tv(txtPeople) + 1200 * tv(txtAppl)));
    });
}

void FrmRoom::txtAppl_LostFocus()
{
    handler(MODULE, "+txtAppl_LostFocus", [&] {
        lblPeopleAppl->setText(num::plainText(300 * tv(txtPeople) + 1200 * tv(txtAppl)));
    });
}

// ------------------------------------------------------------------------------------------------ walls

void FrmRoom::txtRunFt_LostFocus()
{
    handler(MODULE, "+txtRunFt_LostFocus", [&] {
        if (txtCeilHt->text().isEmpty())
            return;
        const qint16 g = num::wholeNumber16(tv(txtRunFt) * tv(txtCeilHt));
        GrossWall1 = DesignValue(int(g));
        // Its change copies the gross wall into the net wall and the wall row.
        lblGrossWall->setText(GrossWall1.toText());

        const DesignModel &d = design();
        txtCeilAft->setText(num::plainText(int(d.CeilingAArea)));
        txtCeilBft->setText(num::plainText(int(d.CeilingBArea)));
        txtFloorAft->setText(num::plainText(int(d.FloorAArea)));
        txtFloorBft->setText(num::plainText(int(d.FloorBArea)));

        auto *dlg = qobject_cast<FrmAddWall *>(App::instance().form(QStringLiteral("frmAddWall")));
        dlg->setRoom(this);
        dlg->Show();
        dlg->SSOptW1->setValue(true);
    });
}

void FrmRoom::lblGrossWall_Change()
{
    handler(MODULE, "+lblGrossWall_Change", [&] {
        GrossWall1 = DesignValue(tv(lblGrossWall));
        NetWall1 = GrossWall1;
        txtWallft->setText(num::signedText(NetWall1.toNumber()));
    });
}

void FrmRoom::chkWall2_Click()
{
    handler(MODULE, "+chkWall2_Click", [&] {
        txtRunFt2->setVisible(true);
        txtRunFt2->setFocus(Qt::OtherFocusReason);
    });
}

void FrmRoom::chkInWall2_Click(const char *procedure)
{
    handler(MODULE, procedure, [&] {
        if (m_resetting)
            return;
        if (!chkWall2->isChecked())
            App::instance().dialogs().message(QStringLiteral("Please check Wall2 box above and enter running feet."));
    });
}

void FrmRoom::txtRunFt2_LostFocus()
{
    handler(MODULE, "+txtRunFt2_LostFocus", [&] {
        if (txtRunFt2->text().isEmpty())
            return;
        // Not rounded here; the net Wall 2 is the rounded figure.
        lblGrossW2->setText(num::signedText(tv(txtCeilHt) * tv(txtRunFt2)));
        GrossWall2 = DesignValue(tv(lblGrossW2));

        auto *dlg = qobject_cast<FrmAddWall *>(App::instance().form(QStringLiteral("frmAddWall")));
        dlg->setRoom(this);
        dlg->Show();
        dlg->SSOptW1->setEnabled(false);
        dlg->SSOptW2->setValue(true);
    });
}

void FrmRoom::lblGrossW2_Change()
{
    handler(MODULE, "+lblGrossW2_Change", [&] {
        GrossWall2 = DesignValue(tv(lblGrossW2));
        NetWall2 = num::wholeNumber16(GrossWall2.toNumber());
        txtWall2ft->setText(num::signedText(int(NetWall2)));
    });
}

void FrmRoom::txtWallft_Change()
{
    handler(MODULE, "+txtWallft_Change", [&] {
        if (txtWallft->text().isEmpty())
            return;
        lblGainWall->setText(num::plainText(num::wholeNumber32(tv(txtWallft) * tv(lblGainhtmWall))));
        lblLossWall->setText(num::plainText(num::wholeNumber32(tv(txtWallft) * tv(lblLosshtmWall))));
    });
}

void FrmRoom::txtWall2ft_Change()
{
    handler(MODULE, "+txtWall2ft_Change", [&] {
        lblGainWall2->setText(num::plainText(num::wholeNumber16(tv(txtWall2ft) * tv(lblGainhtmWall2))));
        lblLossWall2->setText(num::plainText(num::wholeNumber16(tv(txtWall2ft) * tv(lblLosshtmWall2))));
    });
}

void FrmRoom::CalcNetWallOne(const QString &TextFeet)
{
    TRACE_PROC(MODULE, "-CalcNetWallOne");
    if (NetWall1.toNumber() != 0) {
        NetWall1 = DesignValue(NetWall1.toNumber() - tv(TextFeet));
        txtWallft->setText(NetWall1.toText());
    } else {
        txtWallft->setText(QString());
    }
}

void FrmRoom::CalcNetWallTwo(const QString &TextFeet)
{
    TRACE_PROC(MODULE, "-CalcNetWallTwo");
    if (NetWall2 != 0) {
        NetWall2 = num::wholeNumber16(NetWall2 - tv(TextFeet));
        txtWall2ft->setText(num::plainText(int(NetWall2)));
    } else {
        txtWall2ft->setText(QString());
    }
}

// ------------------------------------------------------------------------------------------------ windows and doors

void FrmRoom::orientation_LostFocus(const char *procedure, TextBox *box, CheckBox *w2, Label *htm, Label *gain)
{
    handler(MODULE, procedure, [&] {
        if (box->text().isEmpty())
            return;
        if (design().Wall2Chosen == -1 && w2->isChecked())
            CalcNetWallTwo(box->text());
        else
            CalcNetWallOne(box->text());
        CalcTotWindow();
        CalcOpen();
        gain->setText(num::plainText(int(num::wholeNumber16(tv(box) * tv(htm)))));
        box->setEnabled(false);
    });
}

void FrmRoom::CalcTotWindow()
{
    TRACE_PROC(MODULE, "-CalcTotWindow");
    const double sum = tv(txtNgainft) + tv(txtNEgainft) + tv(txtEWgainft) + tv(txtSEgainft) + tv(txtSgainft);
    lblLossftWinA->setText(num::plainText(int(num::wholeNumber16(sum))));
}

void FrmRoom::CalcWinALoss()
{
    TRACE_PROC(MODULE, "-CalcWinALoss");
    lblLossWinA->setText(num::plainText(int(num::wholeNumber16(tv(lblLossftWinA) * tv(lblLosshtmWinA)))));
}

void FrmRoom::lblLossftWinA_Change()
{
    handler(MODULE, "+lblLossftWinA_Change", [&] { CalcWinALoss(); });
}

void FrmRoom::CalcOpen()
{
    TRACE_PROC(MODULE, "-CalcOpen");
    TotWindow = num::wholeNumber16(tv(txtNgainft) + tv(txtNEgainft) + tv(txtEWgainft) + tv(txtSEgainft) +
                                   tv(txtSgainft));
    TotalOpen = num::wholeNumber16(TotWindow + tv(txtDrAft) + tv(txtDrBft));
    lblOpengainft->setText(num::plainText(int(TotalOpen)));
}

void FrmRoom::lblOpengainft_Change()
{
    handler(MODULE, "+lblOpengainft_Change", [&] {
        lblGainOpen->setText(num::plainText(num::wholeNumber32(tv(lblOpengainft) * tv(lblGainhtmOpen))));
        lblLossOpen->setText(num::plainText(num::wholeNumber32(tv(lblOpengainft) * tv(lblLosshtmOpen))));
    });
}

void FrmRoom::txtSkygainft_LostFocus()
{
    handler(MODULE, "+txtSkygainft_LostFocus", [&] {
        if (txtSkygainft->text().isEmpty())
            return;
        lblGainSky->setText(num::plainText(int(num::wholeNumber16(tv(txtSkygainft) * tv(lblGainhtmSky)))));
        LossftSky->setText(txtSkygainft->text());
    });
}

void FrmRoom::LossftSky_Change()
{
    handler(MODULE, "+LossftSky_Change", [&] {
        lblLossSky->setText(num::plainText(int(num::wholeNumber16(tv(LossftSky) * tv(lblLosshtmSky)))));
    });
}

void FrmRoom::txtLossftWinB_LostFocus()
{
    handler(MODULE, "+txtLossftWinB_LostFocus", [&] {
        if (txtLossftWinB->text().isEmpty())
            return;
        lblLossftWinA->setText(num::plainText(int(num::wholeNumber16(tv(lblLossftWinA) - tv(txtLossftWinB)))));
        CalcWinALoss();
        lblLossWinB->setText(num::plainText(int(num::wholeNumber16(tv(txtLossftWinB) * tv(lblLosshtmWinB)))));
        txtLossftWinB->setEnabled(false);
    });
}

void FrmRoom::txtLossftDrglass_LostFocus()
{
    handler(MODULE, "+txtLossftDrglass_LostFocus", [&] {
        if (txtLossftDrglass->text().isEmpty())
            return;
        lblLossftWinA->setText(
            num::plainText(int(num::wholeNumber16(tv(lblLossftWinA) - tv(txtLossftDrglass)))));
        lblLossDrGlass->setText(
            num::plainText(int(num::wholeNumber16(tv(txtLossftDrglass) * tv(lblLosshtmDrGlass)))));
        txtLossftDrglass->setEnabled(false);
    });
}

void FrmRoom::door_LostFocus(const char *procedure, TextBox *box, CheckBox *w2, Label *gainHtm, Label *gain,
                             Label *lossHtm, Label *loss)
{
    handler(MODULE, procedure, [&] {
        if (box->text().isEmpty())
            return;
        if (design().Wall2Chosen == -1 && w2->isChecked())
            CalcNetWallTwo(box->text());
        else
            CalcNetWallOne(box->text());
        CalcOpen();
        gain->setText(num::plainText(int(num::wholeNumber16(tv(box) * tv(gainHtm)))));
        // Door losses are shown unrounded (21 × 4.5 is 94.5).
        loss->setText(num::plainText(tv(box) * tv(lossHtm)));
        box->setEnabled(false);
    });
}

// ------------------------------------------------------------------------------------------------ ceilings, floors

void FrmRoom::surfaceRow(TextBox *box, Label *gainHtm, Label *gain, Label *lossHtm, Label *loss)
{
    TRACE_PROC(MODULE, "-CalcSurfaceRow");
    gain->setText(num::plainText(num::wholeNumber32(tv(box) * tv(gainHtm))));
    loss->setText(num::plainText(num::wholeNumber32(tv(box) * tv(lossHtm))));
}

void FrmRoom::txtCeilAft_Change()
{
    handler(MODULE, "+txtCeilAft_Change",
            [&] { surfaceRow(txtCeilAft, lblGainhtmCeilA, lblGainCeilA, lblLosshtmCeilA, lblLossCeilA); });
}

void FrmRoom::txtCeilAft_LostFocus()
{
    handler(MODULE, "+txtCeilAft_LostFocus",
            [&] { surfaceRow(txtCeilAft, lblGainhtmCeilA, lblGainCeilA, lblLosshtmCeilA, lblLossCeilA); });
}

void FrmRoom::txtCeilBft_Change()
{
    handler(MODULE, "+txtCeilBft_Change", [&] {
        if (!txtCeilBft->text().isEmpty())
            surfaceRow(txtCeilBft, lblGainhtmCeilB, lblGainCeilB, lblLosshtmCeilB, lblLossCeilB);
    });
}

void FrmRoom::txtFloorAft_Change()
{
    handler(MODULE, "+txtFloorAft_Change",
            [&] { surfaceRow(txtFloorAft, lblGainhtmFloorA, lblGainFloorA, lblLosshtmFloorA, lblLossFloorA); });
}

void FrmRoom::txtFloorBft_Change()
{
    handler(MODULE, "+txtFloorBft_Change", [&] {
        if (!txtFloorBft->text().isEmpty())
            surfaceRow(txtFloorBft, lblGainhtmFloorB, lblGainFloorB, lblLosshtmFloorB, lblLossFloorB);
    });
}

void FrmRoom::txtCeilAft_DblClick()
{
    handler(MODULE, "+txtCeilAft_DblClick", [&] {
        design().LastFocusedEntry = txtCeilAft;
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

// ------------------------------------------------------------------------------------------------ totals

void FrmRoom::gain_Change(const char *procedure)
{
    handler(MODULE, procedure, [&] { CalcSubGain(); });
}

void FrmRoom::loss_Change(const char *procedure)
{
    handler(MODULE, procedure, [&] { CalcSubLoss(); });
}

void FrmRoom::CalcSubGain()
{
    TRACE_PROC(MODULE, "-CalcSubGain");
    const double a = tv(lblGainN) + tv(lblGainNE) + tv(lblGainEW) + tv(lblGainSE);
    const double b = tv(lblGainS) + tv(lblGainSky) + tv(lblGainDrA) + tv(lblGainDrB);
    const double c = tv(lblGainWall) + tv(lblGainWall2) + tv(lblGainCeilA) + tv(lblGainCeilB);
    const double d = num::wholeNumber32(tv(lblGainFloorA) + tv(lblGainFloorB) + tv(lblGainOpen));
    RoomGain = DesignValue(a + b + c + d + tv(lblPeopleAppl));
    lblGainSub->setText(num::formatPattern(RoomGain.toNumber(), QStringLiteral("###,###")));
}

void FrmRoom::CalcSubLoss()
{
    TRACE_PROC(MODULE, "-CalcSubLoss");
    const double a = tv(lblLossWinA) + tv(lblLossWinB) + tv(lblLossDrGlass);
    const double b = tv(lblLossSky) + tv(lblLossDrA) + tv(lblLossDrB);
    const double c = tv(lblLossWall) + tv(lblLossWall2) + tv(lblLossCeilA) + tv(lblLossCeilB);
    const double d = num::wholeNumber32(tv(lblLossFloorA) + tv(lblLossFloorB) + tv(lblLossOpen));
    RoomLoss = num::wholeNumber32(a + b + c + d);
    lblLossSub->setText(num::formatPattern(RoomLoss, QStringLiteral("###,###")));
}

void FrmRoom::lblGainSub_Change()
{
    handler(MODULE, "+lblGainSub_Change", [&] {
        const QString factor = lblDuctGainhtm->text();
        // A zero factor shows as a lone point.
        if (factor == QLatin1String(".") || factor.isEmpty())
            lblDuctGain->setText(QStringLiteral("0"));
        else
            lblDuctGain->setText(
                num::formatPattern(num::implicitNumber(factor) * RoomGain.toNumber(), QStringLiteral("###,##0")));
        lblTotSenGain->setText(num::formatPattern(num::implicitNumber(lblDuctGain->text()) + RoomGain.toNumber(),
                                                  QStringLiteral("###,##0")));
    });
}

void FrmRoom::lblLossSub_Change()
{
    handler(MODULE, "+lblLossSub_Change", [&] {
        lblDuctLoss->setText(num::formatPattern(tv(lblDuctLosshtm) * RoomLoss, QStringLiteral("###,##0")));
        lblTotLoss->setText(
            num::formatPattern(num::implicitNumber(lblDuctLoss->text()) + RoomLoss, QStringLiteral("###,###")));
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

    lblGainWall2->setText(QString());
    lblLossWall2->setText(QString());
    ClearRoomRecord();
    // Emptying the fields runs their change events: the room is recomputed on empty texts as it goes.
    for (TextBox *b : {txtNgainft, txtNEgainft, txtEWgainft, txtSEgainft, txtSgainft, txtSkygainft, txtLossftWinB,
                       txtLossftDrglass, txtDrAft, txtDrBft, txtRunFt2, txtRunFt, Text1, txtPeople, txtAppl})
        b->setText(QString());
    chkWall2->setValue(false);
    for (TextBox *b : {txtFloorAft, txtFloorBft, txtWallft, txtWall2ft, txtCeilAft, txtCeilBft})
        b->setText(QString());
    for (Label *l : {lblOpengainft, lblLossftWinA, LossftSky, lblGrossW2, lblGrossWall, lblPeopleAppl,
                     lblGainN,      lblGainNE,     lblGainEW, lblGainSE,  lblGainS,     lblGainSky,
                     lblGainDrA,    lblGainDrB,    lblGainWall, lblGainWall2, lblGainCeilA, lblGainCeilB,
                     lblGainFloorA, lblGainFloorB, lblGainOpen, lblLossWinA, lblLossWinB, lblLossDrGlass,
                     lblLossSky,    lblLossDrA,    lblLossDrB, lblLossWall, lblLossWall2, lblLossCeilA,
                     lblLossCeilB,  lblLossFloorA, lblLossFloorB, lblLossOpen, lblGainSub, lblDuctGain,
                     lblTotSenGain, lblLossSub,    lblDuctLoss, lblTotLoss})
        l->setText(QString());
    for (CheckBox *c : {chkInWall2N, chkInWall2NE, chkInWall2EW, chkInWall2SE, chkInWall2S, chkInWall2DrA,
                        chkInWall2DrB})
        c->setValue(false);
    txtCeilHt->setEnabled(true);
    txtRunFt->setEnabled(true);
    cboRm->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------------------------------------ "Add To Load"

void FrmRoom::cmdNextRm_Click()
{
    handler(MODULE, "+cmdNextRm_Click", [&] { cmdNextRm_ClickBody(); });
}

void FrmRoom::cmdNextRm_ClickBody()
{
    DesignModel &d = design();
    App &app = App::instance();
    if (app.document().isSummaryOnly()) {
        app.dialogs().message(Design::summaryOnlyMessage(), DialogService::Buttons::OK,
                              DialogService::Icon::Information);
        return;
    }
    // Everything is checked before anything changes: a room that can't be added adds nothing, writes nothing and
    // stays open for the designer to mend.
    if (!checkEntries())
        return;
    const HouseTotals totals = totalsWithThisRoom();
    if (!totals.problem.isEmpty()) {
        app.dialogs().message(totals.problem, DialogService::Buttons::OK, DialogService::Icon::Exclamation);
        return;
    }

    // The next room is made, but not shown, before the house takes this one, so a failure leaves nothing behind.
    const qint16 n = num::wholeNumber16(tv(lblRmNum) + 1);
    Form *created = app.createInstance(QStringLiteral("frmRoom"), n);
    auto *next = qobject_cast<FrmRoom *>(created);
    try {
        TransferMultipliers(created);
        next->lblRmNum->setText(num::plainText(int(n)));
        next->setTagText(num::signedText(int(n) + 10));
        next->setCaption(QStringLiteral("Room ") + num::plainText(int(n)) + QStringLiteral(" Data"));
    } catch (...) {
        delete created;
        throw;
    }

    // The room's figures go into the house all together.
    setEnabled(false);
    closeRoomDialogs();
    d.WholeHouseSensibleGain = totals.sensible;
    d.WholeHouseHeatLoss = totals.loss;
    d.OccupantCount = totals.occupants;
    d.OccupantLatentGain = totals.occupantLatent;
    d.WholeHouseLatentLoad = totals.latent;
    d.WholeHouseTotalGain = totals.total;
    RoomToSpread(lblRmNum->text());

    next->Show();
    d.LastRoomTag = num::wholeNumber16(next->tagText());
    EnableMainWindowCommands();
}

bool FrmRoom::checkEntries()
{
    TRACE_PROC(MODULE, "-CheckEntries");
    // The entry boxes in the order the designer fills them, so the first refusal is the first one met.
    for (TextBox *box : {Text1, txtCeilHt, txtRunFt, txtPeople, txtAppl, txtRunFt2, txtNgainft, txtNEgainft,
                         txtEWgainft, txtSEgainft, txtSgainft, txtSkygainft, txtLossftWinB, txtLossftDrglass,
                         txtDrAft, txtDrBft, txtWallft, txtWall2ft, txtCeilAft, txtCeilBft, txtFloorAft,
                         txtFloorBft}) {
        if (!entrycheck::read(box, formName()).ok())
            return false;
    }
    return true;
}

FrmRoom::HouseTotals FrmRoom::totalsWithThisRoom() const
{
    TRACE_PROC(MODULE, "-AddToHouseTotals");
    const DesignModel &d = design();
    HouseTotals t;
    // The room's two totals as the sheet will show them; empty counts as nothing to add.
    const auto figure = [](const Label *l) { return l->text().isEmpty() ? 0.0 : num::implicitNumber(l->text()); };
    const double gain = figure(lblTotSenGain);
    const double loss = figure(lblTotLoss);
    t.sensible = DesignValue(d.WholeHouseSensibleGain.toNumber() + gain);
    t.loss = DesignValue(d.WholeHouseHeatLoss.toNumber() + loss);

    const double people = txtPeople->text().isEmpty() ? 0.0 : num::implicitNumber(txtPeople->text());
    const double before = d.OccupantCount.isEmpty() ? 0.0 : num::implicitNumber(d.OccupantCount);
    const double occupants = before + people;
    t.occupants = num::plainText(occupants);
    // The occupants' latent gain is held in a 16-bit field: 142 people at 230 Btuh each is as far as it goes.
    if (230 * occupants > 32767) {
        t.problem = QStringLiteral("People: this room would bring the house to %1 occupants; at most 142 can be "
                                   "counted.")
                        .arg(num::plainText(occupants));
        return t;
    }
    t.occupantLatent = num::wholeNumber16(230 * occupants);
    t.latent = DesignValue(d.WholeHouseLatentLoad.toNumber() + (double(t.occupantLatent) - double(d.OccupantLatentGain)));
    t.total = DesignValue(t.latent.toNumber() + t.sensible.toNumber());
    const double limit = 2147483647.0;
    if (!std::isfinite(t.sensible.toNumber()) || !std::isfinite(t.loss.toNumber()) ||
        std::abs(t.sensible.toNumber()) > limit || std::abs(t.loss.toNumber()) > limit || std::abs(t.total.toNumber()) > limit)
        t.problem = QStringLiteral("The room's loads are too large to add to the house.");
    return t;
}

void FrmRoom::closeRoomDialogs()
{
    TRACE_PROC(MODULE, "-CloseRoomDialogs");
    // Dialogs left open while the room was entered would otherwise change it after it went into the house.
    App &app = App::instance();
    if (auto *add = qobject_cast<FrmAddWall *>(app.existingForm(QStringLiteral("frmAddWall"))))
        if (add->room() == this || !add->room())
            add->Unload();
    if (Form *sheet = app.existingForm(QStringLiteral("CeilFloor")))
        sheet->Unload();
    QObject *target = app.design().LastFocusedEntry;
    if (target && isAncestorOf(qobject_cast<QWidget *>(target)))
        app.design().LastFocusedEntry = nullptr;
}

void FrmRoom::RoomToSpread(const QString &roomnumb)
{
    TRACE_PROC(MODULE, "-RoomToSpread");
    const DesignModel &d = design();
    const int row = num::wholeNumber16(tv(roomnumb)) + 6;
    SummaryCellWrite(13, row, cboRm->text());
    SummaryCellWrite(14, row, sheetText(lblTotSenGain->text()));
    SummaryCellWrite(15, row, sheetText(lblTotLoss->text()));
    SummaryCellWrite(12, 36, sheetText(d.WholeHouseHeatLoss));
    SummaryCellWrite(12, 39, sheetText(d.WholeHouseSensibleGain));
    SummaryCellWrite(12, 40, sheetText(d.WholeHouseLatentLoad));
    SummaryCellWrite(12, 41, sheetText(d.WholeHouseTotalGain));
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
