// The envelope form's Find boxes: a construction or a glass is found by typing part of its description, by the
// station finder's rule (db/stationsearch.h), instead of stepping the one-row grid record by record.
#include "ss_case.h"

#include "core/designmodel.h"
#include "core/numbers.h"
#include "core/trace.h"
#include "db/datacontrol.h"
#include "db/recordset.h"
#include "db/stationsearch.h"
#include "grid/gridwidget.h"
#include "shell/app.h"
#include "util/forminputs.h"

#include <QListWidget>

#include <algorithm>
#include <cmath>

namespace {
const char *const MODULE = "SS_CASE";

DesignModel &design() { return App::instance().design(); }

// Coordinates come in as twips and are converted here, so callers lay out in twips; only the list
// in layoutFind is given its height directly in pixels.
void place(QWidget *w, int x, int y, int width, int height)
{
    w->setGeometry(twips(x), twips(y), twips(width), twips(height));
}

// How many records a Find list shows at once.
constexpr int ListRows = 4;
} // namespace

// The data controls must already exist, because their Reposition signals are connected at the end.
// showTakenHtm also depends on this having run: until then a component has no multiplier label and
// it returns without doing anything.
void SS_Case::buildFindControls()
{
    lblFindConstruction = new Label(QStringLiteral("lblFindConstruction"), QStringLiteral("F&ind:"), this);
    txtFindConstruction = new TextBox(QStringLiteral("txtFindConstruction"), this);
    txtFindConstruction->setTag(QStringLiteral("TT:[Type part of a construction: R-38, brick, steel]"));
    lblFindConstruction->setBuddy(txtFindConstruction);
    lstFindConstruction = new QListWidget(this);
    lstFindConstruction->setObjectName(QStringLiteral("lstFindConstruction"));
    lstFindConstruction->setToolTip(QStringLiteral("The constructions that hold the text, each after its winter / "
                                                   "summer HTM: choose one to move the search to it"));

    lblFindGlass = new Label(QStringLiteral("lblFindGlass"), QStringLiteral("Find:"), this);
    txtFindGlass = new TextBox(QStringLiteral("txtFindGlass"), this);
    txtFindGlass->setTag(QStringLiteral("TT:[Type part of a glass: low-e, vinyl, sliding]"));
    lblFindGlass->setBuddy(txtFindGlass);
    lstFindGlass = new QListWidget(this);
    lstFindGlass->setObjectName(QStringLiteral("lstFindGlass"));
    lstFindGlass->setToolTip(QStringLiteral("The glass records that hold the text, each after its winter HTM: "
                                            "choose one to move the search to it"));

    for (TextBox *t : {txtFindConstruction, txtFindGlass})
        t->setProperty(forminputs::NotAnInput, true);
    for (QListWidget *l : {lstFindConstruction, lstFindGlass}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // One height serves for all rows, which holds because each item is a single line of text.
        l->setUniformItemSizes(true);
    }

    // Both arrays follow the order of the Comp enum, because one index picks the name, the member
    // pointer and the entry of m_comp. A new component has to go in at the same place in all of
    // them, or a multiplier appears beside the wrong box.
    static const char *const htmNames[CompCount] = {
        "lblHtmWall1", "lblHtmWall2", "lblHtmFloor1", "lblHtmFloor2", "lblHtmDoor1", "lblHtmDoor2",
        "lblHtmCeil1", "lblHtmCeil2", "lblHtmGlass1", "lblHtmGlass2", "lblHtmGlassDoor", "lblHtmSkylight"};
    Label **htm[CompCount] = {&lblHtmWall1, &lblHtmWall2, &lblHtmFloor1,  &lblHtmFloor2,
                              &lblHtmDoor1, &lblHtmDoor2, &lblHtmCeil1,   &lblHtmCeil2,
                              &lblHtmGlass1, &lblHtmGlass2, &lblHtmGlassDoor, &lblHtmSkylight};
    for (int c = 0; c < CompCount; ++c) {
        *htm[c] = new Label(QLatin1String(htmNames[c]), QString(), this);
        (*htm[c])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*htm[c])->setTag(c >= Glass1 ? QStringLiteral("TT:[Winter HTM taken]")
                                      : QStringLiteral("TT:[Winter / summer HTM taken]"));
        m_comp[c].htm = *htm[c];
    }

    connect(txtFindConstruction, &TextBox::Change, this,
            [this] { txtFind_Change(false, "+txtFindConstruction_Change"); });
    connect(txtFindGlass, &TextBox::Change, this, [this] { txtFind_Change(true, "+txtFindGlass_Change"); });
    // Key presses in the Find boxes reach the form's eventFilter before the box handles them.
    for (TextBox *t : {txtFindConstruction, txtFindGlass})
        t->installEventFilter(this);
    // This signal comes for the mouse and the arrow keys alike, but also when the program clears
    // the list or sets its row; lstFind_Click tells these apart by m_fillingMatches.
    connect(lstFindConstruction, &QListWidget::currentRowChanged, this,
            [this] { lstFind_Click(false, "+lstFindConstruction_Click"); });
    connect(lstFindGlass, &QListWidget::currentRowChanged, this,
            [this] { lstFind_Click(true, "+lstFindGlass_Click"); });
    // The list follows the grid as the arrows, the grid or a highlight move it.
    connect(SS_Bound, &DataControl::Reposition, this, [this] { fillMatches(false); });
    connect(SS_Bound2, &DataControl::Reposition, this, [this] { fillMatches(true); });
}

// The list's height follows from the font in pixels and is turned back into twips for the caller.
// With a font height of 16 and a frame of 1, a row is 20 pixels and the list 4 * 20 + 2 = 82; at
// 15 twips to the pixel that is 1230, and 1290 is returned with the gap of 60 below.
int SS_Case::layoutFind(bool glass, int x, int y, int boxWidth, int listWidth)
{
    Label *label = glass ? lblFindGlass : lblFindConstruction;
    TextBox *box = glass ? txtFindGlass : txtFindConstruction;
    QListWidget *list = glass ? lstFindGlass : lstFindConstruction;
    place(label, x, y, 660, 375);
    place(box, x + 660, y, boxWidth, 375);
    const int rowPx = list->fontMetrics().height() + 4;
    const int listPx = ListRows * rowPx + 2 * list->frameWidth();
    list->setGeometry(twips(x + 660 + boxWidth + 120), twips(y), twips(listWidth), listPx);
    // With a very small font the Find box can be taller than the list, so the row never counts
    // less than the box's 375.
    return std::max(toTwips(listPx), 375) + 60;
}

void SS_Case::txtFind_Change(bool glass, const char *procedure)
{
    handler(MODULE, procedure, [&] {
        // The grid moves first, so that the list filled next can choose the record it moved to.
        // The list is filled here as well as on Reposition because a text that nothing holds moves
        // no record, yet must still change the list.
        findRecord(glass, false);
        fillMatches(glass);
    });
}

void SS_Case::lstFind_Click(bool glass, const char *procedure)
{
    if (m_fillingMatches)
        return;
    handler(MODULE, procedure, [&] {
        QListWidget *list = glass ? lstFindGlass : lstFindConstruction;
        const QListWidgetItem *item = list->currentItem();
        // Record numbers start at 1, so 0 stands for no choice: there is no current item, or it is
        // the "Nothing found" row, which carries no record number.
        const int record = item ? item->data(Qt::UserRole).toInt() : 0;
        if (record > 0)
            moveSectionTo(glass, record);
    });
}

// The first highlighted box with a criterion decides, which is enough because unhighlightOthers
// keeps one box searching at a time. An empty result means no restriction, not an empty search.
QString SS_Case::sectionSearch(bool glass) const
{
    // Relies on the enum order: the constructions are 0 to 7 (Wall1 to Ceil2) and the glass
    // components 8 to 11 (Glass1 to Skylight).
    for (int c = glass ? Glass1 : Wall1; c < (glass ? int(CompCount) : int(Glass1)); ++c)
        if (!isGrey(m_comp[c].box) && !m_search[c].isEmpty())
            return m_search[c];
    return QString();
}

// Gives record numbers counted from 1, in rising order. A closed data control gives an empty list.
QList<int> SS_Case::sectionRecords(bool glass) const
{
    DataControl *dc = glass ? SS_Bound2 : SS_Bound;
    QList<int> out;
    if (!dc->isOpen())
        return out;
    const RecordSet *set = dc->Recordset();
    const QString within = sectionSearch(glass);
    if (within.isEmpty()) {
        for (int n = 1; n <= set->recordCount(); ++n)
            out << n;
        return out;
    }
    const Criterion selects = Criterion::parse(within);
    // Records are read by number instead of by stepping the current record, which is the one the
    // grid shows.
    for (int n = 1; n <= set->recordCount(); ++n)
        if (selects.matches(set->value(n, selects.field)))
            out << n;
    return out;
}

// Both the search and the list use this joined text, so a typed text may run across the comma from
// one column into the next.
QString SS_Case::recordName(bool glass, int record) const
{
    if (glass)
        return SS2->cellText(1, record) + u',' + SS2->cellText(2, record) + u',' + SS2->cellText(3, record);
    return SS->cellText(1, record) + u',' + SS->cellText(2, record);
}

QString SS_Case::recordMultipliers(bool glass, int record) const
{
    // As the boxes show what was taken: winter / summer.
    if (glass)
        return SS2->cellText(4, record).trimmed();
    return SS->cellText(3, record).trimmed() + QStringLiteral(" / ") + SS->cellText(4, record).trimmed();
}

// The namefind functions work on positions in the list of names, which runs parallel to the record
// numbers; the position found is turned back into a record at the end. A blank Find box leaves the
// grid alone.
void SS_Case::findRecord(bool glass, bool next)
{
    TRACE_PROC(MODULE, "-FindRecord");
    const QString typed = (glass ? txtFindGlass : txtFindConstruction)->text();
    if (typed.trimmed().isEmpty())
        return;
    const QList<int> records = sectionRecords(glass);
    QStringList names;
    for (int n : records)
        names << recordName(glass, n);
    DataControl *dc = glass ? SS_Bound2 : SS_Bound;
    // A position among the search's records, not a record number: with records 4, 9 and 12 and the
    // grid on 9 it is 1. It is -1 when the grid stands on a record outside the search.
    const int here = int(records.indexOf(dc->Recordset()->recordNumber()));
    const int i = next ? namefind::next(names, typed, here) : namefind::best(names, typed);
    // Nothing holds the text: the grid stays where it is, and the list says so.
    if (i >= 0)
        moveSectionTo(glass, records.at(i));
}

// Grid rows and records share one numbering, so the same number moves the record set, the top row
// and the active cell. They must move together, or the record shown would differ from the current
// one.
void SS_Case::moveSectionTo(bool glass, int record)
{
    TRACE_PROC(MODULE, "-MoveSectionTo");
    GridWidget *grid = glass ? SS2 : SS;
    DataControl *dc = glass ? SS_Bound2 : SS_Bound;
    dc->Recordset()->moveTo(record);
    grid->setTopRow(record);
    grid->setActiveCell(1, record);
    // Comes last, because whether a take is allowed depends on the record now reached.
    updateTakeButtons(glass);
}

// Works in two steps: the rows are rebuilt only when the search or the text has changed, while the
// chosen row is set again on each call.
void SS_Case::fillMatches(bool glass)
{
    QListWidget *list = glass ? lstFindGlass : lstFindConstruction;
    DataControl *dc = glass ? SS_Bound2 : SS_Bound;
    if (!dc->isOpen())
        return;
    const int b = glass ? 1 : 0;
    const QString typed = (glass ? txtFindGlass : txtFindConstruction)->text().trimmed();
    const QString search = sectionSearch(glass);
    m_fillingMatches = true;
    // The flag is cleared on every way out, an exception included. If it stayed set, lstFind_Click
    // would ignore the designer's choices from then on.
    struct Guard
    {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{m_fillingMatches};
    // A Reposition that follows a choice in the list finds search and text unchanged, so the rows
    // are not deleted while that choice is being handled. A text without matches leaves its
    // "Nothing found" row, so it is not searched again either.
    if (search != m_listedSearch[b] || typed != m_listedText[b] || list->count() == 0) {
        m_listedSearch[b] = search;
        m_listedText[b] = typed;
        list->clear();
        // Nothing typed, nothing listed: the list is the answer to a Find.
        if (!typed.isEmpty()) {
            for (int n : sectionRecords(glass)) {
                const QString name = recordName(glass, n);
                if (!namefind::holds(name, typed))
                    continue;
                // The multipliers first, so that a long description never hides them.
                auto *item = new QListWidgetItem(recordMultipliers(glass, n) + QStringLiteral("   ") + name, list);
                // The list leaves records out, so a row's position says nothing about its record;
                // the number has to travel with the item.
                item->setData(Qt::UserRole, n);
                item->setToolTip(name);
            }
            if (list->count() == 0) {
                auto *none = new QListWidgetItem(QStringLiteral("Nothing found for \"%1\"").arg(typed), list);
                none->setFlags(Qt::NoItemFlags);
            }
        }
    }
    // The record the grid shows is the one chosen in the list, when the list has it.
    const int current = dc->Recordset()->recordNumber();
    // Clears the old choice first, so that no row stays chosen when the grid's record is not in
    // the list.
    list->setCurrentRow(-1);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == current) {
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i));
            break;
        }
}

void SS_Case::showTakenHtm(Comp c)
{
    const DesignModel &d = design();
    Label *htm = m_comp[c].htm;
    if (!htm)
        return;
    // The box's text is the sign that something was taken; without it, a multiplier of 0 in the
    // design would show as a figure.
    if (m_comp[c].box->text().isEmpty()) {
        htm->setText(QString());
        return;
    }
    const auto f = [](double v) { return num::formatPattern(v, QStringLiteral("##0.0")); };
    const auto pair = [&f](double loss, double gain) { return f(loss) + QStringLiteral(" / ") + f(gain); };
    QString text;
    switch (c) {
    case Wall1: text = pair(d.LossHtmWall.toNumber(), d.GainHtmWall); break;
    case Wall2: text = pair(d.LossHtmWall2, d.GainHtmWall2.toNumber()); break;
    case Floor1: text = pair(d.LossHtmFloorA.toNumber(), d.GainHtmFloorA.toNumber()); break;
    case Floor2: text = pair(d.LossHtmFloorB.toNumber(), d.GainHtmFloorB.toNumber()); break;
    case Door1: text = pair(d.LossHtmDoorA.toNumber(), d.GainHtmDoorA.toNumber()); break;
    case Door2: text = pair(d.LossHtmDoorB.toNumber(), d.GainHtmDoorB.toNumber()); break;
    case Ceil1: text = pair(d.LossHtmCeilA.toNumber(), d.GainHtmCeilA.toNumber()); break;
    case Ceil2: text = pair(d.LossHtmCeilB.toNumber(), d.GainHtmCeilB.toNumber()); break;
    // Glass shows its winter figure alone, since its summer multipliers vary with orientation and
    // belong to the design as a whole.
    case Glass1: text = f(d.LossHtmWinA.toNumber()); break;
    case Glass2: text = f(d.LossHtmWinB.toNumber()); break;
    case GlassDoor: text = f(d.LossHtmDoorGlass.toNumber()); break;
    case Skylight: text = f(d.LossHtmSky); break;
    default: break;
    }
    htm->setText(text);
}

// Recognises the block by its figures, since a design may come without its glazing or shading
// answers. When no block fits, the grid stays where it was.
void SS_Case::showDesignSummerGlass()
{
    TRACE_PROC(MODULE, "-ShowDesignSummerGlass");
    const DesignModel &d = design();
    // The order N, NE, EW, SE, S must be that of the five rows in a block, as they are compared
    // row by row.
    const double taken[5] = {d.GainHtmN.toNumber(), double(d.GainHtmNE), d.GainHtmEW.toNumber(),
                             d.GainHtmSE.toNumber(), d.GainHtmS.toNumber()};
    if (std::all_of(std::begin(taken), std::end(taken), [](double v) { return v == 0; }))
        return;
    // The block the glazing and shading answers point to first, then any other window block: the one whose five
    // figures are the design's.
    QList<int> blocks;
    const int glazing = Option3D1->value() ? 1 : Option3D2->value() ? 2 : Option3D3->value() ? 3 : 0;
    // Blocks are five rows long, unshaded from row 1 and shaded from row 26. Shaded with the
    // second glazing gives 26 + 5 = 31; unshaded with the third gives 1 + 10 = 11. Trying this one
    // first settles the case where two blocks hold the same figures; that it comes up again below
    // does no harm.
    if (glazing && (chkShade->value() || chkNoshade->value()))
        blocks << (chkShade->value() ? 26 : 1) + (glazing - 1) * 5;
    blocks << 1 << 6 << 11 << 26 << 31 << 36;
    for (int b : blocks) {
        bool same = true;
        // Allows for rounding in the table's text: 25.0 agrees with 24.96 but not with 24.9. The
        // first row that differs ends the comparison.
        for (int k = 0; k < 5 && same; ++k)
            same = std::abs(num::textValue(SS3->cellText(1, b + k)) - taken[k]) < 0.05;
        if (same) {
            SS3->setTopRow(b);
            return;
        }
    }
}
