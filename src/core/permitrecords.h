#pragma once

#include "ductsizing.h"
#include "equipment.h"
#include "textrecords.h"

#include <QSet>
#include <QString>
#include <optional>

// What a plan review asks of the building besides its loads, entered on the site form.
struct SiteFacts
{
    QString frontDoor;              // the way the front door faces: "N", "NE", ... "NW"; "" not entered
    std::optional<int> bedrooms;
    QString licence;                // the designer's licence number
    bool operator==(const SiteFacts &) const = default;
    bool isEmpty() const { return frontDoor.isEmpty() && !bedrooms && licence.isEmpty(); }
};

// The design-file records of the equipment, the duct design and the site facts (docs/sheet-format.md). Each
// figure record names a figure that is an entry of a form, and is read by that entry's rule of the entries table,
// so a file can hold nothing the form would refuse.
namespace permitrecords {

// The directions the front door may face, clockwise from north.
const QStringList &directions();

// The figures by their record names and the entries that take them: ("total", "frmEquip", "txtTotalCap").
struct FigureName
{
    const char *record;
    const char *form;
    const char *control;
};
const QList<FigureName> &equipmentFigures();
const QList<FigureName> &ductFigures();

// The entries' figure of a record name, to read and write the form's boxes by.
std::optional<double> *figure(equipment::Entries &e, const QString &record);
std::optional<double> *figure(ductsizing::Entries &e, const QString &record);

QList<QStringList> write(const std::optional<equipment::Entries> &equipment,
                         const std::optional<ductsizing::Entries> &ducts, const SiteFacts &site);

// Reads the records of these kinds, one by one, whole or not at all: the first fault throws RuntimeError 321
// naming the file and the line.
class Reader
{
public:
    explicit Reader(const QString &fileName) : m_file(fileName) {}
    static bool owns(const QString &kind);
    void read(const TextRecord &record);
    // Checks what can only be checked once every record is in (the equipment's system, the duct material).
    void finish();

    std::optional<equipment::Entries> equipment;
    std::optional<ductsizing::Entries> ducts;
    SiteFacts site;

private:
    QString m_file;
    QSet<QString> m_seen;
    bool m_system = false, m_material = false;
    int m_equipmentLine = 0, m_ductsLine = 0;
};

} // namespace permitrecords
