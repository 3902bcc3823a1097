// In-process benchmark of the permit: the program walked by script through a house of 35 rooms (as bench_house
// walks it), the fan CFM applied, the equipment and the duct design entered on their forms. Then, timed in the
// program itself:
//
// - the permit packet of the 35-room design printed to a PDF file as File > Print Permit Packet does (the
//   plan-review page, the assumptions, the design summary, the room loads of every room, the duct sizes of every
//   room);
// - one change of one equipment figure on the open Equipment form: the total cooling capacity box's text set (its
//   change handler reads every figure, hands the equipment to the design and shows every ratio, mark and the
//   balance point again), alternating between two figures so that each change changes the checks.
//
//   bench_permit [REPETITIONS]        (equipment-change repetitions: default 1000, at most 5000)
//
// Output, one "key value" per line: packet_n, packet_min_ms, packet_median_ms, packet_max_ms, packet_pages,
// equip_n, equip_min_ms, equip_median_ms, equip_max_ms. The walk must end with no error report and no message.
#include "house_steps.h"
#include "inprocess.h"

#include "shell/app.h"
#include "shell/scriptrunner.h"
#include "summary/printpacket.h"
#include "summary/spread.h"
#include "grid/gridwidget.h"
#include "util/controls.h"
#include "util/dialogs.h"
#include "util/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
void printTimes(const char *name, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s_n %zu\n", name, ms.size());
    std::printf("%s_min_ms %.4f\n", name, ms.front());
    std::printf("%s_median_ms %.4f\n", name, ms[ms.size() / 2]);
    std::printf("%s_max_ms %.4f\n", name, ms.back());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    const int reps = argc > 1 ? std::clamp(std::atoi(argv[1]), 10, 5000) : 1000;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bench::InProcessProgram program(argc, argv);

    constexpr int Rooms = 35;
    std::string steps = bench::houseToFirstRoom();
    for (int n = 1; n <= Rooms; ++n)
        steps += bench::roomUpToGlass(n) + bench::roomRest(n);
    // The fan CFM at 400 cfm a ton, the duct design and the equipment on their forms.
    steps += "menu mnuCFM\nwait-for frmCFM\nclick frmCFM.SSOptCalculated\nclick frmCFM.SSOpt400\n"
             "click frmCFM.SSCmdCalc\nclick frmCFM.SSCmdApply\n"
             "menu mnuDuct\nwait-for frmDuct\ntype frmDuct.txtExtStatic .8\ntype frmDuct.txtCoil .25\n"
             "type frmDuct.txtFilter .1\ntype frmDuct.txtSupplyOutlet .03\ntype frmDuct.txtReturnGrille .03\n"
             "type frmDuct.txtSupplyLen 180\ntype frmDuct.txtReturnLen 90\nclose frmDuct\n"
             "menu mnuDesignEquipment\nwait-for frmEquip\nchoose frmEquip.cboSystem \"Heat pump + auxiliary heat\"\n"
             "type frmEquip.txtTotalCap 60000\ntype frmEquip.txtSensCap 45000\ntype frmEquip.txtLatCap 15000\n"
             "type frmEquip.txtHPDesign 38000\ntype frmEquip.txtHP47 58000\ntype frmEquip.txtAuxKW 15\n"
             "type frmEquip.txtHeatCFM 1900\ntype frmEquip.txtCoolCFM 2000\n"
             "expect error none\nexpect no-message\n";
    ScriptRunner runner;
    if (runner.runLines(QString::fromStdString(steps).split(u'\n')) != 0) {
        std::fprintf(stderr, "bench_permit: the walk failed (%d steps)\n", runner.failed());
        return 1;
    }

    // The packet, printed as the menu prints it.
    DialogService &dialogs = App::instance().dialogs();
    const QString pdf = program.homeFile(QStringLiteral("packet.pdf"));
    std::vector<double> packet;
    QElapsedTimer t;
    for (int i = 0; i < 11; ++i) {
        dialogs.queuePrinter(pdf);
        t.start();
        App::instance().run(QStringLiteral("PrintPermitPacket"));
        const double ms = double(t.nsecsElapsed()) / 1e6;
        // The first run warms the fonts and caches.
        if (i > 0)
            packet.push_back(ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    printTimes("packet", packet);
    {
        QPrinter letter(QPrinter::HighResolution);
        letter.setOutputFormat(QPrinter::PdfFormat);
        letter.setPageSize(QPageSize(QPageSize::Letter));
        auto *spread = App::instance().form<Spread>(QStringLiteral("Spread"));
        PermitPacket p(App::instance().document(), spread->SS->sheet(), otherConsiderations(App::instance().document()),
                       QDate::currentDate());
        std::printf("packet_pages %d\n", p.document().pageCount(letter));
    }

    // One equipment figure changed on the open form.
    Form *equip = App::instance().existingForm(QStringLiteral("frmEquip"));
    auto *box = equip ? equip->findChild<TextBox *>(QStringLiteral("txtTotalCap")) : nullptr;
    auto *ratio = equip ? equip->findChild<Label *>(QStringLiteral("lblTotalRatio")) : nullptr;
    if (!box || !ratio) {
        std::fprintf(stderr, "bench_permit: the Equipment form or its total capacity box is missing\n");
        return 1;
    }
    const QString figures[2] = {QStringLiteral("58000"), QStringLiteral("61000")};
    QString seen[2];
    std::vector<double> change;
    change.reserve(size_t(reps));
    for (int i = 0; i < reps; ++i) {
        t.start();
        box->setText(figures[i % 2]);
        change.push_back(double(t.nsecsElapsed()) / 1e6);
        if (i < 2)
            seen[i] = ratio->text();
        if (i % 50 == 49)
            QCoreApplication::processEvents();
    }
    if (seen[0] == seen[1] || seen[0].isEmpty()) {
        std::fprintf(stderr, "bench_permit: the change did not change the ratio (%s, %s)\n", qPrintable(seen[0]),
                     qPrintable(seen[1]));
        return 1;
    }
    printTimes("equip", change);
    std::printf("equip_ratios %s -> %s\n", qPrintable(seen[0]), qPrintable(seen[1]));
    if (runner.runLines({QStringLiteral("expect error none"), QStringLiteral("expect no-message")}) != 0) {
        std::fprintf(stderr, "bench_permit: the packet or the changes raised an error or a message\n");
        return 1;
    }
    return 0;
}
