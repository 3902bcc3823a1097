// The benchmark driver: measures the program against its targets and prints them as one table.
//
//   calora_bench [RUNS]      (start-up runs of each program, default 15; the median is shown)
//
// - Start-up: the time from process start to the site form being shown (title window skipped) and the peak
//   memory, beside a bare Qt 6 frame with an MDI area (bench_bare_mdi) built in the same tree. The program is
//   driven by a three-line script (start --skip-title, wait-for frmSiteInfo, expect it visible); the moment is
//   when the runner's closing line arrives, which it prints right after. The baseline prints "shown" once its
//   child window is shown and painted. Runs of the two programs alternate, so that a busy machine slows both
//   alike; one run of each warms the file cache first and does not count. Both run on the one processor the
//   driver started on. The CPU time (user + system) of the runs is shown too, and the ratio taken run by run and
//   between the fastest runs: they move less than the medians when the machine is busy.
// - A 35-room house walked by script: the script is generated (bench/house_steps.h) and run by
//   `calora --script`, three times; the wall time from process start to its end.
// - bench_house (in the program itself): one room entry's recalculation, the design's three reports printed, the
//   design saved, exported (JSON, CSV) and opened.
// - `calora --export` of the design the 35-room walk saved, as a whole process (start to exit), five runs.
// - bench_sheet: the sheet file saved and loaded, both summaries printed to PDF from the sheet, the climate
//   locator's station search in the largest state.
//
// Nothing here is asserted: the table says which targets are met. Exit code 1 only when a program failed.
#include "house_steps.h"
#include "median.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using bench::median;

extern char **environ;

namespace {

struct Sample
{
    double ms = 0; // start to the marker line (or to the end when there is no marker)
    double cpuMs = 0;
    double peakMiB = 0;
    bool ok = false;
    std::string out;
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double ms(const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; }

// Starts args, reads its output until a line containing marker (any output when marker is empty), then waits for
// it to end.
Sample runOnce(const std::vector<std::string> &args, const std::string &marker, const std::string &dir = {})
{
    Sample s;
    int fds[2];
    if (pipe(fds) != 0)
        return s;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    const std::string here = std::filesystem::current_path().string();
    if (!dir.empty())
        std::filesystem::current_path(dir);
    const double start = now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (!dir.empty())
        std::filesystem::current_path(here);
    close(fds[1]);
    if (rc != 0) {
        std::fprintf(stderr, "calora_bench: cannot start %s: %s\n", argv[0], std::strerror(rc));
        close(fds[0]);
        return s;
    }
    char buf[4096];
    double at = -1;
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        s.out.append(buf, size_t(n));
        if (at < 0 && !marker.empty() && s.out.find(marker) != std::string::npos)
            at = now() - start;
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (marker.empty())
        at = now() - start;
    s.ms = at;
    s.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    s.peakMiB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    s.ok = at >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!s.ok)
        std::fprintf(stderr, "calora_bench: %s failed (exit %d); output:\n%s\n", argv[0],
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1, s.out.c_str());
    return s;
}

struct Figures
{
    std::vector<double> ms, cpuMs, peakMiB;
    bool ok = true;
    void add(const Sample &s)
    {
        ok = ok && s.ok;
        ms.push_back(s.ms);
        cpuMs.push_back(s.cpuMs);
        peakMiB.push_back(s.peakMiB);
    }
};

// "key value" lines of a bench program's output.
std::map<std::string, double> keyValues(const std::string &out)
{
    std::map<std::string, double> kv;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        double value = 0;
        if (words >> key >> value)
            kv[key] = value;
    }
    return kv;
}

const char *verdict(bool met) { return met ? "met" : "NOT MET"; }

// One line of the table: figure, measured value, the baseline or a note, the ratio, the target, the result.
void row(const char *what, double value, const char *unit, const std::string &beside, double ratio,
         const std::string &target, const char *result)
{
    char measured[32] = "failed";
    if (value >= 0)
        std::snprintf(measured, sizeof measured, value >= 100 ? "%.0f %s" : value >= 10 ? "%.1f %s" : "%.3g %s", value,
                      unit);
    char r[16] = "";
    if (ratio > 0)
        std::snprintf(r, sizeof r, "%.2f", ratio);
    std::printf("%-40s %12s  %-18s %6s  %-9s %s\n", what, measured, beside.c_str(), r, target.c_str(), result);
}

std::string withUnit(double v, const char *unit)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.1f %s", v, unit);
    return b;
}

void ratioRow(const char *what, const char *unit, double ours, double bare, double limit)
{
    const double r = bare > 0 ? ours / bare : 0.0;
    char t[16];
    std::snprintf(t, sizeof t, "<= %.1fx", limit);
    row(what, ours, unit, "bare " + withUnit(bare, unit), r, t, verdict(r <= limit));
}

void infoRow(const char *what, const char *unit, double ours, double bare)
{
    row(what, ours, unit, "bare " + withUnit(bare, unit), bare > 0 ? ours / bare : 0.0, "", "");
}

void targetRow(const char *what, double value, const char *unit, double limit, const std::string &note = "")
{
    char t[16];
    std::snprintf(t, sizeof t, "< %g %s", limit, unit);
    row(what, value, unit, note, 0, t, value < 0 ? "failed" : verdict(value < limit));
}

void plainRow(const char *what, double value, const char *unit, const std::string &note = "")
{
    row(what, value, unit, note, 0, "", value < 0 ? "failed" : "");
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);
    const std::string binDir = std::filesystem::path(CALORA_PROGRAM).parent_path().string();

    char dir[] = "/tmp/calora-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("calora_bench: temporary folder");
        return 2;
    }
    const std::string home = dir;
    auto writeFile = [](const std::string &path, const std::string &text) {
        FILE *f = std::fopen(path.c_str(), "w");
        if (!f)
            return false;
        std::fputs(text.c_str(), f);
        return std::fclose(f) == 0;
    };
    const std::string startScript = home + "/start.calora";
    const std::string houseScript = home + "/house35.calora";
    if (!writeFile(startScript, "start --skip-title\nwait-for frmSiteInfo\nexpect frmSiteInfo visible\n")
        || !writeFile(houseScript, bench::houseScript(35))) {
        std::perror("calora_bench: script");
        return 2;
    }

    // Start-up, the two programs in turn, both on the one processor the driver is running on: on a virtual
    // machine whose processors differ in speed, a program started on a slow one and the next on a fast one
    // would compare the processors more than the programs.
    cpu_set_t everywhere;
    CPU_ZERO(&everywhere);
    const bool canPin = sched_getaffinity(0, sizeof everywhere, &everywhere) == 0 && sched_getcpu() >= 0;
    int pinnedTo = -1;
    if (canPin) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            pinnedTo = sched_getcpu();
    }
    const std::vector<std::string> ourArgs = {CALORA_PROGRAM, "--script", startScript, "--home", home + "/start"};
    const std::vector<std::string> bareArgs = {BARE_PROGRAM};
    Figures ours, bare;
    runOnce(ourArgs, " passed, ");
    runOnce(bareArgs, "shown");
    for (int i = 0; i < runs && ours.ok && bare.ok; ++i) {
        ours.add(runOnce(ourArgs, " passed, "));
        bare.add(runOnce(bareArgs, "shown"));
    }
    if (pinnedTo >= 0)
        sched_setaffinity(0, sizeof everywhere, &everywhere);

    // The 35-room house by script, from the program's folder as a designer starts it.
    Figures house;
    for (int i = 0; i < 3 && house.ok; ++i)
        house.add(runOnce({CALORA_PROGRAM, "--script", houseScript, "--home", home + "/house"}, "", binDir));

    const Sample inProgram = runOnce({HOUSE_BENCH}, "", binDir);
    const Sample sheet = runOnce({SHEET_BENCH}, "", binDir);
    const Sample document = runOnce({DOCUMENT_BENCH}, "", binDir);
    const Sample permit = runOnce({PERMIT_BENCH}, "", binDir);
    const auto pm = keyValues(permit.out);
    const auto doc = keyValues(document.out);
    const auto h = keyValues(inProgram.out);
    const auto s = keyValues(sheet.out);
    auto get = [](const std::map<std::string, double> &kv, const char *key) {
        const auto it = kv.find(key);
        return it == kv.end() ? -1.0 : it->second;
    };

    // The design the walk saved, exported by the command line as a server would run it: the whole process.
    Figures exported;
    const std::string saved = home + "/house/house.SS";
    for (int i = 0; i < 5 && exported.ok && std::filesystem::exists(saved); ++i)
        exported.add(runOnce({CALORA_PROGRAM, "--export", saved, "--format", "json", "--output", home + "/house.json"},
                             ""));

    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);

    std::printf("Calora benchmarks: build %s, platform %s, %d start-up runs of each program (medians)", CALORA_BUILD_TYPE,
                getenv("QT_QPA_PLATFORM"), runs);
    if (pinnedTo >= 0)
        std::printf(", both on processor %d", pinnedTo);
    std::printf("\n");
    std::printf("%-40s %12s  %-18s %6s  %-9s %s\n", "figure", "measured", "beside", "ratio", "target", "result");
    if (ours.ok && bare.ok) {
        ratioRow("start-up to the site form shown", "ms", median(ours.ms), median(bare.ms), 1.5);
        infoRow("  CPU time of those runs", "ms", median(ours.cpuMs), median(bare.cpuMs));
        // Each run beside the baseline run that followed it: a machine whose speed shifts between runs moves
        // both of a pair alike, where the two medians may come from different spells.
        std::vector<double> pairs;
        for (size_t i = 0; i < ours.ms.size() && i < bare.ms.size(); ++i)
            pairs.push_back(ours.ms[i] / bare.ms[i]);
        std::printf("%-40s %12s  %-18s %6.2f\n", "  run by run (median of the ratios)", "", "", median(pairs));
        std::printf("%-40s %12s  %-18s %6.2f\n", "  fastest run beside fastest run", "", "",
                    *std::min_element(ours.ms.begin(), ours.ms.end()) /
                        *std::min_element(bare.ms.begin(), bare.ms.end()));
        ratioRow("peak memory", "MiB", median(ours.peakMiB), median(bare.peakMiB), 1.5);
    } else {
        row("start-up to the site form shown", -1, "ms", "", 0, "<= 1.5x", "failed");
    }
    targetRow("recalculation after one room entry", get(h, "recalc_median_ms"), "ms", 1,
              "median of " + std::to_string(int(get(h, "recalc_reps"))));
    targetRow("35-room house walked by script", house.ok ? median(house.ms) / 1000.0 : -1, "s", 5, "calora --script");
    targetRow("sheet file saved (full summary)", get(s, "sheet_save_ms"), "ms", 10);
    targetRow("sheet file loaded (full summary)", get(s, "sheet_load_ms"), "ms", 10);
    targetRow("all three reports to PDF (Print command)", get(h, "print_median_ms"), "ms", 500,
              "35 rooms, " + std::to_string(int(get(h, "pdf_pages"))) + " pages");
    targetRow("design exported as JSON (in the program)", get(h, "export_json_median_ms"), "ms", 100, "35 rooms");
    plainRow("  as CSV", get(h, "export_csv_median_ms"), "ms", "35 rooms");
    plainRow("  calora --export, the whole process", exported.ok && !exported.ms.empty() ? median(exported.ms) : -1,
             "ms", "35 rooms, JSON");
    plainRow("design saved (Save command)", get(h, "save_median_ms"), "ms", "35 rooms");
    plainRow("crash-recovery copy after an entry", get(h, "recovery_copy_median_ms"), "ms", "36 rooms");
    plainRow("design opened (Open command, window)", get(h, "open_median_ms"), "ms", "35 rooms");
    plainRow("both summaries to PDF (sheet only)", get(s, "sheet_print_ms"), "ms");
    plainRow("find-first, last of 1000 records", get(s, "findfirst_equals_ms"), "ms");
    targetRow("station search, largest state", get(s, "station_search_ms"), "ms", 5,
              std::to_string(int(get(s, "station_search_stations"))) + " stations");
    plainRow("  a name typed in part", get(s, "station_search_typed_ms"), "ms");
    targetRow("35-room design reopened, rooms shown", get(doc, "reopen_35_ms"), "ms", 300, "Open command");
    targetRow("35 rooms recalculated (envelope change)", get(doc, "recalc_35_ms"), "ms", 50);
    plainRow("one room added, at room 10", get(doc, "add_room_ms_10"), "ms");
    plainRow("one room added, at room 35", get(doc, "add_room_ms_35"), "ms");
    plainRow("one room added, at room 70", get(doc, "add_room_ms_70"), "ms");
    targetRow("70 rooms walked beside 35 (ratio)", get(doc, "walk_ratio"), "x", 2.2, "in the program");
    const auto ms3 = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.3f ms", v);
        return std::string(b);
    };
    targetRow("permit packet to PDF (median)", get(pm, "packet_median_ms"), "ms", 500,
              "35 rooms, " + std::to_string(int(get(pm, "packet_pages"))) + " pages");
    plainRow("  fastest / slowest of n runs", get(pm, "packet_max_ms"), "ms",
             "min " + ms3(get(pm, "packet_min_ms")) + ", n " + std::to_string(int(get(pm, "packet_n"))));
    targetRow("one equipment figure changed (median)", get(pm, "equip_median_ms"), "ms", 1,
              "n " + std::to_string(int(get(pm, "equip_n"))));
    plainRow("  slowest of n", get(pm, "equip_max_ms"), "ms", "min " + ms3(get(pm, "equip_min_ms")));
    return ours.ok && bare.ok && house.ok && inProgram.ok && sheet.ok && document.ok && permit.ok ? 0 : 1;
}
