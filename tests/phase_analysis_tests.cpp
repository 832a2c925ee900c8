// Equilibria, their types, rest zones and measured periods against closed forms
// and a high-precision reference integration; the --analyse output.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/settings.h"
#include "integration/integrator_memory.h"
#include "integration/equation_records.h"
#include "integration/step_control.h"
#include "integration/trajectory.h"
#include "analysis/phase_analysis.h"
#include "support/equation_setup.h"
#include "support/run_program.h"

namespace {

// Checks the phase-plane analysis against answers worked out separately: formulas in closed form,
// a fine-step reference orbit and the text the program prints. The analysis functions take little
// more than an equation number and read region and parameters from shared state, so use_equation
// has to run before each group of calls, and a later call replaces the setup for what follows.
// Measured runs pass from run_points, which steps the program's own integrator, into measure_run
// together with the global delta_x and delta_y. The last test needs none of this state, because it
// starts the built program as a separate process.
constexpr double pi = 3.14159265358979323846;

class PhaseAnalysis : public testing::Test {
  protected:
    void SetUp() override {
        // Settings and integrator memory outlive a single test, so both are reset here to keep
        // results independent of the order in which tests run.
        reset_settings();
        reset_integrator_memory();
    }
};

struct expected_point {
    double x, y;
    eq_type type;
    double omega; // 0: not checked
};

// Where omega is given for a damped oscillator it is sqrt(c - a^2/4): with a = 0.1 and c = 2 that
// is sqrt(2 - 0.0025). For the predator-prey centre it is sqrt(a c), which is 1 both for rates 1
// and 1 and for rates 2 and 0.5.
TEST_F(PhaseAnalysis, EquilibriaAndTypesAgreeWithTheClosedForms) {
    struct Case {
        const char* name;
        int eq;
        float minX, maxX, minY, maxY;
        std::initializer_list<float> params; // a, b, c, d, e, f, g
        // Compared by index with the result, so the points must stand in the order find_equilibria
        // returns them, here by ascending x. An empty list demands that nothing is found.
        std::vector<expected_point> want;
    } cases[] = {
        {"damped pendulum: saddles at +-pi",
         11,
         -4,
         4,
         -3,
         3,
         {0.1f, 0, 2},
         {{-pi, 0, eq_type::saddle, 0},
          {0, 0, eq_type::stable_focus, std::sqrt(2 - 0.0025)},
          {pi, 0, eq_type::saddle, 0}}},
        {"pendulum with drag, two turns wide",
         12,
         -7,
         7,
         -3,
         3,
         {0.05f, 0.2f, 1},
         {{-2 * pi, 0, eq_type::stable_focus, 0},
          {-pi, 0, eq_type::saddle, 0},
          {0, 0, eq_type::stable_focus, std::sqrt(1 - 0.000625)},
          {pi, 0, eq_type::saddle, 0},
          {2 * pi, 0, eq_type::stable_focus, 0}}},
        {"circuit with R < 0",
         5,
         -4,
         4,
         -4,
         4,
         {-0.5f, 0, 1},
         {{0, 0, eq_type::unstable_focus, std::sqrt(1 - 0.0625)}}},
        {"circuit without resistance",
         5,
         -4,
         4,
         -4,
         4,
         {0, 0, 2},
         {{0, 0, eq_type::centre, std::sqrt(2.0)}}},
        {"overdamped spring", 5, -4, 4, -4, 4, {3, 0, 1}, {{0, 0, eq_type::stable_node, 0}}},
        {"soft spring: a saddle at -c/d",
         6,
         -4,
         4,
         -4,
         4,
         {0.1f, 0, 1, 0.5f},
         {{-2, 0, eq_type::saddle, 0}, {0, 0, eq_type::stable_focus, 0}}},
        {"quadratic drag, soft spring",
         8,
         -4,
         4,
         -4,
         4,
         {0.1f, 0, 1, 0.5f},
         {{-2, 0, eq_type::saddle, 0}, {0, 0, eq_type::stable_focus, 0}}},
        {"predators and prey: centre at (c/e, a/b)",
         14,
         0,
         8,
         0,
         8,
         {1, 0.5f, 1, 0, 0.5f},
         {{0, 0, eq_type::saddle, 0}, {2, 2, eq_type::centre, 1}}},
        {"predators and prey, other rates",
         14,
         0,
         8,
         0,
         8,
         {2, 1, 0.5f, 0, 0.25f},
         {{0, 0, eq_type::saddle, 0}, {2, 2, eq_type::centre, 1}}},
        {"refuge: stable focus at (g + c/e, a(ge + c)/(bc))",
         15,
         0,
         8,
         0,
         8,
         {1, 0.5f, 1, 0, 0.5f, 0, 0.5f},
         {{0, 0, eq_type::saddle, 0}, {2.5, 2.5, eq_type::stable_focus, 0}}},
        {"belt: the spring's rest point below the belt speed",
         13,
         -5,
         5,
         -5,
         5,
         {0.5f, 0, 1, 0, 0, 0, 0.5f},
         {{1, 0, eq_type::stable_focus, std::sqrt(1 - 0.0625)}}},
        {"region without an equilibrium", 5, 1, 4, 1, 4, {0.2f, 0, 1}, {}},
        {"populations away from both equilibria", 14, 3, 8, 3, 8, {1, 0.5f, 1, 0, 0.5f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_equation(c.minX, c.maxX, c.minY, c.maxY, 30, c.params);
        const std::vector<equilibrium> got = find_equilibria(c.eq);
        // Must be an ASSERT: the loop below indexes want with the positions of got, and a longer
        // result would read past its end.
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            // The tolerance scales with the region: for x from -4 to 4 it is 1e-4 * 8 = 0.0008.
            EXPECT_NEAR(got[i].x, c.want[i].x, 1e-4 * (c.maxX - c.minX));
            EXPECT_NEAR(got[i].y, c.want[i].y, 1e-4 * (c.maxY - c.minY));
            EXPECT_EQ(got[i].type, c.want[i].type) << type_name(got[i].type);
            if (c.want[i].omega > 0) {
                // The frequency tolerance is relative while the period's is absolute. For omega =
                // sqrt(2) the period expected is about 4.4429, give or take 0.001.
                EXPECT_NEAR(got[i].omega, c.want[i].omega, 1e-4 * c.want[i].omega);
                EXPECT_NEAR(got[i].period, 2 * pi / c.want[i].omega, 1e-3);
            }
            // Checked for each type, including saddles and nodes, whose omega the table leaves at
            // 0.
            EXPECT_TRUE(std::isfinite(got[i].re[0]) && std::isfinite(got[i].re[1]));
        }
    }
}

TEST_F(PhaseAnalysis, DampingDecrementOfTheLinearOscillator) {
    // x'' + a x' + c x = 0: amplitude ratio over one period e^(a T / 2).
    use_equation(-4, 4, -4, 4, 30, {0.4f, 0, 2});
    const std::vector<equilibrium> e = find_equilibria(5);
    ASSERT_EQ(e.size(), 1u);
    const double w = std::sqrt(2 - 0.04);
    // The decrement is the natural logarithm of the amplitude ratio. Here w = sqrt(1.96) = 1.4, so
    // T is about 4.488 and the decrement 0.2 * 4.488 = 0.898, a shrinkage of about 2.45 times per
    // turn.
    EXPECT_NEAR(e[0].decrement, 0.2 * 2 * pi / w, 1e-4);
}

TEST_F(PhaseAnalysis, RestZonesOfTheDryFrictionEquations) {
    struct Case {
        const char* name;
        int eq;
        float minX, maxX;
        std::initializer_list<float> params;
        // The line on which all zones of the case lie: 0 for a body at rest, the belt speed g for
        // the belt.
        double y;
        // Left and right ends, listed from left to right because they are matched by index.
        std::vector<std::pair<double, double>> zones;
        bool attracting;
    } cases[] = {
        {"dry friction: |c z| <= 1", 1, -5, 5, {0, 0, 2}, 0, {{-0.5, 0.5}}, true},
        {"dry and viscous friction", 3, -5, 5, {0.3f, 0, 0.5f}, 0, {{-2, 2}}, true},
        {"soft spring: |c z + d z^2| <= 1",
         2,
         -5,
         5,
         {0, 0, 1, 0.1f},
         0,
         {{(-1 + std::sqrt(1 - 0.4)) / 0.2, (-1 + std::sqrt(1 + 0.4)) / 0.2}},
         true},
        {"pendulum: |c sin z| <= f at each k pi",
         9,
         -4,
         4,
         {0, 0, 2, 0, 0, 0.1f},
         0,
         {{-pi - std::asin(0.05), -pi + std::asin(0.05)},
          {-std::asin(0.05), std::asin(0.05)},
          {pi - std::asin(0.05), pi + std::asin(0.05)}},
         true},
        // Zones far narrower than a pixel (0.0024 wide) between two samples of the line.
        {"pendulum with weak pivot friction: narrow zones at each k pi",
         10,
         -4,
         4,
         {1.096f, 0, 4.79f, 0, 0, 0.0057f},
         0,
         {{-pi - std::asin(0.0057f / 4.79f), -pi + std::asin(0.0057f / 4.79f)},
          {-std::asin(0.0057f / 4.79f), std::asin(0.0057f / 4.79f)},
          {pi - std::asin(0.0057f / 4.79f), pi + std::asin(0.0057f / 4.79f)}},
         true},
        // The friction sign(g - z') brings the body to the belt speed from both sides.
        {"belt: |c z + a g| <= 1 on z' = g",
         13,
         -5,
         5,
         {0.5f, 0, 1, 0, 0, 0, 0.5f},
         0.5,
         {{-1.25, 0.75}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_equation(c.minX, c.maxX, -3, 3, 30, c.params);
        const std::vector<rest_zone> got = find_rest_zones(c.eq);
        ASSERT_EQ(got.size(), c.zones.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // An absolute tolerance, small even beside the narrowest zones, which are about 0.0024
            // wide.
            EXPECT_NEAR(got[i].x1, c.zones[i].first, 1e-5);
            EXPECT_NEAR(got[i].x2, c.zones[i].second, 1e-5);
            // Exact comparison works because both levels used, 0 and 0.5, have exact binary
            // values.
            EXPECT_EQ(got[i].y, c.y);
            EXPECT_EQ(got[i].attracting, c.attracting);
            EXPECT_FALSE(got[i].clipped1 || got[i].clipped2);
        }
        // One point is allowed because the belt, with these same parameters, also has an ordinary
        // focus at (1, 0), away from the zone's line at 0.5.
        EXPECT_TRUE(find_equilibria(c.eq).size() <= 1); // the zone is no equilibrium point
    }
    // A zone reaching past the region is cut at its edge.
    use_equation(-0.2f, 5, -3, 3, 30, {0, 0, 2});
    // With c = 2 the full zone is -0.5 to 0.5. The region starts at -0.2, so only the left end is
    // cut and flagged; the right end lies inside.
    const std::vector<rest_zone> cut = find_rest_zones(1);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(cut[0].clipped1);
    EXPECT_FALSE(cut[0].clipped2);
    EXPECT_NEAR(cut[0].x1, -0.2, 1e-6);
}

// Collects the phase points of a run of at most n steps. The result can be shorter than n, since
// the run may end early and points without the phase flag are dropped. The start is checked with
// EXPECT because ASSERT may only be used in a function returning void.
std::vector<logged_point> run_points(int eq, float x0, float y0, int n) {
    trajectory_run run;
    EXPECT_EQ(trajectory_start(&run, eq, x0, y0), 0);
    std::vector<logged_point> pts;
    plot_point pt;
    for (int i = 0; i < n && trajectory_next(&run, &pt); ++i)
        if (pt.phase) pts.push_back({pt.t, pt.x, pt.y});
    return pts;
}

// The expected periods are about 8.886, 6.283 and 2.962. The start (2, 0) is a turning point, so
// the amplitude must stay at 2 when nothing damps the motion.
TEST_F(PhaseAnalysis, MeasuredPeriodOfTheUndampedCircuitIsTwoPiOverRootC) {
    for (float c : {0.5f, 1.0f, 4.5f}) {
        SCOPED_TRACE(c);
        use_equation(-4, 4, -4, 4, 30, {0, 0, c});
        const std::vector<logged_point> pts = run_points(5, 2, 0, 1200);
        const run_measure m = measure_run(pts, {}, delta_x, delta_y);
        // Stops here if the run is not recognised as periodic, since the checks below compare the
        // values of a periodic measurement.
        ASSERT_EQ(m.kind, run_measure::periodic);
        EXPECT_GE(m.crossings, 10);
        EXPECT_NEAR(m.period, 2 * pi / std::sqrt(double(c)), 1e-4 * 2 * pi / std::sqrt(double(c)));
        EXPECT_NEAR(m.amplitude, 2, 0.01);
    }
}

// Predator-prey orbit through (x0, y0) by fourth-order Runge-Kutta in long double
// with step 1e-4: the points every `every` steps, and the period from the upward
// crossings of x = xc at full resolution.
struct reference_orbit {
    std::vector<logged_point> pts;
    double period;
};
// The level xc must lie inside the orbit's swing in x, because the period needs at least two
// upward crossings. Its exact place does not matter: a closed orbit returns to any such level
// after the same time.
reference_orbit reference_14(long double a, long double b, long double c, long double e,
                             long double x0, long double y0, long double xc, int every) {
    auto f = [&](long double x, long double y, long double* dx, long double* dy) {
        *dx = a * x - b * x * y;
        *dy = -c * y + e * x * y;
    };
    const long double h = 1e-4L;
    long double x = x0, y = y0, t = 0;
    std::vector<long double> cross;
    reference_orbit r;
    // Ends at the eighth crossing; the time limit bounds the loop should crossings fail to come.
    for (long i = 0; cross.size() < 8 && t < 1000; ++i) {
        // Stored before the step is taken, so the first point is the start itself. With every =
        // 1000 the points are 0.1 apart in time.
        if (i % every == 0) r.pts.push_back({float(t), float(x), float(y)});
        long double k1x, k1y, k2x, k2y, k3x, k3y, k4x, k4y;
        f(x, y, &k1x, &k1y);
        f(x + h / 2 * k1x, y + h / 2 * k1y, &k2x, &k2y);
        f(x + h / 2 * k2x, y + h / 2 * k2y, &k3x, &k3y);
        f(x + h * k3x, y + h * k3y, &k4x, &k4y);
        const long double xn = x + h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        const long double yn = y + h / 6 * (k1y + 2 * k2y + 2 * k3y + k4y);
        // Linear interpolation inside the step: a level halfway between x and xn adds h / 2. The
        // half-open test counts a point exactly on xc once, and t must still be the time at the
        // start of the step, so this precedes the update below.
        if (x < xc && xc <= xn) cross.push_back(t + (xc - x) / (xn - x) * h);
        x = xn, y = yn, t += h;
    }
    // Eight crossings enclose seven periods, hence the division by one less than the count.
    r.period = double((cross.back() - cross.front()) / (cross.size() - 1));
    return r;
}

TEST_F(PhaseAnalysis, MeasuredPeriodOfAPredatorPreyOrbitAgreesWithTheReference) {
    use_equation(0, 8, 0, 8, 30, {1, 0.5f, 1, 0, 0.5f});
    // The orbit through (4, 2) swings in x between 0.8056 and 4.
    const double xc = (0.80561 + 4.0) / 2;
    // Sampled as coarsely as a plotted run (about 65 points a period).
    const reference_orbit ref = reference_14(1, 0.5L, 1, 0.5L, 4, 2, xc, 1000);
    // Measuring the reference points first tests measure_run apart from the program's integrator.
    run_measure m = measure_run(ref.pts, {}, delta_x, delta_y);
    ASSERT_EQ(m.kind, run_measure::periodic);
    EXPECT_NEAR(m.period, ref.period, 1e-3 * ref.period);
    EXPECT_NEAR(m.amplitude, (4.0 - 0.80561) / 2, 0.01);

    // The run the program plots.
    std::vector<logged_point> pts = run_points(14, 4, 2, 20000);
    m = measure_run(pts, {}, delta_x, delta_y);
    ASSERT_EQ(m.kind, run_measure::periodic);
    EXPECT_GE(m.crossings, 100);
    // Twice the tolerance used above, as the error of the program's own integration now adds to
    // that of the measurement.
    EXPECT_NEAR(m.period, ref.period, 0.002 * ref.period);
}

TEST_F(PhaseAnalysis, RunsThatEndAtRestOrDecayAreNotPeriodic) {
    use_equation(-5, 5, -4, 4, 30, {0, 0, 1});
    std::vector<logged_point> pts = run_points(1, 4.5f, 0, 4000); // stops in |z| <= 1
    // The zones come from the parameters now in force, so they are computed after use_equation and
    // before the next setup replaces them.
    EXPECT_EQ(measure_run(pts, find_rest_zones(1), delta_x, delta_y).kind, run_measure::at_rest);

    use_equation(-5, 5, -4, 4, 30, {0.3f, 0, 1});
    pts = run_points(5, 3, 0, 300); // a few turns of a shrinking spiral
    const run_measure m = measure_run(pts, {}, delta_x, delta_y);
    EXPECT_EQ(m.kind, run_measure::not_periodic);
    // Crossings alone do not make a run periodic: this spiral shrinks about 2.6 times per turn yet
    // still crosses at least twice. The line after covers a run without points.
    EXPECT_GE(m.crossings, 2);
    EXPECT_TRUE(measure_run({}, {}, delta_x, delta_y).kind == run_measure::not_periodic);
}

TEST_F(PhaseAnalysis, FirstIntegralValueAtTheStartPoint) {
    use_equation(-4, 4, -4, 4, 30, {0, 0, 2});
    first_integral fi = first_integral_at(5, 1, 2);
    EXPECT_TRUE(fi.exists && fi.defined);
    // The value is y^2 + c x^2 without a factor of one half: 2^2 + 2 * 1^2 = 6.
    EXPECT_NEAR(fi.value, 4 + 2, 1e-6);
    use_equation(-4, 4, -4, 4, 30, {0.1f, 0, 2});
    EXPECT_FALSE(first_integral_at(5, 1, 2).exists); // damped
    use_equation(0, 8, 0, 8, 30, {1, 1, 1, 0, 1});
    fi = first_integral_at(14, 2, 1);
    // Equals e x - c ln x + b y - a ln y counted from its value at the centre. At (2, 1) that is 3
    // - ln 2, at the centre (1, 1) it is 2, leaving 1 - ln 2, about 0.307.
    EXPECT_NEAR(fi.value, std::log(0.5) + 1, 1e-6);
    fi = first_integral_at(14, 0, 1);
    // Existence belongs to the equation with its parameters, being defined to the point: here the
    // first holds and the second does not.
    EXPECT_TRUE(fi.exists);
    EXPECT_FALSE(fi.defined); // no logarithm of the empty prey axis
}

TEST(AnalyseOption, PrintsTheEquilibriaOfTheRecordAsCsv) {
    const std::string bin = PHASELAB_BINARY, data = PHASELAB_DATA_DIR;
    const command_result eq11 = run_command(bin + " --analyse 11 --data " + data);
    EXPECT_EQ(eq11.status, 0);
    const std::string& out = eq11.out;
    EXPECT_EQ(out.substr(0, out.find('\n')),
              "eq,kind,x,y,x_end,lambda1_re,lambda1_im,lambda2_re,lambda2_im,type,omega,period,"
              "decrement");
    EXPECT_NE(out.find("\n11,equilibrium,-3.14159,0,,"), std::string::npos) << out;
    // Ties two facts together: a saddle leaves omega, period and decrement empty, and the row for
    // the origin follows directly after it.
    EXPECT_NE(out.find(",saddle,,,\n11,equilibrium,0,0,,"), std::string::npos) << out;
    EXPECT_NE(out.find("\n11,equilibrium,3.14159,0,,"), std::string::npos) << out;
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_EQ(out.find("inf"), std::string::npos);

    const command_result eq1 = run_command(bin + " --analyse 1 --data " + data);
    EXPECT_EQ(eq1.status, 0);
    const std::string& zones = eq1.out;
    // A zone puts its left end in x and its right end in x_end, and leaves the four eigenvalue
    // columns empty. The leading newline anchors the match to the start of a row.
    EXPECT_NE(zones.find("\n1,rest_zone,-1,0,1,,,,,attracting,"), std::string::npos) << zones;

    // An equation number without a record must give exit status 2; the redirection keeps the
    // expected message out of the test output.
    EXPECT_EQ(run_command(bin + " --analyse 16 --data " + data + " 2>/dev/null").status, 2);
}

} // namespace
