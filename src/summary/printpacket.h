#pragma once

#include "grid/sheet.h"
#include "summary/printsummaries.h"

#include <QDate>

class Design;

// "Print Permit Pac&ket": the printer dialog, then one document for a building department's plan review: the
// plan-review page, the design's assumptions, the design summary, the room loads (left out while no room is in
// the house) and the duct sizes by room. Every page carries the Prepared For name, the date printed and "Page N
// of M", and above them the program and its version and "Loads by the Calora HTM method". A printer error is a
// RuntimeError 482 for the caller's handler; cancelling the printer dialog prints nothing.
void PrintPermitPacket();

// The packet's pages, with the sheets made for them, ready to print.
class PermitPacket
{
public:
    PermitPacket(const Design &design, const grid::Sheet &summary, const report::OtherConsiderations &other,
                 const QDate &printed);
    PrintDocument &document() { return m_document; }

    // What every page says of the program: "Calora 4.13 · Loads by the Calora HTM method".
    static QString footerNote();

private:
    grid::Sheet m_review, m_assumptions, m_roomLoads, m_ducts;
    QList<int> m_roomStarts;
    PrintDocument m_document;
};
