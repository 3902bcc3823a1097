// A whole house worked out by the headless core alone, from its design file: no widget, no form, no display. It
// reads the file as Open and the export read it, works every room out again from the entries and multipliers the
// house took, and checks them against the room's share; adds the rooms up into the house totals; writes the room
// rows, the whole-house block and the fan CFM column into a sheet from the design's figures and checks that the
// sheet is the one the program saved, cell for cell; and writes the export (JSON and CSV) for the caller to
// compare with the program's own `calora --export`.
//
//   house_core DESIGN.SS OUT.json OUT.csv      exit 0 when every check holds, 1 with the first faults otherwise
#include "core/design.h"
#include "core/numbers.h"
#include "core/roomload.h"
#include "core/runtimeerror.h"
#include "grid/sheet.h"
#include "report/designexport.h"
#include "report/summarycells.h"
#include "report/summarysheet.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

QStringList faults;

void check(bool ok, const QString &what)
{
    if (!ok)
        faults << what;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: house_core DESIGN.SS OUT.json OUT.csv\n");
        return 2;
    }
    grid::Sheet saved;
    Design design;
    try {
        designexport::readDesignFile(args.at(1), saved, design);
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "%d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    check(!design.isSummaryOnly() && design.roomCount() > 0, QStringLiteral("the file holds no rooms"));

    // Every room again from what the house took of it: its share is what it comes to.
    for (int n = 1; n <= design.roomCount(); ++n) {
        const RoomRecord &r = design.rooms().at(n - 1);
        const roomload::Figures f = roomload::compute(r.entries, r.multipliers);
        check(f.problems.isEmpty(), QStringLiteral("room %1: %2").arg(n).arg(f.problems.join(QLatin1Char(' '))));
        check(f.text("lblTotSenGain") == r.gain,
              QStringLiteral("room %1 gains %2, its share says %3").arg(n).arg(f.text("lblTotSenGain"), r.gain));
        check(f.text("lblTotLoss") == r.loss,
              QStringLiteral("room %1 loses %2, its share says %3").arg(n).arg(f.text("lblTotLoss"), r.loss));
        check(int(roomload::entryValue(r.entries.people)) == r.people, QStringLiteral("room %1's occupants").arg(n));
    }

    // The house: its totals are its rooms'.
    const Design::HouseTotals t = design.totalsOf(design.rooms());
    const DesignModel &m = design.model();
    check(t.problem.isEmpty(), t.problem);
    check(t.sensible.toNumber() == m.WholeHouseSensibleGain.toNumber(), QStringLiteral("the sensible gain"));
    check(t.loss.toNumber() == m.WholeHouseHeatLoss.toNumber(), QStringLiteral("the heat loss"));
    check(t.latent.toNumber() == m.WholeHouseLatentLoad.toNumber(), QStringLiteral("the latent load"));
    check(t.total.toNumber() == m.WholeHouseTotalGain.toNumber(), QStringLiteral("the total gain"));
    check(t.occupants == m.OccupantCount, QStringLiteral("the occupants"));

    // The sheet from the design's figures: the saved sheet with its room rows and whole-house block emptied and
    // written again must be the saved sheet.
    grid::Sheet sheet;
    sheet.assign(saved);
    for (int n = 1; n <= design.roomCount(); ++n)
        for (int col = cells::RoomNameCol; col <= cells::RoomCfmCol; ++col)
            sheet.setText(col, cells::roomRow(n), QString());
    for (int row : {cells::HeatLossRow, cells::SensibleGainRow, cells::LatentLoadRow, cells::TotalGainRow,
                    cells::CoolingTonsRow})
        sheet.setText(cells::FigureCol, row, QString());
    const bool cfmApplied = design.fanBasis().has_value();
    summarysheet::writeRooms(sheet, design);
    for (int row = 1; row <= std::max(sheet.maxRows(), saved.maxRows()); ++row)
        for (int col = 1; col <= std::max(sheet.maxCols(), saved.maxCols()); ++col)
            check(sheet.rawText(col, row) == saved.rawText(col, row),
                  QStringLiteral("cell %1 %2 is \"%3\", saved \"%4\"")
                      .arg(col).arg(row).arg(sheet.rawText(col, row), saved.rawText(col, row)));
    if (cfmApplied)
        check(!sheet.rawText(cells::RoomCfmCol, cells::roomRow(1)).isEmpty(), QStringLiteral("room 1 has no fan CFM"));

    if (!write(args.at(2), designexport::json(design, sheet)) || !write(args.at(3), designexport::csv(design, sheet)))
        faults << QStringLiteral("the export could not be written");

    for (const QString &f : faults.mid(0, 20))
        std::fprintf(stderr, "%s\n", qPrintable(f));
    return faults.isEmpty() ? 0 : 1;
}
