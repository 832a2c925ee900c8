#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "base/settings.h"
#include "integration/adaptive.h"
#include "integration/closed_form.h"
#include "integration/equation15.h"
#include "integration/equation_records.h"
#include "integration/step_control.h"
#include "integration/trajectory.h"
#include "support/equation_setup.h"

namespace {

class Integrators : public testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        sup_delta_t = 0;
    }
};

// Distance in phase-window pixels of (x, y) from the level through a point of
// level v0, to first order: |v - v0| / |grad v| with the gradient in pixels.
double level_distance_px(double v, double v0, double vx, double vy) {
    const double gx = vx * delta_x, gy = vy * delta_y;
    return std::fabs(v - v0) / std::sqrt(gx * gx + gy * gy);
}

std::vector<plot_point> run_points(next_point_fn next, void* run, int n) {
    std::vector<plot_point> pts;
    plot_point pt;
    for (int i = 0; i < n && next(run, &pt); ++i)
        pts.push_back(pt);
    return pts;
}

TEST_F(Integrators, ClosedFormStepEndsOnTheSwitchingLineAtTheMeasuredFraction) {
    use_equation(-5, 5, -4, 4, 20, {0, 0, 1, 0, 0, 0, 0.5f});
    closed_form_run cf;
    ASSERT_EQ(closed_form_start(&cf, 1, 0, 0), 0);
    // equation 1 moving right (eta = -1) equals equation 5 shifted by 1
    const float prev[3] = {2, 0.3f, 0.01f};
    const float shifted[3] = {2, 1.3f, 0.01f};
    float raw[3], got[3];
    calculate_solutions(raw, shifted, 5, cf.a, cf.c, cf.g, cf.d, cf.s, cf.lambda1, cf.lambda2,
                        cf.delta, cf.omega, cf.bet);
    ASSERT_LT(raw[2], 0);
    EXPECT_EQ(calculate_solutions(got, prev, 1, cf.a, cf.c, cf.g, cf.d, cf.s, cf.lambda1,
                                  cf.lambda2, cf.delta, cf.omega, cf.bet),
              0);
    const float alfa = std::fabs(raw[2]) / std::fabs(0.01f - raw[2]);
    EXPECT_EQ(got[2], 0);
    EXPECT_FLOAT_EQ(got[1], 0.3f + alfa * (raw[1] - 1 - 0.3f));
    EXPECT_FLOAT_EQ(got[0], 2 + alfa * cf.delta);

    // on the switching line of equation 13 the offset follows the position test
    const struct { float x, eta; } rows[] = {{2, -1}, {0.5f, 1}};
    for (auto r : rows) {
        const float on_line[3] = {0, r.x, 0.5f}, off[3] = {0, r.x - r.eta, 0.5f};
        calculate_solutions(got, on_line, 13, cf.a, cf.c, cf.g, cf.d, cf.s, cf.lambda1, cf.lambda2,
                            cf.delta, cf.omega, cf.bet);
        calculate_solutions(raw, off, 5, cf.a, cf.c, cf.g, cf.d, cf.s, cf.lambda1, cf.lambda2,
                            cf.delta, cf.omega, cf.bet);
        EXPECT_FLOAT_EQ(got[1], raw[1] + r.eta) << r.x;
        EXPECT_FLOAT_EQ(got[2], raw[2]) << r.x;
    }
}

TEST_F(Integrators, ClosedFormStartsOnlyWithAUsableStep) {
    const struct {
        const char* name;
        float a, c, kappa1;
        int code;
    } cases[] = {
        {"oscillating", 0, 1, 1.01f, 0},
        {"critically damped", 2, 1, 1.01f, 0},
        {"overdamped", 3, 1, 1.01f, 0},
        {"no spring", 1, 0, 1.01f, 80},
        {"negative spring", 1, -1, 1.01f, 80},
        {"no growth allowed", 3, 1, 1.0f, run_not_started},
        {"shrinking growth", 1, 1, 0.5f, run_not_started},
    };
    for (const auto& c : cases) {
        kappa1 = c.kappa1;
        use_equation(-5, 5, -4, 4, 20, {c.a, 0, c.c});
        closed_form_run cf;
        EXPECT_EQ(closed_form_start(&cf, 5, 1, 0), c.code) << c.name;
    }
}

TEST_F(Integrators, UndampedSpringClosesItsEllipse) {
    use_equation(-5, 5, -4, 4, 20, {0, 0, 2});
    closed_form_run cf;
    ASSERT_EQ(closed_form_start(&cf, 5, 3, 0), 0);
    const auto pts = run_points(closed_form_next, &cf, 10 * 81);
    double worst = 0;
    for (const plot_point& pt : pts) {
        const double v = 2.0 * pt.x * pt.x + double(pt.y) * pt.y;
        worst = std::max(worst, level_distance_px(v, 18, 4.0 * pt.x, 2.0 * pt.y));
    }
    EXPECT_LT(worst, 0.5);
    // the tenth turn ends next to the start
    double closest = 1e9;
    for (size_t i = 9 * 80; i < pts.size(); ++i)
        closest = std::min(closest,
                           std::hypot(double(pts[i].x - 3) / delta_x, double(pts[i].y) / delta_y));
    EXPECT_LT(closest, 1.5);
}

TEST_F(Integrators, SpringWithDryFrictionComesToRestInsideItsBand) {
    use_equation(-5, 5, -4, 4, 20, {0, 0, 1});
    closed_form_run cf;
    ASSERT_EQ(closed_form_start(&cf, 1, 5, 0), 0);
    std::vector<float> turns; // x where a half-swing ends on y = 0
    plot_point pt{};
    int passes = 0;
    while (passes++ < 10000 && closed_form_next(&cf, &pt) && pt.phase)
        if (pt.y == 0 && pt.t > 0) turns.push_back(pt.x);
    ASSERT_FALSE(pt.phase) << "still moving";
    // the first half-swing ends near -3, the second near 1, where the point holds
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_NEAR(turns[0], -3, 0.05);
    EXPECT_NEAR(pt.x, 1, 0.05);
    EXPECT_GE(pt.x, -1);
    EXPECT_LE(pt.x, 1);
    // at rest the time goes on while the point stays
    closed_form_next(&cf, &pt);
    const float t = pt.t;
    closed_form_next(&cf, &pt);
    EXPECT_FALSE(pt.phase);
    EXPECT_FLOAT_EQ(pt.t, t + cf.delta);
}

TEST_F(Integrators, Equation15) {
    const struct {
        float value1, value2, min, max;
    } mm[] = {{2, 2, 2, 2}, {3, 1, 1, 3}, {-1, 4, -1, 4}};
    for (auto c : mm) {
        EXPECT_EQ(mini_max(1, c.value1, c.value2), c.min);
        EXPECT_EQ(mini_max(2, c.value1, c.value2), c.max);
    }
    EXPECT_FLOAT_EQ(function_15_1(3, 2, 0.5f, 0.25f, 1), 1.5f - 1);
    EXPECT_FLOAT_EQ(function_15_2(3, 2, 0.5f, 0.25f, 1), -1 + 1);

    // parameters a, b, c, -, e, -, g; a start outside the quadrant moves to its first pixel
    use_equation(-5, 5, -4, 4, 20, {0.5f, 1, 1, 0, 1, 0, 2});
    eq15_run run;
    ASSERT_EQ(eq15_start(&run, -3, -2), 0);
    EXPECT_GT(run.point[1], 0);
    EXPECT_LE(run.point[1], delta_x);
    EXPECT_GT(run.point[2], 0);
    EXPECT_LE(run.point[2], delta_y);

    // below the threshold the motion is exact; the threshold is met exactly
    ASSERT_EQ(eq15_start(&run, 1, 3), 0);
    plot_point pt{};
    bool reached = false;
    for (int i = 0; i < 100000 && eq15_next(&run, &pt); ++i) {
        if (pt.x >= 2) {
            EXPECT_EQ(pt.x, 2);
            reached = true;
            break;
        }
        EXPECT_NEAR(pt.x, std::exp(0.5 * pt.t), 2e-5 * pt.x);
        EXPECT_NEAR(pt.y, 3 * std::exp(-pt.t), 2e-5 * 3);
    }
    EXPECT_TRUE(reached);
    // above it the Runge-Kutta branch keeps y positive
    for (int i = 0; i < 5000 && eq15_next(&run, &pt); ++i)
        EXPECT_GT(pt.y, 0);

    // g = 0: oscillating linearisation without damping sets the step by the period alone
    use_equation(-5, 5, -4, 4, 20, {1, 1, 4, 0, 1, 0, 0});
    ASSERT_EQ(eq15_start(&run, 1, 1), 0);
    EXPECT_FLOAT_EQ(run.delta, float(6.29058 / 2 / kappa4));

    const struct {
        float a, c;
        int code;
    } starts[] = {{1, 0, 83}, {-1, -1, run_not_started}, {0, 0, 83}, {-1, 0.5f, 0}};
    for (auto s : starts) {
        use_equation(-5, 5, -4, 4, 20, {s.a, 1, s.c, 0, 1, 0, 1});
        EXPECT_EQ(eq15_start(&run, 1, 1), s.code) << s.a << " " << s.c;
    }
}

TEST_F(Integrators, RunsThatLeaveTheFloatRangeStopWithFinitePoints) {
    // One case of each family: closed form, equation 15, adaptive.
    struct {
        const char* name;
        int eq;
        std::initializer_list<float> params;
        float x0;
    } cases[] = {
        {"spring with negative damping", 5, {-50, 0, 1}, 1},
        {"threshold system growing", 15, {5, 0, 1, 0, 0, 0, 1}, 3},
        {"negatively damped spring", 6, {-10, 0, 1, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        use_equation(-5, 5, -4, 4, 20, c.params);
        trajectory_run run;
        ASSERT_EQ(trajectory_start(&run, c.eq, c.x0, 1), 0);
        const auto pts = run_points(run.next, run.state, 1000000);
        ASSERT_LT(pts.size(), 1000000u) << "still running";
        for (const plot_point& pt : pts)
            ASSERT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y) && std::isfinite(pt.t));
        plot_point pt;
        EXPECT_FALSE(trajectory_next(&run, &pt)); // and stays stopped
    }
}

TEST_F(Integrators, ConservativeAdaptiveEquationsKeepTheirLevel) {
    struct {
        const char* name;
        int eq;
        std::initializer_list<float> params;
        float x0, y0;
        double (*v)(double x, double y);
        double (*vx)(double x, double y);
        double (*vy)(double x, double y);
        double periods, period;
    } cases[] = {
        {"undamped pendulum",
         11,
         {0, 0, 1},
         2,
         0,
         [](double x, double y) { return y * y - 2 * std::cos(x); },
         [](double x, double) { return 2 * std::sin(x); },
         [](double, double y) { return 2 * y; },
         20,
         8.35},
        {"rotating pendulum",
         11,
         {0, 0, 1},
         0,
         2.5,
         [](double x, double y) { return y * y - 2 * std::cos(x); },
         [](double x, double) { return 2 * std::sin(x); },
         [](double, double y) { return 2 * y; },
         20,
         3.4},
        {"predators and prey",
         14,
         {1, 1, 1, 0, 1},
         2,
         1,
         [](double x, double y) { return x - std::log(x) + y - std::log(y) - 2; },
         [](double x, double) { return 1 - 1 / x; },
         [](double, double y) { return 1 - 1 / y; },
         20,
         6.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        use_equation(-5, 5, -4, 4, 20, c.params);
        adaptive_run run;
        adaptive_start(&run, c.eq, c.x0, c.y0);
        const double v0 = c.v(c.x0, c.y0);
        plot_point pt{};
        double worst = 0;
        int edges = 0;
        while (pt.t < c.periods * c.period) {
            ASSERT_TRUE(adaptive_next(&run, &pt));
            ASSERT_NE(pt.zone, 1);
            if (pt.zone == 3) ++edges;
            worst = std::max(
                worst, level_distance_px(c.v(pt.x, pt.y), v0, c.vx(pt.x, pt.y), c.vy(pt.x, pt.y)));
        }
        EXPECT_LT(worst, 1.0);
        if (c.y0 > 2) {
            EXPECT_GE(edges, 15);
        }
    }
}

// Mechanical energy of the pendulum of equation 9 with c = 1.
double pendulum_energy(double x, double y) {
    return y * y - 2 * std::cos(x);
}

TEST_F(Integrators, PendulumWithPivotFrictionLosesEnergyTurnAfterTurn) {
    use_equation(-5, 5, -4, 4, 20, {0, 0, 1, 0, 0, 0.2f});
    adaptive_run run;
    adaptive_start(&run, 9, 2.5f, 2);
    std::vector<double> at_edge;
    plot_point pt{};
    int passes = 0;
    while (run.iz != 1 && passes++ < 200000) {
        ASSERT_TRUE(adaptive_next(&run, &pt));
        if (pt.zone == 3) at_edge.push_back(pendulum_energy(pt.x, pt.y));
    }
    ASSERT_EQ(run.iz, 1) << "still turning";
    ASSERT_GE(at_edge.size(), 2u);
    for (size_t i = 1; i < at_edge.size(); ++i)
        EXPECT_LT(at_edge[i], at_edge[i - 1]) << i;
    // held by friction near the bottom: |sin x| <= f
    EXPECT_LE(std::fabs(std::sin(run.point[1])), 0.2 + 0.01);
    EXPECT_LT(std::fabs(run.point[1]), 0.3);
}

TEST_F(Integrators, PendulumWithoutFrictionKeepsItsEnergyAcrossTheEdge) {
    use_equation(-5, 5, -4, 4, 20, {0, 0, 1, 0, 0, 0});
    adaptive_run run;
    adaptive_start(&run, 9, 2.5f, 2);
    const double e0 = pendulum_energy(2.5f, 2);
    plot_point pt{};
    int edges = 0;
    double worst = 0;
    while (edges < 20) {
        ASSERT_TRUE(adaptive_next(&run, &pt));
        ASSERT_NE(pt.zone, 1);
        if (pt.zone == 3) ++edges;
        worst = std::max(worst, level_distance_px(pendulum_energy(pt.x, pt.y), e0,
                                                  2 * std::sin(pt.x), 2 * pt.y));
    }
    EXPECT_LT(worst, 1.0);
}

TEST_F(Integrators, PendulumStartIsBroughtIntoTheStrip) {
    const struct {
        float x, in_strip;
    } cases[] = {{7, 7 - 6.283186f},       {-4, -4 + 6.283186f},     {3.141593f, 3.141593f},
                 {-3.141593f, -3.141593f}, {20, 20 - 3 * 6.283186f}, {0.5f, 0.5f}};
    use_equation(-25, 25, -4, 4, 20, {0.1f, 0, 1});
    for (auto c : cases) {
        EXPECT_NEAR(pendulum_angle(c.x), c.in_strip, 2e-6) << c.x;
        adaptive_run run;
        adaptive_start(&run, 10, c.x, 1);
        EXPECT_NEAR(run.point[1], c.in_strip, 2e-6) << c.x;
    }
    adaptive_run spring;
    adaptive_start(&spring, 4, 7, 1);
    EXPECT_EQ(spring.point[1], 7); // not an angle
}

} // namespace
