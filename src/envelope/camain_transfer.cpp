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
    // The 26 envelope captions, then the infiltration and duct figures, each control found by its name.
    const roomload::Multipliers m = htmtransfer::transferMultipliers(d);
    htmtransfer::giveMultipliers(roomForm, m);
    htmtransfer::fillCeilingHeight(roomForm, d);
}
