// The delivered tasks (data/tasks/): each loads against the delivered records and fits
// its panel, and the answers it expects are the physics: checked against closed forms
// (elliptic integrals, the damped oscillator, the first integral of the populations)
// and an independent fine-step integration in double precision, never against the
// program's own integrators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "investigation/row_records.h"
#include "investigation/task.h"
#include "investigation/task_panel.h"

namespace {

namespace fs = std::filesystem;

const std::string data_dir = PHASELAB_DATA_DIR;
constexpr double pi = 3.14159265358979323846;

class DeliveredTasks : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(read_origins((data_dir + "/data_eq.dat").c_str(), 15), 0);
        ASSERT_EQ(LoadKTab((data_dir + "/kodtabl.dat").c_str()), 0);
        ASSERT_EQ(read_row_records((data_dir + "/row_eq.dat").c_str()), 0);
        ASSERT_EQ(LoadTaskTexts((data_dir + "/task.dat").c_str()), 0);
    }
    // The task with its set-up checked; origin is then the record it opens with.
    static task load(const char* name) {
        task t;
        setup_error err;
        EXPECT_TRUE(task_load(data_dir + "/tasks/" + name + ".task", &t, &err))
            << name << ":" << err.line << ": " << err.reason;
        return t;
    }
    // A parameter's value as the task's investigation has it.
    static double param(const task& t, char letter) {
        const int k = letter - 'a';
        return t.setup.params[k].given ? t.setup.params[k].value : origin.current_param[k];
    }
};

// Whether v is within the question's tolerance of its answer, with room to spare: a
// careful student's reading has half the tolerance left.
void expect_within_half(const task_question& q, double v) {
    const double tol = q.relative ? q.tolerance / 100 * std::fabs(q.value) : q.tolerance;
    EXPECT_LE(std::fabs(v - q.value), tol / 2 + 1e-12) << "physics " << v << ", answer " << q.value;
}

// The option a choice question takes for right.
std::string right_option(const task_question& q) {
    return q.options.at(size_t(q.correct - 1));
}

// Fine-step fourth-order Runge-Kutta in double precision of y' = f(y) for a system of
// two; calls each(t, x, y) after every step until it returns false.
using field = std::function<void(double, double, double*, double*)>;
void integrate(const field& f, double x, double y, double h,
               const std::function<bool(double, double, double)>& each) {
    for (double t = 0;;) {
        double k1x, k1y, k2x, k2y, k3x, k3y, k4x, k4y;
        f(x, y, &k1x, &k1y);
        f(x + h / 2 * k1x, y + h / 2 * k1y, &k2x, &k2y);
        f(x + h / 2 * k2x, y + h / 2 * k2y, &k3x, &k3y);
        f(x + h * k3x, y + h * k3y, &k4x, &k4y);
        x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        y += h / 6 * (k1y + 2 * k2y + 2 * k3y + k4y);
        t += h;
        if (!each(t, x, y)) return;
    }
}

// Times at which x crosses level upwards, interpolated within the step.
std::vector<double> upward_crossings(const field& f, double x0, double y0, double level,
                                     double until, bool second_variable = false) {
    std::vector<double> times;
    double pt = 0, pv = second_variable ? y0 : x0;
    integrate(f, x0, y0, 1e-4, [&](double t, double x, double y) {
        const double v = second_variable ? y : x;
        if (pv < level && v >= level) times.push_back(pt + (t - pt) * (level - pv) / (v - pv));
        pt = t, pv = v;
        return t < until;
    });
    return times;
}

// Each loads and fits its panel, in Russian and in English, and the English one sets the
// same investigation and expects the same answers.
TEST_F(DeliveredTasks, EveryOneLoadsAndFitsItsPanelInBothLanguages) {
    int n = 0;
    for (const auto& f : fs::directory_iterator(data_dir + "/tasks")) {
        SCOPED_TRACE(f.path().filename().string());
        task ru, en;
        setup_error err;
        EXPECT_TRUE(task_load(f.path().string(), &ru, &err)) << err.line << ": " << err.reason;
        const std::string english = data_dir + "/en/tasks/" + f.path().filename().string();
        ASSERT_TRUE(task_load(english, &en, &err))
            << english << ":" << err.line << ": " << err.reason;
        EXPECT_FALSE(ru.questions.empty());
        const investigation_setup &a = ru.setup, &b = en.setup;
        EXPECT_EQ(a.equation, b.equation);
        EXPECT_EQ(a.row, b.row);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(a.params[k].given, b.params[k].given);
            EXPECT_EQ(a.params[k].mode, b.params[k].mode);
            EXPECT_EQ(a.params[k].value, b.params[k].value);
        }
        EXPECT_TRUE(a.minX == b.minX && a.maxX == b.maxX && a.minY == b.minY && a.maxY == b.maxY &&
                    a.TT == b.TT);
        ASSERT_EQ(a.starts.size(), b.starts.size());
        for (size_t i = 0; i < a.starts.size(); ++i)
            EXPECT_TRUE(a.starts[i].x == b.starts[i].x && a.starts[i].y == b.starts[i].y &&
                        a.starts[i].duration == b.starts[i].duration);
        EXPECT_TRUE(std::equal(std::begin(ru.hidden_action), std::end(ru.hidden_action),
                               std::begin(en.hidden_action)));
        ASSERT_EQ(ru.questions.size(), en.questions.size());
        for (size_t i = 0; i < ru.questions.size(); ++i) {
            const task_question &p = ru.questions[i], &q = en.questions[i];
            EXPECT_TRUE(p.value == q.value && p.tolerance == q.tolerance &&
                        p.relative == q.relative && p.correct == q.correct &&
                        p.options.size() == q.options.size())
                << "question " << i + 1;
        }
        ++n;
    }
    EXPECT_GE(n, 5);
}

// The pendulum's c from the period of swings from z = 0.3: the exact period is
// 4 K(sin(z0/2)) / sqrt(c); the small-angle formula the task gives reads c from it.
TEST_F(DeliveredTasks, PendulumAnswersAreThePendulumsPeriods) {
    const task t = load("pendulum");
    const double c = param(t, 'c');
    ASSERT_EQ(t.setup.params[2].mode, param_mode::hidden);
    const double z0 = t.setup.starts.at(0).x;
    auto period = [&](double amplitude) {
        return 4 * std::comp_ellint_1(std::sin(amplitude / 2)) / std::sqrt(c);
    };
    const field f = [&](double x, double y, double* dx, double* dy) {
        *dx = y;
        *dy = -c * std::sin(x);
    };
    // The integration agrees with the elliptic integral (a swing starts at its top).
    const std::vector<double> up = upward_crossings(f, z0, 0, 0, 4 * period(z0));
    ASSERT_GE(up.size(), 3u);
    EXPECT_NEAR(up[2] - up[1], period(z0), 1e-6 * period(z0));
    // What a student reads from that period with T = 2 pi / sqrt(c).
    const double T = period(z0);
    expect_within_half(t.questions[0], std::pow(2 * pi / T, 2));
    // A swing of 2.5 rad lasts longer.
    EXPECT_GT(period(2.5), 1.5 * period(z0));
    EXPECT_EQ(right_option(t.questions[1]), "увеличится");
}

// The load on a suspension: equilibria where -c z - d z^2 = 0, their types from the
// eigenvalues of the linearisation, and the damping at which (0, 0) becomes a node.
TEST_F(DeliveredTasks, SuspensionAnswersAreItsEquilibria) {
    const task t = load("suspension");
    const double a = param(t, 'a'), c = param(t, 'c'), d = param(t, 'd');
    // lambda^2 + a lambda + k = 0 with k the stiffness at the equilibrium.
    auto type = [&](double k) -> std::string {
        if (k < 0) return "седло";
        const double disc = a * a - 4 * k;
        if (a > 0) return disc < 0 ? "устойчивый фокус" : "устойчивый узел";
        return disc < 0 ? (a == 0 ? "центр" : "неустойчивый фокус") : "неустойчивый узел";
    };
    const double z2 = -c / d;
    EXPECT_EQ(right_option(t.questions[0]), type(c));
    expect_within_half(t.questions[1], z2);
    EXPECT_EQ(right_option(t.questions[2]), type(c + 2 * d * z2));
    expect_within_half(t.questions[3], 2 * std::sqrt(c));
    // The second equilibrium lies in the task's region, where a student can find it.
    EXPECT_GT(z2, t.setup.minX);
}

// The body on the belt with dry friction only (a = 0): slipping (z'' = -c z + 1 below
// the belt speed g), carried while |c z| <= 1 and released at z = 1/c; afterwards it
// swings about 1/c and its speed only touches g.
TEST_F(DeliveredTasks, BeltAnswersAreWhereTheBodySticksAndSlips) {
    const task t = load("belt");
    const double c = param(t, 'c'), g = param(t, 'g'), a = param(t, 'a');
    ASSERT_EQ(a, 0);
    const field slip = [&](double x, double y, double* dx, double* dy) {
        *dx = y;
        *dy = -c * x + (y < g ? 1 : -1);
    };
    double z = t.setup.starts.at(0).x, v = t.setup.starts.at(0).y;
    // Slipping until the speed reaches the belt's.
    bool reached = false;
    integrate(slip, z, v, 1e-6, [&](double tt, double x, double y) {
        z = x, v = y;
        reached = y >= g;
        return !reached && tt < 100;
    });
    ASSERT_TRUE(reached);
    ASSERT_LE(std::fabs(c * z), 1) << "it sticks where the belt's speed is reached";
    // Carried to the end of the band.
    const double release = 1 / c;
    expect_within_half(t.questions[0], release);
    // After the release the speed comes back to g but never beyond it.
    double top = -1e9;
    integrate(slip, release, g - 1e-12, 1e-5, [&](double tt, double, double y) {
        top = std::max(top, y);
        return tt < 3 * 2 * pi / std::sqrt(c);
    });
    EXPECT_NEAR(top, g, 1e-6);
    EXPECT_EQ(right_option(t.questions[1]), "колеблется, касаясь скорости ленты");
}

// The circuit with R < 0: z grows by exp(-a T / 2) per period T = 2 pi / sqrt(c - a^2/4).
TEST_F(DeliveredTasks, CircuitAnswersAreTheGrowthOfItsOscillation) {
    const task t = load("circuit");
    const double a = param(t, 'a'), c = param(t, 'c');
    ASSERT_LT(a, 0);
    ASSERT_EQ(t.setup.params[0].mode, param_mode::hidden);
    const double T = 2 * pi / std::sqrt(c - a * a / 4);
    const double q = std::exp(-a * T / 2);
    // Successive maxima of the integrated charge.
    const field f = [&](double x, double y, double* dx, double* dy) {
        *dx = y;
        *dy = -a * y - c * x;
    };
    std::vector<double> maxima;
    double px = t.setup.starts.at(0).x, ppx = px - 1;
    integrate(f, px, 0, 1e-4, [&](double tt, double x, double) {
        if (px > ppx && px >= x && tt > 1e-3) maxima.push_back(px);
        ppx = px, px = x;
        return tt < 4 * T;
    });
    ASSERT_GE(maxima.size(), 3u);
    EXPECT_NEAR(maxima[2] / maxima[1], q, 1e-4 * q);
    expect_within_half(t.questions[0], q);
    expect_within_half(t.questions[1], -2 * std::log(q) / T);
    // The run of the task stays in the window for its whole time span.
    EXPECT_LT(t.setup.starts[0].x * std::exp(-a / 2 * t.setup.starts[0].duration), t.setup.maxX);
}

// The predators and prey: the cycle's period by integration, its highest number of
// predators from the first integral e x - c ln x + b y - a ln y at x = c/e, and a
// larger cycle lasting longer.
TEST_F(DeliveredTasks, PredatorsAnswersAreTheirCycle) {
    const task t = load("predators");
    const double a = param(t, 'a'), b = param(t, 'b'), c = param(t, 'c'), e = param(t, 'e');
    const field f = [&](double x, double y, double* dx, double* dy) {
        *dx = a * x - b * x * y;
        *dy = -c * y + e * x * y;
    };
    auto period = [&](double x0, double y0) {
        const std::vector<double> up = upward_crossings(f, x0, y0, c / e, 40);
        return up.at(2) - up.at(1);
    };
    const double x0 = t.setup.starts.at(0).x, y0 = t.setup.starts.at(0).y;
    expect_within_half(t.questions[0], period(x0, y0));
    const auto V = [&](double x, double y) {
        return e * x - c * std::log(x) + b * y - a * std::log(y);
    };
    double lo = a / b, hi = 100; // V grows with y above a / b
    for (int i = 0; i < 200; ++i) {
        const double m = (lo + hi) / 2;
        (V(c / e, m) > V(x0, y0) ? hi : lo) = m;
    }
    expect_within_half(t.questions[1], lo);
    EXPECT_GT(period(5, 2), period(x0, y0));
    EXPECT_EQ(right_option(t.questions[2]), "становится больше");
}

// Dry friction (z'' = -c z - sign z'): each half swing is a half ellipse about +-1/c, so
// the turning points shrink by 2/c until one lies where |c z| <= 1.
TEST_F(DeliveredTasks, SpringAnswersAreTheDryFrictionSwings) {
    const task t = load("spring");
    const double c = param(t, 'c');
    double z = t.setup.starts.at(0).x;
    int crossings = 0;
    std::vector<double> turns = {z};
    while (std::fabs(c * z) > 1) {
        const double centre = z > 0 ? 1 / c : -1 / c;
        const double next = 2 * centre - z;
        if ((z > 0) != (next > 0)) ++crossings;
        z = next;
        turns.push_back(z);
    }
    // The same turning points by integration (speed changes sign at a turn).
    const field f = [&](double x, double y, double* dx, double* dy) {
        *dx = y;
        *dy = -c * x - (y > 0 ? 1 : -1);
    };
    std::vector<double> integrated;
    double pv = -1;
    integrate(f, turns[0], -1e-12, 1e-5, [&](double, double x, double y) {
        if ((pv < 0) != (y < 0)) integrated.push_back(x);
        pv = y;
        return integrated.size() < turns.size() - 1;
    });
    for (size_t i = 0; i + 1 < turns.size(); ++i)
        EXPECT_NEAR(integrated[i], turns[i + 1], 1e-4);
    expect_within_half(t.questions[0], std::fabs(turns[0]) - std::fabs(turns[1]));
    expect_within_half(t.questions[1], turns.back());
    expect_within_half(t.questions[2], crossings);
}

} // namespace
