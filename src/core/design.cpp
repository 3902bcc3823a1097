#include "design.h"

#include "designcheck.h"
#include "numbers.h"
#include "grid/sheet.h"
#include "runtimeerror.h"

#include <QLocale>
#include <QSet>
#include <cmath>

namespace {

const char *const StageNames[] = {"site", "envelope", "infiltration", "rooms"};

// Record kinds of a design file's design part (the sheet's own records are the sheet file's).
const QString StageRecord = QStringLiteral("stage");
const QString ModelRecord = QStringLiteral("model");
const QString FormRecord = QStringLiteral("form");
const QString RoomRecordKind = QStringLiteral("room");
const QString FanRecord = QStringLiteral("fan");

[[noreturn]] void damaged(const QString &file, int line, const QString &why)
{
    throw RuntimeError(321, QStringLiteral("The design file %1 is damaged at line %2: %3.").arg(file).arg(line).arg(why));
}

QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// A multiplier as a file keeps it: the shortest decimal that reads back as the same figure, whatever the locale.
QString figureText(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

} // namespace

namespace {
Design *g_current = nullptr;
}

RoomRecord RoomRecord::added(const roomload::Entries &entries, const roomload::Multipliers &multipliers,
                             const roomload::Figures &figures)
{
    RoomRecord r;
    r.entries = entries;
    r.multipliers = multipliers;
    r.gain = figures.text("lblTotSenGain");
    r.loss = figures.text("lblTotLoss");
    r.people = int(roomload::entryValue(entries.people));
    return r;
}

Design::Design()
    : m_sheet(new grid::Sheet(this))
{
}

Design::~Design() = default;

Design &Design::current()
{
    if (!g_current) {
        // Before the program set one up (a test of a single form): a design of its own.
        static Design fallback;
        return fallback;
    }
    return *g_current;
}

void Design::setCurrent(Design *design) { g_current = design; }

void Design::setModified(bool on)
{
    if (on)
        emit changed();
    if (m_modified == on)
        return;
    m_modified = on;
    emit modifiedChanged(on);
}

void Design::setStage(Stage s)
{
    if (m_stage == s)
        return;
    m_stage = s;
    setModified(true);
}

void Design::setInputs(const QString &form, const QMap<QString, QString> &inputs)
{
    // The entries of a form are kept as it closes or the design is saved; what they change in the design shows
    // as its figures and sheet change, which is what counts as unsaved work.
    m_inputs.insert(form, inputs);
}

void Design::setRoom(int number, const RoomRecord &room)
{
    if (number == roomCount() + 1)
        m_rooms << room;
    else if (number >= 1 && number <= roomCount())
        m_rooms[number - 1] = room;
    else
        throw RuntimeError(9, QStringLiteral("There is no room %1 in the design.").arg(number));
    setModified(true);
    emit houseChanged();
}

void Design::removeRoom(int number)
{
    if (number < 1 || number > roomCount())
        throw RuntimeError(9, QStringLiteral("There is no room %1 in the design.").arg(number));
    m_rooms.removeAt(number - 1);
    setModified(true);
    emit houseChanged();
}

void Design::setNextRoom(const std::optional<RoomRecord> &room)
{
    const bool same = room.has_value() == m_nextRoom.has_value()
                      && (!room || (room->entries == m_nextRoom->entries));
    m_nextRoom = room;
    if (!same)
        setModified(true);
}

Design::HouseTotals Design::totalsOf(const QList<RoomRecord> &rooms) const
{
    HouseTotals t;
    double sensible = 0, loss = 0;
    int people = 0;
    for (const RoomRecord &r : rooms) {
        sensible += r.gain.isEmpty() ? 0.0 : num::implicitNumber(r.gain);
        loss += r.loss.isEmpty() ? 0.0 : num::implicitNumber(r.loss);
        people += r.people;
    }
    t.sensible = DesignValue(sensible);
    t.loss = DesignValue(loss);
    t.occupants = num::plainText(people);
    // The occupants' latent gain is held in a 16-bit field: 142 people at 230 Btuh each is as far as it goes.
    if (230.0 * people > 32767) {
        t.problem = QStringLiteral("People: the rooms would bring the house to %1 occupants; at most 142 can be "
                                   "counted.")
                        .arg(people);
        return t;
    }
    t.occupantLatent = num::wholeNumber16(230.0 * people);
    // In a dry climate the outside air's latent load comes out below 0: it dries the house, and counts as none.
    const double infiltration = std::max(0.0, m_model.LatentInfilLoad.toNumber());
    t.latent = DesignValue(infiltration + t.occupantLatent);
    t.total = DesignValue(t.latent.toNumber() + sensible);
    const double limit = 2147483647.0;
    // Said as an entry's refusal is: which figure, and what it would be.
    const auto big = [](double v) { return num::formatPattern(v, QStringLiteral("###,###,###,###,##0")); };
    const auto tooLarge = [&](const char *what, double v) {
        return QStringLiteral("The rooms would make the house's %1 %2 Btuh; it can be at most %3 Btuh.")
            .arg(QString::fromLatin1(what), big(v), big(limit));
    };
    if (sensible > limit)
        t.problem = tooLarge("sensible gain", sensible);
    else if (loss > limit)
        t.problem = tooLarge("heat loss", loss);
    else if (t.total.toNumber() > limit)
        t.problem = tooLarge("total gain", t.total.toNumber());
    return t;
}

void Design::applyTotals(const HouseTotals &t)
{
    DesignModel &d = m_model;
    d.WholeHouseSensibleGain = t.sensible;
    d.WholeHouseHeatLoss = t.loss;
    d.OccupantCount = t.occupants;
    d.OccupantLatentGain = t.occupantLatent;
    d.WholeHouseLatentLoad = t.latent;
    d.WholeHouseTotalGain = t.total;
    emit houseChanged();
}

void Design::startNew()
{
    m_model.ResetForNewDesign();
    m_fileName.clear();
    m_summaryOnly = false;
    m_stage = Stage::Site;
    m_inputs.clear();
    m_rooms.clear();
    m_nextRoom.reset();
    m_fanBasis.reset();
    m_equipment.reset();
    m_ducts.reset();
    m_siteFacts = SiteFacts();
    setModified(false);
    emit replaced();
}

void Design::setFanBasis(const std::optional<fancfm::Basis> &basis)
{
    if (m_fanBasis == basis)
        return;
    m_fanBasis = basis;
    setModified(true);
    emit houseChanged();
}

void Design::setEquipment(const std::optional<equipment::Entries> &e)
{
    if (m_equipment == e)
        return;
    m_equipment = e;
    setModified(true);
}

void Design::setDucts(const std::optional<ductsizing::Entries> &d)
{
    if (m_ducts == d)
        return;
    m_ducts = d;
    setModified(true);
}

void Design::setSiteFacts(const SiteFacts &f)
{
    if (m_siteFacts == f)
        return;
    m_siteFacts = f;
    setModified(true);
}

void Design::assign(const Design &o)
{
    m_equipment = o.m_equipment;
    m_ducts = o.m_ducts;
    m_siteFacts = o.m_siteFacts;
    m_model = o.m_model;
    m_summaryOnly = o.m_summaryOnly;
    m_stage = o.m_stage;
    m_inputs = o.m_inputs;
    m_rooms = o.m_rooms;
    m_nextRoom = o.m_nextRoom;
    m_fanBasis = o.m_fanBasis;
    emit replaced();
}

QString Design::summaryOnlyMessage()
{
    return QStringLiteral("Rooms can't be added to this design: it was opened from a file that holds only its "
                          "summary sheet, not the rooms and entries it was made from.\r\n"
                          "It can be read, printed and saved under another name. Use New Design to enter a house.");
}

// ---------------------------------------------------------------------------------------------------- records

QList<QStringList> Design::toRecords() const
{
    QList<QStringList> out;
    out << QStringList{StageRecord, QString::fromLatin1(StageNames[int(m_stage)])};
    for (const QStringList &f : m_model.fieldRecords())
        out << (QStringList{ModelRecord} + f);
    for (auto form = m_inputs.cbegin(); form != m_inputs.cend(); ++form)
        for (auto c = form->cbegin(); c != form->cend(); ++c)
            out << QStringList{FormRecord, form.key(), c.key(), c.value()};
    const auto room = [&out](const QString &number, const RoomRecord &r, bool added) {
        out << QStringList{RoomRecordKind, number, added ? QStringLiteral("added") : QStringLiteral("next")};
        const QMap<QString, QString> e = r.entries.toMap();
        for (auto it = e.cbegin(); it != e.cend(); ++it)
            out << QStringList{RoomRecordKind, number, QStringLiteral("entry"), it.key(), it.value()};
        for (auto it = r.multipliers.values.cbegin(); it != r.multipliers.values.cend(); ++it)
            out << QStringList{RoomRecordKind, number, QStringLiteral("htm"), it.key(), figureText(it.value())};
        out << QStringList{RoomRecordKind, number, QStringLiteral("wall2chosen"), flag(r.multipliers.wall2Chosen)};
        if (added)
            out << QStringList{RoomRecordKind, number, QStringLiteral("share"), r.gain, r.loss,
                               QString::number(r.people)};
        if (added && r.correction) {
            const QString c = QStringLiteral("correction");
            out << QStringList{RoomRecordKind, number, c};
            const QMap<QString, QString> ce = r.correction->entries.toMap();
            for (auto it = ce.cbegin(); it != ce.cend(); ++it)
                out << QStringList{RoomRecordKind, number, c, QStringLiteral("entry"), it.key(), it.value()};
            const roomload::Multipliers &cm = r.correction->multipliers;
            for (auto it = cm.values.cbegin(); it != cm.values.cend(); ++it)
                out << QStringList{RoomRecordKind, number, c, QStringLiteral("htm"), it.key(), figureText(it.value())};
            out << QStringList{RoomRecordKind, number, c, QStringLiteral("wall2chosen"), flag(cm.wall2Chosen)};
        }
    };
    if (m_fanBasis)
        out << QStringList{FanRecord, m_fanBasis->actual ? QStringLiteral("actual") : QStringLiteral("perton"),
                           QString::number(m_fanBasis->figure, 'g', 17)};
    out << permitrecords::write(m_equipment, m_ducts, m_siteFacts);
    for (int i = 0; i < m_rooms.size(); ++i)
        room(QString::number(i + 1), m_rooms.at(i), true);
    if (m_nextRoom)
        room(QString::number(m_rooms.size() + 1), *m_nextRoom, false);
    return out;
}

void Design::fromRecords(const TextRecords &records, const QString &fileName, Design &into)
{
    Design d;
    d.m_model.ResetForNewDesign();
    bool sawStage = false;
    // Rooms by number, with what each was declared as and what it has been given.
    struct Room
    {
        bool added = false;
        int line = 0;
        QMap<QString, QString> entries;
        RoomRecord record;
        bool share = false;
        // A correction not yet added: declared, then its entries and multipliers.
        bool correction = false;
        QMap<QString, QString> correctionEntries;
        RoomCorrection corrected;
    };
    QMap<int, Room> rooms;
    QSet<QString> fields;
    permitrecords::Reader permit(fileName);

    for (const TextRecord &r : records) {
        const QStringList &w = r.words;
        const auto need = [&](int count) {
            if (w.size() != count)
                damaged(fileName, r.line, QStringLiteral("a %1 record has %2 fields, not %3")
                                             .arg(w.value(0)).arg(w.size() - 1).arg(count - 1));
        };
        const QString kind = w.value(0);
        if (kind == StageRecord) {
            need(2);
            if (sawStage)
                damaged(fileName, r.line, QStringLiteral("the stage is given twice"));
            int found = -1;
            for (int i = 0; i < 4; ++i)
                if (w.at(1) == QLatin1String(StageNames[i]))
                    found = i;
            if (found < 0)
                damaged(fileName, r.line, QStringLiteral("unknown stage \"%1\"").arg(w.at(1)));
            d.m_stage = Stage(found);
            sawStage = true;
        } else if (kind == ModelRecord) {
            if (w.size() < 3)
                damaged(fileName, r.line, QStringLiteral("a model record needs a field and its value"));
            if (fields.contains(w.at(1)))
                damaged(fileName, r.line, QStringLiteral("the field %1 is given twice").arg(w.at(1)));
            fields.insert(w.at(1));
            QString why;
            if (!d.m_model.setFieldFromRecord(w.mid(1), &why))
                damaged(fileName, r.line, why);
            why = designcheck::fieldProblem(d.m_model, w.at(1));
            if (!why.isEmpty())
                damaged(fileName, r.line, why);
        } else if (kind == FormRecord) {
            need(4);
            QMap<QString, QString> &inputs = d.m_inputs[w.at(1)];
            if (inputs.contains(w.at(2)))
                damaged(fileName, r.line, QStringLiteral("%1 of %2 is given twice").arg(w.at(2), w.at(1)));
            inputs.insert(w.at(2), w.at(3));
        } else if (kind == FanRecord) {
            need(3);
            if (d.m_fanBasis)
                damaged(fileName, r.line, QStringLiteral("the fan air flow is given twice"));
            const bool actual = w.at(1) == QLatin1String("actual");
            if (!actual && w.at(1) != QLatin1String("perton"))
                damaged(fileName, r.line, QStringLiteral("the fan air flow is based on \"%1\"").arg(w.at(1)));
            bool ok = false;
            const double figure = w.at(2).toDouble(&ok);
            if (!ok || !std::isfinite(figure) || figure <= 0 || figure > 99999)
                damaged(fileName, r.line, QStringLiteral("\"%1\" is no fan air flow").arg(w.at(2)));
            d.m_fanBasis = fancfm::Basis{actual, figure};
        } else if (permitrecords::Reader::owns(kind)) {
            permit.read(r);
        } else if (kind == RoomRecordKind) {
            bool ok = false;
            const int number = w.value(1).toInt(&ok);
            if (!ok || number < 1 || number > 65535)
                damaged(fileName, r.line, QStringLiteral("\"%1\" is no room number").arg(w.value(1)));
            const QString what = w.value(2);
            if (what == QLatin1String("added") || what == QLatin1String("next")) {
                need(3);
                if (rooms.contains(number))
                    damaged(fileName, r.line, QStringLiteral("room %1 is given twice").arg(number));
                Room room;
                room.added = what == QLatin1String("added");
                room.line = r.line;
                rooms.insert(number, room);
                continue;
            }
            if (!rooms.contains(number))
                damaged(fileName, r.line, QStringLiteral("room %1 is not declared before its figures").arg(number));
            Room &room = rooms[number];
            if (what == QLatin1String("correction")) {
                if (w.size() == 3) {
                    if (!room.added || room.correction)
                        damaged(fileName, r.line, QStringLiteral("room %1 has a correction it can't have").arg(number));
                    room.correction = true;
                    continue;
                }
                if (!room.correction)
                    damaged(fileName, r.line,
                            QStringLiteral("room %1's correction is not declared before its figures").arg(number));
                const QString part = w.value(3);
                if (part == QLatin1String("entry")) {
                    need(6);
                    if (room.correctionEntries.contains(w.at(4)))
                        damaged(fileName, r.line,
                                QStringLiteral("room %1's corrected %2 is given twice").arg(number).arg(w.at(4)));
                    const QString why = designcheck::entryProblem(w.at(4), w.at(5));
                    if (!why.isEmpty())
                        damaged(fileName, r.line, why);
                    room.correctionEntries.insert(w.at(4), w.at(5));
                } else if (part == QLatin1String("htm")) {
                    need(6);
                    if (!roomload::Multipliers::labelNames().contains(w.at(4)))
                        damaged(fileName, r.line, QStringLiteral("a room has no multiplier %1").arg(w.at(4)));
                    if (room.corrected.multipliers.values.contains(w.at(4)))
                        damaged(fileName, r.line,
                                QStringLiteral("room %1's corrected %2 is given twice").arg(number).arg(w.at(4)));
                    const QString why = designcheck::multiplierProblem(w.at(4), w.at(5));
                    if (!why.isEmpty())
                        damaged(fileName, r.line, why);
                    room.corrected.multipliers.setCaption(w.at(4), w.at(5));
                } else if (part == QLatin1String("wall2chosen")) {
                    need(5);
                    if (w.at(4) != QLatin1String("0") && w.at(4) != QLatin1String("1"))
                        damaged(fileName, r.line, QStringLiteral("wall2chosen must be 0 or 1"));
                    room.corrected.multipliers.wall2Chosen = w.at(4) == QLatin1String("1");
                } else {
                    damaged(fileName, r.line, QStringLiteral("unknown room correction record \"%1\"").arg(part));
                }
            } else if (what == QLatin1String("entry")) {
                need(5);
                if (room.entries.contains(w.at(3)))
                    damaged(fileName, r.line, QStringLiteral("room %1's %2 is given twice").arg(number).arg(w.at(3)));
                const QString why = designcheck::entryProblem(w.at(3), w.at(4));
                if (!why.isEmpty())
                    damaged(fileName, r.line, why);
                room.entries.insert(w.at(3), w.at(4));
            } else if (what == QLatin1String("htm")) {
                need(5);
                if (!roomload::Multipliers::labelNames().contains(w.at(3)))
                    damaged(fileName, r.line, QStringLiteral("a room has no multiplier %1").arg(w.at(3)));
                if (room.record.multipliers.values.contains(w.at(3)))
                    damaged(fileName, r.line, QStringLiteral("room %1's %2 is given twice").arg(number).arg(w.at(3)));
                const QString why = designcheck::multiplierProblem(w.at(3), w.at(4));
                if (!why.isEmpty())
                    damaged(fileName, r.line, why);
                // A figure, or in older files the label's caption (".10", a lone "." for 0, "" for none).
                room.record.multipliers.setCaption(w.at(3), w.at(4));
            } else if (what == QLatin1String("wall2chosen")) {
                need(4);
                if (w.at(3) != QLatin1String("0") && w.at(3) != QLatin1String("1"))
                    damaged(fileName, r.line, QStringLiteral("wall2chosen must be 0 or 1"));
                room.record.multipliers.wall2Chosen = w.at(3) == QLatin1String("1");
            } else if (what == QLatin1String("share")) {
                need(6);
                if (!room.added || room.share)
                    damaged(fileName, r.line, QStringLiteral("room %1 has a share it can't have").arg(number));
                for (int i : {3, 4})
                    if (!w.at(i).isEmpty() && !num::isNumeric(w.at(i)))
                        damaged(fileName, r.line, QStringLiteral("the share \"%1\" is not a number").arg(w.at(i)));
                bool okPeople = false;
                const int people = w.at(5).toInt(&okPeople);
                if (!okPeople || people < 0 || people > 9999)
                    damaged(fileName, r.line, QStringLiteral("\"%1\" occupants").arg(w.at(5)));
                const QString why = designcheck::shareProblem(w.at(3), w.at(4), people);
                if (!why.isEmpty())
                    damaged(fileName, r.line, why);
                room.record.gain = w.at(3);
                room.record.loss = w.at(4);
                room.record.people = people;
                room.share = true;
            } else {
                damaged(fileName, r.line, QStringLiteral("unknown room record \"%1\"").arg(what));
            }
        } else {
            damaged(fileName, r.line, QStringLiteral("unknown record \"%1\"").arg(kind));
        }
    }

    // The rooms run 1, 2, 3, ... with at most the room being entered after the added ones.
    int expected = 1;
    for (auto it = rooms.begin(); it != rooms.end(); ++it, ++expected) {
        Room &room = it.value();
        if (it.key() != expected)
            damaged(fileName, room.line, QStringLiteral("room %1 comes where room %2 should").arg(it.key()).arg(expected));
        if (!room.added && std::next(it) != rooms.end())
            damaged(fileName, room.line, QStringLiteral("the room being entered must be the last"));
        if (room.added && !room.share)
            damaged(fileName, room.line, QStringLiteral("room %1 has no share of the house").arg(it.key()));
        QString why;
        if (!roomload::Entries::fromMap(room.entries, &room.record.entries, &why))
            damaged(fileName, room.line, why);
        // Reopened, every room is worked out again from its entries and multipliers (and a correction waiting
        // for Add To Load from its own): that must not fail.
        if (room.correction) {
            if (!roomload::Entries::fromMap(room.correctionEntries, &room.corrected.entries, &why))
                damaged(fileName, room.line, why);
            room.record.correction = room.corrected;
        }
        try {
            roomload::compute(room.record.entries, room.record.multipliers);
            if (room.correction)
                roomload::compute(room.corrected.entries, room.corrected.multipliers);
        } catch (const RuntimeError &e) {
            damaged(fileName, room.line, QStringLiteral("room %1 can't be worked out from its figures (%2)")
                                             .arg(it.key())
                                             .arg(e.description()));
        }
        if (room.added)
            d.m_rooms << room.record;
        else
            d.m_nextRoom = room.record;
    }
    if (!sawStage)
        damaged(fileName, records.isEmpty() ? 1 : records.first().line, QStringLiteral("the design has no stage"));
    // The rooms must make a house: their occupants and loads add up within the house's fields.
    const int houseLine = rooms.isEmpty() ? records.first().line : rooms.last().line;
    QString problem;
    try {
        problem = d.totalsOf(d.m_rooms).problem;
    } catch (const RuntimeError &e) {
        problem = QStringLiteral("the house's totals can't be worked out (%1)").arg(e.description());
    }
    if (!problem.isEmpty())
        damaged(fileName, houseLine, problem);
    permit.finish();
    d.m_equipment = permit.equipment;
    d.m_ducts = permit.ducts;
    d.m_siteFacts = permit.site;
    into.assign(d);
}
