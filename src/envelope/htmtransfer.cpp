#include "htmtransfer.h"

#include "core/designmodel.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "util/controls.h"
#include "util/form.h"
#include "util/multiplierholder.h"

namespace htmtransfer {

namespace {
// The runtime's number for a control looked up by a name the form does not have.
constexpr int ControlNotFound = 730;

double n(const DesignValue &v) { return v.toNumber(); }
// A single is shown by its own shortest decimal (0.35, not 0.3499999940395355), so it rounds as the designer reads it.
double n(float v) { return num::decimalValue(v); }

const EnvelopeLabel kLabels[] = {
    {"lblGainhtmN", [](const DesignModel &d) { return n(d.GainHtmN); }},
    {"lblGainhtmNE", [](const DesignModel &d) { return n(d.GainHtmNE); }},
    {"lblGainhtmEW", [](const DesignModel &d) { return n(d.GainHtmEW); }},
    {"lblGainhtmSE", [](const DesignModel &d) { return n(d.GainHtmSE); }},
    {"lblGainhtmS", [](const DesignModel &d) { return n(d.GainHtmS); }},
    {"lblGainhtmSky", [](const DesignModel &d) { return n(d.GainHtmSky); }},
    {"lblLosshtmWinA", [](const DesignModel &d) { return n(d.LossHtmWinA); }},
    {"lblLosshtmWinB", [](const DesignModel &d) { return n(d.LossHtmWinB); }},
    {"lblLosshtmDrGlass", [](const DesignModel &d) { return n(d.LossHtmDoorGlass); }},
    {"lblLosshtmSky", [](const DesignModel &d) { return n(d.LossHtmSky); }},
    {"lblGainhtmDrA", [](const DesignModel &d) { return n(d.GainHtmDoorA); }},
    {"lblGainhtmDrB", [](const DesignModel &d) { return n(d.GainHtmDoorB); }},
    {"lblLosshtmDrA", [](const DesignModel &d) { return n(d.LossHtmDoorA); }},
    {"lblLosshtmDrB", [](const DesignModel &d) { return n(d.LossHtmDoorB); }},
    {"lblGainhtmWall", [](const DesignModel &d) { return n(d.GainHtmWall); }},
    {"lblGainhtmWall2", [](const DesignModel &d) { return n(d.GainHtmWall2); }},
    {"lblLosshtmWall", [](const DesignModel &d) { return n(d.LossHtmWall); }},
    {"lblLosshtmWall2", [](const DesignModel &d) { return n(d.LossHtmWall2); }},
    {"lblGainhtmCeilA", [](const DesignModel &d) { return n(d.GainHtmCeilA); }},
    {"lblGainhtmCeilB", [](const DesignModel &d) { return n(d.GainHtmCeilB); }},
    {"lblLosshtmCeilA", [](const DesignModel &d) { return n(d.LossHtmCeilA); }},
    {"lblLosshtmCeilB", [](const DesignModel &d) { return n(d.LossHtmCeilB); }},
    {"lblGainhtmFloorA", [](const DesignModel &d) { return n(d.GainHtmFloorA); }},
    {"lblGainhtmFloorB", [](const DesignModel &d) { return n(d.GainHtmFloorB); }},
    {"lblLosshtmFloorA", [](const DesignModel &d) { return n(d.LossHtmFloorA); }},
    {"lblLosshtmFloorB", [](const DesignModel &d) { return n(d.LossHtmFloorB); }},
};

[[noreturn]] void missing(Form *room, const char *control)
{
    if (!room)
        throw RuntimeError(Err::ObjectVariableNotSet,
                           QStringLiteral("There is no room form to receive %1.").arg(QLatin1String(control)));
    throw RuntimeError(ControlNotFound, QStringLiteral("Control '%1' not found on the room form %2.")
                                            .arg(QLatin1String(control), formLabel(room)));
}
} // namespace

const EnvelopeLabel *envelopeLabels(int *count)
{
    *count = int(std::size(kLabels));
    return kLabels;
}

QString formLabel(const Form *form)
{
    if (!form)
        return QString();
    if (form->instance() > 1)
        return QStringLiteral("%1[%2]").arg(form->formName()).arg(form->instance());
    return form->formName();
}

Label *roomLabel(Form *room, const char *control)
{
    Label *l = room ? room->findChild<Label *>(QLatin1String(control)) : nullptr;
    if (!l)
        missing(room, control);
    return l;
}

TextBox *roomTextBox(Form *room, const char *control)
{
    TextBox *t = room ? room->findChild<TextBox *>(QLatin1String(control)) : nullptr;
    if (!t)
        missing(room, control);
    return t;
}

void giveMultipliers(Form *room, const roomload::Multipliers &m)
{
    if (auto *holder = dynamic_cast<MultiplierHolder *>(static_cast<QObject *>(room))) {
        holder->setMultipliers(m);
        return;
    }
    for (const QString &name : roomload::Multipliers::labelNames())
        if (m.values.contains(name))
            roomLabel(room, name.toLatin1().constData())->setText(m.caption(name));
}

void giveSomeMultipliers(Form *room, const roomload::Multipliers &some)
{
    if (!MultiplierHolder::giveSome(room, some))
        giveMultipliers(room, some);
}

namespace {
roomload::Multipliers envelopeMultipliers(const DesignModel &d)
{
    roomload::Multipliers m;
    for (const EnvelopeLabel &e : kLabels) {
        const QString name = QString::fromLatin1(e.control);
        m.set(name, roomload::Multipliers::taken(name, e.value(d)));
    }
    return m;
}
} // namespace

void fillEnvelopeHtms(Form *room, const DesignModel &d) { giveSomeMultipliers(room, envelopeMultipliers(d)); }


void fillCeilingHeight(Form *room, const DesignModel &d)
{
    roomTextBox(room, "txtCeilHt")->setText(roomload::ceilingHeightText(d));
}

} // namespace htmtransfer

namespace htmtransfer {

roomload::Multipliers transferMultipliers(const DesignModel &d)
{
    roomload::Multipliers m = envelopeMultipliers(d);
    const roomload::Multipliers infiltration = roomload::infiltrationMultipliers(d);
    for (auto it = infiltration.values.cbegin(); it != infiltration.values.cend(); ++it)
        m.set(it.key(), it.value());
    m.wall2Chosen = d.Wall2Chosen == -1;
    return m;
}

bool sameFigures(const roomload::Multipliers &a, const roomload::Multipliers &b)
{
    if (a.wall2Chosen != b.wall2Chosen)
        return false;
    for (const QString &name : roomload::Multipliers::labelNames())
        if (a.values.value(name) != b.values.value(name))
            return false;
    return true;
}

} // namespace htmtransfer
