// Cost and accuracy of the fifteen integrators, headless and without delay.
// Cost: time per plotted point of each integrator next to a plain fixed-step
// classical Runge-Kutta loop on the same right-hand side (inlined, parameters
// read once) giving as many points over the same time span, in the same run;
// on synthetic cases and on the delivered default case of every equation. Accuracy: largest
// distance, in phase-window pixels, of the plotted points from a reference solution (adaptive
// Dormand-Prince at tolerance 1e-12, switchings and sticking located by bisection on the dense
// output), at the same time and from the reference curve, over ten periods or ten TT.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/settings.h"
#include "integration/integrator_memory.h"
#include "integration/closed_form.h"
#include "integration/equation_records.h"
#include "integration/rhs.h"
#include "integration/step_control.h"
#include "integration/trajectory.h"
#include "support/equation_setup.h"
#include "support/reference.h"
#include "support/run_measures.h"

namespace {

double now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

void use_equation(std::initializer_list<float> params) {
    equation e{};
    e.minX = -5;
    e.maxX = 5;
    e.minY = -4;
    e.maxY = 4;
    e.TT = 20;
    int k = 0;
    for (float v : params) {
        e.sign_param[k] = 1;
        e.current_param[k++] = v;
    }
    origins[0] = e;
    init_current_conditions(0);
}

struct Case {
    int eq;
    std::initializer_list<float> params; // a, b, c, d, e, f, g
    float x0, y0;
};

// One integrator run through the core API; its parameters are the case's own,
// so a refused start is a fault of the benchmark.
void start_run(trajectory_run* run, const Case& c) {
    if (trajectory_start(run, c.eq, c.x0, c.y0) != 0) std::abort();
}

bool at_rest(const plot_point& pt) {
    return !pt.phase || pt.zone == 1;
}

volatile float sink;

// Plain classical Runge-Kutta, the right-hand side f inlined: n_points steps of length dt.
template <class F> void plain_rk4(F f, float x, float y, float dt, long n_points) {
    for (long i = 0; i < n_points; ++i) {
        float k1x, k1y, k2x, k2y, k3x, k3y, k4x, k4y;
        f(x, y, k1x, k1y);
        f(x + dt / 2 * k1x, y + dt / 2 * k1y, k2x, k2y);
        f(x + dt / 2 * k2x, y + dt / 2 * k2y, k3x, k3y);
        f(x + dt * k3x, y + dt * k3y, k4x, k4y);
        x = x + dt / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        y = y + dt / 6 * (k1y + 2 * k2y + 2 * k3y + k4y);
        sink = x + y;
    }
}

// The plain loop on equation n in single precision, its parameters read once
// before it, as a user's own program would integrate the system: no function
// pointers, sin in double as the integrators have it; h is the friction sign
// (+1 while y < 0).
void plain_run(int n, float x0, float y0, float dt, long n_points) {
    const float* p = origin.current_param;
    const float a = p[0], b = p[1], c = p[2], d = p[3], e = p[4], f = p[5], g = p[6];
    auto h_of = [](float y) { return y < 0 ? 1.0f : -1.0f; };
    auto run = [&](auto rhs) { plain_rk4(rhs, x0, y0, dt, n_points); };
    switch (n) {
    case 1:
    case 3:
        run([=](float x, float y, float& dx, float& dy) {
            const float eta = (y >= 0 ? -1.0f : 1.0f) / c;
            dx = y;
            dy = -a * y - c * (x - eta);
        });
        break;
    case 5:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = -a * y - c * x;
        });
        break;
    case 13:
        run([=](float x, float y, float& dx, float& dy) {
            const float eta = (y - g >= 0 ? 1.0f : -1.0f) / c;
            dx = y;
            dy = -a * y - c * (x - eta);
        });
        break;
    case 2:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = -c * x - (d * x) * x + h_of(y);
        });
        break;
    case 4:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = -a * y - c * x - (d * x) * x + h_of(y);
        });
        break;
    case 6:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = -a * y - c * x - (d * x) * x;
        });
        break;
    case 7:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = -a * y - c * x + (y * y) * h_of(y);
        });
        break;
    case 8:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = -a * y - c * x - (d * x) * x + (y * y) * h_of(y);
        });
        break;
    case 9:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = float(std::sin(double(x)) * -c + f * h_of(y));
        });
        break;
    case 10:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = float(-a * y - std::sin(double(x)) * c + f * h_of(y));
        });
        break;
    case 11:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = float(-a * y - std::sin(double(x)) * c);
        });
        break;
    case 12:
        run([=](float x, float y, float& dx, float& dy) {
            dx = y;
            dy = float(-a * y - std::sin(double(x)) * c + (b * y) * y * h_of(y));
        });
        break;
    case 14:
        run([=](float x, float y, float& dx, float& dy) {
            dx = a * x - (b * x) * y;
            dy = -c * y + (e * x) * y;
        });
        break;
    case 15:
        run([=](float x, float y, float& dx, float& dy) {
            if (x >= g) {
                dx = a * x - (x - g) * b * y;
                dy = -c * y + y * ((x - g) * e);
            } else {
                dx = a * x;
                dy = -c * y;
            }
        });
        break;
    default:
        std::abort();
    }
}

// Time per plotted point of the integrator of c (origin set up already) and
// of the plain loop giving as many points over the same time span, each the
// least of five identical runs (the integrator's memory as before the first).
void cost_row(const Case& c, long n_points) {
    const equation saved = origin;
    const integrator_memory memory = integrator;
    double best = 1e300, span = 0;
    for (int trial = 0; trial < 5; ++trial) {
        origin = saved;
        integrator = memory;
        trajectory_run run;
        start_run(&run, c);
        plot_point pt{};
        long moving = 0;
        double t_last = 0;
        span = 0;
        const double t0 = now();
        while (moving < n_points) {
            if (!trajectory_next(&run, &pt)) std::abort();
            if (at_rest(pt)) { // a trajectory at rest starts again
                span += t_last;
                origin = saved;
                start_run(&run, c);
                t_last = 0;
                continue;
            }
            ++moving;
            t_last = pt.t;
            sink = pt.x + pt.y;
        }
        best = std::min(best, now() - t0);
        span += t_last;
    }
    const float dt = float(span / n_points);
    double plain = 1e300;
    for (int trial = 0; trial < 5; ++trial) {
        const double t2 = now();
        plain_run(c.eq, c.x0, c.y0, dt, n_points);
        plain = std::min(plain, now() - t2);
    }
    const double a = best / n_points * 1e9, b = plain / n_points * 1e9;
    std::printf("%4d %14.1f %14.1f %8.2f %12.5f\n", c.eq, a, b, a / b, dt);
}

void cost_header(const char* what, long n_points) {
    std::printf("Cost per plotted point (headless, no delay, least of five runs), %s, %ld moving "
                "points each\n",
                what, n_points);
    std::printf("%4s %14s %14s %8s %12s\n", "eq", "integrator ns", "plain RK4 ns", "ratio",
                "mean step");
}

void cost_table() {
    const Case cases[] = {
        {1, {0.05f, 0, 1}, 4, 0},
        {2, {0, 0, 1, 0.1f}, 4, 0},
        {3, {0.2f, 0, 1}, 4, 0},
        {4, {0.1f, 0, 1, 0.1f}, 4, 0},
        {5, {0.1f, 0, 1}, 3, 0},
        {6, {0.1f, 0, 1, 0.1f}, 3, 0},
        {7, {0.1f, 0, 1}, 3, 0},
        {8, {0.1f, 0, 1, 0.1f}, 3, 0},
        {9, {0, 0, 1, 0, 0, 0.1f}, 2.5f, 2},
        {10, {0.05f, 0, 1, 0, 0, 0.05f}, 2.5f, 2},
        {11, {0.05f, 0, 1}, 2.5f, 2},
        {12, {0.05f, 0.05f, 1}, 2.5f, 2},
        {13, {0.1f, 0, 1, 0, 0, 0, 0.5f}, 2, 0},
        {14, {1, 1, 1, 0, 1}, 2, 1},
        {15, {0.5f, 1, 1, 0, 1, 0, 2}, 1, 3},
    };
    const long n_points = 200000;
    cost_header("synthetic cases (region -5..5 by -4..4, TT 20)", n_points);
    for (const Case& c : cases) {
        use_equation(c.params);
        cost_row(c, n_points);
    }
}

// The delivered default case of every equation: its record of data_eq.dat and
// the numerical settings of calc.dat, from the default start point.
bool delivered_cost_table(const char* data_dir) {
    const std::string dir = data_dir;
    if (read_origins((dir + "/data_eq.dat").c_str(), 15) != 0 ||
        read_calc((dir + "/calc.dat").c_str()) != 0) {
        std::printf("\nno delivered data in %s: delivered cases skipped\n", data_dir);
        return false;
    }
    const long n_points = 200000;
    std::printf("\n");
    cost_header("delivered default cases", n_points);
    for (int n = 1; n <= 15; ++n) {
        init_current_conditions(n - 1);
        Case c{n, {}, 0, 0};
        default_start(&c.x0, &c.y0);
        cost_row(c, n_points);
    }
    reset_settings();
    return true;
}

// Pixel distance of a point from a segment of the reference curve.
double segment_px(double px, double py, const ref_point& a, const ref_point& b, bool pendulum) {
    double ax = a.x / delta_x, ay = a.y / delta_y, bx = b.x / delta_x, by = b.y / delta_y;
    double qx = px / delta_x, qy = py / delta_y;
    if (pendulum) { // the copy of the point next to the segment
        const double turn_px = 2 * M_PI / delta_x;
        qx = ax + wrapped_angle((qx - ax) * delta_x) / delta_x;
        if (std::fabs(bx - ax) > turn_px / 2) return 1e300;
    }
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    double s = len2 > 0 ? ((qx - ax) * vx + (qy - ay) * vy) / len2 : 0;
    s = std::clamp(s, 0.0, 1.0);
    return std::hypot(qx - (ax + s * vx), qy - (ay + s * vy));
}

void accuracy_table() {
    struct Acc {
        const char* name;
        Case c;
        double t_end;
    } cases[] = {
        {"eq 5, a = 0, c = 1, ten periods", {5, {0, 0, 1}, 3, 0}, 10 * 2 * M_PI},
        {"eq 5, a = 0.2, c = 1, ten periods", {5, {0.2f, 0, 1}, 3, 0}, 10 * 2 * M_PI},
        {"eq 11, a = 0, c = 1, from (2, 0), ten periods", {11, {0, 0, 1}, 2, 0}, 10 * 8.3497},
        {"eq 11, a = 0.1, c = 1, from (2.5, 2), ten TT", {11, {0.1f, 0, 1}, 2.5f, 2}, 200},
        {"eq 14, a = b = c = e = 1, from (2, 1), ten periods",
         {14, {1, 1, 1, 0, 1}, 2, 1},
         10 * 6.6022},
        {"eq 1, a = 0, c = 1, from (5, 0), ten TT", {1, {0, 0, 1}, 5, 0}, 200},
        {"eq 1, a = 0.05, c = 0.5, from (4.5, 0), ten TT", {1, {0.05f, 0, 0.5f}, 4.5f, 0}, 200},
        {"eq 2, c = 1, d = 0, from (4.5, 0), ten TT", {2, {0, 0, 1, 0}, 4.5f, 0}, 200},
        {"eq 4, a = 0.1, c = 1, d = 0, from (4.5, 0), ten TT", {4, {0.1f, 0, 1, 0}, 4.5f, 0}, 200},
        {"eq 9, c = 1, f = 0.2, from (2.5, 2), ten TT", {9, {0, 0, 1, 0, 0, 0.2f}, 2.5f, 2}, 200},
        {"eq 9, c = 1, f = 0, from (2.5, 2), ten TT", {9, {0, 0, 1, 0, 0, 0}, 2.5f, 2}, 200},
        {"eq 10, a = 0.05, c = 1, f = 0.1, from (2.5, 2), ten TT",
         {10, {0.05f, 0, 1, 0, 0, 0.1f}, 2.5f, 2},
         200},
    };
    std::printf("\nAccuracy in phase-window pixels (window -5..5 by -4..4, TT 20)\n");
    std::printf("%-56s %7s %10s %10s %10s\n", "case", "points", "curve max", "same-t max",
                "end t diff");
    for (const Acc& a : cases) {
        use_equation(a.c.params);
        reset_integrator_memory();
        trajectory_run run;
        start_run(&run, a.c);
        std::vector<plot_point> pts;
        plot_point pt{};
        double t_rest = -1; // when the integrator's point comes to rest
        while (trajectory_next(&run, &pt) && pt.t <= a.t_end) {
            if (pt.phase) pts.push_back(pt);
            if (at_rest(pt)) { // the resting point stays
                if (pt.phase) pts.push_back(pt);
                t_rest = pt.t;
                break;
            }
        }
        const reference ref(a.c.eq, origin_params(), a.c.x0, a.c.y0, a.t_end);
        const std::vector<ref_point> curve_pts = ref.samples();
        const bool pend = ref_is_pendulum(a.c.eq);
        double curve = 0, same_t = 0;
        for (const plot_point& q : pts) {
            double best = 1e300;
            for (size_t i = 1; i < curve_pts.size(); ++i)
                best = std::min(best, segment_px(q.x, q.y, curve_pts[i - 1], curve_pts[i], pend));
            curve = std::max(curve, best);
            const ref_point r = ref.at(q.t);
            double dx = q.x - r.x;
            if (pend) dx = wrapped_angle(dx);
            same_t = std::max(same_t, std::hypot(dx / delta_x, (q.y - r.y) / delta_y));
        }
        // where the reference comes to rest, compare the resting times too
        double t_diff = 0;
        if (t_rest >= 0 && ref.rest_time() >= 0) t_diff = t_rest - ref.rest_time();
        std::printf("%-56s %7zu %10.2f %10.2f %10.3f\n", a.name, pts.size(), curve, same_t, t_diff);
    }
}

// ---- across the sliders: figures of the cases the exact-solution tests check ----

struct slider_case {
    const char* name;
    int eq;
    const char* params;
    const char* region;
    const char* start;
};

// Losses 0: the level's largest drift from its start value over 5000 points (of
// its height above the bottom of the well), the longest step in pixels, steps
// back in time.
void lossless_rows() {
    const slider_case cases[] = {
        {"eq 6, a = 0, d = 0.15", 6, "a=0 d=0.15", "", ""},
        {"eq 6, a = 0, d = -0.15", 6, "a=0 d=-0.15", "", ""},
        {"eq 11, a = 0, c = 1.5, over the top", 11, "a=0 c=1.5", "-4 4 -3 3 30", ""},
        {"eq 11, a = 0, c = 5, swinging to 170 degrees", 11, "a=0 c=5", "", "2.967 0"},
        {"eq 10, a = f = 0, c = 1.5, over the top", 10, "a=0 f=0 c=1.5", "-4 4 -3 3 30", ""},
        {"eq 12, a = b = 0, c = 1.5, over the top", 12, "a=0 b=0 c=1.5", "-4 4 -3 3 30", ""},
    };
    std::printf("\nLossless energy-balance runs, 5000 points\n%-48s %12s %10s %9s\n", "case",
                "level drift", "longest px", "backwards");
    for (const slider_case& k : cases) {
        use_record(k.eq, k.params, k.region, k.start);
        const level_figures f = level_figures_of(k.eq, record_run(k.eq, 5000));
        std::printf("%-48s %12.2e %10.1f %9d\n", k.name, f.drift, f.longest_px, f.backwards);
    }
}

// Closed forms: the largest error of the time from a departure from the switching
// line (or the start) to the next arrival, against the exact motion.
void crossing_rows() {
    const slider_case cases[] = {
        {"eq 1, delivered", 1, "", "", ""},
        {"eq 1, c = 5", 1, "c=5", "", ""},
        {"eq 3, delivered", 3, "", "", ""},
        {"eq 3, a = 0.5, c = 0.1", 3, "a=0.5 c=0.1", "", ""},
        {"eq 13, delivered", 13, "", "", ""},
        {"eq 13, a = 0.4, c = 3, g = 0.5", 13, "a=0.4 c=3 g=0.5", "", ""},
    };
    std::printf("\nClosed forms: arrivals at the switching line, 5000 points\n%-48s %12s %10s\n",
                "case", "time error", "arrivals");
    for (const slider_case& k : cases) {
        use_record(k.eq, k.params, k.region, k.start);
        const arrival_figures f = arrival_figures_of(k.eq, record_run(k.eq, 5000));
        std::printf("%-48s %12.2e %10d\n", k.name, f.time_off, f.arrivals);
    }
}

// Periods of x(t): the largest error of a whole period against the exact one at
// the orbit's energy (pendulums, six periods) or of the reference (populations,
// 3000 points, with the largest distance from the reference at the same time).
void period_rows() {
    const slider_case cases[] = {
        {"eq 9, f = 0, c = 1, 10 degrees", 9, "f=0 c=1", "", "0.17453 0"},
        {"eq 9, f = 0, c = 1, 90 degrees", 9, "f=0 c=1", "", "1.57080 0"},
        {"eq 9, f = 0, c = 1, 135 degrees", 9, "f=0 c=1", "", "2.35619 0"},
        {"eq 9, f = 0, c = 1, 170 degrees", 9, "f=0 c=1", "", "2.96706 0"},
        {"eq 11, a = 0, c = 1, 10 degrees", 11, "a=0 c=1", "", "0.17453 0"},
        {"eq 11, a = 0, c = 1, 170 degrees", 11, "a=0 c=1", "", "2.96706 0"},
        {"eq 14, delivered", 14, "", "", ""},
        {"eq 14, (2.164, 1.419, 1.034, 1.474)", 14, "a=2.164 b=1.419 c=1.034 e=1.474", "", ""},
        {"eq 14, (0.4175, 1.912, 1.099, 0.3016), y 0..4", 14, "a=0.4175 b=1.912 c=1.099 e=0.3016",
         "0 8 0 4 30", ""},
    };
    std::printf("\nPeriods of x(t)\n%-48s %12s %10s\n", "case", "period error", "same-t px");
    for (const slider_case& k : cases) {
        use_record(k.eq, k.params, k.region, k.start);
        if (k.eq == 14) {
            const population_figures f = population_figures_of(record_run(14, 3001));
            std::printf("%-48s %12.2e %10.2f\n", k.name, f.period_error, f.same_t_px);
            continue;
        }
        const ref_params p = origin_params();
        const double T0 =
            pendulum_period(p.c, ref_energy(k.eq, p, origin.currentX, origin.currentY));
        trajectory_run run;
        if (trajectory_start(&run, k.eq, origin.currentX, origin.currentY) != 0) std::abort();
        std::vector<plot_point> pts;
        plot_point pt{};
        while (pt.t < 6.5 * T0 && trajectory_next(&run, &pt))
            pts.push_back(pt);
        size_t periods;
        std::printf("%-48s %12.2e %10s\n", k.name, pendulum_period_error(k.eq, pts, &periods), "");
    }
}

// Losses: the largest rise of the mechanical energy from one point to the next
// (of its height above the bottom of the well, beyond float rounding), and how
// many rise by more than 1e-6 of it, over 3000 points.
void dissipation_rows() {
    const slider_case cases[] = {
        {"eq 2, delivered", 2, "", "", ""},   {"eq 2, c = 5, d = -0.05", 2, "c=5 d=-0.05", "", ""},
        {"eq 9, delivered", 9, "", "", ""},   {"eq 9, c = 5, f = 1", 9, "c=5 f=1", "", ""},
        {"eq 10, delivered", 10, "", "", ""}, {"eq 12, delivered", 12, "", "", ""},
    };
    std::printf("\nRuns with losses, 3000 points\n%-48s %12s %10s\n", "case", "largest rise",
                "rises");
    for (const slider_case& k : cases) {
        use_record(k.eq, k.params, k.region, k.start);
        const rise_figures f = energy_rises(k.eq, record_run(k.eq, 3000));
        std::printf("%-48s %12.2e %10d\n", k.name, f.largest, f.rises);
    }
}

bool slider_tables(const char* data_dir) {
    if (read_origins((std::string(data_dir) + "/data_eq.dat").c_str(), 15) != 0) return false;
    reset_settings();
    lossless_rows();
    crossing_rows();
    period_rows();
    dissipation_rows();
    return true;
}

} // namespace

// usage: integration_bench [DATA_DIR] (the delivered data, build/data by default)
int main(int argc, char** argv) {
    reset_settings();
    cost_table();
    delivered_cost_table(argc > 1 ? argv[1] : PHASELAB_DATA_DIR);
    accuracy_table();
    slider_tables(argc > 1 ? argv[1] : PHASELAB_DATA_DIR);
    return 0;
}
