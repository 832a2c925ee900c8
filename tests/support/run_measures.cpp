/*
 * Reduces a recorded run of plotted points to a few worst-case figures. record_run collects the
 * points from the trajectory code; the measuring functions compare their energies, arrival times
 * or periods with the solutions of reference.h. They read the parameters from origin and the pixel
 * size from delta_x and delta_y at the time of the call, so these must still be as they were
 * during the run.
 */
#include "support/run_measures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "integration/equation_records.h"
#include "integration/step_control.h"
#include "support/reference.h"

namespace {
// The bottom of an oscillator's well.
double energy_floor(int n, const ref_params& p) {
    return ref_is_pendulum(n) ? -2 * p.c : 0;
}
} // namespace

std::vector<plot_point> record_run(int n, int count) {
    std::vector<plot_point> pts;
    trajectory_run run;
    if (trajectory_start(&run, n, origin.currentX, origin.currentY) != 0) return pts;
    plot_point pt;
    for (int i = 0; i < count && trajectory_next(&run, &pt); ++i)
        pts.push_back(pt);
    return pts;
}

double px_between(double x1, double y1, double x2, double y2, bool angle) {
    // Wrapped, a step from 3.1 to -3.1 counts as 0.083 and not 6.2.
    const double dx = angle ? wrapped_angle(x2 - x1) : x2 - x1;
    return std::hypot(dx / delta_x, (y2 - y1) / delta_y);
}

level_figures level_figures_of(int n, const std::vector<plot_point>& pts) {
    level_figures f{};
    if (pts.empty()) return f;
    const ref_params p = origin_params();
    const bool angle = ref_is_pendulum(n);
    const double e0 = ref_energy(n, p, pts[0].x, pts[0].y);
    // The drift is divided by this height, so the start must lie above the bottom of the well.
    const double height = e0 - energy_floor(n, p);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const plot_point &a = pts[i - 1], &b = pts[i];
        f.drift = std::max(f.drift, std::fabs(ref_energy(n, p, b.x, b.y) - e0) / height);
        if (b.t < a.t) ++f.backwards;
        if (b.zone == zone_edge && !(a.y * b.y > 0)) ++f.edge_turned;
        // The limit lies just above pi, so an angle of pi rounded to single precision is not
        // counted.
        if (angle && std::fabs(b.x) > 3.141593f) ++f.off_strip;
        if (b.zone == zone_opposite_edge) continue; // the same state on the other edge
        f.longest_px = std::max(f.longest_px, px_between(a.x, a.y, b.x, b.y, angle));
    }
    return f;
}

arrival_figures arrival_figures_of(int n, const std::vector<plot_point>& pts) {
    arrival_figures f{};
    const ref_params p = origin_params();
    const float line = n == 13 ? origin.current_param[6] : 0;
    for (std::size_t s = 0; s + 1 < pts.size() && pts[s + 1].phase; ++s) {
        // Past the first point, a leg begins only where a point lies exactly on the line and the
        // next one off it.
        if (s > 0 && !(pts[s].y == line && pts[s + 1].y != line)) continue;
        std::size_t e = s + 1;
        while (e < pts.size() && pts[e].phase && pts[e].y != line)
            ++e;
        if (e == pts.size() || !pts[e].phase) break;
        // The constant friction term moves the centre of the motion to h / c, which for c = 2 is
        // 0.5 while y is below the line.
        const double eta = (pts[s + 1].y < line ? 1 : -1) / p.c;
        const double T =
            linear_crossing(p.a, p.c, eta, pts[s].x, pts[s].y, line, 10 * (pts[e].t - pts[s].t));
        ++f.arrivals;
        if (!(T > 0)) {
            ++f.unmatched;
        } else {
            const double x = linear_motion(p.a, p.c, eta, pts[s].x, pts[s].y, T).x;
            f.time_off = std::max(f.time_off, std::fabs(pts[e].t - pts[s].t - T) / T);
            f.place_off = std::max(f.place_off, std::fabs(pts[e].x - x) / delta_x);
        }
        // The loop's increment then moves s to e, since the arrival may also be the next
        // departure.
        s = e - 1;
    }
    return f;
}

double pendulum_period_error(int n, const std::vector<plot_point>& pts, std::size_t* periods) {
    const ref_params p = origin_params();
    const auto phase = [&](const plot_point& q) { return pendulum_phase(p.c, q.x, q.y); };
    const std::vector<double> measured = periods_by_phase(pts, phase);
    double t0 = 0, worst = 0;
    for (double T : measured) {
        double sum = 0;
        int count = 0;
        for (const plot_point& q : pts)
            if (q.t >= t0 && q.t <= t0 + T) {
                // Averages the exact periods at each point's own energy, so a slow change of
                // energy is taken into account.
                sum += pendulum_period(p.c, ref_energy(n, p, q.x, q.y));
                ++count;
            }
        t0 += T;
        if (count) worst = std::max(worst, std::fabs(T / (sum / count) - 1));
    }
    *periods = measured.size();
    return worst;
}

population_figures population_figures_of(const std::vector<plot_point>& pts) {
    population_figures f{};
    if (pts.empty()) return f;
    const ref_params p = origin_params();
    const reference ref(14, p, pts[0].x, pts[0].y, pts.back().t + 1);
    for (const plot_point& q : pts) {
        const ref_point e = ref.at(q.t);
        f.same_t_px = std::max(f.same_t_px, px_between(e.x, e.y, q.x, q.y, false));
    }
    const closed_orbit orbit(14, p, pts[0].x, pts[0].y, p.c / p.e, p.a / p.b, delta_x, delta_y);
    // periods_by_phase calls this once for each point, so it also collects the largest distance,
    // which nearest() caps at 3 pixels.
    const auto phase = [&](const plot_point& q) {
        const closed_orbit::hit h = orbit.nearest(q.x, q.y);
        f.orbit_px = std::max(f.orbit_px, h.px);
        return h.time / orbit.period();
    };
    const std::vector<double> periods = periods_by_phase(pts, phase);
    for (double T : periods)
        f.period_error = std::max(f.period_error, std::fabs(T / orbit.period() - 1));
    f.periods = periods.size();
    return f;
}

rise_figures energy_rises(int n, const std::vector<plot_point>& pts) {
    rise_figures f{};
    const ref_params p = origin_params();
    const double floor = energy_floor(n, p);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].zone == zone_opposite_edge || pts[i - 1].zone == zone_opposite_edge) continue;
        const double y = pts[i - 1].y;
        const double before = ref_energy(n, p, pts[i - 1].x, y);
        const double after = ref_energy(n, p, pts[i].x, pts[i].y);
        // Scaled by the sizes of the kinetic and potential parts, since their sum may nearly
        // cancel. With y^2 = 1 and a potential of -3 the allowance is 8 * 1.19e-7 * 4 = 3.8e-6.
        const double rounding = 8 * FLT_EPSILON * (y * y + std::fabs(before - y * y));
        const double rise = (after - before - rounding) / (before - floor);
        if (rise > 1e-6) ++f.rises;
        f.largest = std::max(f.largest, rise);
    }
    return f;
}
