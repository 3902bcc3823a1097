#include "fancfm.h"

#include "designmodel.h"
#include "numbers.h"

namespace fancfm {

double shownLoad(double load)
{
    const QString shown = num::formatPattern(load, LoadPattern);
    return shown.trimmed().isEmpty() ? 0.0 : num::implicitNumber(shown);
}

Result work(const Basis &basis, const DesignModel &d)
{
    const double sensible = d.WholeHouseSensibleGain.toNumber();
    Result r;
    if (basis.actual) {
        r.factor = num::toSingle(num::divide(basis.figure, shownLoad(sensible)));
        return r;
    }
    const double total = shownLoad(sensible + d.WholeHouseLatentLoad.toNumber());
    r.calculatedCfm = total / BtuhPerTon * basis.figure;
    r.factor = num::toSingle(num::divide(r.calculatedCfm, sensible));
    return r;
}

QString roomCfm(const QString &sensibleCell, float factor)
{
    const double x = num::implicitNumber(sensibleCell);
    return num::signedText(int(num::wholeNumber32(x * double(factor))));
}

} // namespace fancfm
