// The interactive integration: Escape, pause and resume, the points it plots and
// traces, and its stops (no step, values out of range, far out of the window).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/settings.h"
#include "integration/integrator_memory.h"
#include "integration/equation_records.h"
#include "integration/step_control.h"
#include "integration/trace.h"
#include "investigation/frame_texts.h"
#include "investigation/key_loop.h"
#include "investigation/plot_windows.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/layout.h"
#include "support/equation_setup.h"
#include "toolkit/layout_texts.h"
#include "toolkit/help.h"

namespace {

struct Row {
    int eq;
    float t, x, y;
    int zone;
};

class KeyLoop : public testing::Test {
  protected:
    std::string path;

    void SetUp() override {
        reset_settings();
        platform_clear_input();
        graphics_reset();
        ASSERT_EQ(LoadLayoutTexts(PHASELAB_DATA_DIR "/layout.dat"), 0);
        define_help_strips();
        ASSERT_EQ(LoadFrameTexts(PHASELAB_DATA_DIR "/investigation.dat"), 0);
        reset_integrator_memory();
        // the plot windows of the investigation screen
        const struct {
            int num, sx, sy, ex, ey;
        } w[] = {{win_phase, 7, 6, 275, 207},        {win_xt, 7, 228, 275, 329},
                 {win_yt, 294, 6, 433, 207},         {win_x_range, 7, 210, 275, 225},
                 {win_y_range, 277, 6, 292, 207},    {win_xt_time, 277, 228, 292, 329},
                 {win_yt_time, 293, 210, 433, 225},  {win_current_x, 436, 187, 526, 201},
                 {win_current_y, 436, 205, 526, 219}};
        for (auto v : w) {
            window_frame& f = frame[v.num];
            f = window_frame{};
            f.startx = v.sx;
            f.starty = v.sy;
            f.endx = v.ex;
            f.endy = v.ey;
            f.header = " ";
            f.border = 1;
        }
        path = testing::TempDir() + "trace_" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
        ASSERT_TRUE(trace_open(path.c_str()));
    }
    void TearDown() override {
        NumFizPr = 1;
        NumPrEq = 0;
        trace_close();
        platform_clear_input();
    }

    void start(std::initializer_list<float> params, float x0, float y0) {
        use_equation(-5, 5, -4, 4, 20, params);
        window_22_30();
        origin.currentX = x0;
        origin.currentY = y0;
    }

    std::vector<Row> rows() {
        trace_close();
        std::vector<Row> out;
        FILE* f = std::fopen(path.c_str(), "r");
        char line[256];
        if (!f || !std::fgets(line, sizeof line, f)) return out;
        Row r;
        while (std::fgets(line, sizeof line, f) &&
               std::sscanf(line, "%d,%f,%f,%f,%d", &r.eq, &r.t, &r.x, &r.y, &r.zone) == 5)
            out.push_back(r);
        std::fclose(f);
        return out;
    }
};

void keys(std::initializer_list<int> script) {
    // positive: a key (scan code << 8 | character), negative: that many empty polls
    for (int k : script) {
        if (k < 0)
            platform_queue_polls(-k);
        else
            platform_queue_key(uint16_t(k));
    }
}

TEST_F(KeyLoop, EscapeFirstDrawsNothing) {
    for (int eq : {5, 15, 11}) {
        start({0.5f, 1, 1, 0, 1, 0, 0.5f}, 1, 1);
        keys({KEY_ESC});
        EXPECT_EQ(integrate(eq), 0) << eq;
    }
    EXPECT_TRUE(rows().empty());
}

TEST_F(KeyLoop, AnyKeyPausesAndIsConsumedEnterResumesTheSameTrajectory) {
    for (int eq : {5, 15, 11}) {
        SCOPED_TRACE(eq);
        SetUp();
        start({0.5f, 1, 1, 0, 1, 0, 0.5f}, 1, 1);
        // the stopping Enter is swallowed: a resumed run would need more polls
        keys({KEY_ENTER, -3, KEY_ENTER, KEY_SPACE, KEY_ENTER, -2, KEY_SPACE, KEY_ESC});
        EXPECT_EQ(integrate(eq), 0);
        const auto r = rows();
        EXPECT_EQ(sss, &StH[strip_run]);
        ASSERT_EQ(r.size(), 4u + 3u); // a point, then one per empty poll
        EXPECT_EQ(r[0].t, 0);
        EXPECT_EQ(r[0].x, 1);
        for (size_t i = 1; i < r.size(); ++i)
            EXPECT_GT(r[i].t, r[i - 1].t) << i;
        for (const Row& row : r) {
            EXPECT_EQ(row.eq, eq);
            EXPECT_EQ(row.zone, eq == 11 ? 2 : -1);
        }
    }
}

TEST_F(KeyLoop, PhasePointsArePlottedInThePhaseWindow) {
    start({0, 0, 1}, 2, 0);
    keys({KEY_ENTER, -5, KEY_SPACE, KEY_ESC});
    EXPECT_EQ(integrate(5), 0);
    const auto r = rows();
    ASSERT_EQ(r.size(), 6u);
    const window_frame& w = frame[win_phase];
    for (size_t i = 1; i < r.size(); ++i) { // the first lies under the start cursor
        const int h = int(r[i].x * (265 / 10.0f)) + w.startx + w.middlex;
        const int v = -int(r[i].y * (200 / 8.0f)) + w.starty + w.middley + 1;
        EXPECT_EQ(framebuffer()[v * 640 + h], 15) << i;
    }
}

TEST_F(KeyLoop, RunsWithoutAStepOrLeavingTheFloatRangeEndOnEscape) {
    const struct {
        const char* name;
        int eq;
        std::initializer_list<float> params;
        float kappa1;
        bool draws;
        int strip;
    } cases[] = {
        {"no step length", 5, {3, 0, 1}, 1.0f, false, 19},
        {"threshold system without a step", 15, {-1, 1, -1, 0, 1, 0, 1}, 1.01f, false, 19},
        {"values leave the float range", 5, {-50, 0, 1}, 1.01f, true, 20},
        {"adaptive values leave the float range", 6, {-10, 0, 1, 0}, 1.01f, true, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        kappa1 = c.kappa1;
        start(c.params, 1, 1);
        // the run ends by itself, whatever further polls say; then only Escape counts
        keys({KEY_ENTER, -1000000, KEY_SPACE, KEY_ENTER, KEY_ESC});
        EXPECT_EQ(integrate(c.eq), 0);
        const auto r = rows();
        EXPECT_EQ(!r.empty(), c.draws);
        EXPECT_EQ(sss, &StH[c.strip]);
        for (const Row& row : r)
            EXPECT_TRUE(std::isfinite(row.x) && std::isfinite(row.y));
    }
}

TEST_F(KeyLoop, TrajectoryFarOutsideTheWindowStopsTheSpringOfExampleFour) {
    NumFizPr = 4;
    NumPrEq = 5;
    start({-1, 0, 1}, 1, 1);
    keys({KEY_ENTER, -1000000, KEY_ESC});
    EXPECT_EQ(integrate(5), 0);
    EXPECT_EQ(sss, &StH[strip_window_exceeded]);
    const auto r = rows();
    ASSERT_FALSE(r.empty());
    // the last point drawn lies ten window widths to the right or heights below
    const window_frame& w = frame[win_phase];
    const int h = int(r.back().x * (265 / 10.0f)) + w.startx + w.middlex;
    const int v = -int(r.back().y * (200 / 8.0f)) + w.starty + w.middley + 1;
    EXPECT_TRUE(h - w.startx >= 10 * (w.endx - w.startx) ||
                v - w.starty >= 10 * (w.endy - w.starty));
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        const int hi = int(r[i].x * (265 / 10.0f)) + w.startx + w.middlex;
        const int vi = -int(r[i].y * (200 / 8.0f)) + w.starty + w.middley + 1;
        ASSERT_FALSE(hi - w.startx >= 10 * (w.endx - w.startx) ||
                     vi - w.starty >= 10 * (w.endy - w.starty))
            << i;
    }
}

TEST_F(KeyLoop, FarOutOnlyForExampleFourEquationFiveRightOrBelow) {
    use_equation(-2, 2, -1, 1, 20, {});
    frame[win_phase].middlex = 0, frame[win_phase].middley = 0;
    // h - startx reaches 10 * (endx - startx) = 2680 at 2680 / 66.25 pixels per unit.
    float ten_widths = 2680.5f / 66.25f, short_of_it = 2679.5f / 66.25f;
    struct Case {
        const char* name;
        int example, equation;
        float x, y;
        bool far;
    } cases[] = {
        {"right", 4, 5, ten_widths, 0, true},
        {"just short", 4, 5, short_of_it, 0, false},
        {"below", 4, 5, 0, -20.095f, true},
        {"left", 4, 5, -ten_widths, 0, false},
        {"above", 4, 5, 0, 30, false},
        {"not a number", 4, 5, std::nanf(""), 0, true},
        {"other example", 1, 5, ten_widths, 0, false},
        {"other equation", 4, 1, ten_widths, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumFizPr = c.example;
        EXPECT_EQ(far_out_of_window(c.equation, c.x, c.y), c.far);
    }
}

// The window's pixels, to compare a field before and after a run.
std::vector<uint8_t> field(int num) {
    const window_frame& w = frame[num];
    std::vector<uint8_t> v;
    for (int y = w.starty; y <= w.endy + 1; ++y)
        for (int x = w.startx; x <= w.endx; ++x)
            v.push_back(framebuffer()[y * SCREEN_WIDTH + x]);
    return v;
}

// While a run goes the help line says so once it has come to rest (dry friction
// holding the body, in the closed form and the adaptive integrator), also again
// after a pause; a run that keeps moving keeps the running strip.
TEST_F(KeyLoop, HelpLineSaysWhenARunHasComeToRest) {
    struct Case {
        const char* name;
        int eq;
        float x0;
        bool rest;
    } cases[] = {
        {"closed form, starting inside the rest zone", 1, 0.5f, true},
        {"closed form, stopping after two swings", 1, 3, true},
        {"adaptive, starting inside the rest zone", 2, 0.5f, true},
        {"no dry friction", 5, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        start({0, 0, 1, 0}, c.x0, 0);
        keys({KEY_ENTER, -3000, KEY_SPACE});
        // The run pauses on the Space, resumes and the script ends inside it.
        keys({KEY_ENTER, -3});
        integrate(c.eq);
        EXPECT_TRUE(quitting());
        EXPECT_EQ(sss, &StH[c.rest ? strip_at_rest : strip_running]);
    }
}

// The fields of the current point follow a run, at most four times a second of
// the program's clock (headless: the plotting delays asked for).
TEST_F(KeyLoop, CurrentPointFieldsFollowTheRunAtMostFourTimesASecond) {
    for (unsigned delay_ms : {0u, 4u}) {
        SCOPED_TRACE(delay_ms);
        SetUp();
        dly = delay_ms;
        for (int num : {win_current_x, win_current_y}) // the colour of the name and value
            frame[num].ctz = 15;
        start({0, 0, 1}, 3, 0);
        const auto before_x = field(win_current_x), before_y = field(win_current_y);
        keys({KEY_ENTER, -200});
        integrate(5);
        EXPECT_TRUE(quitting());
        // Without delays no time passes: never written; 4 ms a pixel: several times.
        const bool updated = delay_ms > 0;
        EXPECT_EQ(field(win_current_x) != before_x, updated);
        EXPECT_EQ(field(win_current_y) != before_y, updated);
    }
}

TEST_F(KeyLoop, EquationNumberOutsideTheTableIsRefused) {
    for (int eq : {0, 16}) {
        keys({KEY_ENTER});
        EXPECT_EQ(integrate(eq), 85);
    }
}

} // namespace
