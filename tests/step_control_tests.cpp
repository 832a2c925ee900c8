// The step control of the adaptive equations: Runge-Kutta and energy-balance steps,
// start tolerances and classification, the axis, the growth cap, the pendulum edge.
#include <cmath>

#include <gtest/gtest.h>

#include "base/settings.h"
#include "integration/integrator_memory.h"
#include "integration/equation_records.h"
#include "integration/start_state.h"
#include "integration/step_control.h"
#include "support/equation_setup.h"

namespace {

// Model system x' = y, y' = -x, with a third variable whose rate is zero. From x = 1, y = 0 the
// exact solution is x = cos t, y = -sin t.
float osc_fx(float y) {
    return y;
}
float osc_fy(float x, float, float) {
    return -x;
}
float osc_fv(float, float, float) {
    return 0;
}

int linear_model(float, float, float, float* A, float* B);
// step_t takes a bare function pointer, so each table row passes its coefficients to linear_model
// through these two variables; set both before the call.
float model_A, model_B;
int linear_model(float, float, float, float* A, float* B) {
    *A = model_A;
    *B = model_B;
    return 1;
}

// Settings and integrator memory are global state that outlives a test, so both are reset before
// each one.
class StepControl : public testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        reset_integrator_memory();
    }
};

TEST_F(StepControl, RungeKuttaStepOfTheHarmonicOscillator) {
    float x, y, v;
    // Expected are cos 0.1 and -sin 0.1. The tolerances demand a high order: a second-order step
    // would give 0.995 and -0.1, both too far off. The 3 must come back unchanged because osc_fv
    // is zero.
    rung_kut(1, 0, 3, 0.1f, 1, osc_fx, osc_fy, osc_fv, &x, &y, &v);
    EXPECT_NEAR(x, 0.995004, 1e-6);
    EXPECT_NEAR(y, -0.0998333, 1e-7);
    EXPECT_EQ(v, 3);
}

TEST_F(StepControl, StepLengthFromTheLocalLinearModel) {
    // In the damped oscillations the shorter of two limits wins. For A = 1, B = 0.3 the frequency
    // is sqrt(0.3 - 0.25) = 0.2236, so period / 80 is 0.351 and the damping limit 0.05 / 0.5 = 0.1
    // is taken. For A = 0.1, B = 1 the damping limit is 1 and the period limit 0.0786 is taken.
    const struct {
        const char* name;
        float A, B, step;
    } cases[] = {
        {"undamped oscillation: period / k4", 0, 1, 0.0785398f},
        {"negative damping: period / k4", -1, 4, float(6.283186 / (std::sqrt(3.75) * 80))},
        {"damped oscillation: gamma / damping", 1, 0.3f, 0.05f / 0.5f},
        {"damped oscillation: period", 0.1f, 1, 0.0786381f},
        {"roots -1 and -2: gamma / 2", 3, 2, 0.025f},
        {"no restoring force: gamma / del_lmb", 0, 0, 5},
    };
    for (const auto& c : cases) {
        model_A = c.A;
        model_B = c.B;
        EXPECT_NEAR(step_t(0, 0, 1, linear_model), c.step, 1e-6) << c.name;
    }
}

TEST_F(StepControl, StartTolerancesFollowThePixel) {
    use_equation(-5, 5, -4, 4, 20, {0, 0, 1, 0});
    float h, v;
    enit_op(4, 1, 1, &h, &v);
    // The x range gives 10 / 265 = 0.0377358 per pixel and the y range 8 / 200 = 0.04; the finer
    // of the two becomes p.
    EXPECT_NEAR(integrator.p, 0.0377358, 1e-7);
    EXPECT_NEAR(integrator.eps, 0.000687386, 1e-9);
    use_equation(-66.25f, 66.25f, -50, 50, 20, {0, 0, 1, 0}); // 0.5 per pixel both ways
    enit_op(4, 1, 1, &h, &v);
    EXPECT_EQ(integrator.p, delta_y);
}

TEST_F(StepControl, StartClassification) {
    // iz 1 means at rest with h 0, iz 2 means moving. h is opposite in sign to the velocity, or to
    // the coming motion when the start is at rest: the spring released at x = 2 heads left, so h
    // is 1.
    const struct {
        const char* name;
        int eq;
        std::initializer_list<float> params;
        float x0, y0;
        int iz;
        float h;
    } cases[] = {
        {"spring holds inside the friction band", 4, {0, 0, 1, 0}, 0.5f, 0, 1, 0},
        {"spring outside the band", 4, {0, 0, 1, 0}, 2, 0, 2, 1},
        {"spring left of the band", 4, {0, 0, 1, 0}, -2, 0, 2, -1},
        {"moving right", 7, {0, 0, 1}, 1, 0.3f, 2, -1},
        {"moving left", 7, {0, 0, 1}, 1, -0.3f, 2, 1},
        {"level-following spring holds", 2, {0, 0, 1, 0}, 0.5f, 0, 1, 0},
        // the first half-swing heads for the rest position x = 1
        {"level-following spring outside the band", 2, {0, 0, 1, 0}, 1.5f, 0, 2, 1},
        {"pendulum held by pivot friction", 9, {0, 0, 1, 0, 0, 0.5f}, 0.3f, 0, 1, 0},
        {"pendulum beyond its friction angle", 9, {0, 0, 1, 0, 0, 0.1f}, 0.3f, 0, 2, 1},
        {"predators absent", 14, {1, 1, 1, 0, 1}, 2, 0, 1, 0},
        {"predators present", 14, {1, 1, 1, 0, 1}, 2, 0.5f, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        use_equation(-5, 5, -4, 4, 20, c.params);
        // The sevens are no valid result, so they show that enit_op writes both outputs in the
        // resting cases too.
        float h = 7, v = 7;
        EXPECT_EQ(enit_op(c.eq, c.x0, c.y0, &h, &v), c.iz);
        EXPECT_EQ(h, c.h);
        const rhs_set& r = rhs_table[c.eq];
        if (r.scheme == level_following && c.iz == 2) {
            EXPECT_EQ(v, r.v_lf(c.x0, c.y0, h));
        } else
            EXPECT_EQ(v, 0);
    }
    // x = 0.3 lies inside the friction band, but the band holds a point only when y is 0; with y =
    // -0.5 it moves left.
    use_equation(-5, 5, -4, 4, 20, {0, 0, 1, 0});
    float h, v;
    EXPECT_EQ(enit_op(2, 0.3f, -0.5f, &h, &v), 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, rhs_table[2].v_lf(0.3f, -0.5f, 1));
}

struct StepResult {
    int iz;
    float x, y, t, h, v;
};

// step updates v and h in place. Working on copies in the result leaves the caller's values alone,
// so a caller that goes on stepping must carry all six fields forward.
StepResult step_once(int eq, int iz, float x, float y, float t, float h, float v) {
    StepResult r{};
    r.h = h;
    r.v = v;
    r.iz = step(eq, &r.v, &r.h, iz, x, y, t, &r.x, &r.y, &r.t);
    return r;
}

TEST_F(StepControl, RestingPointOnlyAdvancesItsTime) {
    use_equation(-5, 5, -4, 4, 20, {0, 0, 1, 0});
    for (int eq : {2, 4, 9, 11, 14}) {
        const StepResult r = step_once(eq, 1, 0.5f, 0.25f, 3, -1, 0.75f);
        EXPECT_EQ(r.iz, 1) << eq;
        EXPECT_EQ(r.x, 0.5f);
        EXPECT_EQ(r.y, 0.25f);
        EXPECT_FLOAT_EQ(r.t, 3 + delta_t);
        EXPECT_EQ(r.h, -1);
        EXPECT_EQ(r.v, 0.75f);
    }
    // an equilibrium of a level-following equation: at rest at once, h and level kept
    use_equation(-5, 5, -4, 4, 20, {1, 1, 1, 0, 1});
    float h, v;
    // The start classification sees y = 1 and reports motion; the first step is what finds the
    // equilibrium and turns iz to 1.
    ASSERT_EQ(enit_op(14, 1, 1, &h, &v), 2);
    const StepResult r = step_once(14, 2, 1, 1, 0, h, v);
    EXPECT_EQ(r.iz, 1);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.h, h);
}

// A step of a spring with dry friction (c = 1, d = 0) from a point moving right
// (h = -1) that reaches the axis at about x_axis.
TEST_F(StepControl, SpringStopsOrTurnsWhereItReachesTheAxis) {
    const struct {
        const char* name;
        int eq;
        float x_axis;
        int iz;
        float h;
    } cases[] = {
        {"level-following, inside the band", 2, 0.5f, 1, -1},
        {"level-following, outside the band", 2, 1.5f, 2, 1},
        {"energy balance, inside the band", 4, 0.5f, 1, -1},
        {"energy balance, outside the band", 4, 1.5f, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        use_equation(-5, 5, -4, 4, 20, {0, 0, 1, 0});
        float h, v;
        // on the half-swing around x = -1 that ends at x_axis, just before the axis
        const float R = c.x_axis + 1, th = c.eq == 2 ? 0.1f : 0.03f;
        // For c = 1 the angle th is also the time left to the axis. With x_axis = 0.5, R is 1.5
        // and th = 0.1 gives x0 = 0.4925, y0 = 0.1498, close enough for a single step to arrive.
        const float x0 = -1 + R * std::cos(th), y0 = R * std::sin(th);
        ASSERT_EQ(enit_op(c.eq, x0, y0, &h, &v), 2);
        ASSERT_EQ(h, -1);
        const StepResult r = step_once(c.eq, 2, x0, y0, 0, h, v);
        EXPECT_EQ(r.iz, c.iz);
        EXPECT_EQ(r.y, 0);
        EXPECT_NEAR(r.x, c.x_axis, 0.02);
        // A turn flips h from -1 to 1 because the velocity changes sign; a stop keeps the old h.
        EXPECT_EQ(r.h, c.h);
        if (c.eq == 2 && c.iz == 2) {
            EXPECT_EQ(r.v, rhs_table[2].v_lf(r.x, 0, 1)); // level of the new half-swing
        }
        if (c.eq == 2 && c.iz == 1) {
            EXPECT_EQ(r.v, v);
        }
        EXPECT_GT(r.t, 0);
    }
}

TEST_F(StepControl, LevelFollowingStepsGrowByAtMostTwoTimeUnits) {
    // a slow cycle of equation 14 in a wide window: steps want to be long
    use_equation(0, 20, 0, 20, 1, {0.2f, 0.1f, 0.2f, 0, 0.1f});
    float h, v;
    ASSERT_EQ(enit_op(14, 1, 3, &h, &v), 2);
    float x = 1, y = 3, t = 0;
    int iz = 2;
    // Zero stands for the length before the first step, so that step is held to 2 * delta_t.
    // Growing by 2 each time, the upper bound of 10 * delta_t can be reached in the fifth step at
    // the earliest.
    float last = 0;
    for (int i = 0; i < 40; ++i) {
        const StepResult r = step_once(14, iz, x, y, t, h, v);
        const float dt = r.t - t;
        EXPECT_LE(dt, last + 2 * delta_t + 1e-5) << i; // t2 - t1 rounds
        EXPECT_LE(dt, 10 * delta_t + 1e-5) << i;
        if (i == 0) {
            // a cut step ends at the cap, within a thousandth of it
            EXPECT_NEAR(dt, 2 * delta_t, 2e-3 * delta_t);
        }
        last = dt;
        iz = r.iz;
        x = r.x;
        y = r.y;
        t = r.t;
        h = r.h;
        v = r.v;
    }
    EXPECT_NEAR(last, 10 * delta_t, 1e-2 * delta_t);
}

TEST_F(StepControl, PendulumPassesTheEdgeInThreeResults) {
    use_equation(-5, 5, -4, 4, 20, {0.1f, 0, 1});
    // a step of equation 10 from x 3.1 to 3.2 with y > 0
    float x = 3.2f, y = 1.5f, del_t = 0.1f;
    // Fraction of the step at which x meets the edge: (3.141593 - 3.1) / 0.1 = 0.41593. Speed and
    // time are interpolated with it, giving y = 1.441593 and del_t = 0.041593.
    const float ksi = 0.041593f / 0.1f;
    EXPECT_EQ(edge_passage(3.1f, 1.4f, 2, &x, &y, &del_t, -1, 0, 2, nullptr), 3);
    EXPECT_FLOAT_EQ(x, 3.141593f);
    EXPECT_NEAR(y, 1.4f + 0.1f * ksi, 1e-5);
    EXPECT_NEAR(del_t, 0.1f * ksi, 1e-5);
    // The full step's end is kept in memory one turn back, at 3.2 - 6.283186 = -3.083186, with its
    // time 2 + 0.1, while x, y and del_t now describe the edge point.
    EXPECT_NEAR(integrator.mem_x, 3.2 - 6.283186, 1e-6);
    EXPECT_EQ(integrator.mem_y, 1.5f);
    EXPECT_FLOAT_EQ(integrator.mem_t, 2.1f);
    EXPECT_EQ(integrator.mem_h, -1);
    EXPECT_EQ(integrator.mem_iz, 2);

    // iz 3 yields the same instant at the opposite edge, and iz 4 then yields the remembered end
    // point. These two calls must follow the passage directly, before anything else overwrites the
    // memory.
    const StepResult opposite = step_once(10, 3, x, y, 2 + del_t, -1, 0);
    EXPECT_EQ(opposite.iz, 4);
    EXPECT_EQ(opposite.x, -x);
    EXPECT_EQ(opposite.y, y);
    EXPECT_EQ(opposite.t, 2 + del_t);
    // The sevens must be ignored: h and v are restored from memory, and iz returns to the 2 given
    // to edge_passage.
    const StepResult cont = step_once(10, 4, opposite.x, opposite.y, opposite.t, 7, 7);
    EXPECT_EQ(cont.iz, 2);
    EXPECT_EQ(cont.x, integrator.mem_x);
    EXPECT_EQ(cont.y, 1.5f);
    EXPECT_EQ(cont.t, integrator.mem_t);
    EXPECT_EQ(cont.h, -1);
    EXPECT_EQ(cont.v, integrator.mem_v_A);

    // inside the strip nothing happens; the negative edge mirrors it
    x = 3.0f;
    // Short of the edge the iz passed in comes back unchanged.
    EXPECT_EQ(edge_passage(2.9f, 1, 0, &x, &y, &del_t, -1, 0, 2, nullptr), 2);
    x = -3.3f;
    del_t = 0.2f;
    EXPECT_EQ(edge_passage(-3.1f, -1, 0, &x, &y, &del_t, 1, 0, 1, nullptr), 3);
    EXPECT_FLOAT_EQ(x, -3.141593f);
    EXPECT_NEAR(integrator.mem_x, -3.3 + 6.283186, 1e-6);
    EXPECT_EQ(integrator.mem_iz, 1);
}

TEST_F(StepControl, EdgePassageFollowsTheSameFrictionLevelAtTheShiftedAngle) {
    use_equation(-5, 5, -4, 4, 20, {0, 0, 1, 0, 0, 0.2f});
    // The level is y^2 - 2 cos x - 2 f h x, with f = 0.2 and h = -1 here. Its last term is not
    // periodic, so moving x back by 6.283186 lowers the level by 0.4 * 6.283186 = 2.5133.
    const float on_level = rhs_table[9].v_lf(3.2f, 1.5f, -1);
    // the followed level may sit a little off the point: that offset is kept
    for (float offset : {0.0f, -0.01f}) {
        float x = 3.2f, y = 1.5f, del_t = 0.1f;
        edge_passage(3.1f, 1.4f, 2, &x, &y, &del_t, -1, on_level + offset, 2, rhs_table[9].v_lf);
        EXPECT_NEAR(integrator.mem_v_A,
                    rhs_table[9].v_lf(integrator.mem_x, integrator.mem_y, -1) + offset, 1e-5)
            << offset;
        // the same mechanical energy y^2 - 2 cos x as at the unshifted point
        const float energy = 1.5f * 1.5f - 2 * std::cos(3.2f);
        // Adding 2 f h x back removes the friction term and leaves the energy, which a full turn
        // does not change.
        EXPECT_NEAR(integrator.mem_v_A + 2 * (0.2f * -1) * integrator.mem_x, energy + offset, 1e-5)
            << offset;
    }
}

} // namespace
