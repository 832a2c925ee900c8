// Soak run of the fifteen integrators, headless, through the core API below the
// key loop: for each equation POINTS plotted points from STARTS random start
// points inside the phase window, the parameters drawn inside their bounds or
// put at them, the region as delivered or changed to its extremes. Checks that
// nothing non-finite is handed out for plotting and that no single step takes
// long (a watchdog ends the run naming the case when a step does not return);
// reports points per second, the largest processor time of a single step and the
// memory in use.
//
// usage: soak_bench DATA_EQ_FILE [POINTS [STARTS [SEED [CALC_FILE]]]]
// (CALC_FILE: numerical settings in the format of "calc.dat", defaults without)
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <ctime>

#include <unistd.h>

#include <sys/resource.h>

#include "base/settings.h"
#include "integration/equation_records.h"
#include "integration/trajectory.h"

namespace {

// Seconds of a clock (<chrono> does not build with the core's character set).
double seconds_of(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
double now() {
    return seconds_of(CLOCK_MONOTONIC);
}
// Processor time of this thread: the work of one step, whatever else the machine runs.
double work() {
    return seconds_of(CLOCK_THREAD_CPUTIME_ID);
}

// Resident memory now, in KiB.
long rss_kib() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

long peak_rss_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The case being run, for the watchdog's message.
struct Case {
    int eq = 0;
    float x0 = 0, y0 = 0;
    const char* params = "";
    const char* region = "";
    float p[7] = {};
    float minX = 0, maxX = 0, minY = 0, maxY = 0, TT = 0;
};
Case current;
std::atomic<long> progress{0};
std::atomic<bool> finished{false};

void print_case(FILE* out, const Case& c) {
    std::fprintf(out, "equation %d, start (%g, %g), parameters %s (", c.eq, c.x0, c.y0, c.params);
    for (int k = 0; k < 7; ++k)
        std::fprintf(out, "%s%g", k ? " " : "", c.p[k]);
    std::fprintf(out, "), region %s, x %g..%g, y %g..%g, TT %g\n", c.region, c.minX, c.maxX, c.minY,
                 c.maxY, c.TT);
}

// A step that does not return within this time is a hang.
constexpr int hang_seconds = 10;

void watchdog() {
    long seen = -1;
    int still = 0;
    while (!finished) {
        sleep(1);
        long now = progress;
        still = now == seen ? still + 1 : 0;
        seen = now;
        if (still >= hang_seconds) {
            std::fprintf(stderr, "soak: HANG, no step returned for %d s: ", hang_seconds);
            print_case(stderr, current);
            std::_Exit(3);
        }
    }
}

// The region change of the investigation: both ends scaled by 2 or 0.5 about
// zero while the result stays inside the bounds 0.001 and 100.
void scale_range(float* lo, float* hi, bool grow) {
    for (int i = 0; i < 40; ++i) {
        float f = grow ? 2.0f : 0.5f;
        float nlo = *lo * f, nhi = *hi * f;
        bool refused = grow ? (nhi >= 100 || nlo <= -100) : (nhi <= 0.001f || nlo >= -0.001f);
        if (refused) return;
        *lo = nlo;
        *hi = nhi;
    }
}

void scale_time(float* tt, bool grow) {
    for (int i = 0; i < 40; ++i) {
        float n = *tt * (grow ? 2.0f : 0.5f);
        if (grow ? n >= 100 : n <= 0.001f) return;
        *tt = n;
    }
}

const char* const region_names[] = {"delivered", "largest", "smallest", "x largest y smallest"};
const char* const param_names[] = {"random inside", "all at minimum", "all at maximum",
                                   "each at a bound"};

struct Figures {
    long points = 0, refused_starts = 0, ended_runs = 0, non_finite = 0;
    double seconds = 0, longest_step = 0;
    Case longest_case;
};

// With per_step, every step's processor time is taken (a system call each, so
// the points per second of that pass are not the integrators' own).
Figures soak_equation(int n, long points, int starts, std::mt19937& rng, bool per_step) {
    Figures fig;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const long per_start = points / starts;
    trajectory_run run;
    for (int s = 0; s < starts; ++s) {
        init_current_conditions(n - 1);
        Case c;
        c.eq = n;
        const int region = s % 4, params = (s / 4) % 4;
        c.region = region_names[region];
        c.params = param_names[params];
        if (region == 1 || region == 3) scale_range(&origin.minX, &origin.maxX, true);
        if (region == 2) scale_range(&origin.minX, &origin.maxX, false);
        if (region == 1) scale_range(&origin.minY, &origin.maxY, true);
        if (region == 2 || region == 3) scale_range(&origin.minY, &origin.maxY, false);
        if (region == 1) scale_time(&origin.TT, true);
        if (region == 2) scale_time(&origin.TT, false);
        for (int k = 0; k < 7; ++k) {
            if (!origin.sign_param[k]) continue;
            const float lo = origin.minimum_param[k], hi = origin.maximum_param[k];
            float v = lo + (hi - lo) * unit(rng);
            if (params == 1) v = lo;
            if (params == 2) v = hi;
            if (params == 3) v = unit(rng) < 0.5f ? lo : hi;
            origin.current_param[k] = v;
        }
        for (int k = 0; k < 7; ++k)
            c.p[k] = origin.current_param[k];
        c.minX = origin.minX;
        c.maxX = origin.maxX;
        c.minY = origin.minY;
        c.maxY = origin.maxY;
        c.TT = origin.TT;
        c.x0 = origin.minX + (origin.maxX - origin.minX) * unit(rng);
        c.y0 = origin.minY + (origin.maxY - origin.minY) * unit(rng);
        current = c;
        if (trajectory_start(&run, n, c.x0, c.y0) != 0) {
            ++fig.refused_starts;
            continue;
        }
        const double run_begin = now();
        for (long i = 0; i < per_start; ++i) {
            plot_point pt;
            const double t0 = per_step ? work() : 0;
            const bool more = trajectory_next(&run, &pt);
            const double took = per_step ? work() - t0 : 0;
            ++progress;
            if (took > fig.longest_step) {
                fig.longest_step = took;
                fig.longest_case = c;
            }
            if (!more) {
                // The run stopped itself (values out of range); the first such case is shown.
                if (fig.ended_runs++ == 0 && per_step) {
                    std::printf("    eq %d stopped after %ld points: ", n, i);
                    print_case(stdout, c);
                }
                break;
            }
            ++fig.points;
            if (!std::isfinite(pt.t) || !std::isfinite(pt.x) || !std::isfinite(pt.y)) {
                if (fig.non_finite++ == 0 && per_step) {
                    std::fprintf(stderr, "soak: non-finite point (%g, %g, %g) at step %ld: ", pt.t,
                                 pt.x, pt.y, i);
                    print_case(stderr, c);
                }
            }
        }
        fig.seconds += now() - run_begin;
    }
    return fig;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: soak_bench DATA_EQ_FILE [POINTS [STARTS [SEED [CALC_FILE]]]]\n");
        return 2;
    }
    const long points = argc > 2 ? std::atol(argv[2]) : 1000000;
    const int starts = argc > 3 ? std::atoi(argv[3]) : 200;
    const unsigned seed = argc > 4 ? unsigned(std::atol(argv[4])) : 20261222u;
    if (points < 1 || starts < 1 || points < starts) {
        std::fprintf(stderr, "soak: POINTS and STARTS must be positive, POINTS >= STARTS\n");
        return 2;
    }
    if (int r = read_origins(argv[1], 15)) {
        std::fprintf(stderr, "soak: cannot read %s (code %d)\n", argv[1], r);
        return 2;
    }
    if (argc > 5 && read_calc(argv[5]) != 0) {
        std::fprintf(stderr, "soak: cannot read %s\n", argv[5]);
        return 2;
    }
    std::thread dog(watchdog);
    std::printf("soak: %ld points per equation from %d start points, seed %u\n", points, starts,
                seed);
    std::printf("%3s %10s %12s %12s %7s %7s %11s %9s\n", "eq", "points", "points/s", "longest step",
                "refused", "ended", "non-finite", "rss KiB");
    long rss_first = 0, non_finite = 0;
    double longest = 0;
    for (int n = 1; n <= 15; ++n) {
        // The same cases twice: for the throughput, then for the work of each step.
        std::mt19937 rng(seed + unsigned(n));
        Figures speed = soak_equation(n, points, starts, rng, false);
        rng.seed(seed + unsigned(n));
        Figures f = soak_equation(n, points, starts, rng, true);
        const long rss = rss_kib();
        if (n == 1) rss_first = rss;
        non_finite += f.non_finite;
        longest = std::max(longest, f.longest_step);
        std::printf("%3d %10ld %12.0f %10.3fms %7ld %7ld %11ld %9ld\n", n, f.points,
                    speed.seconds > 0 ? speed.points / speed.seconds : 0.0, f.longest_step * 1e3,
                    f.refused_starts, f.ended_runs, f.non_finite, rss);
        if (f.longest_step > 0.01) {
            std::printf("    longest step: ");
            print_case(stdout, f.longest_case);
        }
        std::fflush(stdout);
    }
    finished = true;
    dog.join();
    std::printf("soak: largest processor time of a single step %.3f ms; resident memory %ld KiB "
                "after equation 1, %ld "
                "KiB at the end, peak %ld KiB; %ld non-finite points\n",
                longest * 1e3, rss_first, rss_kib(), peak_rss_kib(), non_finite);
    return non_finite ? 1 : 0;
}
