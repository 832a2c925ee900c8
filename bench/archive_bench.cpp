// The archive at its caps: a save of 64 runs of 20000 points (time, processor
// time, the memory it adds), opening a list of 5000 experiments and of ten at the
// cap (the first time in a fresh process, and again), loading one at the cap (read
// and parsed, then drawn into the investigation windows), and the program itself
// computing 64 runs at the cap headless with and without saving them (its peak
// memory). Each figure comes from a process of its own; the files are written on
// the disk of SCRATCH_DIR and removed afterwards.
//
// usage: archive_bench PHASELAB_BINARY DATA_DIR SCRATCH_DIR
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "integration/equation_records.h"
#include "integration/run_log.h"
#include "investigation/archive.h"
#include "investigation/archive_store.h"
#include "shell/layout.h"
#include "toolkit/fonts.h"
#include "toolkit/menus.h"

namespace {

namespace fs = std::filesystem;

double now(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

long rss_kb() { // resident now
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peak_kb() {
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// An experiment of equation 5 whose runs are at the caps (a damped spiral each).
experiment at_cap(const std::string& saved, int runs = int(run_log_cap_runs)) {
    experiment e;
    e.equation = 5, e.example = 1, e.saved = saved, e.comment = "bench";
    e.minX = e.minY = -4, e.maxX = e.maxY = 4, e.TT = 40;
    e.delta_x = 8.0f / 265, e.delta_y = 0.04f, e.delta_t = 0.4f;
    e.sign_param[0] = 1, e.maximum_param[0] = 5, e.current_param[0] = 0.2f;
    e.sign_param[2] = 1, e.minimum_param[2] = 0.1f, e.maximum_param[2] = 5;
    e.current_param[2] = 1;
    e.currentX = 2.02264166f, e.currentY = 2.03999925f, e.cursorx = 199, e.cursory = 49;
    e.has_view = true;
    e.name_x = 'z', e.name_y = '\xC8';
    for (int r = 0; r < runs; ++r) {
        logged_run run;
        run.eq = 5, run.mark_x = 199, run.mark_y = 49, run.colour = 15;
        for (size_t i = 0; i < run_log_cap_points; ++i) {
            const float t = float(i) * 0.0787f;
            const float a = (2.0f + 0.01f * float(r)) * std::exp(-0.1f * t);
            run.points.push_back({t, a * std::cos(t), -a * std::sin(t)});
        }
        e.runs.push_back(std::move(run));
    }
    return e;
}

// Runs f in a child process and waits for it; the child's status.
int in_child(const std::function<int()>& f) {
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        int status = f();
        std::fflush(stdout);
        _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Times one call: wall and processor seconds.
void timed(const char* what, const std::function<void()>& f) {
    const double w0 = now(CLOCK_MONOTONIC), c0 = now(CLOCK_PROCESS_CPUTIME_ID);
    f();
    std::printf("%-44s %8.3f s  (processor %.3f s)\n", what, now(CLOCK_MONOTONIC) - w0,
                now(CLOCK_PROCESS_CPUTIME_ID) - c0);
}

// The program's peak memory (kB) running a key script headless; -1 on failure.
long program_peak_kb(const std::string& binary, const std::string& data, const fs::path& dir,
                     const std::string& keys) {
    write_file(dir / "keys.txt", keys);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(binary.c_str(), binary.c_str(), "--headless", "--data", data.c_str(), "--equation",
              "5", "--archive", "archive", "--script", "keys.txt", (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    rusage ru;
    wait4(pid, &status, 0, &ru);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ru.ru_maxrss : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: archive_bench PHASELAB_BINARY DATA_DIR SCRATCH_DIR\n");
        return 2;
    }
    const std::string binary = fs::absolute(argv[1]).string(),
                      data = fs::absolute(argv[2]).string();
    const fs::path scratch = fs::absolute(argv[3]) / "archive_bench.files";
    fs::remove_all(scratch);
    fs::create_directories(scratch);

    // A save at the cap.
    const fs::path saves = scratch / "saves";
    archive_set_dir(saves.string());
    for (int i = 0; i < 3; ++i) {
        in_child([&] {
            const experiment e = at_cap("2026-01-01 10:00:00");
            const long before = rss_kb();
            std::string name;
            timed("save at the cap (64 x 20000 points)", [&] { archive_save(e, &name); });
            std::printf("%-44s %8.1f MB above the %.1f MB before it\n", "  its peak memory",
                        double(peak_kb() - before) / 1024, double(before) / 1024);
            return 0;
        });
    }
    std::uintmax_t cap_size = 0;
    for (const auto& f : fs::directory_iterator(saves))
        if (f.path().extension() == ".exp") cap_size = f.file_size();
    std::printf("%-44s %8.1f MB\n", "  the experiment file", double(cap_size) / 1e6);

    // Loading one at the cap: read and parsed, then drawn.
    std::string cap_name;
    for (const auto& f : fs::directory_iterator(saves))
        if (f.path().extension() == ".exp") cap_name = f.path().filename().string();
    for (int i = 0; i < 3; ++i) {
        in_child([&] {
            experiment e;
            timed("load at the cap: read and parse", [&] { archive_read(cap_name, &e); });
            const std::string d = data + "/";
            if (LoadFont((d + "8x8.fnt").c_str(), 0) || LoadFont((d + "8x14lab.fnt").c_str(), 1) ||
                Load_Menu((d + "menu.dat").c_str(), (d + "menu_g.dat").c_str()) ||
                LoadEqu((d + "equation.dat").c_str(), (d + "equ_priv.dat").c_str()) ||
                read_origins((d + "data_eq.dat").c_str(), 15))
                return 1;
            int arr_err[31] = {};
            define_investigation_windows(arr_err);
            NumPrEq = 5;
            init_current_conditions(4);
            timed("load at the cap: drawn into the windows", [&] { archive_apply(e); });
            return 0;
        });
    }

    // Ten at the cap in one list.
    const fs::path ten = scratch / "ten";
    fs::create_directories(ten);
    {
        const std::string runs = [] {
            const std::string t = experiment_text(at_cap("2026-01-01 10:00:00"));
            return t.substr(t.find("\nruns ") + 1);
        }();
        for (int i = 0; i < 10; ++i) {
            std::string head = experiment_text(at_cap("2026-01-01 10:00:0" + std::to_string(i), 0));
            head = head.substr(0, head.find("\nruns ") + 1);
            write_file(ten / ("eq05-20260101-10000" + std::to_string(i) + "-1.exp"), head + runs);
        }
    }
    archive_set_dir(ten.string());
    for (int i = 0; i < 3; ++i)
        in_child([&] {
            timed("list of ten at the cap, first", [] { archive_list(5); });
            timed("list of ten at the cap, again", [] { archive_list(5); });
            return 0;
        });

    // 5000 small experiments.
    const fs::path many = scratch / "many";
    fs::create_directories(many);
    for (int i = 0; i < 5000; ++i) {
        char stamp[32], name[64];
        std::snprintf(stamp, sizeof stamp, "2026-01-%02d %02d:%02d:%02d", 1 + i / 3600 % 28,
                      i / 60 % 60, i % 60, i % 60);
        std::snprintf(name, sizeof name, "eq05-202601%02d-%02d%02d%02d-1.exp", 1 + i / 3600 % 28,
                      i / 60 % 60, i % 60, i % 60);
        write_file(many / name, experiment_text(at_cap(stamp, 0)));
    }
    archive_set_dir(many.string());
    for (int i = 0; i < 3; ++i)
        in_child([&] {
            timed("list of 5000, first", [] { archive_list(5); });
            timed("list of 5000, again", [] { archive_list(5); });
            return 0;
        });

    // The program: 64 runs of 20000 points each (Enter starts a run, the polls
    // compute its points, a key stops it, Esc ends it), with and without a save.
    std::string keys = "Down Down Down";
    for (size_t r = 0; r < run_log_cap_runs; ++r)
        keys += " Enter Enter poll 20000 x Esc";
    const long without = program_peak_kb(binary, data, scratch, keys + " Esc\n");
    const long with =
        program_peak_kb(binary, data, scratch, keys + " Down Down Down Enter F2 Enter Esc Esc\n");
    std::printf("%-44s %8.1f MB, with the save %.1f MB\n", "program, 64 runs at the cap: peak",
                double(without) / 1024, double(with) / 1024);
    experiment check;
    archive_set_dir((scratch / "archive").string());
    const std::vector<archive_entry> list = archive_list(5);
    if (list.empty() || !archive_read(list[0].name, &check)) {
        std::printf("the program's save is missing\n");
    } else {
        size_t points = 0;
        for (const logged_run& r : check.runs)
            points += r.points.size();
        std::printf("%-44s %zu runs, %zu points\n", "  what it saved", check.runs.size(), points);
    }
    fs::remove_all(scratch);
    return 0;
}
