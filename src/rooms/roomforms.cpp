// The rooms of a design as a whole: brought back as room forms when a design is opened, and given the design's
// changed multipliers when its site, envelope or infiltration is revisited.
#include "frmroom.h"

#include "core/design.h"
#include "core/entries.h"
#include "core/numbers.h"
#include "core/openings.h"
#include "core/trace.h"
#include "envelope/htmtransfer.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "summary/summary.h"

#include <QAction>
#include <QMainWindow>

namespace {

const char *const MODULE = "ROOMS";

// The room forms open now, by their numbers.
QList<FrmRoom *> roomForms()
{
    QList<FrmRoom *> rooms;
    for (Form *f : App::instance().loadedForms())
        if (auto *r = qobject_cast<FrmRoom *>(f))
            rooms << r;
    std::sort(rooms.begin(), rooms.end(), [](FrmRoom *a, FrmRoom *b) { return a->roomNumber() < b->roomNumber(); });
    return rooms;
}

FrmRoom *roomForm(int number)
{
    App &app = App::instance();
    Form *f = number == 1 ? app.form(QStringLiteral("frmRoom")) : app.createInstance(QStringLiteral("frmRoom"), number);
    auto *room = qobject_cast<FrmRoom *>(f);
    if (!room)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("Room %1's window could not be made.").arg(number));
    room->setRoomNumber(number);
    return room;
}

void enableRoomCommands()
{
    QMainWindow *main = App::instance().mainWindow();
    for (const char *name : {"SSRibbon1(3)", "SSRibbon1(4)", "SSRibbon1(7)"})
        if (auto *b = main->findChild<RibbonButton *>(QString::fromLatin1(name)))
            b->setEnabled(true);
    if (auto *cfm = main->findChild<QAction *>(QStringLiteral("mnuCFM")))
        cfm->setEnabled(true);
}

// Every room in the house as its form again, then the room being entered, as the design was left.
void ResumeRooms()
{
    TRACE_PROC(MODULE, "-ResumeRooms");
    Design &doc = App::instance().document();
    const QList<RoomRecord> rooms = doc.rooms();
    for (int i = 0; i < rooms.size(); ++i) {
        FrmRoom *room = roomForm(i + 1);
        // A correction not yet added comes back in the form, marked, over what the house holds of the room.
        const RoomRecord &r = rooms.at(i);
        room->setMultipliers(r.correction ? r.correction->multipliers : r.multipliers);
        room->setEntries(r.correction ? r.correction->entries : r.entries);
        room->setAdded(true);
        room->Show();
    }
    const int next = int(rooms.size()) + 1;
    FrmRoom *room = roomForm(next);
    if (const std::optional<RoomRecord> &entering = doc.nextRoom()) {
        room->setMultipliers(entering->multipliers);
        room->setEntries(entering->entries);
    } else {
        TransferMultipliers(room);
        room->recalculate();
    }
    room->Show();
    doc.model().LastRoomTag = qint16(next + 10);
    if (!rooms.isEmpty())
        enableRoomCommands();
}

// The design's multipliers to the rooms: the rooms in the house are offered them (Yes recalculates each and the
// house with it, No keeps each as it is) unless the designer asked for the recalculation already, and the room
// being entered takes them either way.
void giveMultipliers(bool ask)
{
    App &app = App::instance();
    Design &doc = app.document();
    const roomload::Multipliers fresh = htmtransfer::transferMultipliers(doc.model());
    const QList<FrmRoom *> forms = roomForms();
    for (FrmRoom *room : forms)
        room->refreshOptions();
    bool changed = false;
    for (const RoomRecord &r : doc.rooms())
        changed = changed || !htmtransfer::sameFigures(r.multipliers, fresh);
    // A room whose entries the changed design would take past what its figures can hold (a large window with a
    // much larger glass multiplier, say) is a slip in the design's entries, not a fault: it is said plainly, and
    // the rooms keep the multipliers they have, as after No.
    const auto fits = [&](const roomload::Entries &entries, int number) {
        try {
            roomload::compute(entries, fresh);
            return true;
        } catch (const roomload::TooLarge &big) {
            app.dialogs().message(QStringLiteral("Room %1 can't be worked out with the changed design: %2\r\n"
                                                 "The rooms keep the figures they have.")
                                      .arg(number)
                                      .arg(big.message()),
                                  DialogService::Buttons::OK, DialogService::Icon::Exclamation);
            return false;
        }
    };
    const auto keepRooms = [&] {
        doc.applyTotals(doc.totalsOf(doc.rooms()));
        WriteHouseTotals();
    };
    for (FrmRoom *room : forms)
        if (!room->isAdded() && !fits(room->entries(), room->instance()))
            return keepRooms();
    if (changed) {
        const auto answer = !ask ? DialogService::Answer::Yes
                                 : app.dialogs().message(
                                       QStringLiteral("Recalculate the rooms already added with the changed design?"),
                                       DialogService::Buttons::YesNo, DialogService::Icon::Question);
        if (answer == DialogService::Answer::Yes) {
            for (int i = 0; i < doc.roomCount(); ++i)
                if (!fits(doc.rooms().at(i).entries, i + 1))
                    return keepRooms();
            for (FrmRoom *room : forms) {
                if (!room->isAdded())
                    continue;
                room->setMultipliers(fresh);
                room->recalculate();
                room->commitShare();
            }
        }
    }
    for (FrmRoom *room : forms) {
        if (room->isAdded())
            continue;
        room->setMultipliers(fresh);
        room->recalculate();
    }
    // The house's own figures (its latent infiltration load) follow the design whatever the rooms do.
    doc.applyTotals(doc.totalsOf(doc.rooms()));
    WriteHouseTotals();
    if (Form *cfm = app.existingForm(QStringLiteral("frmCFM")))
        QMetaObject::invokeMethod(cfm, "ShowHouseLoads");
}

// After the design's multipliers changed.
void OfferRecalculation()
{
    TRACE_PROC(MODULE, "-OfferRecalculation");
    giveMultipliers(true);
}

// Design > Openings From Rooms: the rooms' windows and doors become the envelope's total opening, the infiltration
// is worked out again from it, and every room in the house is recalculated with the new infiltration multipliers.
void TakeRoomOpenings()
{
    TRACE_PROC(MODULE, "-TakeRoomOpenings");
    App &app = App::instance();
    Design &doc = app.document();
    const auto say = [&app](const QString &text) {
        app.dialogs().message(text, DialogService::Buttons::OK, DialogService::Icon::Information,
                              QStringLiteral("Openings"));
    };
    const openings::Comparison o = openings::compare(doc);
    if (o.roomCount == 0) {
        say(QStringLiteral("No room is in the house yet: the rooms' windows and doors are added up once rooms are "
                           "added to the load."));
        return;
    }
    if (!o.differs()) {
        say(QStringLiteral("The rooms' windows and doors are the envelope's opening already: %1.")
                .arg(openings::area(o.envelope)));
        return;
    }
    // The envelope's own rule for the figure: the infiltration needs an opening to spread over.
    const entries::Rule &rule = entries::rule(QStringLiteral("SS_Case"), QStringLiteral("txtTotOpen"));
    if (o.rooms < rule.min || o.rooms > rule.max) {
        say(QStringLiteral("The rooms' windows and doors add up to %1, which can't be the envelope's opening. %2")
                .arg(openings::area(o.rooms), rule.message()));
        return;
    }
    DesignModel &d = doc.model();
    d.WindowDoorArea = DesignValue(o.rooms);
    // The envelope form shows the opening the house now has, open or revisited.
    const QString figure = num::plainText(o.rooms);
    QMap<QString, QString> envelope = doc.inputs(QStringLiteral("SS_Case"));
    envelope.insert(QStringLiteral("txtTotOpen"), figure);
    doc.setInputs(QStringLiteral("SS_Case"), envelope);
    if (Form *form = app.existingForm(QStringLiteral("SS_Case")))
        if (auto *box = form->findChild<TextBox *>(QStringLiteral("txtTotOpen")))
            box->setTextQuietly(figure);
    app.run(QStringLiteral("RecalculateInfiltration"));
    giveMultipliers(false);
    say(QStringLiteral("The envelope's total window and door opening is now the rooms' %1; the infiltration and "
                       "every room in the house were recalculated.")
            .arg(openings::area(o.rooms)));
}

} // namespace

CALORA_REGISTER_PROCEDURE("ResumeRooms", ResumeRooms)
CALORA_REGISTER_PROCEDURE("OfferRecalculation", OfferRecalculation)
CALORA_REGISTER_PROCEDURE("TakeRoomOpenings", TakeRoomOpenings)
