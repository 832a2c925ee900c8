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

#include <boost/numeric/odeint.hpp>

#include "base/settings.h"
#include "integration/integrator_memory.h"
#include "integration/closed_form.h"
#include "integration/equation_records.h"
#include "integration/rhs.h"
#include "integration/step_control.h"
#include "integration/trajectory.h"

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
// of the plain loop giving as many points over the same time span.
void cost_row(const Case& c, long n_points) {
    trajectory_run run;
    start_run(&run, c);
    plot_point pt{};
    long moving = 0;
    double span = 0, t_last = 0;
    const equation saved = origin;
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
    const double t1 = now();
    span += t_last;
    const float dt = float(span / n_points);
    const double t2 = now();
    plain_run(c.eq, c.x0, c.y0, dt, n_points);
    const double t3 = now();
    const double a = (t1 - t0) / n_points * 1e9, b = (t3 - t2) / n_points * 1e9;
    std::printf("%4d %14.1f %14.1f %8.2f %12.5f\n", c.eq, a, b, a / b, dt);
}

void cost_header(const char* what, long n_points) {
    std::printf("Cost per plotted point (headless, no delay), %s, %ld moving points each\n", what,
                n_points);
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

// ---- reference solution ----

using state = std::vector<double>;

double param(int k) {
    return origin.current_param[k];
}

// Right-hand side in double with the friction sign h (+1 while y < 0).
void rhs_double(int n, double x, double y, double h, double* dx, double* dy) {
    const double a = param(0), b = param(1), c = param(2), d = param(3), e = param(4), f = param(5);
    *dx = y;
    switch (n) {
    case 1:
    case 3:
        *dy = -a * y - c * x + h;
        break;
    case 5:
        *dy = -a * y - c * x;
        break;
    case 2:
        *dy = -c * x - d * x * x + h;
        break;
    case 4:
        *dy = -a * y - c * x - d * x * x + h;
        break;
    case 6:
        *dy = -a * y - c * x - d * x * x;
        break;
    case 7:
        *dy = -a * y - c * x + y * y * h;
        break;
    case 8:
        *dy = -a * y - c * x - d * x * x + y * y * h;
        break;
    case 9:
        *dy = -c * std::sin(x) + f * h;
        break;
    case 10:
        *dy = -a * y - c * std::sin(x) + f * h;
        break;
    case 11:
        *dy = -a * y - c * std::sin(x);
        break;
    case 12:
        *dy = -a * y - c * std::sin(x) + b * y * y * h;
        break;
    case 14:
        *dx = a * x - b * x * y;
        *dy = -c * y + e * x * y;
        break;
    default:
        std::abort();
    }
}

bool has_friction(int n) {
    return n != 5 && n != 6 && n != 11 && n != 14;
}
bool is_pendulum(int n) {
    return n >= 9 && n <= 12;
}

struct RefPoint {
    double t, x, y;
};

// Reference trajectory sampled every dt_sample, plus every switching point.
struct Reference {
    std::vector<RefPoint> pts;
    RefPoint at(double t) const { // linear interpolation between dense samples
        auto it = std::lower_bound(pts.begin(), pts.end(), t,
                                   [](const RefPoint& p, double v) { return p.t < v; });
        if (it == pts.begin()) return *it;
        if (it == pts.end()) return pts.back();
        const RefPoint& q = *it;
        const RefPoint& p = *(it - 1);
        if (q.t == p.t) return q;
        const double s = (t - p.t) / (q.t - p.t);
        return {t, p.x + s * (q.x - p.x), p.y + s * (q.y - p.y)};
    }
};

Reference reference(int n, double x0, double y0, double t_end) {
    namespace ode = boost::numeric::odeint;
    Reference ref;
    const double dt_sample = 1e-3;
    double h = y0 < 0 ? 1 : -1;
    bool resting = false;
    if (has_friction(n) && y0 == 0) {
        double fp, fm, dx;
        rhs_double(n, x0, 0, 1, &dx, &fp);
        rhs_double(n, x0, 0, -1, &dx, &fm);
        if (fp < 0)
            h = 1;
        else if (fm > 0)
            h = -1;
        else
            resting = true;
    }
    auto sys = [&](const state& s, state& ds, double) {
        double dx, dy;
        rhs_double(n, s[0], s[1], h, &dx, &dy);
        ds[0] = dx;
        ds[1] = dy;
    };
    state s{x0, y0};
    double t = 0;
    ref.pts.push_back({0, x0, y0});
    auto stepper = ode::make_dense_output(1e-12, 1e-12, ode::runge_kutta_dopri5<state>());
    stepper.initialize(s, t, 1e-4);
    double t_next = dt_sample;
    while (t < t_end && !resting) {
        const auto span = stepper.do_step(sys);
        state cur(2);
        bool switched = false;
        const double y_from = stepper.previous_state()[1];
        const double y_to = stepper.current_state()[1];
        double t_hi = span.second;
        if (has_friction(n) && y_from * y_to < 0) {
            // locate the switching by bisection on the dense output
            double lo = span.first, hi = span.second;
            for (int i = 0; i < 200 && hi - lo > 1e-14; ++i) {
                const double mid = (lo + hi) / 2;
                stepper.calc_state(mid, cur);
                if (cur[1] * y_from > 0)
                    lo = mid;
                else
                    hi = mid;
            }
            t_hi = hi;
            switched = true;
        }
        while (t_next <= t_hi && t_next <= t_end) {
            stepper.calc_state(t_next, cur);
            ref.pts.push_back({t_next, cur[0], cur[1]});
            t_next += dt_sample;
        }
        if (switched) {
            stepper.calc_state(t_hi, cur);
            cur[1] = 0;
            ref.pts.push_back({t_hi, cur[0], 0});
            double fp, fm, dx;
            rhs_double(n, cur[0], 0, 1, &dx, &fp);
            rhs_double(n, cur[0], 0, -1, &dx, &fm);
            if (fp < 0)
                h = 1;
            else if (fm > 0)
                h = -1;
            else
                resting = true;
            t = t_hi;
            s = cur;
            stepper.initialize(s, t, 1e-4);
        } else {
            t = span.second;
        }
    }
    if (resting) {
        const RefPoint last = ref.pts.back();
        ref.pts.push_back({t_end + 1e9, last.x, last.y});
    }
    return ref;
}

double wrap_angle(double dx) {
    return dx - 2 * M_PI * std::round(dx / (2 * M_PI));
}

// Pixel distance of a point from a segment of the reference curve.
double segment_px(double px, double py, const RefPoint& a, const RefPoint& b, bool pendulum) {
    double ax = a.x / delta_x, ay = a.y / delta_y, bx = b.x / delta_x, by = b.y / delta_y;
    double qx = px / delta_x, qy = py / delta_y;
    if (pendulum) { // the copy of the point next to the segment
        const double turn_px = 2 * M_PI / delta_x;
        qx = ax + wrap_angle((qx - ax) * delta_x) / delta_x;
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
        const Reference ref = reference(a.c.eq, a.c.x0, a.c.y0, a.t_end);
        const bool pend = is_pendulum(a.c.eq);
        double curve = 0, same_t = 0;
        for (const plot_point& q : pts) {
            double best = 1e300;
            for (size_t i = 1; i < ref.pts.size(); ++i)
                best = std::min(best, segment_px(q.x, q.y, ref.pts[i - 1], ref.pts[i], pend));
            curve = std::max(curve, best);
            const RefPoint r = ref.at(q.t);
            double dx = q.x - r.x;
            if (pend) dx = wrap_angle(dx);
            same_t = std::max(same_t, std::hypot(dx / delta_x, (q.y - r.y) / delta_y));
        }
        // where the reference comes to rest, compare the resting times too
        double t_diff = 0;
        if (t_rest >= 0 && ref.pts.back().t > a.t_end)
            t_diff = t_rest - ref.pts[ref.pts.size() - 2].t;
        std::printf("%-56s %7zu %10.2f %10.2f %10.3f\n", a.name, pts.size(), curve, same_t, t_diff);
    }
}

} // namespace

// usage: integration_bench [DATA_DIR] (the delivered data, build/data by default)
int main(int argc, char** argv) {
    reset_settings();
    cost_table();
    delivered_cost_table(argc > 1 ? argv[1] : PHASELAB_DATA_DIR);
    accuracy_table();
    return 0;
}
