// The plot windows of the investigation and the tools drawn in them: window set-up,
// number fields and range strips, the parameter editor and its slider, the phase-plane
// cursor, plotting and the region dialogue, headless on the framebuffer with queued keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/settings.h"
#include "investigation/cursor.h"
#include "investigation/parameters.h"
#include "investigation/plot_windows.h"
#include "investigation/start_point.h"
#include "investigation/plotting.h"
#include "investigation/region.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/layout.h"

namespace {

// The investigation windows as start-up defines them, with no axis offsets left over.
void define_windows() {
    int arr_err[31] = {};
    define_investigation_windows(arr_err);
    // frame is global and keeps what earlier tests wrote: window_22_30() and several tests set
    // middlex and middley, and a leftover would shift the next test's points.
    for (int i = 0; i <= 30; ++i)
        frame[i].middlex = frame[i].middley = 0;
}

// Sets the plotted region and the time span only; the current point stays where it was.
void set_ranges(float minX, float maxX, float minY, float maxY, float TT) {
    origin.minX = minX, origin.maxX = maxX, origin.minY = minY, origin.maxY = maxY;
    origin.TT = TT;
}

// The tools read keys until a closing key comes, so a list has to end with one (Enter for the
// cursor and the region dialogue). Reading past the end of the queue would end the program.
void queue(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys)
        platform_queue_key(k);
}

// A key with a character that neither the cursor nor the region dialogue acts on.
const uint16_t kLetterQ = key_word(16, 'q');

using Screen = std::vector<uint8_t>;
Screen screen() {
    return Screen(framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
}
uint8_t px(int x, int y) {
    return framebuffer()[y * SCREEN_WIDTH + x];
}

// Pixels of the window's drawn area (columns from x0 on) that differ between a and b.
int differences(const Screen& a, const Screen& b, int num, int x0 = 0) {
    // x0 leaves out columns at the left, where number fields show their name in another font.
    const window_frame& w = frame[num];
    int n = 0;
    // The drawn area lies one row below the frame's own coordinates, so rows run from starty + 1
    // to endy + 1. The same shift explains the "+ 1" in the pixel checks further down.
    for (int y = w.starty + 1; y <= w.endy + 1; ++y)
        for (int x = w.startx + x0; x <= w.endx; ++x)
            n += a[y * SCREEN_WIDTH + x] != b[y * SCREEN_WIDTH + x];
    return n;
}

int count_colour(int num, int colour, int x0 = 0) {
    const window_frame& w = frame[num];
    int n = 0;
    for (int y = w.starty + 1; y <= w.endy + 1; ++y)
        for (int x = w.startx + x0; x <= w.endx; ++x)
            n += px(x, y) == colour;
    return n;
}

class PlotWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        reset_settings();
        define_windows();
        // Clears everything a former test set, including sign_param, so no parameter exists until
        // a test switches one on. The current point is back at 0, 0 as well.
        origin = equation{};
        std::strcpy(origin.nameX, "z");
        std::strcpy(origin.nameY, "y");
        set_ranges(-2, 2, -1, 1, 20);
        NumFizPr = 1;
        // Equation 1 lets the start point go below the axes; equation 14, used in one test, does
        // not.
        NumPrEq = 1;
    }
};

// ---- window set-up and cursor placement -----------------------------------

TEST_F(PlotWindows, CursorStartsOnePixelBeyondHalfTheRangeAsFloatSums) {
    window_22_30();
    const window_frame& w = frame[win_phase];
    // Zero lies 2 / (4 / 265) = 132.5 columns from the left edge, cut to 132, and 1 / (2 / 200) =
    // 100 rows from the top.
    EXPECT_EQ(w.middlex, 132);
    EXPECT_EQ(w.middley, 100);
    // Half of maxX is 1, which is 66.25 steps of 4 / 265, so the cursor stops after 67 steps at
    // about 1.0113. Upwards it stops after 51 steps of 0.01, at 0.51.
    EXPECT_EQ(w.cursorx - w.middlex, 67);
    EXPECT_EQ(w.middley - w.cursory, 51);
    // The steps are added one by one in float, as a product would round differently and the exact
    // comparisons below would then fail.
    float sx = 4.0f / 265, sy = 2.0f / 200, x = 0, y = 0;
    for (int i = 0; i < 67; ++i)
        x += sx;
    for (int i = 0; i < 51; ++i)
        y += sy;
    EXPECT_EQ(origin.currentX, x);
    EXPECT_EQ(origin.currentY, y);
    EXPECT_NEAR(origin.currentX, 1.0113, 1e-4);
    EXPECT_NEAR(origin.currentY, 0.51, 1e-5);
    // Axes in cr2 through the zero point, bar cursor over its 3 x 3 block.
    EXPECT_EQ(px(w.startx + 10, w.starty + 101), 14);
    EXPECT_EQ(px(w.startx + 132, w.starty + 20), 14);
    // The block covers columns cx - 1 to cx + 1 and rows cy to cy + 2, so its centre is at cy + 1,
    // again because of the one-row shift. The pixel at cx + 2 just outside must still show the
    // background, colour 1.
    int cx = w.startx + w.cursorx, cy = w.starty + w.cursory;
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(px(cx + dx, cy + dy), 14);
    EXPECT_EQ(px(cx + 2, cy + 1), 1);
    // These compare addresses, not text: the header points at the name inside origin, so a changed
    // name shows up in the window without being set again.
    EXPECT_EQ(frame[win_current_x].header, origin.nameX);
    EXPECT_EQ(frame[win_current_y].header, origin.nameY);
}

// With a step of 0 or NaN, or a reversed range, stepping towards half the range has no sensible
// end. The placement has to stop after one step, one column right of and one row above the zero
// point.
TEST_F(PlotWindows, EmptyOrReversedRangesEndThePlacement) {
    struct Case {
        const char* name;
        float minX, maxX, minY, maxY;
    } cases[] = {{"empty", 1, 1, 1, 1}, {"reversed", 2, -2, 1, -1}, {"nan", NAN, NAN, 0, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_ranges(c.minX, c.maxX, c.minY, c.maxY, 20);
        window_22_30();
        EXPECT_EQ(frame[win_phase].cursorx, frame[win_phase].middlex + 1);
        EXPECT_EQ(frame[win_phase].cursory, frame[win_phase].middley - 1);
    }
}

// A range that leaves out 0, on either side, draws no axis, and a point still
// lands at its own pixel: the middle of the region at the middle of the window.
TEST_F(PlotWindows, RangesWithoutZeroDrawNoAxesAndPlaceEveryPoint) {
    struct Case {
        const char* name;
        float minX, maxX, minY, maxY;
    } cases[] = {
        {"0 right of and below the plot", -10, -1, 2, 8},
        {"0 left of and above the plot", 2, 6, -9, -3},
        {"0 left of and below the plot", 2, 3, 1, 1.5f},
    };
    const window_frame& w = frame[win_phase];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphics_reset();
        set_ranges(c.minX, c.maxX, c.minY, c.maxY, 20);
        window_22_30();
        // With -10..-1 the zero point is 10 / (9 / 265), about 294 columns from the left edge,
        // beyond the 265 that the range covers. It is stored all the same, because points are
        // placed relative to it.
        EXPECT_FALSE(w.middlex >= 0 && w.middlex <= w.endx - w.startx);
        EXPECT_FALSE(w.middley >= 0 && w.middley <= w.endy - w.starty);
        EXPECT_EQ(count_colour(22, 14), 0); // neither axes nor cursor
        display_faza_window(win_phase, (c.minX + c.maxX) / 2, (c.minY + c.maxY) / 2);
        // display_faza_window() leaves screen coordinates in cursorx and cursory, while
        // window_22_30() and move_cursor() keep them relative to the window; hence the
        // subtraction. One pixel of tolerance covers the cutting to whole pixels.
        EXPECT_NEAR(w.cursorx - w.startx, 265 / 2, 1);
        EXPECT_NEAR(w.cursory - w.starty, 200 / 2, 1);
    }
}

// ---- number fields and range strips -----------------------------------------

// What a field or strip must show: cleared window, text centred at the point,
// then (strips) the window's letter in the program font at letter_dy below it.
Screen reference(int num, int x, int y, const char* text, int colour, bool vertical = false,
                 int letter_dy = 0) {
    // This wipes the screen, so a caller must copy what it wants to compare before calling
    // reference().
    graphics_reset();
    const window_frame& w = frame[num];
    window_bor(num);
    settextjustify(JUSTIFY_CENTRE, JUSTIFY_CENTRE);
    setcolor(colour);
    if (vertical) settextstyle(FONT_BUILTIN, TEXT_UPWARDS, 1);
    int cx = w.startx + x, cy = w.starty + y + 1;
    outtextxy(cx, cy, text);
    // The upright direction has to be undone before the letter, and it would otherwise carry over
    // into later text.
    settextstyle(FONT_BUILTIN, TEXT_ACROSS, 1);
    // Number fields pass 0 and get no letter, since their name stands at the left and is left out
    // of the comparison.
    if (letter_dy) {
        UseFont(1, colour);
        OutTextxy(cx - 4, cy + letter_dy, w.header, 0);
    }
    return screen();
}

// Values normally get three decimals. When that is too wide, the exponent form keeps as many
// digits as the field has room for: one decimal in -4.4e+19, three in 1.235e+08.
TEST_F(PlotWindows, NumberFieldColourFollowsTheName) {
    struct Case {
        int num;
        float value;
        const char* text;
        int colour;
    } cases[] = {{win_slider_min, -4.99f, "-4.990", 14},
                 {win_current_x, 1.0113f, "1.011", 15},
                 // too wide for the field: exponent form with the digits that fit
                 {win_current_x, -4.3732261e19f, "-4.4e+19", 15},
                 {win_slider_min, 123456789.0f, "1.235e+08", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        graphics_reset();
        display_digit(c.num, 50, 8, c.value);
        Screen got = screen();
        // The name (program font) sits at the left; compare right of it.
        EXPECT_EQ(differences(got, reference(c.num, 50, 8, c.text, c.colour), c.num, 20), 0);
    }
}

// Both ends share one number of decimals, which shrinks as the larger end grows: on the horizontal
// time strip 99 gives three, 150 two, 5000 one and 12040 none. If the ends would then read alike,
// decimals are added, so 1560 and 1560.01 get two. Float 0.999 is stored slightly above 0.999,
// which moves it into the next format.
TEST_F(PlotWindows, RangeStripFormats) {
    struct Case {
        const char* name;
        int num;
        float v1, v2;
        // The literals are split after \x1A because a hex escape takes in every hex digit that
        // follows; "\x1A150.00" would be read as one oversized character.
        const char* text;
    } cases[] = {
        {"t 0..150", win_yt_time, 0, 150,
         "0.00\x1B  \x1A"
         "150.00"},
        {"t 0..5000", win_yt_time, 0, 5000,
         "0.0\x1B  \x1A"
         "5000.0"},
        {"t 1560..1600", win_yt_time, 1560, 1600,
         "1560.0\x1B  \x1A"
         "1600.0"},
        {"t 12000..12040", win_yt_time, 12000, 12040,
         "12000\x1B  \x1A"
         "12040"},
        {"t far on, a short span: the decimals that tell the ends apart", win_yt_time, 1560,
         1560.01f,
         "1560.00\x1B  \x1A"
         "1560.01"},
        {"t 2e7..3e7 in exponent form", win_yt_time, 2e7f, 3e7f,
         "2.0e+07\x1B  \x1A"
         "3.0e+07"},
        {"t 0..99", win_yt_time, 0, 99,
         "0.000\x1B  \x1A"
         "99.000"},
        {"t 50..0", win_xt_time, 50, 0,
         "50.0\x1B  \x1A"
         "0.0"},
        {"t 0.5..0", win_xt_time, 0.5f, 0,
         "0.500\x1B  \x1A"
         "0.000"},
        {"t float 0.999 is above 0.999", win_xt_time, 0.999f, 0,
         "1.0\x1B  \x1A"
         "0.0"},
        {"t 50.02..50.01 alike in one decimal", win_xt_time, 50.02f, 50.01f,
         "50.02\x1B  \x1A"
         "50.01"},
        {"t 1600..1560", win_xt_time, 1600, 1560,
         "1600\x1B  \x1A"
         "1560"},
        {"x", win_x_range, -2, 2, "-2.000      \x1B     \x1A      2.000"},
        {"y", win_y_range, -1, 1, "-1.000 \x1B   \x1A 1.000"},
        {"other window", win_current_x, -1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The y range and the time of the x(t) plot run upwards along the side of their plots, so
        // they have a drawing function of their own.
        bool vertical = c.num == win_y_range || c.num == win_xt_time;
        int x = c.num == win_x_range ? 134 : c.num == win_yt_time ? 70 : 7;
        int y = c.num == win_y_range ? 100 : c.num == win_xt_time ? 50 : 7;
        graphics_reset();
        if (vertical)
            display_ver_extrem(c.num, x, y, c.v1, c.v2);
        else
            display_char_extrem(c.num, x, y, c.v1, c.v2);
        Screen got = screen();
        // The letter stands 8 rows below the text centre on upright strips and 9 on the others.
        // For a window that is no range strip the expected text is empty, leaving the cleared
        // window and its letter.
        Screen want = reference(c.num, x, y, c.text, 15, vertical, vertical ? 8 : 9);
        EXPECT_EQ(differences(got, want, c.num), 0);
    }
}

// The t ranges of consecutive sweeps drawn in part (only the characters that
// changed) leave the screen, and the drawing state after them, as drawing them
// whole does: digits changing, formats and text lengths changing, and texts
// too wide for their strip.
TEST_F(PlotWindows, SweepRangesDrawnInPartEqualTheWholeRedraw) {
    struct Case {
        float TT;
        // The sweep numbers sit where the text changes shape. With TT 40, sweep 25 starts at 1000
        // and sweep 250 at 10000; with 0.25, sweep 396 starts at 99 and 400 at 100; with 7, sweep
        // 143 starts at 1001.
        std::vector<int> sweeps;
    } cases[] = {
        {40, {1, 2, 3, 4, 5, 24, 25, 26, 249, 250, 251, 1000, 1001, 99999, 100000}},
        {0.25f, {1, 2, 3, 4, 5, 396, 397, 398, 399, 400, 401}},
        {7, {1, 2, 13, 14, 15, 142, 143, 144, 145}},
    };
    // Later drawing that depends on the state left: fill, colour, justification.
    auto probe = [] {
        // The probe draws with whatever state the strips left, so a changed justification, colour
        // or fill turns into differing pixels. It runs in both passes and so cancels out when the
        // states agree.
        bar(600, 340, 605, 345);
        outtextxy(620, 340, "x");
        return screen();
    };
    for (const Case& c : cases) {
        std::vector<Screen> whole;
        graphics_reset();
        for (int k : c.sweeps) {
            show_sweep_ranges(k * c.TT, (k + 1) * c.TT, true);
            whole.push_back(probe());
        }
        graphics_reset();
        for (size_t i = 0; i < c.sweeps.size(); ++i) {
            const int k = c.sweeps[i];
            // Only the first sweep is drawn whole, as there is nothing on the screen yet to
            // update. Each later call builds on the characters the one before it left, so the
            // sweeps must run in list order without a reset in between.
            show_sweep_ranges(k * c.TT, (k + 1) * c.TT, i == 0);
            const Screen got = probe();
            int differing = 0;
            // The whole screen is compared, so a stray pixel outside the strips counts too.
            for (size_t p = 0; p < got.size(); ++p)
                differing += got[p] != whole[i][p];
            EXPECT_EQ(differing, 0) << "TT " << c.TT << ", sweep " << k;
        }
    }
}

// ---- selectors and slider ---------------------------------------------------

TEST_F(PlotWindows, SelectionMarkMovesOnlyWhenRoomIsLeft) {
    // The mark moves up by 18 rows, the distance between two parameter rows, and must end at row 1
    // or lower down. From 19 it reaches 1; from 18 it would reach 0, so the call returns 0 and
    // leaves it alone.
    struct Case {
        int cursory, expect_result, expect_cursory;
    } cases[] = {{18, 0, 18}, {19, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursory);
        frame[win_param_mark].cursory = c.cursory;
        EXPECT_EQ(window_upline(win_param_mark, 0, 1), c.expect_result);
        EXPECT_EQ(frame[win_param_mark].cursory, c.expect_cursory);
    }
}

// ---- parameter editor ---------------------------------------------------------

TEST_F(PlotWindows, SelectionSkipsAbsentParameters) {
    for (int i : {0, 2, 3})
        origin.sign_param[i] = 1; // a, c, d; b absent
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        // Parameter i has its mark at 13 + 18 * i, so c, with index 2, is at 13 + 36 = 49.
        int cursory;
        const char* shown;
    } cases[] = {
        {"down from a selects c", {KEY_DOWN}, 13 + 36, "c"},
        {"up from c selects a", {KEY_DOWN, KEY_UP}, 13, "a"},
        {"up from a stays", {KEY_UP}, 13, "a"},
        {"down from d stays", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN}, 13 + 54, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint16_t k : c.keys)
            platform_queue_key(k);
        platform_queue_key(KEY_ESC);
        // The editor starts on the first present parameter at every call. The second case relies
        // on this: continuing from c, where the first case ended, Down and Up would lead to d and
        // back to c instead of a.
        parametrs();
        EXPECT_EQ(frame[win_param_mark].cursory, c.cursory);
        EXPECT_STREQ(frame[win_slider_value].header, c.shown);
    }
}

// A step that would cross a bound is refused whole, not cut short: at 199 of 0..200 Right would
// add 2, so nothing happens, while Ctrl+Left takes 20 and gives 179. A value already above the
// range, such as 12 of 0..10, can still come down.
TEST_F(PlotWindows, SliderSteps) {
    struct Case {
        const char* name;
        float lo, hi, value;
        std::vector<uint16_t> keys;
        float expect;
        // The slider stands at 7 + 200 * (value - lo) / (hi - lo): 5.1 in 0..10 gives 7 + 102 =
        // 109. A value above the range lands beyond 207, as 11.9 does at 245, and equal bounds
        // give 7 instead of a division by zero.
        int expect_cursorx;
    } cases[] = {
        {"right is a hundredth", 0, 10, 5, {KEY_RIGHT}, 5.1f, 109},
        {"ctrl+right is a tenth", 0, 10, 5, {KEY_RIGHT, KEY_CTRL_RIGHT}, 6.1f, 129},
        {"esc is ignored", 0, 10, 5, {KEY_ESC, KEY_LEFT}, 4.9f, 105},
        {"at the upper end", 0, 10, 10, {KEY_RIGHT, KEY_CTRL_RIGHT}, 10, 207},
        {"one short of the end", 0, 200, 199, {KEY_RIGHT, KEY_CTRL_LEFT}, 179, 186},
        {"a tenth short of the lower end", 0, 10, 0.5f, {KEY_CTRL_LEFT, KEY_LEFT}, 0.4f, 15},
        {"beyond the upper bound only down", 0, 10, 12, {KEY_RIGHT, KEY_LEFT}, 11.9f, 245},
        {"equal bounds", 3, 3, 3, {KEY_RIGHT, KEY_CTRL_LEFT}, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        origin.sign_param[0] = 1;
        origin.minimum_param[0] = c.lo, origin.maximum_param[0] = c.hi;
        origin.current_param[0] = c.value;
        for (uint16_t k : c.keys)
            platform_queue_key(k);
        // Enter closes the slider. Esc does not, unlike in the parameter list, where it is the key
        // that leaves.
        platform_queue_key(KEY_ENTER);
        parametr(0);
        EXPECT_FLOAT_EQ(origin.current_param[0], c.expect);
        EXPECT_EQ(frame[win_slider_track].cursorx, c.expect_cursorx);
    }
}

// The fixture leaves every sign_param at 0, so there is nothing to select and the editor must
// return before it asks for a key.
TEST_F(PlotWindows, EditorWithoutParametersLeavesAtOnce) {
    EXPECT_NO_THROW(parametrs()); // no key queued: reading one would end the program
}

// ---- phase-plane cursor --------------------------------------------------------

TEST_F(PlotWindows, CursorKeys) {
    // One pixel of the fixture's region, -2..2 by -1..1, measured in x and in y.
    float xs = 4.0f / 265, ys = 2.0f / 200;
    struct Case {
        const char* name;
        // Window-relative pixels. The window's border is checked for each direction separately:
        // Ctrl+Home goes ten left and ten up, and from column 5 the left part is refused while the
        // row still goes from 50 to 40.
        int cx, cy;
        std::vector<uint16_t> keys;
        int expect_cx, expect_cy;
        float dx, dy; // expected change of the point
    } cases[] = {
        // clang-format off
        {"left at column 0", 0, 50, {KEY_LEFT}, 0, 50, 0, 0},
        {"ctrl+left at column 5 refused", 5, 50, {KEY_CTRL_LEFT}, 5, 50, 0, 0},
        {"ctrl+home at column 5 still goes up", 5, 50, {KEY_CTRL_HOME}, 5, 40, 0, 10 * ys},
        {"up from row 0", 30, 0, {KEY_UP}, 30, 0, 0, 0},
        {"down at the last row", 30, 200, {KEY_DOWN}, 30, 200, 0, 0},
        {"a letter", 30, 30, {kLetterQ}, 30, 30, 0, 0},
        {"3 right 2 up", 30, 30, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_UP, KEY_UP}, 33, 28, 3 * xs, 2 * ys},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphics_reset();
        // The point is not worked out from the pixel. Both are moved side by side by whole steps,
        // so any start point will do and only its change is checked. Moving up lowers the row and
        // raises y.
        origin.currentX = 0.25f, origin.currentY = -0.25f;
        frame[win_phase].cursorx = c.cx, frame[win_phase].cursory = c.cy;
        window_bar_cursor(win_phase);
        for (uint16_t k : c.keys)
            platform_queue_key(k);
        platform_queue_key(KEY_ENTER);
        move_cursor(win_phase);
        EXPECT_EQ(frame[win_phase].cursorx, c.expect_cx);
        EXPECT_EQ(frame[win_phase].cursory, c.expect_cy);
        EXPECT_NEAR(origin.currentX - 0.25f, c.dx, 1e-6);
        EXPECT_NEAR(origin.currentY + 0.25f, c.dy, 1e-6);
        // On leaving, the column is handed to the x(t) window and the row to the y(t) window,
        // while the time coordinate of each starts at 0.
        EXPECT_EQ(frame[win_xt].cursorx, c.expect_cx);
        EXPECT_EQ(frame[win_xt].cursory, 0);
        EXPECT_EQ(frame[win_yt].cursorx, 0);
        EXPECT_EQ(frame[win_yt].cursory, c.expect_cy);
        int x = frame[win_phase].startx + c.expect_cx, y = frame[win_phase].starty + c.expect_cy;
        EXPECT_EQ(px(x, y + 1), 14);
    }
}

// For equation 14 a move is judged per axis by the sum it would give. From 5 * ys, Ctrl+PgDn would
// reach -5 * ys, so the downward part is dropped while x still gains 10 * xs. From 1.5 * ys, one
// step down leaves 0.5 * ys and is allowed.
TEST_F(PlotWindows, PopulationsStartInsideTheirQuadrant) {
    const float xs = 4.0f / 265, ys = 2.0f / 200;
    struct Case {
        const char* name;
        int eq;
        float x, y; // the point before the keys
        std::vector<uint16_t> keys;
        float dx, dy; // its change
    } cases[] = {
        // clang-format off
        {"down to the axis refused", 14, 0.25f, 0.5f * ys, {KEY_DOWN}, 0, 0},
        {"down onto a sum a little below it refused", 14, 0.25f, ys - 2.2e-5f, {KEY_DOWN}, 0, 0},
        {"left past the axis refused, up still goes", 14, 0.5f * xs, 0.25f, {KEY_LEFT, KEY_UP}, 0, ys},
        {"ten down-right: across the axis refused, right goes", 14, 0.25f, 5 * ys, {KEY_CTRL_PGDN}, 10 * xs, 0},
        {"inside the quadrant", 14, 0.25f, 1.5f * ys, {KEY_DOWN}, 0, -ys},
        {"another equation goes below", 1, 0.25f, 0.5f * ys, {KEY_DOWN}, 0, -ys},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumPrEq = c.eq;
        origin.currentX = c.x, origin.currentY = c.y;
        // Column and row 100 are more than ten pixels from every border, so a refusal here can
        // only come from the quadrant rule.
        frame[win_phase].cursorx = 100, frame[win_phase].cursory = 100;
        for (uint16_t k : c.keys)
            platform_queue_key(k);
        platform_queue_key(KEY_ENTER);
        move_cursor(win_phase);
        EXPECT_NEAR(origin.currentX - c.x, c.dx, 1e-6);
        EXPECT_NEAR(origin.currentY - c.y, c.dy, 1e-6);
    }
    // A start put there from outside (an archived experiment) goes to the default place.
    NumPrEq = 14;
    window_22_30();
    const float x0 = origin.currentX, y0 = origin.currentY;
    // Only y is out of the quadrant, by a rounding-sized amount, yet both coordinates are
    // replaced: x becomes x0 and does not stay 0.25.
    start_set(0.25f, -2.2e-5f, 100, 100);
    EXPECT_EQ(origin.currentX, x0);
    EXPECT_EQ(origin.currentY, y0);
}

// The keys bring the cursor back to its start, so every pixel it covered on the way, axes
// included, has to be restored.
TEST_F(PlotWindows, CursorLeavesNoTrail) {
    window_22_30();
    Screen before = screen();
    queue({KEY_RIGHT, KEY_RIGHT, KEY_LEFT, KEY_LEFT, KEY_ENTER});
    move_cursor(win_phase);
    EXPECT_EQ(differences(before, screen(), 22), 0);
}

TEST_F(PlotWindows, ZeroStepAxisDoesNotMove) {
    // The x range is empty and its step 0. Right must then leave the pixel alone too, or pixel and
    // point would drift apart; Up still works, taking row 30 to 29.
    set_ranges(1, 1, -1, 1, 20);
    frame[win_phase].cursorx = 30, frame[win_phase].cursory = 30;
    queue({KEY_RIGHT, KEY_UP, KEY_ENTER});
    move_cursor(win_phase);
    EXPECT_EQ(frame[win_phase].cursorx, 30);
    EXPECT_EQ(frame[win_phase].cursory, 29);
    EXPECT_EQ(origin.currentX, 0);
}

// ---- plotting ------------------------------------------------------------------

TEST_F(PlotWindows, PlottedPoints) {
    // Set by hand, since the fixture zeroes the offsets and window_22_30() is not called here.
    frame[win_phase].middlex = 132, frame[win_phase].middley = 100;
    const window_frame& w = frame[win_phase];
    struct Case {
        const char* name;
        float x, y;
        // Expected screen pixels: h = 7 + 132 + x / step, v = 6 + 100 - y / step + 1, with the
        // quotient cut toward zero. For x = 136.5 / 66.25 that is 136 columns, giving 275; y =
        // -1.005 gives 100 rows down and 207. Distances beyond 16 bits are held at 32767.
        int h, v;
        bool drawn;
    } cases[] = {
        {"origin", 0, 0, 7 + 132, 6 + 100 + 1, true},
        {"right border", 136.5f / 66.25f, 0, 275, 107, true},
        {"bottom border", 0, -1.005f, 139, 207, true},
        {"truncation toward zero", -0.01f, -0.004f, 139, 107, true},
        {"outside", 3, 0, 7 + 132 + 198, 107, false},
        // 65546 pixels away: its low 16 bits would say 10 pixels right of the axis.
        {"far away stays away", 65546.0f * 4 / 265, 0, 32767 + 139, 107, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphics_reset();
        display_faza_window(win_phase, c.x, c.y);
        // The position is stored even when the point falls outside and nothing is drawn.
        EXPECT_EQ(w.cursorx, c.h);
        EXPECT_EQ(w.cursory, c.v);
        // Counting white over the whole screen also catches a point drawn in the wrong place or
        // drawn twice.
        int white = 0;
        for (size_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
            white += framebuffer()[i] == 15;
        EXPECT_EQ(white, c.drawn ? 1 : 0);
        if (c.drawn) {
            EXPECT_EQ(px(c.h, c.v), 15);
        }
    }
}

TEST_F(PlotWindows, TimePlotsScaleTheirOwnAxes) {
    // Only the value axis needs an offset, as time starts at the window's edge. The arguments
    // follow the screen: x then t for the x(t) plot, t then y for the y(t) plot.
    frame[win_xt].middlex = 132, frame[win_yt].middley = 100;
    display_XT_window(win_xt, 0, 10); // TT 20: half of 100 rows down
    EXPECT_EQ(px(7 + 132, 228 + 50 + 1), 15);
    display_YT_window(win_yt, 10, 0.5f); // half of 138 columns across, 50 rows up
    EXPECT_EQ(px(294 + 69, 6 + 100 - 50 + 1), 15);
}

// ---- region change --------------------------------------------------------------

TEST_F(PlotWindows, RegionChanges) {
    // Left and Right halve and double the x range, and PgDn and PgUp do the same to TT. A step
    // past a limit is refused whole: -80..80 stays and does not become -160..160, and TT 50 stays
    // while 40 becomes 80. The lower limit looks at the wider end, so -0.0015..5 can still be
    // halved.
    struct Case {
        const char* name;
        float minX, maxX, TT;
        std::vector<uint16_t> keys;
        float expect_minX, expect_maxX, expect_TT;
    } cases[] = {
        // clang-format off
        {"doubling up to -80..80", -5, 5, 20, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, -80, 80, 20},
        {"-80..80 refuses", -5, 5, 20, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, -80, 80, 20},
        {"halving", -5, 5, 20, {KEY_LEFT}, -2.5f, 2.5f, 20},
        {"halving -0.0015..0.0015 refused", -0.0015f, 0.0015f, 20, {KEY_LEFT}, -0.0015f, 0.0015f, 20},
        {"a range on one side of 0 halves", 0, 8, 20, {KEY_LEFT, KEY_LEFT}, 0, 2, 20},
        {"an end near 0 does not stop a wide range", -0.0015f, 5, 20, {KEY_LEFT}, -0.00075f, 2.5f, 20},
        {"TT 64 refuses PgUp", -5, 5, 64, {KEY_PGUP}, -5, 5, 64},
        {"TT 50 refuses PgUp", -5, 5, 50, {KEY_PGUP}, -5, 5, 50},
        {"TT 40 doubles", -5, 5, 40, {KEY_PGUP}, -5, 5, 80},
        {"TT halves", -5, 5, 40, {KEY_PGDN, KEY_PGDN}, -5, 5, 10},
        {"other keys do nothing", -5, 5, 40, {kLetterQ, KEY_ESC}, -5, 5, 40},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_ranges(c.minX, c.maxX, -4, 4, c.TT);
        // Arbitrary marker values: changing the region must not touch the integration settings,
        // nor the y range, as checked at the end.
        delta_x = 0.5f, delta_t = 0.25f;
        for (uint16_t k : c.keys)
            platform_queue_key(k);
        // Enter is what ends the dialogue; Esc counts among the keys without effect.
        platform_queue_key(KEY_ENTER);
        change_region();
        EXPECT_FLOAT_EQ(origin.minX, c.expect_minX);
        EXPECT_FLOAT_EQ(origin.maxX, c.expect_maxX);
        EXPECT_FLOAT_EQ(origin.TT, c.expect_TT);
        EXPECT_FLOAT_EQ(origin.minY, -4);
        EXPECT_FLOAT_EQ(origin.maxY, 4);
        EXPECT_EQ(delta_x, 0.5f);
        EXPECT_EQ(delta_t, 0.25f);
    }
}

TEST_F(PlotWindows, RefusedRegionKeyLeavesTheStripAlone) {
    set_ranges(-0.0015f, 0.0015f, -1, 1, 20);
    // A marker pixel inside the strip that any redraw would wipe out. The refused Left has to
    // leave it in place, while the accepted Right, which widens the range to -0.003..0.003,
    // redraws the strip and removes it.
    putpixel(100, 218, 4);
    queue({KEY_LEFT, KEY_ENTER});
    change_region();
    EXPECT_EQ(px(100, 218), 4);
    queue({KEY_RIGHT, KEY_ENTER});
    change_region();
    EXPECT_NE(px(100, 218), 4);
}

} // namespace
