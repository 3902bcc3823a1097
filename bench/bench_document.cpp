// In-process benchmark of the design as a document: a house walked by script to 70 rooms, every "Add To Load"
// timed on its own, then the 35-room design reopened until every room form is back, and its 35 rooms
// recalculated after an envelope change.
//
// Output, one "key value" per line for the bench driver:
//   add_room_ms_10, add_room_ms_35, add_room_ms_70   one room added to the load (median of the five rooms up to it)
//   walk_35_s, walk_70_s, walk_ratio                 the rooms walked in the program, 35 and 70 of them
//   reopen_35_ms                                     Open of the 35-room design until every room form is back
//   recalc_35_ms                                     35 rooms recalculated with a changed wall multiplier (Yes)
#include "house_steps.h"
#include "inprocess.h"
#include "timing.h"

#include "shell/app.h"
#include "shell/designfiles.h"
#include "shell/scriptrunner.h"
#include "util/controls.h"
#include "util/dialogs.h"
#include "util/form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using bench::medianMs;

namespace {

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// The room forms open, and whether the one in front is on the screen (the others wait hidden behind it).
int openRooms()
{
    int n = 0;
    bool front = false;
    for (Form *f : App::instance().loadedForms())
        if (f->formName() == QLatin1String("frmRoom")) {
            ++n;
            front = front || f->isVisible();
        }
    return front ? n : 0;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::InProcessProgram program(argc, argv);
    ScriptRunner runner;
    if (runner.runLines(QString::fromStdString(bench::houseToFirstRoom()).split(u'\n')) != 0) {
        std::fprintf(stderr, "bench_document: the walk to the first room failed\n");
        return 1;
    }

    constexpr int Rooms = 70;
    const QString design35 = program.homeFile(QStringLiteral("house35.SS"));
    std::vector<double> addMs(Rooms + 1, 0);
    QElapsedTimer walk;
    walk.start();
    double walk35 = 0;
    for (int n = 1; n <= Rooms; ++n) {
        // The room entered as the script enters it, all but its "Add To Load", which is timed here.
        std::string steps = bench::roomUpToGlass(n) + bench::roomRest(n);
        steps.erase(steps.rfind("click "));
        if (runner.runLines(QString::fromStdString(steps).split(u'\n')) != 0) {
            std::fprintf(stderr, "bench_document: room %d could not be entered\n", n);
            return 1;
        }
        auto *add = App::instance().existingForm(QString::fromStdString(bench::roomForm(n)))
                        ->findChild<CommandButton *>(QStringLiteral("cmdNextRm"));
        QElapsedTimer t;
        t.start();
        add->press();
        addMs[size_t(n)] = double(t.nsecsElapsed()) / 1e6;
        if (n == 35) {
            walk35 = double(walk.nsecsElapsed()) / 1e9;
            SaveFile(design35);
        }
    }
    const double walk70 = double(walk.nsecsElapsed()) / 1e9;
    if (runner.runLines({QStringLiteral("expect error none"), QStringLiteral("expect no-message"),
                         QStringLiteral("expect cell 13 76 \"%1\"").arg(QString::fromLatin1(bench::roomName(Rooms)))})
        != 0) {
        std::fprintf(stderr, "bench_document: the rooms did not all reach the house\n");
        return 1;
    }
    const auto around = [&addMs](int n) {
        return medianOf(std::vector<double>(addMs.begin() + n - 4, addMs.begin() + n + 1));
    };
    std::printf("add_room_ms_10 %.3f\nadd_room_ms_35 %.3f\nadd_room_ms_70 %.3f\n", around(10), around(35), around(70));
    std::printf("walk_35_s %.3f\nwalk_70_s %.3f\nwalk_ratio %.2f\n", walk35, walk70, walk70 / walk35);
    std::fflush(stdout);

    // Reopened whole: the 35 rooms and the room being entered, each a room form on the screen.
    const double reopen = medianMs(5, [&] {
        OpenFile(design35);
        QCoreApplication::processEvents();
    });
    if (openRooms() != 36) {
        std::fprintf(stderr, "bench_document: the reopened design has %d room forms, not 36\n", openRooms());
        return 1;
    }
    std::printf("reopen_35_ms %.3f\n", reopen);

    // Another wall taken: every room in the house recalculated, and the house with it.
    DesignModel &d = App::instance().design();
    DialogService &dialogs = App::instance().dialogs();
    int turn = 0;
    const double recalc = medianMs(5, [&] {
        d.GainHtmWall = (++turn % 2) ? 3.0f : 2.0f;
        dialogs.queueAnswer(DialogService::Answer::Yes);
        App::instance().run(QStringLiteral("OfferRecalculation"));
    });
    if (dialogs.pendingAnswers() != 0 || !dialogs.reports.isEmpty()) {
        std::fprintf(stderr, "bench_document: the recalculation asked nothing or failed\n");
        return 1;
    }
    std::printf("recalc_35_ms %.3f\n", recalc);
    return 0;
}
