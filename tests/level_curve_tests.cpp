// The level-curve searches: find (the level-following corrector), interv2 and half.
#include <cmath>

#include <gtest/gtest.h>

#include "base/settings.h"
#include "integration/integrator_memory.h"
#include "integration/level_curve.h"
#include "integration/start_state.h"

namespace {

float circle(float x, float y, float) {
    return x * x + y * y;
}
float circle_x(float x, float, float) {
    return 2 * x;
}
float circle_y(float, float y) {
    return 2 * y;
}
float column(float x, float, float) {
    return x * x;
} // level lines x = const
float column_y(float, float) {
    return 0;
}
float flat(float, float, float) {
    return 5;
}
float flat_x(float, float, float) {
    return 0;
}
float flat_y(float, float) {
    return 0;
}
// Bounded below 0: a level of 1 lies nowhere, though the gradient never vanishes.
float well(float x, float y, float) {
    return -1 / (1 + x * x + y * y);
}
float well_x(float x, float y, float) {
    return 2 * x / ((1 + x * x + y * y) * (1 + x * x + y * y));
}
float well_y(float x, float y) {
    return 2 * y / ((1 + x * x + y * y) * (1 + x * x + y * y));
}

float e_circle(float x, float y) {
    return x * x + y * y;
}
float e_x(float x) {
    return 2 * x;
}
float e_y(float y) {
    return 2 * y;
}
float e_zero(float) {
    return 0;
}

class LevelCurve : public testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        integrator.p = 0.01f;
    }
};

TEST_F(LevelCurve, FindStopsAtTheLastPointAboveTheLevel) {
    struct {
        const char* name;
        fn_xyh v, vx;
        fn_xy vy;
        float v0, x, y;
    } cases[] = {
        // predictor (1, 0.09) overshoots; first descent pass (0.997706, 0.0897936) stays at
        // or above 1, the second falls below it
        {"overshoot", circle, circle_x, circle_y, 1, 0.997706f, 0.0897936f},
        {"predictor on the level", column, circle_x, column_y, 1, 1, 0.09f},
        {"undershoot climbs", circle, circle_x, circle_y, 1.05f, NAN, NAN},
        {"vanishing gradient", flat, flat_x, flat_y, 1, 1, 0.09f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float x = -7, y = -7;
        ASSERT_TRUE(find(1, 0, 1, 0, 1, c.v0, c.v, c.vx, c.vy, 9 * integrator.p, 9 * integrator.p,
                         false, &x, &y));
        if (std::isnan(c.x)) {
            EXPECT_GE(circle(x, y, 0), c.v0);
            EXPECT_LT(circle(x, y, 0), c.v0 + 0.03f);
        } else {
            EXPECT_NEAR(x, c.x, 1e-6);
            EXPECT_NEAR(y, c.y, 1e-6);
        }
    }
}

// Level lines x = const of a level that grows without bound towards x = 0.
float log_wall(float x, float, float) {
    return -std::log(x);
}
float log_wall_x(float x, float, float) {
    return -1 / x;
}

TEST_F(LevelCurve, FindGivesUpBeyondItsReachAndNeverLeavesTheQuadrant) {
    const struct {
        const char* name;
        fn_xyh v, vx;
        fn_xy vy;
        float x1, v0, rf1, reach;
        bool quadrant, found;
    } cases[] = {
        {"level nowhere near", well, well_x, well_y, 1, 1, 0, 9 * integrator.p, false, false},
        {"level a pixel beyond reach", circle, circle_x, circle_y, 1, 1.1f, 0, 0.02f, false, false},
        {"level within reach", circle, circle_x, circle_y, 1, 1.1f, 0, 0.06f, false, true},
        {"predictor across the axis", log_wall, log_wall_x, column_y, 0.05f, 1, -1,
         9 * integrator.p, true, false},
        // a descent of a quarter pixel would cross x = 0: the steps halve the distance instead
        {"climb towards the axis", log_wall, log_wall_x, column_y, 0.002f, -std::log(0.0001f), 0,
         9 * integrator.p, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float x = -7, y = -7;
        EXPECT_EQ(find(c.x1, 0, 1, c.rf1, 1, c.v0, c.v, c.vx, c.vy, 9 * integrator.p, c.reach,
                       c.quadrant, &x, &y),
                  c.found);
        if (!c.found) {
            EXPECT_EQ(x, -7); // nothing written
        } else {
            EXPECT_GE(c.v(x, y, 0), c.v0);
            if (c.quadrant) {
                EXPECT_GT(x, 0);
            }
        }
    }
}

int level_calls = 0;
float counted_circle(float x, float y, float h) {
    ++level_calls;
    return circle(x, y, h);
}

// A level below the minimum: the descent turns to and fro about the centre and
// ends after twice its reach in steps, at a point next to the centre.
TEST_F(LevelCurve, FindEndsSoonAtALevelBelowTheMinimum) {
    level_calls = 0;
    float x = -7, y = -7;
    EXPECT_TRUE(find(0.01f, -0.09f, 1, 0, 1, -1, counted_circle, circle_x, circle_y,
                     9 * integrator.p, 9 * integrator.p, false, &x, &y));
    EXPECT_LT(std::hypot(x, y), 2 * integrator.p);
    EXPECT_LE(level_calls, 2 * 9 / 0.25 + 2);
}

TEST_F(LevelCurve, Interv2BracketsTheLevelAlongTheStartGradient) {
    float x2 = -7, y2 = -7;
    interv2(1, 1, 2, e_circle, e_x, e_y, &x2, &y2); // on the level already
    EXPECT_EQ(x2, 1);
    EXPECT_EQ(y2, 1);
    interv2(1.2f, 0, 1, e_circle, e_x, e_y, &x2, &y2); // outside: one Newton step crosses
    EXPECT_EQ(y2, 0);
    EXPECT_LT(x2, 1);
    EXPECT_GT(x2, 0.8f);
    interv2(0, 0, 1, e_circle, e_zero, e_zero, &x2, &y2); // no gradient: start point
    EXPECT_EQ(x2, 0);
    EXPECT_EQ(y2, 0);
}

TEST_F(LevelCurve, HalfResults) {
    struct {
        const char* name;
        float x1, y1, x2, y2, eps, level;
        int result;
        float x, y, tol;
    } cases[] = {
        {"first on the level", 1, 0, 2, 0, 0.001f, 1, 0, 1, 0, 0},
        {"second on the level", 0.5f, 0, 0, 1, 0.001f, 1, 0, 0, 1, 0},
        {"same side writes nothing", 2, 0, 3, 0, 0.001f, 1, 1, -7, -7, 0},
        {"bracket already narrow", 0.9995f, 0, 1.0004f, 0, 0.001f, 1, 0, 0.9995f, 0, 0},
        {"midpoint on the level", 0.5f, 0, 1.5f, 0, 0.0001f, 1, 0, 1, 0, 0},
        {"tolerance", 0.5f, 0, 1.5f, 0, 0.001f, 2, 0, std::sqrt(2.0f), 0, 0.001f},
        {"relative stop", 0.5f, 0.25f, 1.5f, 0.25f, 0, 1, 0, std::sqrt(0.9375f), 0.25f, 2e-4f},
        // neither stop can trigger: the pass bound ends it next to the level
        {"zero tolerance on the axis", 0.5f, 0, 1.5f, 0, 0, 2, 0, std::sqrt(2.0f), 0, 1e-6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float x = -7, y = -7;
        EXPECT_EQ(half(c.x1, c.y1, c.x2, c.y2, c.eps, e_circle, c.level, &x, &y), c.result);
        EXPECT_NEAR(x, c.x, c.tol);
        EXPECT_NEAR(y, c.y, c.tol);
    }
}

} // namespace
