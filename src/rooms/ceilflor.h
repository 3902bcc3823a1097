#pragma once

#include "util/controls.h"
#include "util/form.h"

#include <QPointer>
#include <optional>

class FrmRoom;

// "Ceiling and Floor Worksheet": per ceiling and floor construction, whether it covers the room's area, a
// different area or none. OK stores the four areas in the design; the room picks them up with its running
// feet of wall, or at once when its walls are already there. A slab floor is measured by the running feet of its
// edge, so it has no "same as the room" answer.
class CeilFloor : public Form
{
    Q_OBJECT
public:
    CeilFloor();

    void Form_Load() override;

    Panel *SSCeilA, *SSFloorA, *SSCeilB, *SSFloorB;
    OptionButton *OptCA1, *OptCA2, *OptCA3;
    OptionButton *OptFA1, *OptFA2, *OptFA3;
    OptionButton *OptCB1, *OptCB2, *OptCB3;
    OptionButton *OptFB1, *OptFB2, *OptFB3;
    TextBox *txtCeilA, *txtFloorA, *txtCeilB, *txtFloorB;
    CommandButton *SSCommand1;

    // The room whose area showed the worksheet.
    void setRoom(FrmRoom *room) { m_room = room; }
    FrmRoom *room() const { return m_room; }

private:
    QPointer<FrmRoom> m_room;
    // The area a panel stands for (the room's, a typed one, or none); nullopt when a typed one is refused.
    std::optional<qint16> panelArea(OptionButton *same, OptionButton *different, TextBox *area);
    Panel *panel(const QString &name, const QString &title, const QString &different, const QString &prefix,
                 OptionButton **same, OptionButton **other, OptionButton **none, TextBox **area,
                 const QString &areaName);
    void txtCeilA_Change();
    void txtFloorA_Change();
    void txtCeilB_Change();
    void txtFloorB_Change();
    void SSCommand1_Click();
};
