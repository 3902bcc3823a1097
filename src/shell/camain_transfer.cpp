#include "core/designmodel.h"
#include "core/numbers.h"
#include "core/trace.h"
#include "envelope/htmtransfer.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "util/controls.h"

namespace {
const char *const MODULE = "CAMAIN";
}

void TransferMultipliers(Form *roomForm)
{
    TRACE_PROC(MODULE, "-TransferMultipliers");
    const DesignModel &d = App::instance().design();
    using namespace htmtransfer;
    fillEnvelopeHtms(roomForm, d);
    // Infiltration and duct figures are small fractions: the room form shows them without a forced digit.
    roomLabel(roomForm, "lblGainhtmOpen")->setText(num::formatPattern(d.SummerInfilHtm.toNumber(), QStringLiteral("##.##")));
    roomLabel(roomForm, "lblLosshtmOpen")->setText(num::formatPattern(d.WinterInfilHtm, QStringLiteral("##.##")));
    roomLabel(roomForm, "lblDuctGainhtm")->setText(num::formatPattern(d.DuctGainFactor, QStringLiteral(".##")));
    roomLabel(roomForm, "lblDuctLosshtm")->setText(num::formatPattern(d.DuctLossFactor.toNumber(), QStringLiteral(".##")));
    fillCeilingHeight(roomForm, d);
}
