// The energy account against the physics: its potential is the one of each
// equation's restoring force, a lossless run keeps kinetic + potential as its
// integrator keeps the orbit, viscous damping takes the integral of a z'^2 (from
// our own fine integration), and dry friction takes |dz| per unit force.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/settings.h"
#include "integration/energy.h"
#include "integration/equation_records.h"
#include "integration/rhs.h"
#include "integration/integrator_memory.h"
#include "integration/trajectory.h"
#include "support/equation_setup.h"

namespace {

class Energy : public testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        reset_integrator_memory();
    }
};

std::vector<plot_point> run(int n_eq, float x0, float y0, int n) {
    trajectory_run r;
    std::vector<plot_point> pts;
    if (trajectory_start(&r, n_eq, x0, y0) != 0) return pts;
    plot_point pt;
    for (int i = 0; i < n && trajectory_next(&r, &pt); ++i)
        pts.push_back(pt);
    return pts;
}

// The force of each equation without its losses, per unit mass, against minus the
// slope of the account's potential: the potential belongs to the force integrated.
TEST_F(Energy, PotentialIsTheWorkOfTheRestoringForce) {
    const struct {
        int eq;
        float c, d;
    } cases[] = {{2, 1.5f, 0.3f}, {4, 0.7f, -0.4f}, {6, 2, 0.15f}, {7, 3, 0},     {8, 1, -0.15f},
                 {9, 2, 0},       {10, 0.5f, 0},    {11, 4, 0},    {12, 1.5f, 0}, {5, 2.5f, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.eq);
        // a, b and f at 0: only the restoring force is left (and the unit dry friction
        // of 2 and 4, which the two friction signs cancel).
        use_equation(-5, 5, -5, 5, 20, {0, 0, k.c, k.d, 0, 0, 0});
        auto force = [&](float x) -> double {
            // Equations 1, 3, 5 and 13 integrate z'' = -a z' - c z + c eta.
            if (k.eq == 5) return -k.c * x;
            return (rhs_table[k.eq].fy(x, 0, 1) + rhs_table[k.eq].fy(x, 0, -1)) / 2;
        };
        for (float x : {-3.0f, -1.2f, -0.3f, 0.4f, 1.7f, 2.9f}) {
            const float h = 1e-2f;
            const double slope =
                (energy_at(k.eq, x + h, 0).potential - energy_at(k.eq, x - h, 0).potential) /
                (2 * double(h));
            EXPECT_NEAR(-slope, force(x), 2e-4 * (1 + std::fabs(force(x)))) << x;
        }
        EXPECT_EQ(energy_at(k.eq, 0.3f, -2, origin.current_param).kinetic, 2.0);
    }
    for (int eq : {14, 15, 0, 16}) {
        EXPECT_FALSE(equation_has_energy(eq));
        EXPECT_EQ(energy_at(eq, 1, 1).total(), 0);
        EXPECT_FALSE(energy_begin(eq, 1, 1).defined);
    }
}

// Without losses kinetic + potential stays E0: to float rounding on the closed
// form's ellipse, to the level-following and energy-balance schemes' tolerance on
// the spring with the d z^2 term and on the pendulum, swinging small, near the
// separatrix and going over the top.
TEST_F(Energy, LosslessRunKeepsKineticPlusPotential) {
    struct Case {
        const char* name;
        int eq;
        float c, d, x0, y0;
        float X, Y;       // the region: -X..X by -Y..Y
        double tolerance; // of E0
    };
    const Case cases[] = {
        {"spring, small swing", 5, 1, 0, 0.5f, 0, 1, 1, 5e-4},
        {"spring, stiff, large swing", 5, 4.8f, 0, 15, 7, 20, 40, 5e-4},
        {"spring, soft", 5, 0.1f, 0, -3, 2, 8, 3, 5e-4},
        {"quadratic spring, stiffening", 6, 1, 0.15f, 2, 2, 4, 4, 1e-4},
        {"quadratic spring, softening", 6, 1, -0.15f, 1.5f, 1, 4, 4, 1e-4},
        {"pendulum, small", 9, 2, 0, 0.3f, 0, 0.5f, 0.5f, 1e-4},
        {"pendulum, near the separatrix", 9, 1, 0, 3.0f, 0, 4, 3, 1e-4},
        {"pendulum, over the top", 9, 1.5f, 0, 0, 3, 4, 4, 1e-4},
        {"damped pendulum without damping", 11, 2, 0, 2, 0, 4, 3, 1e-4},
        {"damped pendulum without damping, over the top", 11, 1.5f, 0, 0, 3, 4, 4, 1e-4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        use_equation(-k.X, k.X, -k.Y, k.Y, 40, {0, 0, k.c, k.d, 0, 0, 0});
        const std::vector<plot_point> pts = run(k.eq, k.x0, k.y0, 3000);
        ASSERT_EQ(pts.size(), 3000u);
        const energy_account acc = energy_begin(k.eq, k.x0, k.y0);
        ASSERT_GT(acc.start, 0);
        double worst = 0;
        for (const plot_point& p : pts)
            worst = std::max(worst, std::fabs(acc.at(p.x, p.y).dissipated));
        EXPECT_LT(worst, k.tolerance * acc.start);
    }
}

// Equation 5 with damping a: E0 - E equals the integral of a z'^2 along the run,
// from a fine Runge-Kutta integration of (z, z', D) in double, to 1e-3 of E0, under-,
// critically and over-damped, at small and large amplitudes.
TEST_F(Energy, ViscousDampingTakesTheIntegralOfAZDotSquared) {
    struct Case {
        float a, c, x0, y0;
    };
    const Case cases[] = {
        {0.05f, 1, 3, 0}, {0.3f, 1, 10, 10},   {1.5f, 4.5f, -2, 5},
        {2, 1, 1, -1},    {4.5f, 0.5f, 0, 12}, {0.8f, 0.1f, 18, -3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "a " << k.a << " c " << k.c);
        use_equation(-20, 20, -20, 20, 40, {k.a, 0, k.c, 0, 0, 0, 0});
        const std::vector<plot_point> pts = run(5, k.x0, k.y0, 2000);
        ASSERT_EQ(pts.size(), 2000u);
        const energy_account acc = energy_begin(5, k.x0, k.y0);
        // Reference: z'' = -a z' - c z with D' = a z'^2, fixed step RK4.
        const double a = k.a, c = k.c, h = 1e-4;
        double z = k.x0, v = k.y0, D = 0, t = 0;
        auto f = [&](double zz, double vv, double* dz, double* dv, double* dD) {
            *dz = vv;
            *dv = -a * vv - c * zz;
            *dD = a * vv * vv;
        };
        double worst = 0;
        for (const plot_point& p : pts) {
            while (t + h <= p.t) {
                double k1[3], k2[3], k3[3], k4[3];
                f(z, v, &k1[0], &k1[1], &k1[2]);
                f(z + h / 2 * k1[0], v + h / 2 * k1[1], &k2[0], &k2[1], &k2[2]);
                f(z + h / 2 * k2[0], v + h / 2 * k2[1], &k3[0], &k3[1], &k3[2]);
                f(z + h * k3[0], v + h * k3[1], &k4[0], &k4[1], &k4[2]);
                z += h / 6 * (k1[0] + 2 * k2[0] + 2 * k3[0] + k4[0]);
                v += h / 6 * (k1[1] + 2 * k2[1] + 2 * k3[1] + k4[1]);
                D += h / 6 * (k1[2] + 2 * k2[2] + 2 * k3[2] + k4[2]);
                t += h;
            }
            // The last bit of the interval at the run's own time: D' is the rate there.
            const double at = D + (p.t - t) * a * v * v;
            worst = std::max(worst, std::fabs(acc.at(p.x, p.y).dissipated - at));
        }
        EXPECT_LT(worst, 1e-3 * acc.start);
    }
}

// Dry friction of magnitude f, no viscous term: from one stop of the body to the
// next the account's loss grows by exactly f |dz| (to float rounding), and at rest
// it stays.
TEST_F(Energy, DryFrictionTakesTheWayTravelledPerUnitForce) {
    struct Case {
        const char* name;
        int eq;
        std::vector<float> params;
        float x0, y0, f;
        float X, Y; // the region: -X..X by -Y..Y
    };
    const Case cases[] = {
        {"closed form, linear spring", 1, {0, 0, 1, 0, 0, 0, 0}, 9, 0, 1, 10, 10},
        {"closed form, stiff spring", 1, {0, 0, 4, 0, 0, 0, 0}, -4, 6, 1, 6, 12},
        {"level-following, quadratic spring", 2, {0, 0, 1, 0.02f, 0, 0, 0}, 8, 0, 1, 10, 10},
        {"level-following, pendulum", 9, {0, 0, 2, 0, 0, 0.1f, 0}, 2.5f, 0, 0.1f, 3, 3},
        {"level-following, pendulum near the top", 9, {0, 0, 1, 0, 0, 0.05f, 0}, 3, 0, 0.05f, 4, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        use_equation(-k.X, k.X, -k.Y, k.Y, 40, {});
        for (size_t i = 0; i < k.params.size(); ++i)
            origin.current_param[i] = k.params[i];
        const std::vector<plot_point> pts = run(k.eq, k.x0, k.y0, 3000);
        ASSERT_EQ(pts.size(), 3000u);
        const energy_account acc = energy_begin(k.eq, k.x0, k.y0);
        double loss_at_stop = 0, worst = 0;
        float x_stop = k.x0;
        int stops = 0;
        for (size_t i = 1; i < pts.size(); ++i) {
            const plot_point &p = pts[i], &q = pts[i - 1];
            const double loss = acc.at(p.x, p.y).dissipated;
            if (p.x == q.x && p.y == q.y) { // at rest
                EXPECT_EQ(loss, acc.at(q.x, q.y).dissipated);
                continue;
            }
            if (p.y != 0) continue;
            worst = std::max(worst, std::fabs(loss - loss_at_stop - k.f * std::fabs(p.x - x_stop)));
            loss_at_stop = loss;
            x_stop = p.x;
            ++stops;
        }
        EXPECT_GE(stops, 4);
        EXPECT_LT(worst, 1e-5 * acc.start);
    }
}

} // namespace
