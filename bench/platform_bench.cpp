// Platform figures: drawing costs (Google Benchmark), then the CPU used while
// the window waits for a key and the time from start to the first frame.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>
#include <algorithm>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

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
    char buf[16] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) return "";
    return ":" + std::string(buf, size_t(n - (buf[n - 1] == '\n')));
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
    // A refresh of the whole window (scale 2) after a change of the screen.
    double p0 = now_s();
    for (int i = 0; i < 100; ++i) {
        putpixel(i, 0, i & 15);
        backend().present();
    }
    double p1 = now_s();
    double w0 = now_s(), c0 = cpu_s();
    int key = getch();
    double w1 = now_s(), c1 = cpu_s();
    waitpid(person, nullptr, 0);
    std::printf("window refresh at scale 2: %.2f ms\n", (p1 - p0) * 10.0);
    std::printf("idle CPU while waiting for a key: %.3f %% of a core over %.2f s (key %d)\n",
                100.0 * (c1 - c0) / (w1 - w0), w1 - w0, key);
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
    idle_cpu();
    return 0;
}
