// Platform figures: drawing costs (Google Benchmark), the time from start to
// the first frame, the CPU share of the program and of the X server and the
// frame rate while a trajectory is drawn at the delivered delay, and the CPU
// used while the window waits for a key.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <ctime>
#include <string>
#include <vector>
#include <algorithm>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/startup.h"

namespace {

double now_s() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double cpu_s() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void BM_FullScreenBar(benchmark::State& state) {
    graphics_reset();
    int c = 0;
    for (auto _ : state) {
        setfillstyle(FILL_SOLID, ++c & 15);
        bar(0, 0, 639, 349);
    }
}
BENCHMARK(BM_FullScreenBar);

void BM_BandSaveAndRestore(benchmark::State& state) {
    graphics_reset();
    std::vector<uint8_t> band(imagesize(0, 150, 639, 348));
    for (auto _ : state) {
        getimage(0, 150, 639, 348, band.data());
        putimage(0, 150, band.data(), COPY_PUT);
    }
}
BENCHMARK(BM_BandSaveAndRestore);

void BM_TextLine(benchmark::State& state) {
    graphics_reset();
    for (auto _ : state)
        outtextxy(0, 100, "Error: 12345 0123456789 abcdefghijklmnopqrstuvwxyz");
}
BENCHMARK(BM_TextLine);

// A private X server; empty name when none could be started.
pid_t xvfb_pid = -1;
std::string start_xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1400x800x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    xvfb_pid = pid;
    // The number, then a newline in a write of its own: the pipe stays open
    // until both came, or the server fails on the second.
    std::string number;
    char c = 0;
    while (number.size() < 16 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty() || c != '\n') return "";
    return ":" + number;
}

// Processor time (user and system) a process has used so far, from /proc/<pid>/stat.
double process_cpu_s(pid_t pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    char buf[1024] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // After the command name in parentheses: state is field 3, utime 14, stime 15.
    const char* p = std::strrchr(buf, ')');
    if (!p) return 0;
    unsigned long utime = 0, stime = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) !=
        2)
        return 0;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Times of the frames the program under measurement handed to the display, in
// memory shared with it.
struct FrameLog {
    std::atomic<long> count;
    double at[1 << 14];
};
FrameLog* frame_log = nullptr;

void log_frame() {
    long i = frame_log->count.fetch_add(1);
    if (i < long(std::size(frame_log->at))) frame_log->at[i] = now_s();
}

// The program in its window (scale 2, the delivered data, dly 4) computing a
// trajectory of the equation: the CPU share of the program and of the X server
// and the frames a second, over a fixed interval once the run is under way.
void paced_run(int equation, double seconds) {
    std::string dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string script = dir + "/phaselab_bench_run.txt", trace = dir + "/phaselab_bench_run.csv";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs("Down Down Down Enter Enter\n", f); // the trajectory, started
        std::fclose(f);
    }
    void* shared =
        mmap(nullptr, sizeof(FrameLog), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return;
    frame_log = new (shared) FrameLog{};
    double started = now_s();
    pid_t program = fork();
    if (program == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        set_present_observer(log_frame);
        std::string eq = std::to_string(equation);
        const char* args[] = {"phaselab",    "--data",   PHASELAB_DATA_DIR, "--equation",
                              eq.c_str(),    "--script", script.c_str(),    "--trace",
                              trace.c_str(), nullptr};
        _exit(phaselab_main(9, const_cast<char**>(args)));
    }
    // The five scripted keys come about 350 ms apart; then the run is under way.
    usleep(4000000);
    double t0 = now_s(), p0 = process_cpu_s(program), x0 = process_cpu_s(xvfb_pid);
    usleep(useconds_t(seconds * 1e6));
    double t1 = now_s(), p1 = process_cpu_s(program), x1 = process_cpu_s(xvfb_pid);
    kill(program, SIGTERM);
    int status = 0;
    waitpid(program, &status, 0);
    double ended = now_s();
    long frames = 0, logged = std::min(frame_log->count.load(), long(std::size(frame_log->at)));
    double last = -1, longest = 0;
    long late = 0; // frames more than 20 ms after the one before
    for (long i = 0; i < logged; ++i) {
        double t = frame_log->at[i];
        if (t < t0 || t > t1) continue;
        ++frames;
        if (last >= 0) longest = std::max(longest, t - last);
        if (last >= 0 && t - last > 0.020) ++late;
        last = t;
    }
    long points = 0;
    if (FILE* f = std::fopen(trace.c_str(), "r")) {
        for (int c; (c = std::fgetc(f)) != EOF;)
            points += c == '\n';
        std::fclose(f);
        --points; // the header
    }
    std::remove(trace.c_str());
    std::remove(script.c_str());
    double wall = t1 - t0;
    // Points a second over the run, which starts about 1.9 s after the fork
    // (start-up and the five scripted keys).
    std::printf(
        "paced run, equation %d, dly 4, scale 2, over %.1f s: program %.2f %% of a core, "
        "X server %.2f %%, %.1f frames a second (longest gap %.1f ms, %ld gaps over 20 ms), "
        "about %.0f phase points a second (exit status %d)\n",
        equation, wall, 100 * (p1 - p0) / wall, 100 * (x1 - x0) / wall, frames / wall,
        1000 * longest, late, points / (ended - started - 1.9), WEXITSTATUS(status));
    munmap(shared, sizeof(FrameLog));
}

// CPU share of one core while getch waits about three seconds for a key.
void idle_cpu() {
    PlatformOptions o;
    std::string error;
    if (!platform_init(o, &error)) return;
    int d = 0, m = 0;
    initgraph(&d, &m, "");
    if (graphresult() != graph_ok) {
        std::printf("idle CPU: no window\n");
        return;
    }
    pid_t person = fork();
    if (person == 0) {
        execl("/bin/sh", "sh", "-c",
              "sleep 3; xdotool search --sync --name '^phaselab$' | head -1 | "
              "xargs -I{} xdotool mousemove --window {} 10 10 key Return",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Refreshes (scale 2) after a change of one pixel and of the whole screen
    // (a frame switch), each sent as soon as it is asked for.
    double p0 = now_s();
    for (int i = 0; i < 100; ++i) {
        putpixel(i, 0, i & 15);
        backend().present();
    }
    double p1 = now_s();
    for (int i = 0; i < 100; ++i) {
        setfillstyle(FILL_SOLID, i & 15);
        bar(0, 0, 639, 349);
        backend().present();
    }
    double p2 = now_s();
    // The events of the window's start (its first expose) handled before the wait.
    for (int i = 0; i < 10; ++i) {
        kbhit();
        usleep(10000);
    }
    static long idle_frames = 0;
    set_present_observer([] { ++idle_frames; });
    double w0 = now_s(), c0 = cpu_s();
    int key = getch();
    double w1 = now_s(), c1 = cpu_s();
    set_present_observer(nullptr);
    waitpid(person, nullptr, 0);
    std::printf("window refresh at scale 2: one pixel changed %.3f ms, the whole screen %.2f ms\n",
                (p1 - p0) * 10.0, (p2 - p1) * 10.0);
    std::printf("idle CPU while waiting for a key: %.3f %% of a core over %.2f s, %ld frames "
                "(key %d)\n",
                100.0 * (c1 - c0) / (w1 - w0), w1 - w0, idle_frames, key);
    closegraph();
    platform_shutdown();
}

// Start to the first key request of the title (the first frame), median of 11 runs.
void startup(const char* mode) {
    std::string dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string script = dir + "/phaselab_bench_quit.txt";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs("quit\n", f);
        std::fclose(f);
    }
    std::string cmd = std::string("'" PHASELAB_BINARY "' ") + mode +
                      " --data '" PHASELAB_DATA_DIR "' --script '" + script +
                      "' </dev/null >/dev/null 2>&1";
    std::vector<double> t;
    int status = 0;
    for (int i = 0; i < 11; ++i) {
        double t0 = now_s();
        status = std::system(cmd.c_str());
        t.push_back(now_s() - t0);
    }
    std::sort(t.begin(), t.end());
    std::printf("start-up to the first frame (%s): %.1f ms (median of 11, exit status %d)\n",
                *mode ? mode : "window", 1000.0 * t[5], WEXITSTATUS(status));
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    startup("--headless");
    std::string x = start_xvfb();
    if (x.empty()) {
        std::printf("no X server (Xvfb): window figures skipped\n");
        return 0;
    }
    setenv("DISPLAY", x.c_str(), 1);
    startup("");
    // Before anything of the window starts in this process: the run is forked.
    paced_run(14, 20);
    idle_cpu();
    return 0;
}
