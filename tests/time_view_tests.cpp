// The time windows' second view: the animated model against its state (golden
// images at a few states per example), the energy account's bars and plots, the
// choice in the investigation frame (F2, kept over a clearing and a region change,
// dropped with the frame) and the traces, which the view leaves as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/settings.h"
#include "integration/energy.h"
#include "integration/equation_records.h"
#include "integration/integrator_memory.h"
#include "integration/trajectory.h"
#include "investigation/energy_view.h"
#include "investigation/frame.h"
#include "investigation/model_animation.h"
#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "investigation/row_records.h"
#include "investigation/time_view.h"
#include "investigation/view_texts.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "support/equation_setup.h"
#include "support/golden.h"
#include "support/investigation_setup.h"
#include "support/run_program.h"
#include "toolkit/help.h"
#include "toolkit/pointer.h"
#include "toolkit/menus.h"

namespace {

namespace fs = std::filesystem;

const std::string ref_dir = std::string(PHASELAB_TESTS_DIR) + "/time_view_data";

// The pixels of window num as drawn, its frame lines included.
std::vector<uint8_t> window_pixels(int num, int* w, int* h) {
    const window_frame& f = frame[num];
    *w = f.endx - f.startx + 1;
    *h = f.endy - f.starty + 2;
    std::vector<uint8_t> px(size_t(*w) * size_t(*h));
    for (int r = 0; r < *h; ++r)
        for (int c = 0; c < *w; ++c)
            px[size_t(r) * size_t(*w) + size_t(c)] =
                framebuffer()[(f.starty + r) * SCREEN_WIDTH + f.startx + c];
    return px;
}

class TimeView : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { load_investigation_resources(); }
    static void TearDownTestSuite() { release_investigation_resources(); }
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        reset_settings();
        reset_integrator_memory();
        dly = 0;
    }
    void TearDown() override {
        time_view_reset();
        NumFizPr = 1;
        NumKodRow = 0;
    }
    // origin for the region -X..X by -Y..Y and the parameters a..g, the plots set up
    // as the frame has them; a at 0 is left out of the model (equal bounds).
    static void set_up(float X, float Y, const std::vector<float>& params) {
        use_equation(-X, X, -Y, Y, 40, {});
        for (size_t i = 0; i < params.size(); ++i) {
            origin.sign_param[i] = 1;
            origin.minimum_param[i] = -100;
            origin.maximum_param[i] = 100;
            origin.current_param[i] = params[i];
        }
        if (params[0] == 0) origin.minimum_param[0] = origin.maximum_param[0] = 0;
        window_22_30();
    }
};

// Each picture at a few states: the spring at its rest length and at both ends of
// a swing, the bob at 0, pi/2 and pi, the belt carrying the body and the body sliding,
// the circuit's charge and current, the load, the populations; a pair no model
// gives has a line instead.
TEST_F(TimeView, AnimationShowsTheModelAtItsState) {
    struct Case {
        const char* name;
        int example, eq;
        float X, Y;
        std::vector<float> params; // a..g; a at 0 with equal bounds leaves the term out
        float t, x, y;
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {"spring-rest", 1, 3, 20, 20, {0.05f, 0, 1, 0, 0, 0, 0}, 0, 0, 0},
        {"spring-compressed", 1, 3, 20, 20, {0.05f, 0, 1, 0, 0, 0, 0}, 3, -14, 0},
        {"spring-stretched-moving", 1, 3, 20, 20, {0.05f, 0, 1, 0, 0, 0, 0}, 5, 14, 12},
        {"spring-lossless-nonlinear", 1, 6, 4, 4, {0, 0, 1, 0.15f, 0, 0, 0}, 0, 2, -1},
        {"pendulum-bottom", 2, 11, 4, 3, {0.1f, 0, 2, 0, 0, 0, 0}, 0, 0, 1.5f},
        {"pendulum-side", 2, 11, 4, 3, {0.1f, 0, 2, 0, 0, 0, 0}, 0, pi / 2, 0},
        {"pendulum-top", 2, 11, 4, 3, {0.1f, 0, 2, 0, 0, 0, 0}, 0, pi, -2},
        {"pendulum-small-dry", 2, 1, 0.5f, 4, {0, 0, 40, 0, 0, 0, 0}, 0, 0.3f, 0},
        {"belt-carried", 3, 13, 3, 3, {0, 0, 1, 0, 0, 0, 1}, 2, 0.5f, 1},
        {"belt-sliding", 3, 13, 3, 3, {0, 0, 1, 0, 0, 0, 1}, 2.3f, 1.5f, -1},
        {"circuit-active", 4, 5, 5, 5, {-0.005f, 0, 1, 0, 0, 0, 0}, 0, 3, -2},
        {"circuit-resistor", 4, 5, 5, 5, {0.3f, 0, 1, 0, 0, 0, 0}, 0, -1, 4},
        {"suspension-rest", 5, 8, 1.5f, 1.5f, {0.05f, 0, 1, 0.3f, 0, 0, 0}, 0, 0, 0},
        {"suspension-low", 5, 8, 1.5f, 1.5f, {0.05f, 0, 1, 0.3f, 0, 0, 0}, 0, 1.2f, -0.6f},
        {"populations-refuge", 6, 15, 8, 8, {1, 0.5f, 1, 0, 0.5f, 0, 1.5f}, 0, 3, 5},
        {"no-drawing", 4, 9, 4, 3, {0, 0, 2, 0, 0, 0.1f, 0}, 0, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        set_up(k.X, k.Y, k.params);
        const model_look look = model_look_of(k.example, k.eq, origin);
        draw_model(look, model_pose_of(look, k.t, k.x, k.y));
        int w, h;
        const std::vector<uint8_t> px = window_pixels(look.window, &w, &h);
        expect_golden(ref_dir, k.name, px, w, h);
    }
}

// The body on the spring and on the belt stands at the column of its z in the
// phase and x(t) windows, in any region, as far as the wall lets it.
TEST_F(TimeView, BodyStandsUnderThePhasePoint) {
    const struct { float minX, maxX; } regions[] = {{-20, 20}, {-3, 3}, {-1, 5}, {-0.5f, 0.5f}};
    for (const auto& r : regions) {
        use_equation(r.minX, r.maxX, -4, 4, 20, {0.1f, 0, 1, 0, 0, 0, 1});
        window_22_30();
        for (int example : {1, 3}) {
            const model_look look = model_look_of(example, example == 1 ? 5 : 13, origin);
            ASSERT_EQ(look.window, win_xt);
            for (float f : {-0.6f, -0.25f, 0.0f, 0.3f, 0.9f}) {
                const float x = f * (r.maxX > -r.minX ? r.maxX : -r.minX);
                SCOPED_TRACE(testing::Message()
                             << "region " << r.minX << ".." << r.maxX << " x " << x);
                display_XT_window(win_xt, x, 0);
                const int column = frame[win_xt].cursorx - (frame[win_xt].startx + 1);
                const int body = model_pose_of(look, 0, x, 0).v[0];
                if (column >= 34 && column <= 252) {
                    EXPECT_EQ(body, column);
                }
            }
        }
    }
}

// The account's bars and E(t) in the tall and the wide window, the population
// equations' line and plot: a run of points drawn as the key loop draws them.
TEST_F(TimeView, EnergyViewShowsTheAccountOfARun) {
    struct Case {
        const char* name;
        int example, eq;
        float X, Y;
        std::vector<float> params;
        float x0, y0;
        int points;
    };
    const Case cases[] = {
        {"energy-tall-dry-viscous", 1, 3, 20, 20, {0.05f, 0, 1, 0, 0, 0, 0}, 10, 10, 400},
        {"energy-wide-pendulum", 2, 11, 4, 3, {0.1f, 0, 2, 0, 0, 0, 0}, 2, 0, 300},
        {"energy-wide-active", 4, 5, 5, 5, {-0.05f, 0, 1, 0, 0, 0, 0}, 1, 0, 480},
        {"integral-wide", 6, 14, 8, 8, {1, 0.5f, 1, 0, 0.5f, 0, 0}, 4, 3, 300},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        set_up(k.X, k.Y, k.params);
        NumFizPr = k.example;
        NumPrEq = k.eq;
        time_view_choose(time_view::model);
        trajectory_run run;
        ASSERT_EQ(trajectory_start(&run, k.eq, k.x0, k.y0), 0);
        time_view_run_begin(k.eq, energy_begin(k.eq, k.x0, k.y0), k.x0, k.y0);
        // As the key loop draws: a new sweep every TT.
        plot_point p;
        int sweep = 0;
        for (int i = 0; i < k.points && trajectory_next(&run, &p); ++i) {
            const int n = int(p.t / origin.TT);
            if (n > sweep) {
                sweep = n;
                time_view_sweep();
            }
            time_view_point(p.t, p.t - n * origin.TT, p.x, p.y);
        }
        const int window =
            model_look_of(k.example, k.eq, origin).window == win_xt ? win_yt : win_xt;
        int w, h;
        const std::vector<uint8_t> px = window_pixels(window, &w, &h);
        expect_golden(ref_dir, k.name, px, w, h);
    }
}

std::string file_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// view.dat: every text once, none over 100 bytes, nothing else; anything else is 130.
TEST(ViewTexts, EveryTextOnceOrErrorOneHundredThirty) {
    const fs::path data = fs::path(PHASELAB_DATA_DIR) / "view.dat";
    const std::string good = file_text(data);
    const fs::path dir = fs::path(testing::TempDir()) / "view_texts";
    fs::create_directories(dir);
    auto without = [&](const std::string& key) {
        std::string t = good;
        t.replace(t.find("\n" + key + " ") + 1, 0, "# ");
        return t;
    };
    const struct {
        const char* name;
        std::string text;
        int code;
    } cases[] = {
        {"delivered", good, 0},
        {"a text missing", without("no_drawing"), 130},
        {"unknown key", good + "colour 5\n", 130},
        {"a key twice", good + "total x\n", 130},
        {"text too long",
         good.substr(0, good.find("\ntotal ")) + "\ntotal " + std::string(101, 'x') +
             good.substr(good.find('\n', good.find("\ntotal ") + 1)),
         130},
        {"a NUL byte", good + std::string(1, '\0'), 130},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "view.dat", std::ios::binary) << c.text;
        EXPECT_EQ(LoadViewTexts((dir / "view.dat").c_str()), c.code) << c.name;
    }
    EXPECT_EQ(LoadViewTexts((dir / "none.dat").c_str()), 130);
    ASSERT_EQ(LoadViewTexts(data.c_str()), 0);
}

TEST(EnergyValue, FitsSixCharacters) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{0, "0.000"},       {-0.0001, "0.000"},  {1.23456, "1.235"}, {-9.99949, "-9.999"},
                 {9.9996, "10.00"},  {-57.126, "-57.13"}, {123.44, "123.4"},  {-999.96, "-1000"},
                 {54321.4, "54321"}, {123456.0, "1e+05"}, {NAN, "---"}};
    for (const auto& c : cases)
        EXPECT_EQ(energy_value_text(c.v), c.text) << c.v;
}

int white_in(int num) {
    int w, h, n = 0;
    for (uint8_t c : window_pixels(num, &w, &h))
        n += c == 15;
    return n;
}

// F2 on the action menu switches the time windows to the model and back; the choice
// stays over "Очистка окон" and a region change, and a new investigation starts
// with x(t) and y(t).
TEST_F(TimeView, ChoiceIsTheActionMenusAndStaysForTheInvestigation) {
    use_damped_oscillator_record();
    NumFizPr = 1;
    struct Case {
        const char* name;
        std::initializer_list<uint16_t> keys;
        time_view left_with;
    };
    const Case cases[] = {
        {"F2", {KEY_F2, KEY_ESC}, time_view::model},
        {"F2 twice", {KEY_F2, KEY_F2, KEY_ESC}, time_view::plots},
        {"F2, clearing",
         {KEY_F2, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ESC},
         time_view::model},
        {"F2, region",
         {KEY_F2, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_ESC},
         time_view::model},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(run_investigation_frame(1, k.keys), 0);
        EXPECT_EQ(time_view_choice(), k.left_with);
        // The model of example 1 is drawn on white in window 23; x(t) leaves it blue.
        if (k.left_with == time_view::model)
            EXPECT_GT(white_in(win_xt), 10000);
        else
            EXPECT_LT(white_in(win_xt), 1000);
    }
    EXPECT_EQ(run_investigation_frame(1, {KEY_ESC}), 0);
    EXPECT_EQ(time_view_choice(), time_view::plots);
    // The wheel's zoom over the phase window draws the plots afresh: the model stays.
    pointer_install();
    platform_clear_input();
    UseMenu(5);
    NumMarkStart(1);
    platform_queue_key(KEY_F2);
    platform_queue_pointer({pointer_kind::wheel, 140, 100, 1});
    platform_queue_key(KEY_ESC);
    EXPECT_EQ(Kadr5(), 0);
    EXPECT_EQ(time_view_choice(), time_view::model);
    EXPECT_GT(white_in(win_xt), 10000) << "the model after a zoom";
    // The action menu's strip takes F2 and names it (a click there is F2).
    bool takes = false, named = false;
    for (int i = 0; i < StH[strip_investigation].k; ++i)
        takes = takes || StH[strip_investigation].cod[i] == SC_F2;
    EXPECT_TRUE(takes);
    for (const help_key& k : help_keys(StH[strip_investigation].text))
        named = named || k.word == KEY_F2;
    EXPECT_TRUE(named);
}

// ---- The program: traces with the view on and off ------------------------------

// The trace of a headless run of the keys with --equation eq.
std::string trace_of(const std::string& name, const std::string& keys, int eq) {
    const fs::path dir = fs::path(testing::TempDir()) / "time_view" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "run.keys") << keys << "\n";
    EXPECT_EQ(run_headless(dir, "--archive archive --script run.keys --equation " +
                                    std::to_string(eq) + " --trace trace.csv"),
              0);
    return file_text(dir / "trace.csv");
}

// Nothing the view does changes a trajectory: the traces, energy columns included,
// are the same with the view on and off, through a pause, a resumption and a new
// sweep; the energy columns are empty exactly for 14 and 15.
TEST(TimeViewTrace, IsTheSameWithTheViewOnOrOff) {
    const std::string run = "Down Down Down Enter Enter poll 700 Space Enter poll 700 Space Esc";
    for (int eq : {3, 9, 13, 14, 15}) {
        SCOPED_TRACE(eq);
        const std::string off = trace_of("off" + std::to_string(eq), run, eq);
        const std::string on = trace_of("on" + std::to_string(eq), "F2 " + run, eq);
        ASSERT_GT(off.size(), 1000u);
        EXPECT_EQ(on, off);
        std::istringstream rows(off);
        std::string line;
        std::getline(rows, line);
        EXPECT_EQ(line, "eq,t,x,y,zone,kinetic,potential,dissipated");
        while (std::getline(rows, line)) {
            const bool empty = line.size() >= 3 && line.compare(line.size() - 3, 3, ",,,") == 0;
            ASSERT_EQ(empty, eq >= 14) << line;
        }
    }
}

} // namespace
