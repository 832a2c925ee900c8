// The window table: the bounds of both creators, redefinition, bad indices, framed
// windows, and the computed windows of the layout.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "shell/layout.h"
#include "support/toolkit_helpers.h"
#include "toolkit/fonts.h"
#include "toolkit/windows.h"

namespace {

using Creator = int (*)(int, const char*, int, int, int, int, int, int, int, int, int, int, int);

// A start may lie in columns 0 to 638 and rows 0 to 346, an end no further than column 639 and row
// 347. Code 70 stands for a bad index, 71 for a bad start and 72 for a bad end.
TEST(WindowTable, BoundsOfBothCreators) {
    struct Case {
        const char* name;
        int num, startx, starty, endx, endy;
        int expected;
    } cases[] = {
        {"right-most start", 45, 638, 0, 639, 347, 0},
        {"start column 639", 3, 639, 0, 639, 347, 71},
        {"lowest start row", 3, 0, 346, 639, 347, 0},
        {"start row 347", 3, 0, 347, 639, 347, 71},
        {"negative start", 3, -1, 0, 10, 10, 71},
        {"end row 348", 3, 0, 0, 639, 348, 72},
        {"end column 640", 3, 0, 0, 640, 347, 72},
        {"index 46", 46, 0, 0, 10, 10, 70},
        {"index -1", -1, 0, 0, 10, 10, 70},
    };
    // Both creators have the same signature and must obey the same limits, so one table of cases
    // runs through a function pointer.
    for (Creator create : {Creator(wind_make), Creator(make_window)}) {
        for (const Case& c : cases) {
            // Record 3 is the one watched in all cases, because frame[c.num] would itself lie
            // outside the table for 46 and -1.
            const window_frame before = frame[3];
            EXPECT_EQ(create(c.num, "w", c.startx, c.starty, c.endx, c.endy, 1, 1, 2, 3, 4, 1, 1),
                      c.expected)
                << c.name;
            if (c.expected != 0) {
                EXPECT_EQ(frame[3].startx, before.startx) << c.name << ": record unchanged";
                EXPECT_EQ(frame[3].endy, before.endy) << c.name << ": record unchanged";
            }
        }
    }
}

TEST(WindowTable, RedefinitionResetsCursorButNotAxes) {
    for (Creator create : {Creator(wind_make), Creator(make_window)}) {
        ASSERT_EQ(create(12, "a", 10, 10, 100, 100, 1, 1, 2, 3, 4, 0, 0), 0);
        // The fields get distinct nonzero values, so a reset to 0 can be told from a value that
        // was kept.
        frame[12].cursorx = 5;
        frame[12].cursory = 6;
        frame[12].middlex = 7;
        frame[12].middley = 8;
        ASSERT_EQ(create(12, "b", 20, 30, 40, 50, 0, 5, 6, 7, 8, 2, 3), 0);
        const window_frame& w = frame[12];
        EXPECT_STREQ(w.header, "b");
        EXPECT_EQ(w.startx + w.starty + w.endx + w.endy, 20 + 30 + 40 + 50);
        // Each colour fills its own decimal digit, so 5678 proves that 5, 6, 7 and 8 went to cf,
        // cr1, cr2 and ctz in that order.
        EXPECT_EQ(w.cf * 1000 + w.cr1 * 100 + w.cr2 * 10 + w.ctz, 5678);
        EXPECT_EQ(w.cursorx, 0);
        EXPECT_EQ(w.cursory, 0);
        EXPECT_EQ(w.middlex, 7);
        EXPECT_EQ(w.middley, 8);
        EXPECT_EQ(w.active, 1);
    }
}

TEST(WindowTable, BadIndexLeavesCurrentWindowAlone) {
    ASSERT_EQ(wind_make(40, "x", 24, 18, 343, 143, 1, 1, 14, 15, 1, 1, 1), 0);
    ASSERT_EQ(UseWind(40), 0);
    EXPECT_EQ(WindXmin, 24);
    // The current window starts one row below its record, 18 + 1 = 19, while the lengths are plain
    // differences: 343 - 24 = 319 and 143 - 18 = 125.
    EXPECT_EQ(WindYmin, 19);
    EXPECT_EQ(WindXlen, 319);
    EXPECT_EQ(WindYlen, 125);
    // A refused index must be rejected before any of the shared Wind values is changed, or later
    // drawing would mix two windows.
    for (int n : {46, -1}) {
        EXPECT_EQ(UseWind(n), 70);
        EXPECT_EQ(WindXmin + WindYmin + WindXlen + WindYlen, 24 + 19 + 319 + 125) << n;
        EXPECT_EQ(WindCr2, 15) << n;
        EXPECT_STREQ(WindName, "x") << n;
    }
}

class FramedWindow : public testing::Test {
  protected:
    void SetUp() override {
        graphics_reset();
        ASSERT_NE(framebuffer(), nullptr);
        // Slot 1 is loaded because drawing a window also draws its title.
        ASSERT_EQ(LoadFont(toolkit_fixture("full8x14.fnt").c_str(), 1), 0);
    }
    void TearDown() override { NullFont(); }
};

TEST_F(FramedWindow, FilledOneRowBelowItsStart) {
    // Fill 4, outer frame 15, inner frame 14 one pixel inside, title " " in the fill.
    ASSERT_EQ(wind_make(3, " ", 10, 20, 60, 40, 1, 4, 15, 14, 1, 1, 1), 0);
    ASSERT_EQ(UseWind(3), 0);
    // out_wind takes no arguments and draws the window made current by UseWind, so the calls must
    // come in the order define, use, draw.
    out_wind();
    struct Probe {
        const char* what;
        // With start (10, 20) and end (60, 40) the outer frame runs over columns 10 to 60 and rows
        // 21 to 41, the inner one over 11 to 59 and 22 to 40. The point (18, 32) lies inside the
        // title cell, which starts at column 10 + 1 + 6 = 17; a blank has to take on the fill
        // colour there.
        int x, y, colour;
    } probes[] = {
        {"row starty untouched", 30, 20, 0},
        {"outer frame on row starty + 1", 30, 21, 15},
        {"inner frame", 30, 22, 14},
        {"fill", 30, 30, 4},
        {"fill under the blank title", 18, 32, 4},
        {"inner frame at the bottom", 30, 40, 14},
        {"outer frame on row endy + 1", 30, 41, 15},
        {"row endy + 2 untouched", 30, 42, 0},
        {"outer frame left", 10, 30, 15},
        {"outer frame right", 60, 30, 15},
        {"inner frame right", 59, 30, 14},
        {"column right untouched", 61, 30, 0},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.what;
}

TEST_F(FramedWindow, TitleCellsStandFifteenPixelsApart) {
    ASSERT_EQ(wind_make(39, "AB", 44, 30, 596, 313, 1, 1, 15, 15, 3, 1, 1), 0);
    ASSERT_EQ(UseWind(39), 0);
    out_wind();
    // Title at (WindXmin + dx + 6, WindYmin + dy + 17) = (51, 49).
    expect_cell(51, 49, glyph_rows(toolkit_fixture("full8x14.fnt"), 'A'), 8, 3, 1);
    // The second cell starts at 51 + 15 = 66, so 7 pixels of fill separate the 8 pixel glyphs.
    expect_cell(66, 49, glyph_rows(toolkit_fixture("full8x14.fnt"), 'B'), 8, 3, 1);
}

TEST(Layout, ComputedWindowsAfterDefinition) {
    int arr_err[31];
    // Starting from -1 distinguishes a window that was never defined from one defined with result
    // 0.
    for (int& e : arr_err)
        e = -1;
    define_framed_windows();
    define_investigation_windows(arr_err);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(arr_err[i], 0) << "window " << i;
    struct Case {
        // Neighbouring windows must not overlap: 25 ends at column 275 and 27 starts at 277, while
        // 26 and 27 share columns 277 to 292 and 28 follows at 293.
        int num, startx, starty, endx, endy;
    } cases[] = {
        {25, 7, 210, 275, 225},   {26, 277, 6, 292, 207},   {27, 277, 228, 292, 329},
        {28, 293, 210, 433, 225}, {37, 124, 155, 229, 175}, {34, 335, 155, 620, 175},
        {5, 293, 230, 525, 330},
    };
    for (const Case& c : cases) {
        const window_frame& w = frame[c.num];
        EXPECT_EQ(w.startx, c.startx) << "window " << c.num;
        EXPECT_EQ(w.starty, c.starty) << "window " << c.num;
        EXPECT_EQ(w.endx, c.endx) << "window " << c.num;
        EXPECT_EQ(w.endy, c.endy) << "window " << c.num;
    }
    EXPECT_EQ(frame[win_model_label].ctz, 15);
    EXPECT_EQ(frame[win_yt_time].cr2 + frame[win_yt_time].dx + frame[win_yt_time].dy, 14);
    EXPECT_EQ(frame[win_phase].border, 0);
}

} // namespace
