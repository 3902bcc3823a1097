/*
 * Gives the controls of one room form their spoken names and descriptions from a single table,
 * then sets up how its scrolling page handles focus. The page follows the focus from box to box,
 * and an event filter on it hands focus that lands on the page itself to the room name box. The
 * form's controls must exist before the call, since they are looked up by object name.
 */
#include "roomnames.h"

#include "util/accessnames.h"
#include "util/form.h"

#include <QApplication>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

void nameRoomControls(QWidget *room)
{
    // One wording serves both door boxes, and the next one all five glass boxes, so they can't
    // drift apart.
    static const char *const door = "Check if the door is in Wall 2";
    static const char *const window = "Check if the window is in Wall 2";
    speech::name(room, {
        {"cboRm", "Room name", "Type the room's name or pick one"},
        {"Text1", "Room square feet", "Conditioned square feet of the room"},
        {"txtCeilHt", "Room ceiling height, feet", "The house's common height unless this room differs"},
        {"txtRunFt", "Wall 1 running feet", "Running feet of exposed wall"},
        {"txtPeople", "People", "Enter if the room is usually occupied"},
        {"txtAppl", "Appliances", "If kitchen or utility"},
        {"chkWall2", "Room has Wall 2"},
        {"txtRunFt2", "Wall 2 running feet", "Running feet of exposed Wall 2"},
        {"txtNgainft", "North glass area", "Summer glass facing north, sq.ft."},
        {"txtNEgainft", "NE or NW glass area", "Summer glass facing northeast or northwest, sq.ft."},
        {"txtEWgainft", "E or W glass area", "Summer glass facing east or west, sq.ft."},
        {"txtSEgainft", "SE or SW glass area", "Summer glass facing southeast or southwest, sq.ft."},
        {"txtSgainft", "South glass area", "Summer glass facing south, sq.ft."},
        {"txtSkygainft", "Skylight area", "Skylight glass, sq.ft."},
        {"chkInWall2N", "North glass in Wall 2", window},
        {"chkInWall2NE", "NE or NW glass in Wall 2", window},
        {"chkInWall2EW", "E or W glass in Wall 2", window},
        {"chkInWall2SE", "SE or SW glass in Wall 2", window},
        {"chkInWall2S", "South glass in Wall 2", window},
        {"txtLossftWinB", "Window B area", "Winter glass of window type B, sq.ft."},
        {"txtLossftDrglass", "Glass door area", "Winter glass of the glass doors, sq.ft."},
        {"txtDrAft", "Door A area", "Doors of type A, sq.ft."},
        {"txtDrBft", "Door B area", "Doors of type B, sq.ft."},
        {"chkInWall2DrA", "Door A in Wall 2", door},
        {"chkInWall2DrB", "Door B in Wall 2", door},
        {"txtWallft", "Wall 1 net area", "Net wall area, sq.ft."},
        {"txtWall2ft", "Wall 2 net area", "Net Wall 2 area, sq.ft."},
        {"txtCeilAft", "Ceiling A area", "Ceiling of type A, sq.ft.; double-click for the ceiling and floor worksheet"},
        {"txtCeilBft", "Ceiling B area", "Ceiling of type B, sq.ft.; double-click for the ceiling and floor worksheet"},
        {"txtFloorAft", "Floor A area", "Floor of type A, sq.ft. or running feet; double-click for the worksheet"},
        {"txtFloorBft", "Floor B area", "Floor of type B, sq.ft. or running feet; double-click for the worksheet"},
        {"SSCommand1", "Reset the room", "Clears the room's entries"},
        {"cmdNextRm", "Add To Load", "Adds the room's loads to the house and opens the next room"},
        {"cmdDeleteRm", "Delete Room", "Takes this room out of the load"},
        {"cmdPrintRm", "Print Room", "Prints this room's loads"},
    });
    // Looked up only after the names are given, so a form without the page or the name box still
    // has its spoken names and goes without the focus rules alone.
    auto *scroll = room->findChild<QScrollArea *>(QStringLiteral("roomScroll"));
    auto *name = room->findChild<QWidget *>(QStringLiteral("cboRm"));
    if (!scroll || !name)
        return;
    scroll->setAccessibleName(QStringLiteral("Room page"));
    forms::followFocus(scroll);
    // A room shown with the focus on the page around its boxes (a new room, as its window comes up) starts on
    // its first box instead, as if the designer had stepped into it: the box's own focus rules run.
    class FirstBox : public QObject
    {
    public:
        // The page is the filter's parent, so the filter is deleted with it and m_page can't
        // outlive its target.
        FirstBox(QScrollArea *page, QWidget *first) : QObject(page), m_page(page), m_first(first) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            // A disabled or hidden name box can't take the focus, so the page keeps it then. The
            // move waits for the next turn of the event loop, when the current focus change is
            // finished; with m_first as context, it is dropped if the box is destroyed first.
            if (e->type() == QEvent::FocusIn && m_first->isEnabled() && m_first->isVisible())
                QTimer::singleShot(0, m_first, [page = m_page, first = m_first] {
                    // The focus may have moved on meanwhile, for example by a click in another
                    // box, and must not be pulled back.
                    if (QApplication::focusWidget() == page)
                        first->setFocus(Qt::OtherFocusReason);
                });
            // The event is only watched: the page still handles it itself.
            return false;
        }

    private:
        QScrollArea *m_page;
        QWidget *m_first;
    };
    scroll->installEventFilter(new FirstBox(scroll, name));
}
