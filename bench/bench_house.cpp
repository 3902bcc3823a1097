// In-process benchmark on a whole house: the program is walked by script through 35 rooms (each added to the
// load and the summary) and on to room 36 with the HTMs transferred. Then, timed in the program itself:
//
// - the recalculation after one room entry: room 36's North window box is entered again and again. One
//   repetition is the whole chain one entry sets off: the box's text set (its change handler), then its
//   lost-focus handler, which works the net wall, the window and opening totals, the room's losses and gains,
//   its duct figures and totals, and whatever they write on. Every entry takes its area off the room's net
//   wall, as the design's entries do, so the room has a long wall (400 ft) and the entries are small (1 and
//   2 sq ft): the wall stays positive and every figure in range, so each repetition runs the same handlers as
//   a designer's one entry;
// - saving the design (the summary sheet of 35 rooms) as the Save command does, and opening it again as the
//   Open command does (the summary window replaced and shown);
// - printing all three reports of the 35-room design (the design summary with its assumptions, the material
//   summary, the room loads of every room) to a PDF file as the Print command does;
// - exporting the saved design as JSON and as CSV, as `calora --export` does (the file read, every room worked
//   out, the text made);
// - the crash-recovery copy written after an entry (the design's sheet and records, to beside the settings).
//
//   bench_house [REPETITIONS]        (recalculation repetitions: default 1000, at most 2000)
//
// Output, one "key value" per line for the bench driver: recalc_median_ms, recalc_p90_ms, recalc_reps,
// recovery_copy_median_ms, print_median_ms, pdf_pages, save_median_ms, export_json_median_ms, export_csv_median_ms,
// open_median_ms. The walk
// must end with no error report and no message.
#include "house_steps.h"
#include "inprocess.h"
#include "timing.h"

#include "core/runtimeerror.h"
#include "shell/app.h"
#include "shell/designfiles.h"
#include "shell/recovery.h"
#include "shell/scriptrunner.h"
#include "report/designexport.h"
#include "summary/printsummaries.h"
#include "summary/spread.h"
#include "grid/gridwidget.h"
#include "util/controls.h"
#include "util/dialogs.h"
#include "util/form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using bench::medianMs;

int main(int argc, char **argv)
{
    const int reps = argc > 1 ? std::clamp(std::atoi(argv[1]), 10, 2000) : 1000;
    // Each figure reaches the driver as it is measured, whatever happens after it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bench::InProcessProgram program(argc, argv);

    constexpr int Rooms = 35;
    std::string steps = bench::houseToFirstRoom();
    for (int n = 1; n <= Rooms; ++n)
        steps += bench::roomUpToGlass(n) + bench::roomRest(n);
    steps += bench::roomUpToGlass(Rooms + 1, 400);
    ScriptRunner runner;
    if (runner.runLines(QString::fromStdString(steps).split(u'\n')) != 0) {
        std::fprintf(stderr, "bench_house: the walk to the room form failed (%d steps)\n", runner.failed());
        return 1;
    }

    Form *room = App::instance().existingForm(QString::fromStdString(bench::roomForm(Rooms + 1)));
    auto *box = room ? room->findChild<TextBox *>(QStringLiteral("txtNgainft")) : nullptr;
    auto *gain = room ? room->findChild<Label *>(QStringLiteral("lblGainN")) : nullptr;
    auto *total = room ? room->findChild<Label *>(QStringLiteral("lblTotSenGain")) : nullptr;
    if (!box || !gain || !total) {
        std::fprintf(stderr, "bench_house: the room form or its North window box is missing\n");
        return 1;
    }

    // Two areas in turn, so that every entry really changes the text and the figures.
    const QString areas[2] = {QStringLiteral("1"), QStringLiteral("2")};
    QString seen[2];
    std::vector<double> ms;
    ms.reserve(size_t(reps));
    QElapsedTimer t;
    for (int i = 0; i < reps; ++i) {
        // Leaving the box closes it until the room is reset; a designer entering it again finds it open.
        box->setEnabled(true);
        t.start();
        box->setText(areas[i % 2]);
        emit box->LostFocus();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (i < 2)
            seen[i] = gain->text() + u'/' + total->text();
        // What the chain queued (repaints, deferred deletions) is not part of it, but must not pile up.
        if (i % 50 == 49)
            QCoreApplication::processEvents();
    }
    if (seen[0] == seen[1] || gain->text().isEmpty()) {
        std::fprintf(stderr, "bench_house: the entry did not change the room's figures (%s, %s)\n",
                     qPrintable(seen[0]), qPrintable(seen[1]));
        return 1;
    }
    // Nothing on the way may have gone wrong: an error report would mean a different, shorter path was timed.
    if (runner.runLines({QStringLiteral("expect error none"), QStringLiteral("expect no-message")}) != 0) {
        std::fprintf(stderr, "bench_house: the entries raised an error or a message\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("recalc_median_ms %.4f\n", ms[ms.size() / 2]);
    std::printf("recalc_p90_ms %.4f\n", ms[ms.size() * 9 / 10]);
    std::printf("recalc_reps %d\n", reps);
    std::printf("recalc_figures %s -> %s\n", qPrintable(seen[0]), qPrintable(seen[1]));
    std::fflush(stdout);

    // The crash-recovery copy the program writes once an entry's event is done: an entry (not timed), then the
    // copy of the 36-room design, timed alone.
    {
        std::vector<double> copyMs;
        for (int i = 0; i < 20; ++i) {
            box->setEnabled(true);
            box->setText(areas[i % 2]);
            emit box->LostFocus();
            t.start();
            recovery::writeNow();
            copyMs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        if (!QFileInfo::exists(recovery::ownCopy())) {
            std::fprintf(stderr, "bench_house: no crash-recovery copy was written\n");
            return 1;
        }
        std::sort(copyMs.begin(), copyMs.end());
        std::printf("recovery_copy_median_ms %.4f\n", copyMs[copyMs.size() / 2]);
        std::printf("recovery_copy_bytes %lld\n", qlonglong(QFileInfo(recovery::ownCopy()).size()));
    }

    DialogService &dialogs = App::instance().dialogs();
    // Printed while the design holds its 35 rooms: all three reports.
    const QString pdf = program.homeFile(QStringLiteral("house.pdf"));
    std::printf("print_median_ms %.4f\n", medianMs(5, [&] {
                    dialogs.queuePrinter(pdf);
                    PrintSummaries();
                }));
    std::printf("pdf_bytes %lld\n", qlonglong(QFileInfo(pdf).size()));
    {
        QPrinter letter(QPrinter::HighResolution);
        letter.setOutputFormat(QPrinter::PdfFormat);
        letter.setPageSize(QPageSize(QPageSize::Letter));
        auto *spread = App::instance().form<Spread>(QStringLiteral("Spread"));
        DesignReports reports(App::instance().document(), spread->SS->sheet(), report::OtherConsiderations{},
                              QDate::currentDate());
        std::printf("pdf_pages %d\n", reports.document().pageCount(letter));
    }
    const QString design = program.homeFile(QStringLiteral("house.SS"));
    std::printf("save_median_ms %.4f\n", medianMs(20, [&] { SaveFile(design); }));
    std::printf("design_file_bytes %lld\n", qlonglong(QFileInfo(design).size()));
    QByteArray json;
    std::printf("export_json_median_ms %.4f\n",
                medianMs(20, [&] { json = designexport::exportFile(design, designexport::Format::Json); }));
    std::printf("export_json_bytes %lld\n", qlonglong(json.size()));
    std::printf("export_csv_median_ms %.4f\n",
                medianMs(20, [&] { designexport::exportFile(design, designexport::Format::Csv); }));
    try {
        std::printf("open_median_ms %.4f\n", medianMs(20, [&] { OpenFile(design); }));
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "bench_house: the design could not be opened: %s\n", e.what());
        return 1;
    }
    if (runner.runLines({QStringLiteral("expect error none"), QStringLiteral("expect no-message"),
                         QStringLiteral("expect cell 13 41 \"%1\"").arg(QString::fromLatin1(bench::roomName(Rooms)))})
        != 0) {
        std::fprintf(stderr, "bench_house: saving, opening or printing raised an error or lost the rooms\n");
        return 1;
    }
    return 0;
}
