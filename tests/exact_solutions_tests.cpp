// The integrators against exact solutions (high-precision integration, elliptic
// integrals, closed forms) at the delivered parameters and at parameter sets
// across the sliders' ranges: lossless orbits keep their level, crossings and
// periods take their exact time, dissipation never gains energy.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/settings.h"
#include "integration/equation_records.h"
#include "integration/integrator_memory.h"
#include "integration/step_control.h"
#include "integration/trajectory.h"
#include "support/equation_setup.h"
#include "support/reference.h"

namespace {

class ExactSolutions : public testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        reset_integrator_memory();
        ASSERT_EQ(read_origins(PHASELAB_DATA_DIR "/data_eq.dat", 15), 0);
    }
};

std::vector<plot_point> run_points(int n, int count) {
    trajectory_run run;
    EXPECT_EQ(trajectory_start(&run, n, origin.currentX, origin.currentY), 0);
    std::vector<plot_point> pts;
    plot_point pt;
    for (int i = 0; i < count && trajectory_next(&run, &pt); ++i)
        pts.push_back(pt);
    return pts;
}

// Distance in phase-window pixels between two points (angles of a pendulum
// taken the short way round).
double px_between(double x1, double y1, double x2, double y2, bool angle) {
    const double dx = angle ? wrapped_angle(x2 - x1) : x2 - x1;
    return std::hypot(dx / delta_x, (y2 - y1) / delta_y);
}

// The lowest level of an oscillator's energy: the bottom of its well.
double energy_floor(int n, const ref_params& p) {
    return ref_is_pendulum(n) ? -2 * p.c : 0;
}

struct lossless_case {
    const char* name;
    int eq;
    const char* params;
    const char* region;
    const char* start;
};

// With their losses at 0 the energy-balance equations keep the energy they start
// with, swinging or going over the top, in steps no longer than a level-following
// chord, in time order, every edge point on the orbit.
TEST_F(ExactSolutions, LosslessEnergyBalanceOrbitsKeepTheirLevel) {
    const lossless_case cases[] = {
        {"nonlinear spring, d = 0.15", 6, "a=0 d=0.15", "", ""},
        {"nonlinear spring, d = -0.15", 6, "a=0 d=-0.15", "", ""},
        {"stiff nonlinear spring", 6, "a=0 c=5 d=0.5", "", ""},
        {"soft spring, wide region", 6, "a=0 c=0.1 d=0.001", "-20 20 -8 8 40", ""},
        {"pendulum over the top", 11, "a=0 c=1.5", "-4 4 -3 3 30", ""},
        {"pendulum just over the separatrix", 11, "a=0", "", ""},
        {"slow pendulum over the top", 11, "a=0 c=0.1", "", "0 1.2"},
        {"pendulum swinging to 170 degrees", 11, "a=0 c=5", "", "2.967 0"},
        {"dry-friction pendulum without losses, over the top", 10, "a=0 f=0 c=1.5", "-4 4 -3 3 30",
         ""},
        {"dry-friction pendulum without losses, swinging", 10, "a=0 f=0 c=4", "", "-2.5 1"},
        {"pendulum with drag off, over the top", 12, "a=0 b=0 c=1.5", "-4 4 -3 3 30", ""},
        {"pendulum with drag off, swinging", 12, "a=0 b=0 c=0.5", "", "1 0.5"},
    };
    const auto check = [&](const lossless_case& k) {
        SCOPED_TRACE(k.name);
        use_record(k.eq, k.params, k.region, k.start);
        const ref_params p = origin_params();
        const bool angle = ref_is_pendulum(k.eq);
        const auto pts = run_points(k.eq, 5000);
        ASSERT_EQ(pts.size(), 5000u);
        const double e0 = ref_energy(k.eq, p, pts[0].x, pts[0].y);
        const double scale = e0 - energy_floor(k.eq, p);
        double worst = 0, longest = 0;
        for (size_t i = 1; i < pts.size(); ++i) {
            const plot_point &a = pts[i - 1], &b = pts[i];
            worst = std::max(worst, std::fabs(ref_energy(k.eq, p, b.x, b.y) - e0) / scale);
            ASSERT_GE(b.t, a.t) << "time runs backwards at point " << i;
            if (b.zone == zone_edge) {
                ASSERT_GT(a.y * b.y, 0) << "the edge point turned back at point " << i;
            }
            if (b.zone == zone_opposite_edge) {
                ASSERT_EQ(b.y, a.y) << i; // the same state on the other edge
                continue;
            }
            if (angle) {
                ASSERT_LE(std::fabs(b.x), 3.141593f) << i;
            }
            longest = std::max(longest, px_between(a.x, a.y, b.x, b.y, angle));
        }
        EXPECT_LE(worst, 1e-3);
        EXPECT_LE(longest, 9.5);
    };
    for (const auto& k : cases)
        check(k);
}

struct crossing_case {
    const char* name;
    int eq;
    const char* params;
    const char* region;
};

// Between two arrivals at its switching line (y = 0, or the belt speed g) a
// closed-form trajectory is the exact damped motion about the offset of its side:
// every arrival takes the exact time and lies at the exact place, and a
// half-swing with the belt at rest lasts pi / omega.
TEST_F(ExactSolutions, ClosedFormArrivalsAtTheSwitchingLineAreExact) {
    const crossing_case cases[] = {
        {"dry friction, delivered", 1, "", ""},
        {"dry friction, soft spring", 1, "c=0.1", ""},
        {"dry friction, stiff spring", 1, "c=5", ""},
        {"dry friction, small region", 1, "c=2.7", "-5 5 -8 8 20"},
        {"dry and viscous friction, delivered", 3, "", ""},
        {"dry and viscous friction, stiff", 3, "a=2 c=5", ""},
        {"dry and viscous friction, strongly damped", 3, "a=1.9 c=1", ""},
        {"dry and viscous friction, soft", 3, "a=0.5 c=0.1", ""},
        {"dry and viscous friction, overdamped", 3, "a=2 c=0.5", ""},
        {"belt at rest", 13, "g=0 a=0.3 c=2", ""},
        {"belt, delivered", 13, "", ""},
        {"belt, dry friction only", 13, "a=0", ""},
        {"belt, viscous friction", 13, "a=0.4 c=3 g=0.5", ""},
        {"belt, fast", 13, "a=0.2 c=0.5 g=2.5", "-10 10 -5 5 40"},
    };
    const auto check = [&](const crossing_case& k) {
        SCOPED_TRACE(k.name);
        use_record(k.eq, k.params, k.region);
        const ref_params p = origin_params();
        const float line = k.eq == 13 ? origin.current_param[6] : 0;
        const auto pts = run_points(k.eq, 20000);
        int arrivals = 0;
        double time_off = 0, place_off = 0; // relative to the exact time, in pixels
        // From the start, and from every departure from the line, to the next arrival.
        for (size_t s = 0; s + 1 < pts.size() && pts[s + 1].phase; ++s) {
            if (s > 0 && !(pts[s].y == line && pts[s + 1].y != line)) continue;
            size_t e = s + 1;
            while (e < pts.size() && pts[e].phase && pts[e].y != line)
                ++e;
            if (e == pts.size() || !pts[e].phase) break;
            const double eta = (pts[s + 1].y < line ? 1 : -1) / p.c;
            const double T = linear_crossing(p.a, p.c, eta, pts[s].x, pts[s].y, line,
                                             10 * (pts[e].t - pts[s].t));
            ASSERT_GT(T, 0) << "no exact arrival after point " << s;
            const double x = linear_motion(p.a, p.c, eta, pts[s].x, pts[s].y, T).x;
            time_off = std::max(time_off, std::fabs(pts[e].t - pts[s].t - T) / T);
            place_off = std::max(place_off, std::fabs(pts[e].x - x) / delta_x);
            ++arrivals;
            s = e - 1;
        }
        EXPECT_GE(arrivals, 1);
        // (The time, a float, resolves 1.2e-4 at t = 1000, where 20000 points end.)
        EXPECT_LE(time_off, 1e-3);
        EXPECT_LE(place_off, 0.1);
    };
    for (const auto& k : cases)
        check(k);
}

struct period_case {
    const char* name;
    int eq;
    const char* params;
    const char* start;
};

// The x(t) periods of the pendulum are the exact periods of the energy each
// period has, from small swings to 170 degrees and over the top, with the
// level-following scheme (equation 9) and the energy balance (equation 11).
TEST_F(ExactSolutions, PendulumPeriodsAreTheExactPeriodsOfTheirEnergy) {
    const period_case cases[] = {
        {"10 degrees", 9, "f=0 c=1", "0.17453 0"},
        {"45 degrees", 9, "f=0 c=1", "0.78540 0"},
        {"90 degrees", 9, "f=0 c=1", "1.57080 0"},
        {"135 degrees", 9, "f=0 c=1", "2.35619 0"},
        {"170 degrees", 9, "f=0 c=1", "2.96706 0"},
        {"170 degrees, c = 5", 9, "f=0 c=5", "2.96706 0"},
        {"90 degrees, c = 0.1", 9, "f=0 c=0.1", "1.57080 0"},
        {"over the top", 9, "f=0 c=1", "0 2.2"},
        {"10 degrees", 11, "a=0 c=1", "0.17453 0"},
        {"45 degrees", 11, "a=0 c=1", "0.78540 0"},
        {"90 degrees", 11, "a=0 c=1", "1.57080 0"},
        {"135 degrees", 11, "a=0 c=1", "2.35619 0"},
        {"170 degrees", 11, "a=0 c=1", "2.96706 0"},
        {"170 degrees, c = 5", 11, "a=0 c=5", "2.96706 0"},
        {"90 degrees, c = 0.1", 11, "a=0 c=0.1", "1.57080 0"},
        {"over the top", 11, "a=0 c=1", "0 2.2"},
    };
    const auto check = [&](const period_case& k) {
        SCOPED_TRACE(std::string("equation ") + std::to_string(k.eq) + ", " + k.name);
        use_record(k.eq, k.params, "", k.start);
        const double c = origin.current_param[2];
        const double E0 = ref_energy(k.eq, origin_params(), origin.currentX, origin.currentY);
        const double T0 = pendulum_period(c, E0);
        std::vector<plot_point> pts;
        trajectory_run run;
        ASSERT_EQ(trajectory_start(&run, k.eq, origin.currentX, origin.currentY), 0);
        plot_point pt{};
        while (pt.t < 6.5 * T0 && pts.size() < 40000 && trajectory_next(&run, &pt))
            pts.push_back(pt);
        const auto phase = [&](const plot_point& q) { return pendulum_phase(c, q.x, q.y); };
        const std::vector<double> periods = periods_by_phase(pts, phase);
        ASSERT_GE(periods.size(), 5u);
        double t0 = 0, worst = 0;
        for (size_t i = 0; i < periods.size(); ++i) {
            // The exact period at the mean energy of the points of this period.
            double sum = 0;
            int n = 0;
            for (const plot_point& q : pts)
                if (q.t >= t0 && q.t <= t0 + periods[i]) {
                    sum += pendulum_period(c, ref_energy(k.eq, origin_params(), q.x, q.y));
                    ++n;
                }
            t0 += periods[i];
            const double exact = n ? sum / n : T0;
            worst = std::max(worst, std::fabs(periods[i] / exact - 1));
        }
        EXPECT_LE(worst, 0.002);
    };
    for (const auto& k : cases)
        check(k);
}

struct population_case {
    const char* name;
    const char* params;
    const char* region;
};

// Predators and prey at parameter sets across the sliders' ranges: the run
// keeps time with the exact solution within 3 pixels over 3000 points, and every
// turn of x(t) takes the exact period.
TEST_F(ExactSolutions, PopulationCyclesKeepTimeWithTheExactSolution) {
    const population_case cases[] = {
        {"delivered", "", ""},
        {"fast prey, slow predators", "a=2.164 b=1.419 c=1.034 e=1.474", ""},
        {"low region", "a=0.4175 b=1.912 c=1.099 e=0.3016", "0 8 0 4 30"},
        {"all slow", "a=0.3 b=0.4 c=0.2 e=0.3", ""},
        {"all fast", "a=2.5 b=1.5 c=2.5 e=1.5", ""},
        {"prey fast, predators slow", "a=2.8 b=0.9 c=0.25 e=0.2", ""},
    };
    const auto check = [&](const population_case& k) {
        SCOPED_TRACE(k.name);
        use_record(14, k.params, k.region);
        const ref_params p = origin_params();
        const auto pts = run_points(14, 3001);
        ASSERT_EQ(pts.size(), 3001u);
        const reference ref(14, p, origin.currentX, origin.currentY, pts.back().t + 1);
        double same_t = 0;
        for (const plot_point& q : pts) {
            const ref_point e = ref.at(q.t);
            same_t = std::max(same_t, px_between(e.x, e.y, q.x, q.y, false));
        }
        EXPECT_LE(same_t, 3.0);
        const closed_orbit orbit(14, p, origin.currentX, origin.currentY, p.c / p.e, p.a / p.b,
                                 delta_x, delta_y);
        double off = 0;
        const auto phase = [&](const plot_point& q) {
            const closed_orbit::hit h = orbit.nearest(q.x, q.y);
            off = std::max(off, h.px);
            return h.time / orbit.period();
        };
        const std::vector<double> periods = periods_by_phase(pts, phase);
        EXPECT_LE(off, 1.0);
        ASSERT_GE(periods.size(), 2u);
        double worst = 0;
        for (double period : periods)
            worst = std::max(worst, std::fabs(period / orbit.period() - 1));
        EXPECT_LE(worst, 0.002);
    };
    for (const auto& k : cases)
        check(k);
}

struct dissipation_case {
    const char* name;
    int eq;
    const char* params;
    const char* region;
};

// A run with losses never gains mechanical energy from one plotted point to the
// next beyond a thousandth of it (measured from the bottom of its well).
TEST_F(ExactSolutions, DissipativeRunsNeverGainEnergy) {
    const dissipation_case cases[] = {
        {"spring with dry friction, delivered", 2, "", ""},
        {"stiff spring with dry friction", 2, "c=5 d=-0.05", ""},
        {"soft spring with dry friction", 2, "c=0.5 d=0.01", ""},
        {"dry and viscous friction, delivered", 4, "", ""},
        {"dry and viscous friction, stiff", 4, "a=2 c=5 d=-0.05", ""},
        {"viscous and quadratic drag, delivered", 7, "", ""},
        {"quadratic drag alone", 7, "a=0 c=5", ""},
        {"nonlinear spring with drag, delivered", 8, "", ""},
        {"pendulum with pivot friction, delivered", 9, "", ""},
        {"pendulum with strong pivot friction", 9, "c=5 f=1", ""},
        {"slow pendulum with weak pivot friction", 9, "c=0.1 f=0.02", "-4 4 -1 1 60"},
        {"pendulum with both frictions, delivered", 10, "", ""},
        {"pendulum with narrow rest zones", 10, "a=1.096 c=4.79 f=0.0057", ""},
        {"pendulum with drag, delivered", 12, "", ""},
        {"slow pendulum with drag alone", 12, "a=0 b=1 c=0.1", "-4 4 -1 1 60"},
    };
    const auto check = [&](const dissipation_case& k) {
        SCOPED_TRACE(k.name);
        use_record(k.eq, k.params, k.region);
        const ref_params p = origin_params();
        const auto pts = run_points(k.eq, 3000);
        const double floor = energy_floor(k.eq, p);
        int rises = 0;
        double worst = 0;
        for (size_t i = 1; i < pts.size(); ++i) {
            if (pts[i].zone == zone_opposite_edge || pts[i - 1].zone == zone_opposite_edge)
                continue;
            const double y = pts[i - 1].y;
            const double before = ref_energy(k.eq, p, pts[i - 1].x, y);
            const double after = ref_energy(k.eq, p, pts[i].x, pts[i].y);
            // Near the bottom the program's single-precision level function
            // resolves no more than a few units of its last place.
            const double rounding = 8 * FLT_EPSILON * (y * y + std::fabs(before - y * y));
            const double rise = (after - before - rounding) / (before - floor);
            if (rise > 1e-6) ++rises;
            worst = std::max(worst, rise);
        }
        EXPECT_LE(worst, 1e-3) << rises << " rises";
    };
    for (const auto& k : cases)
        check(k);
}

} // namespace
