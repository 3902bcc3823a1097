#pragma once

#include "designmodel.h"
#include "fancfm.h"
#include "permitrecords.h"
#include "roomload.h"
#include "textrecords.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <optional>

namespace grid {
class Sheet;
}

// What a room's form holds since the room was last added, when that differs from what was added: kept with the
// design (a file keeps it too), never counted in the house until Add To Load takes it.
struct RoomCorrection
{
    roomload::Entries entries;
    roomload::Multipliers multipliers;
    bool operator==(const RoomCorrection &o) const { return entries == o.entries && multipliers == o.multipliers; }
};

// A room of the design as the document keeps it: what was entered, the multipliers it was computed with, and
// what went into the house when it was last added (its totals as the sheet shows them, and its occupants). The
// house, its sheet rows, totals, reports and export hold these; a correction not yet added waits beside them.
struct RoomRecord
{
    roomload::Entries entries;
    roomload::Multipliers multipliers;
    QString gain;
    QString loss;
    int people = 0;
    std::optional<RoomCorrection> correction;

    // A room as the house takes it: its entries and multipliers with the share their figures come to.
    static RoomRecord added(const roomload::Entries &entries, const roomload::Multipliers &multipliers,
                            const roomload::Figures &figures);
};

// The design a designer works on, as a document: its model, every input of its forms, the rooms added to the
// house, the file it was last opened from or saved to, and whether it has changed since. One per run; New Design
// and Open start it again. No widgets: the forms show parts of it and write the designer's entries back.
class Design : public QObject
{
    Q_OBJECT
public:
    Design();
    ~Design() override;

    // How far the designer has come: the form a reopened design goes back to.
    enum class Stage { Site, Envelope, Infiltration, Rooms };

    // The program's one design, for code beneath the application object (the calculator's copy target).
    static Design &current();
    static void setCurrent(Design *design);

    DesignModel &model() { return m_model; }
    const DesignModel &model() const { return m_model; }

    // The design's summary sheet: its room rows and whole-house block are written from the design's figures
    // (report/summarysheet.h); the summary window shows it and writes a designer's edits into it. New Design
    // and Open give it its content (the template, the file's sheet).
    grid::Sheet &sheet() { return *m_sheet; }
    const grid::Sheet &sheet() const { return *m_sheet; }

    // Unsaved work: anything written into the design since it was last started, opened or saved.
    bool isModified() const { return m_modified; }
    void setModified(bool on);

    // The file the design was opened from or last saved to; "" for a design never saved.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // A design opened from a file that holds only its summary sheet: the rooms and entries it was made from are
    // not in the file, so it can be read, printed and saved, but no room can be added to it.
    bool isSummaryOnly() const { return m_summaryOnly; }
    // Set as a design is opened: what shows the house's figures is told, as for a design replaced.
    void setSummaryOnly(bool on)
    {
        if (m_summaryOnly == on)
            return;
        m_summaryOnly = on;
        emit replaced();
    }
    // What the forms say when asked to add to such a design.
    static QString summaryOnlyMessage();

    Stage stage() const { return m_stage; }
    void setStage(Stage s);

    // ---- the forms' inputs: control name -> its text, or "1"/"0" for an option or check box. Keeping them is
    // not a change of the design by itself.
    QMap<QString, QString> inputs(const QString &form) const { return m_inputs.value(form); }
    void setInputs(const QString &form, const QMap<QString, QString> &inputs);

    // ---- rooms
    // The rooms in the house, room 1 first.
    const QList<RoomRecord> &rooms() const { return m_rooms; }
    int roomCount() const { return int(m_rooms.size()); }
    // Puts a room into the house (a room number one past the last adds it) or updates one that is in it.
    void setRoom(int number, const RoomRecord &room);
    // Takes a room out of the house; the rooms after it move up one number.
    void removeRoom(int number);
    // The room being entered, not yet in the house (its entries are kept with the design).
    const std::optional<RoomRecord> &nextRoom() const { return m_nextRoom; }
    void setNextRoom(const std::optional<RoomRecord> &room);

    // The whole-house figures from the rooms in the house: sensible gain, heat loss, occupants and their latent
    // gain, latent load (the infiltration's, never below 0, and the occupants'), total gain.
    struct HouseTotals
    {
        DesignValue sensible, loss, latent, total;
        QString occupants;
        qint16 occupantLatent = 0;
        // Why these rooms can't make a house (more occupants than the latent gain field holds); "" when they can.
        QString problem;
    };
    HouseTotals totalsOf(const QList<RoomRecord> &rooms) const;
    // The totals of the rooms as they stand, into the model.
    void applyTotals(const HouseTotals &t);

    // ---- the fan air flow
    // What the rooms' fan CFM was last applied from; none until the fan calculator's Apply. Once applied, the
    // rooms' air flow follows the house as it changes.
    const std::optional<fancfm::Basis> &fanBasis() const { return m_fanBasis; }
    void setFanBasis(const std::optional<fancfm::Basis> &basis);

    // ---- what a plan review asks beyond the loads: the equipment chosen, the duct design and the site's facts
    // (front door, bedrooms, the designer's licence). No equipment or ducts until entered.
    const std::optional<equipment::Entries> &equipment() const { return m_equipment; }
    void setEquipment(const std::optional<equipment::Entries> &e);
    const std::optional<ductsizing::Entries> &ducts() const { return m_ducts; }
    void setDucts(const std::optional<ductsizing::Entries> &d);
    const SiteFacts &siteFacts() const { return m_siteFacts; }
    void setSiteFacts(const SiteFacts &f);

    // A new design: the model reset as New Design resets it, no rooms, no inputs, no file, nothing to save.
    void startNew();

    // ---- the design's records in a design file (besides its summary sheet)
    QList<QStringList> toRecords() const;
    // Reads a file's design records into a fresh document, whole or not at all: the first fault throws
    // RuntimeError 321 naming the file and the line, and leaves into untouched.
    static void fromRecords(const TextRecords &records, const QString &fileName, Design &into);
    // Copies everything but the file name and the modified flag.
    void assign(const Design &other);

signals:
    void modifiedChanged(bool modified);
    // Every change the unsaved-work question counts, the first and each one after it (the crash-recovery copy
    // follows them).
    void changed();
    // The house changed: a room put in, updated or taken out, its totals applied, the fan air flow applied.
    void houseChanged();
    // The design was replaced as a whole (New Design, Open): for what shows the house's figures (the load chart).
    void replaced();

private:
    DesignModel m_model;
    grid::Sheet *m_sheet;
    QString m_fileName;
    bool m_modified = false;
    bool m_summaryOnly = false;
    Stage m_stage = Stage::Site;
    QMap<QString, QMap<QString, QString>> m_inputs;
    QList<RoomRecord> m_rooms;
    std::optional<RoomRecord> m_nextRoom;
    std::optional<fancfm::Basis> m_fanBasis;
    std::optional<equipment::Entries> m_equipment;
    std::optional<ductsizing::Entries> m_ducts;
    SiteFacts m_siteFacts;
};
