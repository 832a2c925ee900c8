// The integrators of the fifteen reduced equations against exact solutions and
// high-precision integrations: closed forms, dry friction and the belt, levels kept,
// runs that leave the float range, the pendulum's friction losses.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "base/settings.h"
#include "integration/integrator_memory.h"
#include "integration/adaptive.h"
#include "integration/closed_form.h"
#include "integration/equation15.h"
#include "integration/equation_records.h"
#include "integration/step_control.h"
#include "integration/trajectory.h"
#include "support/equation_setup.h"
#include "support/reference.h"

namespace {

class Integrators : public testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        reset_integrator_memory();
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

TEST_F(Integrators, ClosedFormStepEndsWhereTheExactMotionMeetsTheSwitchingLine) {
    use_equation(-5, 5, -4, 4, 20, {0.3f, 0, 1, 0, 0, 0, 0.5f});
    closed_form_run cf;
    ASSERT_EQ(closed_form_start(&cf, 1, 0, 0), 0);
    // equation 1 moving right (eta = -1/c) crosses y = 0 within the step; equation
    // 13 crosses the belt speed 0.5 from above (eta = -1/c as well)
    const struct {
        int eq;
        float x, y, line;
    } cases[] = {{1, 0.3f, 0.01f, 0}, {3, 2, 0.02f, 0}, {13, 1.5f, 0.51f, 0.5f}};
    for (auto k : cases) {
        SCOPED_TRACE(k.eq);
        const float prev[3] = {2, k.x, k.y};
        float got[3];
        EXPECT_EQ(calculate_solutions(got, prev, k.eq, cf.a, cf.c, cf.g, cf.d, cf.s, cf.lambda1,
                                      cf.lambda2, cf.delta, cf.omega, cf.bet),
                  0);
        const double T = linear_crossing(cf.a, cf.c, -1 / cf.c, k.x, k.y, k.line, cf.delta);
        ASSERT_GT(T, 0);
        EXPECT_EQ(got[2], k.line);
        EXPECT_NEAR(got[0], 2 + T, 2e-7);
        EXPECT_NEAR(got[1], linear_motion(cf.a, cf.c, -1 / cf.c, k.x, k.y, T).x, 2e-6);
    }
    float got[3], raw[3];

    // on the belt's line outside the sticking band equation 13 leaves to the side
    // of the net force at once
    const struct { float x, eta; } rows[] = {{2, 1}, {-2, -1}};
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

TEST_F(Integrators, BeltAtRestIsTheSpringWithDryAndViscousFriction) {
    const struct {
        float a, c, x0, y0;
        bool rests;
    } cases[] = {
        {0, 1, 5, 0, true}, // swings down to rest inside the band
        {0.3f, 2, -4, 1, true},
        {3, 1, 4, -2, false}, // overdamped
        {2, 1, 3, 0, false},  // critically damped
    };
    for (auto k : cases) {
        SCOPED_TRACE(testing::Message() << "a " << k.a << " c " << k.c);
        use_equation(-5, 5, -4, 4, 20, {k.a, 0, k.c, 0, 0, 0, 0});
        closed_form_run eq3, eq13;
        ASSERT_EQ(closed_form_start(&eq3, 3, k.x0, k.y0), 0);
        ASSERT_EQ(closed_form_start(&eq13, 13, k.x0, k.y0), 0);
        const auto p3 = run_points(closed_form_next, &eq3, 3000);
        const auto p13 = run_points(closed_form_next, &eq13, 3000);
        ASSERT_EQ(p3.size(), p13.size());
        for (size_t i = 0; i < p3.size(); ++i) {
            ASSERT_EQ(p3[i].t, p13[i].t) << i;
            ASSERT_EQ(p3[i].x, p13[i].x) << i;
            ASSERT_EQ(p3[i].y, p13[i].y) << i;
            ASSERT_EQ(p3[i].phase, p13[i].phase) << i;
        }
        EXPECT_EQ(p13.back().phase, !k.rests);
    }
}

// Time after which the exact slide from (x0, g), leaving below the belt speed,
// comes back up to it.
double exact_return(double a, double c, double eta, double x0, double g) {
    return linear_crossing(a, c, eta, x0, g, g, 1000);
}

// Body on a belt moving at g: sliding slower than the belt (friction +1 drives it)
// the motion is the exact slide about x = 1/c; once back at the belt speed static
// friction carries it to the end of its band, where it slips again.
TEST_F(Integrators, BeltBodySticksAndSlipsOnItsLimitCycle) {
    const float c = 1.5f, g = 0.8f;
    const struct {
        const char* name;
        float a, amplitude; // start (1/c + amplitude, 0)
    } cases[] = {
        {"no viscous term: a large swing is caught", 0, 1.2f},
        {"friction falling with speed: a small swing grows", -0.1f, 0.05f},
    };
    for (auto k : cases) {
        SCOPED_TRACE(k.name);
        use_equation(-3, 3, -3, 3, 20, {k.a, 0, c, 0, 0, 0, g});
        closed_form_run run;
        const double eta = 1 / double(c);
        ASSERT_EQ(closed_form_start(&run, 13, float(eta + k.amplitude), 0), 0);
        const float hi = (1 - k.a * g) / c;
        const auto pts = run_points(closed_form_next, &run, 20000);
        size_t i = 0;
        // Up to the first contact with the belt: the exact slide from the start.
        for (; i < pts.size() && pts[i].y != g; ++i) {
            const auto e = linear_motion(k.a, c, eta, eta + k.amplitude, 0, pts[i].t);
            ASSERT_NEAR(pts[i].x, e.x, 2e-3) << i;
            ASSERT_NEAR(pts[i].y, e.y, 2e-3) << i;
        }
        ASSERT_LT(i, pts.size()) << "never reached the belt speed";
        int cycles = 0;
        double last_departure = -1;
        while (i < pts.size()) {
            // Carried with the belt to the end of the band, drawn, at the exact time.
            size_t j = i;
            for (; j + 1 < pts.size() && pts[j].x < hi; ++j) {
                ASSERT_EQ(pts[j + 1].y, g) << j;
                ASSERT_TRUE(pts[j + 1].phase);
                const float step = pts[j + 1].x == hi ? hi - pts[j].x : g * run.delta;
                ASSERT_FLOAT_EQ(pts[j + 1].x, pts[j].x + step) << j;
                ASSERT_FLOAT_EQ(pts[j + 1].t, pts[j].t + step / g) << j;
            }
            ASSERT_EQ(pts[j].x, hi) << "the last carried point ends the band";
            const double t0 = pts[j].t;
            if (k.a == 0) {
                // The swing from the end of the band touches the belt speed again only
                // at its top: the slide goes round the circle for ever.
                for (i = j + 1; i < pts.size(); ++i) {
                    const double u = pts[i].x - eta, v = pts[i].y;
                    ASSERT_NEAR(c * u * u + v * v, double(g) * g, 2e-3) << i;
                }
                EXPECT_GT(pts.back().t - t0, 100 * 2 * M_PI / std::sqrt(c));
                break;
            }
            const double slide = exact_return(k.a, c, eta, hi, g);
            const double x_catch = linear_motion(k.a, c, eta, hi, g, slide).x;
            if (last_departure >= 0) {
                EXPECT_NEAR(t0 - last_departure, slide + (hi - x_catch) / g, 2 * run.delta)
                    << "cycle " << cycles;
                ++cycles;
            }
            last_departure = t0;
            // Slipping off below the belt speed along the exact slide from (hi, g).
            for (i = j + 1; i < pts.size() && pts[i].y != g; ++i) {
                ASSERT_LT(pts[i].y, g);
                const auto e = linear_motion(k.a, c, eta, hi, g, pts[i].t - t0);
                ASSERT_NEAR(pts[i].x, e.x, 3e-3) << i;
                ASSERT_NEAR(pts[i].y, e.y, 3e-3) << i;
            }
            if (i < pts.size()) {
                EXPECT_NEAR(pts[i].x, x_catch, 0.02);
            }
        }
        if (k.a != 0) {
            EXPECT_GE(cycles, 10);
        }
    }
}

TEST_F(Integrators, BeltBodyWithViscousDampingComesToSteadySliding) {
    const float a = 0.2f, c = 1.5f, g = 0.8f;
    use_equation(-3, 3, -3, 3, 20, {a, 0, c, 0, 0, 0, g});
    closed_form_run run;
    const double eta = 1 / double(c), x0 = eta + 0.3;
    ASSERT_EQ(closed_form_start(&run, 13, float(x0), 0), 0);
    const auto pts = run_points(closed_form_next, &run, 3000);
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto e = linear_motion(a, c, eta, x0, 0, pts[i].t);
        ASSERT_NEAR(pts[i].x, e.x, 1e-4) << i;
        ASSERT_NEAR(pts[i].y, e.y, 1e-4) << i;
        ASSERT_LT(pts[i].y, g);
    }
    EXPECT_NEAR(pts.back().x, eta, 1e-3);
    EXPECT_NEAR(pts.back().y, 0, 1e-3);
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

// ---- The level-following equations from the delivered records, against a reference ----

// The delivered record of equation n with the investigation's default start.
void use_delivered_equation(int n) {
    ASSERT_EQ(read_origins(PHASELAB_DATA_DIR "/data_eq.dat", 15), 0);
    init_current_conditions(n - 1);
    default_start(&origin.currentX, &origin.currentY);
}

// Pixel distance of (x, y) from the curve through the reference's samples
// within 5 time units of t.
double curve_px(const std::vector<ref_point>& ref, double t, double x, double y, bool angle) {
    auto lo = std::lower_bound(ref.begin(), ref.end(), t - 5,
                               [](const ref_point& p, double v) { return p.t < v; });
    if (lo == ref.end()) --lo;
    double best = 1e300;
    for (auto it = lo; it + 1 != ref.end() && it->t < t + 5; ++it) {
        const double ax = it->x / delta_x, ay = it->y / delta_y;
        const double vx = ((it + 1)->x - it->x) / delta_x, vy = ((it + 1)->y - it->y) / delta_y;
        const double qx = ax + (angle ? wrapped_angle(x - it->x) : x - it->x) / delta_x;
        const double qy = y / delta_y;
        const double len2 = vx * vx + vy * vy;
        const double s =
            len2 > 0 ? std::clamp(((qx - ax) * vx + (qy - ay) * vy) / len2, 0.0, 1.0) : 0;
        const double dx = qx - ax - s * vx, dy = qy - ay - s * vy;
        best = std::min(best, dx * dx + dy * dy);
    }
    return std::sqrt(best);
}

// The default run of the investigation: 3000 points from the delivered start.
std::vector<plot_point> delivered_run(int n) {
    adaptive_run run;
    adaptive_start(&run, n, origin.currentX, origin.currentY);
    return run_points(adaptive_next, &run, 3001);
}

TEST_F(Integrators, LevelFollowingRunsKeepTimeWithTheExactSolution) {
    for (int n : {2, 9, 14}) {
        SCOPED_TRACE("equation " + std::to_string(n));
        use_delivered_equation(n);
        const std::vector<plot_point> pts = delivered_run(n);
        ASSERT_EQ(pts.size(), 3001u);
        const reference ref(n, origin_params(), origin.currentX, origin.currentY, pts.back().t + 1);
        const std::vector<ref_point> samples = ref.samples();
        double same_t = 0, curve = 0;
        for (const plot_point& pt : pts) {
            const ref_point e = ref.at(pt.t);
            const double dx = n == 9 ? wrapped_angle(pt.x - e.x) : pt.x - e.x;
            same_t = std::max(same_t, std::hypot(dx / delta_x, (pt.y - e.y) / delta_y));
            curve = std::max(curve, curve_px(samples, pt.t, pt.x, pt.y, n == 9));
        }
        EXPECT_LE(same_t, 3.0);
        EXPECT_LE(curve, 1.0);
    }
}

TEST_F(Integrators, PredatorPreyCycleShowsTheExactPeriodOnEveryTurn) {
    use_delivered_equation(14);
    const std::vector<plot_point> pts = delivered_run(14);
    const float* p = origin.current_param;
    const double x_rest = double(p[2]) / p[4]; // where x(t) is steepest
    const reference ref(14, origin_params(), origin.currentX, origin.currentY, 30);
    const std::vector<double> exact = upward_passes(ref.samples(), x_rest);
    ASSERT_GE(exact.size(), 3u);
    const double period = exact[1] - exact[0];
    const std::vector<double> seen = upward_passes(pts, x_rest);
    ASSERT_GE(seen.size(), 10u);
    double shortest = 1e300, longest = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        const double d = seen[i] - seen[i - 1];
        EXPECT_NEAR(d, period, 0.002 * period) << "turn " << i;
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
    }
    EXPECT_LE(longest - shortest, 0.002 * period);
}

// The slider steps c from its lowest reachable value upwards, from the default
// start and from a pixel off each axis: prey and predators stay positive and
// every point stays on its orbit.
TEST_F(Integrators, PopulationsStayPositiveAndOnTheirOrbitForEveryC) {
    use_delivered_equation(14);
    const float x0 = origin.currentX, y0 = origin.currentY;
    const float step = (origin.maximum_param[2] - origin.minimum_param[2]) / 100;
    float c = origin.current_param[2];
    while (c - step >= origin.minimum_param[2])
        c -= step;
    const struct {
        const char* name;
        float x, y;
    } starts[] = {{"default start", x0, y0},
                  {"next to the predator axis", delta_x, y0},
                  {"next to the prey axis", x0, delta_y}};
    for (; c <= origin.maximum_param[2] + step / 2; c += step) {
        origin.current_param[2] = c;
        for (const auto& s : starts) {
            SCOPED_TRACE(std::string(s.name) + ", c = " + std::to_string(c));
            reset_integrator_memory();
            adaptive_run run;
            adaptive_start(&run, 14, s.x, s.y);
            const ref_params q = origin_params();
            const closed_orbit orbit(14, q, s.x, s.y, q.c / q.e, q.a / q.b, delta_x, delta_y);
            plot_point pt;
            double worst = 0;
            for (int i = 0; i < 3000; ++i) {
                ASSERT_TRUE(adaptive_next(&run, &pt)) << "stopped at point " << i;
                ASSERT_TRUE(pt.x > 0 && pt.y > 0) << "point " << i << ": " << pt.x << ", " << pt.y;
                worst = std::max(worst, orbit.nearest(pt.x, pt.y).px);
            }
            EXPECT_LE(worst, 1.0);
        }
    }
}

} // namespace
