// The integrators against exact solutions (high-precision integration, elliptic
// integrals, closed forms) at the delivered parameters and at parameter sets
// across the sliders' ranges: lossless orbits keep their level, crossings and
// periods take their exact time, dissipation never gains energy.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/settings.h"
#include "integration/equation_records.h"
#include "integration/integrator_memory.h"
#include "integration/trajectory.h"
#include "support/equation_setup.h"
#include "support/reference.h"
#include "support/run_measures.h"

namespace {

class ExactSolutions : public testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        reset_integrator_memory();
        ASSERT_EQ(read_origins(PHASELAB_DATA_DIR "/data_eq.dat", 15), 0);
    }
};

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
        const auto pts = record_run(k.eq, 5000);
        ASSERT_EQ(pts.size(), 5000u);
        const level_figures f = level_figures_of(k.eq, pts);
        EXPECT_LE(f.drift, 1e-3);
        EXPECT_LE(f.longest_px, 9.5);
        EXPECT_EQ(f.backwards, 0) << "time runs backwards";
        EXPECT_EQ(f.edge_turned, 0) << "an edge point on the other side of the axis";
        EXPECT_EQ(f.off_strip, 0) << "an angle outside the strip";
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
        const arrival_figures f = arrival_figures_of(k.eq, record_run(k.eq, 20000));
        EXPECT_GE(f.arrivals, 1);
        EXPECT_EQ(f.unmatched, 0) << "an arrival the exact motion does not make";
        // (The time, a float, resolves 1.2e-4 at t = 1000, where 20000 points end.)
        EXPECT_LE(f.time_off, 1e-3);
        EXPECT_LE(f.place_off, 0.1);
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
        const double T0 =
            pendulum_period(origin.current_param[2],
                            ref_energy(k.eq, origin_params(), origin.currentX, origin.currentY));
        std::vector<plot_point> pts;
        trajectory_run run;
        ASSERT_EQ(trajectory_start(&run, k.eq, origin.currentX, origin.currentY), 0);
        plot_point pt{};
        while (pt.t < 6.5 * T0 && pts.size() < 40000 && trajectory_next(&run, &pt))
            pts.push_back(pt);
        size_t periods = 0;
        EXPECT_LE(pendulum_period_error(k.eq, pts, &periods), 0.002);
        EXPECT_GE(periods, 5u);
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
        const auto pts = record_run(14, 3001);
        ASSERT_EQ(pts.size(), 3001u);
        const population_figures f = population_figures_of(pts);
        EXPECT_LE(f.same_t_px, 3.0);
        EXPECT_LE(f.orbit_px, 1.0);
        EXPECT_LE(f.period_error, 0.002);
        EXPECT_GE(f.periods, 2u);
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
        const rise_figures f = energy_rises(k.eq, record_run(k.eq, 3000));
        EXPECT_LE(f.largest, 1e-3) << f.rises << " rises";
    };
    for (const auto& k : cases)
        check(k);
}

} // namespace
