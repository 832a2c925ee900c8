// The panel "Об уравнении" with the delivered fonts, texts and layout: the overlays
// at their pixels (golden image of the phase window), the switches and Esc putting
// the screen back, the overlays kept under trajectories, the trajectory view, and the
// loader of "analysis.dat".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/settings.h"
#include "catalogue/equation_catalogue.h"
#include "integration/equation_records.h"
#include "integration/run_log.h"
#include "investigation/analysis_panel.h"
#include "investigation/frame.h"
#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/layout.h"
#include "support/golden.h"
#include "support/investigation_setup.h"
#include "support/toolkit_helpers.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/windows.h"

namespace {

std::string data(const char* name) {
    return std::string(PHASELAB_DATA_DIR) + "/" + name;
}
const std::string ref_dir = std::string(PHASELAB_TESTS_DIR) + "/analysis_panel_data";

using screen = std::vector<uint8_t>;
screen grab() {
    return screen(framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
}

// Colours present in the drawn area of the phase window.
std::vector<int> colour_counts(const screen& s) {
    std::vector<int> n(16, 0);
    const window_frame& w = frame[win_phase];
    for (int v = w.starty + 1; v <= w.endy; ++v)
        for (int h = w.startx; h <= w.endx; ++h)
            ++n[s[v * SCREEN_WIDTH + h]];
    return n;
}

class AnalysisPanel : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        load_investigation_resources();
        ASSERT_EQ(LoadAnalysisTexts(data("analysis.dat").c_str()), 0);
    }
    static void TearDownTestSuite() { release_investigation_resources(); }
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        reset_settings();
        dly = 0;
        // The damped pendulum: saddles at (+-pi, 0), a stable focus at the origin.
        equation& e = origins[10];
        e = equation{};
        e.minX = -4, e.maxX = 4, e.minY = -3, e.maxY = 3, e.TT = 30;
        std::strcpy(e.nameX, "z");
        std::strcpy(e.nameY, "y");
        e.sign_param[0] = 1, e.maximum_param[0] = 2, e.current_param[0] = 0.1f;
        e.sign_param[2] = 1, e.minimum_param[2] = 0.1f, e.maximum_param[2] = 5;
        e.current_param[2] = 2;
        NumFizPr = 2;
        NumPrEq = 11;
    }
    // The investigation screen of Kadr5 without its menu loop.
    void open_screen() {
        setfillstyle(FILL_SOLID, 7);
        bar(0, 1, pxmax, pymax - 17);
        init_current_conditions(NumPrEq - 1);
        analysis_reset();
        ASSERT_EQ(draw_investigation_windows(), 0);
    }
    void panel(std::initializer_list<uint16_t> keys) {
        for (uint16_t k : keys)
            platform_queue_key(k);
        analysis_panel();
    }
};

// The pixel a phase point is plotted at.
void pixel_of(double x, double y, int* h, int* v) {
    const window_frame& w = frame[win_phase];
    *h = int(std::trunc(x * 265 / 8)) + w.startx + w.middlex;
    *v = -int(std::trunc(y * 200 / 6)) + w.starty + w.middley + 1;
}

TEST_F(AnalysisPanel, OverlaysOfThePendulumMatchTheirReference) {
    open_screen();
    panel({KEY_ESC});
    // Markers at the equilibria: saddle crosses (red) at (+-pi, 0), a diamond
    // (green) at the focus.
    int h, v;
    for (double x : {-3.14159265, 3.14159265}) {
        pixel_of(x, 0, &h, &v);
        EXPECT_EQ(pixel(h, v), colour_unstable);
        EXPECT_EQ(pixel(h + 3, v + 3), colour_unstable);
        EXPECT_EQ(pixel(h - 3, v + 3), colour_unstable);
    }
    pixel_of(0, 0, &h, &v);
    EXPECT_EQ(pixel(h, v), colour_stable);
    EXPECT_EQ(pixel(h, v - 3), colour_stable);

    const window_frame& w = frame[win_phase];
    const int W = w.endx - w.startx + 1, H = w.endy - w.starty + 1;
    std::vector<uint8_t> actual(size_t(W) * H);
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c)
            actual[size_t(r) * W + c] = uint8_t(pixel(w.startx + c, w.starty + r));
    expect_golden(ref_dir, "pendulum-overlays", actual, W, H);
}

int at(const screen& s, int h, int v) {
    return s[v * SCREEN_WIDTH + h];
}

TEST_F(AnalysisPanel, EscPutsBackTheScreenAndTheSwitchesHold) {
    open_screen();
    const screen before = grab();
    panel({KEY_F1, KEY_ENTER, key_word(16, 'q'), KEY_F2, KEY_ESC});
    const screen after = grab();
    // Outside the phase window everything is as it was (the text panel is gone).
    const window_frame& w = frame[win_phase];
    for (int v = 0; v < pymax - 17; ++v) // the help strip below changes
        for (int h = 0; h < SCREEN_WIDTH; ++h) {
            const bool phase = h >= w.startx && h <= w.endx && v > w.starty && v <= w.endy;
            if (!phase) {
                ASSERT_EQ(at(after, h, v), at(before, h, v)) << h << ", " << v;
            }
        }
    overlay_switches s = analysis_switches();
    EXPECT_TRUE(s.requested && !s.field && !s.nullclines && s.equilibria);
    std::vector<int> n = colour_counts(after);
    EXPECT_EQ(n[colour_field], 0);
    EXPECT_EQ(n[colour_nullcline_x] + n[colour_nullcline_y], 0);
    EXPECT_GT(n[colour_unstable], 0);

    // Clearing the windows keeps what is on.
    window_22_30();
    analysis_redraw();
    n = colour_counts(grab());
    EXPECT_EQ(n[colour_field], 0);
    EXPECT_GT(n[colour_unstable], 0);
    panel({KEY_F1, KEY_ESC});
    EXPECT_GT(colour_counts(grab())[colour_field], 0);

    // A new investigation starts with nothing requested.
    open_screen();
    EXPECT_FALSE(analysis_switches().requested);
    analysis_redraw();
    n = colour_counts(grab());
    EXPECT_EQ(n[colour_field] + n[colour_unstable] + n[colour_nullcline_y], 0);
}

TEST_F(AnalysisPanel, SwitchingOverlaysOffKeepsTheTrajectories) {
    open_screen();
    // Two trajectory points in white, one on a saddle marker's place.
    int h, v;
    pixel_of(3.14159265, 0, &h, &v);
    plot_run_begin(3.14159265f, 0);
    display_faza_window(win_phase, 3.14159265f, 0);
    display_faza_window(win_phase, 1, 1);
    window_22_25_30(); // the end of a run puts the cursor back
    const screen plotted = grab();
    panel({KEY_F1, KEY_F2, KEY_F3, KEY_ESC});
    const screen cleared = grab();
    EXPECT_EQ(at(cleared, h, v), 15);
    std::vector<int> n = colour_counts(cleared);
    EXPECT_EQ(n[colour_field] + n[colour_nullcline_x] + n[colour_nullcline_y] + n[colour_unstable] +
                  n[colour_stable],
              0);
    const window_frame& w = frame[win_phase];
    for (int vv = w.starty + 1; vv <= w.endy; ++vv)
        for (int hh = w.startx; hh <= w.endx; ++hh)
            ASSERT_EQ(at(cleared, hh, vv), at(plotted, hh, vv)) << hh << ", " << vv;
    // On again: the overlays go under the trajectory point.
    panel({KEY_F3, KEY_ESC});
    EXPECT_EQ(pixel(h, v), 15);
    EXPECT_EQ(pixel(h + 3, v + 3), colour_unstable);
}

TEST_F(AnalysisPanel, FrameRedrawsTheOverlaysAfterARegionChangeAndAClearing) {
    // The panel with the field switched off, the x range halved (the saddles at
    // +-pi leave the region), the windows cleared.
    UseMenu(5);
    NumMarkStart(1);
    for (uint16_t k : {KEY_ENTER, KEY_F1, KEY_ESC, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN,
                       KEY_ENTER, KEY_LEFT, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_ESC})
        platform_queue_key(k);
    EXPECT_EQ(Kadr5(), 0);
    EXPECT_FLOAT_EQ(origin.maxX, 2);
    std::vector<int> n = colour_counts(grab());
    EXPECT_EQ(n[colour_field], 0);
    EXPECT_EQ(n[colour_unstable], 0);
    EXPECT_GT(n[colour_stable], 0);
    EXPECT_GT(n[colour_nullcline_y], 0);
}

// After a parameter change the overlays that are on are those of the new
// parameters: the phase window is what the panel opened afresh with them draws.
TEST_F(AnalysisPanel, FrameRedrawsTheOverlaysForChangedParameters) {
    const window_frame& w = frame[win_phase];
    auto phase_window = [&] {
        std::vector<int> px;
        for (int v = w.starty + 1; v <= w.endy; ++v)
            for (int h = w.startx; h <= w.endx; ++h)
                px.push_back(pixel(h, v));
        return px;
    };
    // The panel, then the damping a lowered by five slider steps (0.1 to 0).
    UseMenu(5);
    NumMarkStart(1);
    for (uint16_t k : {KEY_ENTER, KEY_ESC, KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_LEFT, KEY_LEFT,
                       KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_ENTER, KEY_ESC, KEY_ESC})
        platform_queue_key(k);
    EXPECT_EQ(Kadr5(), 0);
    const float a = origin.current_param[0];
    EXPECT_NEAR(a, 0, 1e-6);
    const std::vector<int> after_change = phase_window();
    origins[10].current_param[0] = a;
    open_screen();
    panel({KEY_ESC});
    EXPECT_EQ(after_change, phase_window());
    // The focus of the damped pendulum became a centre.
    EXPECT_GT(colour_counts(grab())[colour_centre], 0);
}

TEST_F(AnalysisPanel, TrajectoryViewJoinsPointsAndColoursRuns) {
    open_screen();
    struct Case {
        const char* name;
        plot_view view;
        int between; // colour of the pixel halfway between the two points
    } cases[] = {
        {"points", {false, false}, 1},
        {"segments", {true, false}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_22_30();
        set_plot_view(c.view);
        plot_run_begin(0.5f, 1);
        display_faza_window(win_phase, 0.5f, 1);
        display_faza_window(win_phase, 1.5f, 1); // 33 pixels to the right
        int h0, h1, v;
        pixel_of(0.5, 1, &h0, &v);
        pixel_of(1.5, 1, &h1, &v);
        EXPECT_EQ(pixel(h0, v), 15);
        EXPECT_EQ(pixel(h1, v), 15);
        EXPECT_EQ(pixel((h0 + h1) / 2, v), c.between);
    }
    // A jump of more than half the window (the pendulum's angle passing the strip's
    // edge) is not joined.
    window_22_30();
    plot_run_begin(-3, -1);
    display_faza_window(win_phase, 3, -1);
    display_faza_window(win_phase, -3, -1);
    int h, v;
    pixel_of(0.5, -1, &h, &v);
    EXPECT_EQ(pixel(h, v), 1);

    // A new colour for a run from a new start point only.
    set_plot_view({false, true});
    plot_run_begin(1, 1);
    const int first = plot_run_colour();
    plot_run_begin(1, 1);
    EXPECT_EQ(plot_run_colour(), first);
    plot_run_begin(2, 1);
    EXPECT_NE(plot_run_colour(), first);
    display_faza_window(win_phase, 2, 1);
    pixel_of(2, 1, &h, &v);
    EXPECT_EQ(pixel(h, v), plot_run_colour());
    set_plot_view({});
    EXPECT_EQ(plot_run_colour(), 15);
}

TEST_F(AnalysisPanel, PanelKeysSwitchTheView) {
    open_screen();
    panel({KEY_F4, KEY_F5, KEY_ESC});
    EXPECT_TRUE(get_plot_view().segments && get_plot_view().colour_per_run);
    open_screen(); // a new investigation
    EXPECT_FALSE(get_plot_view().segments || get_plot_view().colour_per_run);
}

// Every equation with the delivered record, after a closed run and after a run that
// came to rest: each row fits the panel and the rows fit its height.
TEST_F(AnalysisPanel, TextFitsThePanelForEveryEquation) {
    ASSERT_EQ(read_origins(data("data_eq.dat").c_str(), 15), 0);
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        NumPrEq = n;
        init_current_conditions(n - 1);
        for (bool closed : {true, false}) {
            run_log_clear();
            run_log_begin(n);
            for (int i = 0; i < 2000; ++i) {
                const float t = i * 0.05f, r = closed ? 1 : std::exp(-t);
                run_log_point(t, r * std::cos(t), r * std::sin(t));
            }
            const std::vector<std::string> rows = analysis_panel_rows();
            EXPECT_LE(int(rows.size()), analysis_panel_lines);
            for (const std::string& r : rows)
                EXPECT_LE(int(r.size()), analysis_panel_columns) << r;
        }
    }
    run_log_clear();
}

// What the panel says of the model under investigation, with the delivered records:
// the parameters with their meaning in the example (and below 0), the units, the first
// integral as the example's energy, the growth of a focus that repels, and the three
// ways a run can end at rest.
TEST_F(AnalysisPanel, RowsSayWhatTheModelIs) {
    ASSERT_EQ(read_origins(data("data_eq.dat").c_str(), 15), 0);
    enum run_kind { none, stopped_in_zone, settled, settled_before_a_change };
    struct Case {
        const char* name;
        int example, equation;
        float a; // the first parameter's value
        run_kind run;
        std::vector<std::string> rows; // each a substring of some row
    };
    auto T = [](const char* k) { return analysis_text(k); };
    const Case cases[] = {
        {"belt, a < 0",
         3,
         13,
         -0.1f,
         none,
         {"a = -0.100  " + T("param_3_a_negative"), "g = 1.000  " + T("param_3_g"), T("units_3"),
          T("equilibria_zones"), T("decrement_growth") + " 0.315"}},
        {"belt, a > 0", 3, 13, 0.2f, none, {"a = 0.200  " + T("param_3_a"), T("decrement")}},
        {"lossless circuit",
         4,
         5,
         0,
         none,
         {T("params"), "a = 0.000  " + T("param_4_a"),
          "  " + T("energy_4") + " = " + T("integral_5")}},
        {"body settling in the focus", 1, 5, 0.3f, settled, {T("run_settled")}},
        {"populations settling", 6, 15, 1, settled, {T("run_settled_populations")}},
        {"body stopped by dry friction", 1, 1, 0, stopped_in_zone, {T("run_rest")}},
        {"run made before c changed", 1, 5, 0.3f, settled_before_a_change, {T("run_other")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumFizPr = c.example;
        NumPrEq = c.equation;
        init_current_conditions(c.equation - 1);
        origin.current_param[0] = c.a;
        run_log_clear();
        if (c.run != none) {
            run_log_begin(c.equation);
            for (int i = 0; i < 400; ++i) {
                const float t = i * 0.1f;
                if (c.run != stopped_in_zone) // a spiral that comes to a point
                    run_log_point(t, 0.5f + 2 * std::exp(-t) * std::cos(t), std::exp(-t));
                else // the last swing ends inside the zone |z| <= 1 / c
                    run_log_point(t, i < 399 ? 3 * std::cos(t) : 0.5f, i < 399 ? 2 : 0);
            }
        }
        if (c.run == settled_before_a_change) origin.current_param[2] += 0.1f;
        const std::vector<std::string> rows = analysis_panel_rows();
        for (const std::string& r : rows)
            EXPECT_TRUE(c.run != settled_before_a_change || r.find(T("run_settled")) == r.npos)
                << "a run of other parameters described as this one's";
        for (const std::string& want : c.rows) {
            ASSERT_FALSE(want.empty());
            bool found = false;
            for (const std::string& r : rows)
                found = found || r.find(want) != std::string::npos;
            EXPECT_TRUE(found) << want;
        }
    }
    run_log_clear();
    NumFizPr = 2;
}

std::string write_file(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + "analysis_" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

std::string delivered() {
    std::string s;
    FILE* f = std::fopen(data("analysis.dat").c_str(), "rb");
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += char(c);
    std::fclose(f);
    return s;
}

TEST(AnalysisTexts, DamagedFilesAreRefusedAndKeepTheTexts) {
    ASSERT_EQ(LoadAnalysisTexts(data("analysis.dat").c_str()), 0);
    const std::string good = delivered();
    const std::string title = analysis_text("title");
    ASSERT_FALSE(title.empty());
    struct Case {
        const char* name;
        std::string text;
        int code;
    } cases[] = {
        {"missing key", good.substr(0, good.find("title=")) + good.substr(good.find("region=")),
         121},
        {"unknown key", good + "colour=x\n", 121},
        {"repeated key", good + "title=again\n", 121},
        {"line without =", good + "title\n", 121},
        {"text too long",
         good.substr(0, good.find("title=")) + "title=" + std::string(101, 'x') +
             good.substr(good.find("\n", good.find("title="))),
         121},
        {"NUL inside a text", good + std::string("title=a\0b\n", 10), 121},
        {"comments and CRLF", "# comment\r\n" + good, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadAnalysisTexts(write_file(c.name, c.text).c_str()), c.code);
        EXPECT_EQ(analysis_text("title"), title);
    }
    EXPECT_EQ(LoadAnalysisTexts((testing::TempDir() + "no-such-file").c_str()), 120);
    EXPECT_EQ(LoadAnalysisTexts(testing::TempDir().c_str()), 120) << "a directory is not opened";
    EXPECT_STREQ(StH[strip_equation_panel].text, analysis_text("strip").c_str());
}

} // namespace
