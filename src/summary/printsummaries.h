#pragma once

#include "grid/gridprint.h"
#include "grid/sheet.h"
#include "report/loadchart.h"
#include "report/reportsheets.h"

#include <QDate>
#include <QList>
#include <memory>

class Design;
struct RoomRecord;
class QPagedPaintDevice;
class QPrinter;

// "&Print Summary": the printer dialog, then the design's reports as one document: the design summary (a page of
// the design's assumptions before the summary sheet's block), the material and multiplier summary, "Calora
// Room Loads" and the load chart (both left out while no room is in the house, and for a design opened from its
// summary sheet alone).
// Every page carries the Prepared For name, the date printed and "Page N of M". A printer error is a RuntimeError
// 482 for the caller's handler; nothing more is printed then. Cancelling the printer dialog prints nothing.
void PrintSummaries();

// Prints one room's "Room Loads" page, for the room form's print command: the printer dialog, then the room. number
// is a room in the house or the room being entered (the number after the last); RuntimeError 9 for any other.
void PrintRoomLoads(int number);
// The same for a room as its form shows it (its entries and multipliers, before they were added to the load), under
// its number.
void PrintRoomLoads(int number, const RoomRecord &room);

// Prints the load chart alone, as the last page of the design prints it (the chart window's print command): the
// printer dialog, then the page.
void PrintLoadChart();

// The design summary and the material and multiplier summary as blocks of the sheet, in the order they print: the
// design summary runs down as far as the sheet's room table does.
QList<grid::PrintOptions> summaryReports(const grid::Sheet &sheet);

// A document of sheet blocks printed one after another, each from a new page, its pages numbered through.
class PrintDocument
{
public:
    // The sheet must outlive the document.
    void add(const grid::Sheet &sheet, const grid::PrintOptions &options);
    // A page the caller draws (the load chart), framed and numbered as the others, in the sheet's default font.
    void addDrawn(const grid::Sheet &fonts, const grid::PrintOptions &options, grid::PageDrawing draw);
    // Every page's foot: the Prepared For name at the left and the date printed in the middle. The name also
    // names the print job, after the first report's title ("Calora Design Summary - Smith residence").
    void setFooter(const QString &preparedFor, const QDate &printed);
    // A line above every page's foot (the program and the method of a permit packet).
    void setFooterNote(const QString &note);
    const QList<grid::PrintOptions> &parts() const { return m_options; }
    // The pages the document takes on the device.
    int pageCount(QPagedPaintDevice &device) const;
    // One print job on the printer. Throws RuntimeError 482 when the printer can't take it.
    void print(QPrinter &printer) const;

private:
    QList<const grid::Sheet *> m_sheets;
    QList<grid::PrintOptions> m_options;
    // Beside each part: how it is drawn, when it is a drawn page; empty for a sheet block.
    QList<grid::PageDrawing> m_drawings;
    QString m_preparedFor;
};

// The design's reports, with the sheets made for them, ready to print.
class DesignReports
{
public:
    // All reports, as the Print command prints them.
    DesignReports(const Design &design, const grid::Sheet &summary, const report::OtherConsiderations &other,
                  const QDate &printed);
    // Only the "Room Loads" page of one room.
    DesignReports(const grid::Sheet &summary, const report::RoomLoads &room, const QDate &printed);
    // Only the load chart.
    DesignReports(const grid::Sheet &summary, const report::LoadChart &chart, const QDate &printed);

    PrintDocument &document() { return m_document; }

private:
    void addRoomLoads(const QList<report::RoomLoads> &rooms);
    void addLoadChart(const report::LoadChart &chart, const grid::Sheet &summary);

    grid::Sheet m_assumptions;
    grid::Sheet m_roomLoads;
    QList<int> m_roomStarts;
    PrintDocument m_document;
};

// "Other Considerations" as the design holds it, or as its form shows it while it is open (not yet finished).
report::OtherConsiderations otherConsiderations(const Design &design);

// The footer's date: "Printed May 1, 2024".
QString printedOn(const QDate &date);
