// Clicks, drags, the wheel and typed values in the investigation frame: typed
// parameters and start points taken exactly or refused with the reason, a press
// or drag on the slider, the wheel's zoom about the pointer; and the program
// itself: a click in the phase plane starts the run at that pixel, a click stops
// it, a typed parameter is the one the run integrates with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "integration/equation_records.h"
#include "investigation/frame.h"
#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "investigation/region.h"
#include "investigation/typed_field.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "support/investigation_setup.h"
#include "support/run_program.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pointer.h"
#include "toolkit/windows.h"

namespace {

class InvestigationPointer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        load_investigation_resources();
        ASSERT_EQ(LoadFieldTexts((std::string(PHASELAB_DATA_DIR) + "/fields.dat").c_str()), 0);
        pointer_install();
    }
    static void TearDownTestSuite() { release_investigation_resources(); }
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        use_damped_oscillator_record();
    }
    // Runs the frame from action `mark` over the script; it must use all of it.
    static void run_frame(int mark, const std::string& script) {
        platform_clear_input();
        std::string error;
        ASSERT_TRUE(platform_load_script_text(script, &error)) << error;
        UseMenu(5);
        NumMarkStart(mark);
        EXPECT_EQ(Kadr5(), 0) << script;
        EXPECT_FALSE(quitting()) << "the script ran out inside the frame: " << script;
        getch();
        EXPECT_TRUE(quitting()) << "keys left over: " << script;
    }
    static std::string refusal() { return StH[strip_field_refused].text; }
};

// c of the damped oscillator (0.1..5, at 1): its slider opened from "Параметры"
// (a at the top, b absent), the typed text, Enter; Esc drops a refused text.
TEST_F(InvestigationPointer, TypedParameterIsTakenExactlyWithinItsBounds) {
    struct Case {
        const char* typed;
        float value;      // c afterwards
        const char* said; // the refusal's reason, "" when taken
    } cases[] = {
        {"2 . 5", 2.5f, ""},
        {"1 , 0", 1.0f, ""}, // a comma for the point
        {"0 . 1", 0.1f, ""}, // the bounds are values too
        {"5", 5.0f, ""},
        {"2 e - 1", 0.2f, ""},
        {"7", 1.0f, "Вне пределов: от 0.1 до 5"},
        {"- 1", 1.0f, "Вне пределов"},
        {"1 . . 5", 1.0f, "Не число: 1..5"},
        {"-", 1.0f, "Не число"},
    };
    for (const Case& c : cases) {
        SetUp();
        const bool taken = !*c.said;
        run_frame(2, std::string("Enter Down Enter ") + c.typed + " Enter" + (taken ? "" : " Esc") +
                         " Enter Esc Esc");
        EXPECT_EQ(origin.current_param[2], c.value) << c.typed;
        if (!taken) {
            EXPECT_NE(refusal().find(c.said), std::string::npos) << refusal();
        }
    }
    // The mark stands where the slider puts 2.5: (2.5 - 0.1) / 4.9 of its 200 steps.
    SetUp();
    run_frame(2, "Enter Down Enter 2 . 5 Enter Enter Esc Esc");
    EXPECT_EQ(frame[win_slider_track].cursorx, 7 + int((2.5f - 0.1f) * (200 / 4.9f)));
}

TEST_F(InvestigationPointer, PressAndDragOnTheSliderSetTheValueThere) {
    const window_frame& track = frame[win_slider_track];
    const int y = track.starty + 5;
    // Positions 0, 100 and 200 of the track (its mark stands 7 pixels in).
    const std::string at0 = std::to_string(track.startx + 7),
                      at100 = std::to_string(track.startx + 107);
    const std::string at200 = std::to_string(track.startx + 207), yy = std::to_string(y);
    run_frame(2, "Enter Down Enter click " + at100 + " " + yy + " Enter Esc Esc");
    EXPECT_FLOAT_EQ(origin.current_param[2], 0.1f + 4.9f / 2);
    run_frame(2, "Enter Down Enter drag " + at0 + " " + yy + " " + at200 + " " + yy +
                     " Enter Esc Esc");
    EXPECT_FLOAT_EQ(origin.current_param[2], 5.0f);
    // Dragged past the track's end, the mark stays at the end.
    run_frame(2, "Enter Down Enter drag " + at100 + " " + yy + " 639 " + yy + " Enter Esc Esc");
    EXPECT_FLOAT_EQ(origin.current_param[2], 5.0f);
    // A drag whose press a slider took moves nothing once that slider has closed, not
    // even the slider opened again in its place.
    platform_clear_input();
    for (uint16_t k : {KEY_ENTER, KEY_DOWN, KEY_ENTER})
        platform_queue_key(k);
    platform_queue_pointer({pointer_kind::press, track.startx + 107, y, 0});
    platform_queue_key(KEY_ENTER);
    platform_queue_key(KEY_ENTER);
    platform_queue_pointer({pointer_kind::drag, track.startx + 7, y, 0});
    platform_queue_pointer({pointer_kind::release, track.startx + 7, y, 0});
    for (uint16_t k : {KEY_ENTER, KEY_ESC, KEY_ESC})
        platform_queue_key(k);
    UseMenu(5);
    NumMarkStart(2);
    EXPECT_EQ(Kadr5(), 0);
    EXPECT_FLOAT_EQ(origin.current_param[2], 0.1f + 4.9f / 2);
}

TEST_F(InvestigationPointer, ClickOnAParameterOpensItsSlider) {
    // From the action menu: c's field, then 3 typed into its slider.
    const window_frame& c = frame[win_param_a + 2];
    run_frame(1, "click " + std::to_string(c.startx + 20) + " " + std::to_string(c.starty + 5) +
                     " 3 Enter Enter Esc Esc");
    EXPECT_EQ(origin.current_param[2], 3.0f);
    EXPECT_EQ(origin.current_param[0], 0.3f);
}

TEST_F(InvestigationPointer, TypedStartPointIsTakenExactlyOrRefused) {
    run_frame(3, "Enter Enter Esc"); // the default place, taken as it is
    const float x0 = origin.currentX, y0 = origin.currentY;
    struct Case {
        const char* keys; // after "Начальная точка"
        float x, y;       // the start point afterwards
        const char* said; // the refusal, "" for none
    } cases[] = {
        {"1 . 5 Enter - 0 , 5 Enter", 1.5f, -0.5f, ""},
        {"1 . 2 5 Tab 3 Tab Enter Enter", 1.25f, 3.0f, ""}, // Tab between the fields
        {"- 2 Enter Enter", -2.0f, y0, ""},                 // ż left empty keeps its value
        {"9 Enter Enter Esc Enter", x0, y0, "Точка вне области построения"},
        {"1 Enter 1 . . Enter Esc Enter", x0, y0, "Не число: 1.."},
        {"1 Enter 2 Esc Enter", x0, y0, ""}, // dropped
    };
    for (const Case& c : cases) {
        SetUp();
        run_frame(3, std::string("Enter ") + c.keys + " Esc");
        EXPECT_EQ(origin.currentX, c.x) << c.keys;
        EXPECT_EQ(origin.currentY, c.y) << c.keys;
        // A typed point's cursor: its middle row and column are the pixel the point
        // is plotted on.
        int h, v;
        phase_pixel(origin.currentX, origin.currentY, &h, &v);
        if (c.x != x0) {
            EXPECT_EQ(frame[win_phase].startx + frame[win_phase].cursorx, h) << c.keys;
            EXPECT_EQ(frame[win_phase].starty + frame[win_phase].cursory + 1, v) << c.keys;
        }
        if (*c.said) {
            EXPECT_NE(refusal().find(c.said), std::string::npos) << refusal();
        }
    }
}

// The region -4..4 by -4..4 zoomed about points of the phase plane.
TEST_F(InvestigationPointer, WheelZoomsAboutThePointer) {
    struct Case {
        const char* name;
        float lo, hi; // both ranges before
        float px, py; // the point under the pointer
        int notches;
        float x0, x1, y0, y1; // the ranges after
    } cases[] = {
        {"in about the centre", -4, 4, 0, 0, 1, -2, 2, -2, 2},
        {"in about a point", -4, 4, 2, -2, 1, -1, 3, -3, 1},
        {"out about a point", -4, 4, 2, -2, -1, -10, 6, -6, 10},
        {"two notches in", -4, 4, 0, 0, 2, -1, 1, -1, 1},
        {"in about a point off the axes: 0 leaves the ranges", 0, 8, 6, 6, 1, 3, 7, 3, 7},
        {"out about a point off the axes", 0, 8, 6, 6, -1, -6, 10, -6, 10},
        {"out to the bound refused", -60, 60, 0, 0, -1, -60, 60, -60, 60},
        {"in below twice the lower bound refused", -0.001f, 0.001f, 0, 0, 1, -0.001f, 0.001f,
         -0.001f, 0.001f},
    };
    for (const Case& c : cases) {
        SetUp();
        origin.minX = origin.minY = c.lo;
        origin.maxX = origin.maxY = c.hi;
        frame[win_phase].middlex = window_x_axis();
        frame[win_phase].middley = window_y_axis();
        int h, v;
        phase_pixel(c.px, c.py, &h, &v);
        float qx, qy;
        phase_point(h, v, &qx, &qy); // the pixel's corner: within a pixel of the point
        const bool changed = zoom_region_at(h, v, c.notches);
        EXPECT_EQ(changed, c.x0 != c.lo || c.x1 != c.hi) << c.name;
        const float tol = std::fabs(c.hi - c.lo) / 265 * 2;
        EXPECT_NEAR(origin.minX, c.x0, tol) << c.name;
        EXPECT_NEAR(origin.maxX, c.x1, tol) << c.name;
        EXPECT_NEAR(origin.minY, c.y0, tol) << c.name;
        EXPECT_NEAR(origin.maxY, c.y1, tol) << c.name;
        // The point under the pointer stays under it.
        float rx, ry;
        phase_point(h, v, &rx, &ry);
        EXPECT_NEAR(rx, qx, tol) << c.name;
        EXPECT_NEAR(ry, qy, tol) << c.name;
    }
}

TEST(FieldNumber, TextsThatAreNumbersAndTextsThatAreNot) {
    struct Case {
        const char* text;
        bool number;
        float value;
    } cases[] = {
        {"2.5", true, 2.5f}, {"-0,25", true, -0.25f}, {".5", true, 0.5f}, {"1e3", true, 1000},
        {"+7", true, 7},     {"", false, 0},          {"-", false, 0},    {"1..5", false, 0},
        {"1-", false, 0},    {"1e40", false, 0},      {"e", false, 0},    {"0x1", false, 0},
    };
    for (const Case& c : cases) {
        float v = -123;
        EXPECT_EQ(field_number(c.text, &v), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// ---- The program ------------------------------------------------------------------

namespace fs = std::filesystem;

struct Point {
    float t, x, y;
};

// The traced points of a headless run of equation 5 over script, in the built
// data set or in data.
std::vector<Point> traced(const std::string& name, const std::string& script,
                          const std::string& data = "") {
    const fs::path dir = fs::path(testing::TempDir()) / ("investigation_pointer_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "keys") << script << "\n";
    const std::string other = data.empty() ? "" : " --data '" + data + "'";
    EXPECT_EQ(run_headless(dir, "--equation 5 --trace trace.csv --script keys" + other), 0)
        << script;
    std::ifstream in(dir / "trace.csv");
    std::vector<Point> out;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream row(line);
        int eq;
        Point p;
        row >> eq >> p.t >> p.x >> p.y;
        out.push_back(p);
    }
    return out;
}

TEST(InvestigationProgram, ClickInThePhasePlaneStartsTheRunAtItsPixel) {
    // Equation 5's phase window (7, 6)-(275, 207) over -4..4 by -4..4.
    const int pixels[][2] = {{100, 60}, {8, 8}, {270, 200}, {141, 107}, {200, 30}};
    for (const auto& p : pixels) {
        const std::string at = std::to_string(p[0]) + " " + std::to_string(p[1]);
        const std::vector<Point> run = traced("click", "click " + at + " poll 20 Space");
        ASSERT_EQ(run.size(), 21u) << at; // the first point and one per poll
        // Where the first point lies, in pixels of the window: within one of the click.
        const float per_x = 8.0f / 265, per_y = 8.0f / 200;
        EXPECT_NEAR(run[0].x / per_x + 139, p[0], 1.0) << at;
        EXPECT_NEAR(107 - run[0].y / per_y, p[1], 1.0) << at;
        EXPECT_EQ(run[0].t, 0) << at;
    }
}

TEST(InvestigationProgram, ClickStopsTheRunAsAKeyDoes) {
    EXPECT_EQ(traced("stop", "click 100 60 poll 10 click 5 5").size(), 11u);
}

// c typed into its slider: the run integrates with exactly that c, as a data set
// whose record holds it.
TEST(InvestigationProgram, TypedParameterIsTheOneTheRunUses) {
    const fs::path data = fs::path(testing::TempDir()) / "investigation_pointer_data";
    fs::remove_all(data);
    fs::copy(PHASELAB_DATA_DIR, data, fs::copy_options::recursive);
    // Record 5's c (its eleventh line: the third parameter) at 2.5.
    std::ifstream in(data / "data_eq.dat");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    in.close();
    ASSERT_EQ(lines[4 * 8 + 3], "1 0.1 5 1");
    lines[4 * 8 + 3] = "1 0.1 5 2.5";
    std::ofstream out(data / "data_eq.dat");
    for (const std::string& l : lines)
        out << l << "\n";
    out.close();
    const std::string run = " Esc Down Down Enter Enter poll 300 Space";
    const std::vector<Point> typed =
        traced("typed", "Down Enter Down Enter 2 . 5 Enter Enter" + run);
    const std::vector<Point> stored =
        traced("stored", "Down Enter Down Enter Enter" + run, data.string());
    ASSERT_EQ(typed.size(), 301u);
    ASSERT_EQ(stored.size(), typed.size());
    for (size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(typed[i].x, stored[i].x) << i;
        EXPECT_EQ(typed[i].y, stored[i].y) << i;
    }
}

} // namespace
