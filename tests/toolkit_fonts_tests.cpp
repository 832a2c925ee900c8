// Program fonts: loading and refusing them, cells, spacing, every glyph, marked-up text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "support/toolkit_helpers.h"
#include "toolkit/fonts.h"

namespace {

// Checks text drawing through the codes the font calls return, the metrics they publish and the
// pixels they leave. The fixture clears the screen and fills slot 0 with the short font and slot 1
// with the full one; a test then paints a background, selects slot and ink with UseFont and draws.
// Background comes first because a cell takes its paper colour from the screen. Expected cells
// come from glyph_rows on the same font file, so drawing is compared with the file and not with
// the loaded table. The FontLoading tests work without the fixture and call LoadFont themselves.
const std::string kFull = toolkit_fixture("full8x14.fnt");  // 8 x 14, all 256 glyphs
const std::string kSmall = toolkit_fixture("small8x8.fnt"); // 8 x 8, ends after 'B'

class Fonts : public testing::Test {
  protected:
    void SetUp() override {
        graphics_reset();
        // A fatal failure here keeps the test body from running, so no test reads pixels through a
        // null framebuffer.
        ASSERT_NE(framebuffer(), nullptr);
        ASSERT_EQ(LoadFont(kSmall.c_str(), 0), 0);
        ASSERT_EQ(LoadFont(kFull.c_str(), 1), 0);
    }
    void TearDown() override { NullFont(); }

    // A uniform background with a different colour at one point.
    static void background(int colour) {
        setfillstyle(FILL_SOLID, colour);
        bar(0, 0, 639, 349);
    }
};

TEST(FontLoading, BadSlotOrFileIsRefused) {
    const std::string glyphs(64, '\x55');
    struct Case {
        const char* name;
        bool file;
        std::string bytes;
        int slot;
        int expected;
    } cases[] = {
        {"slot 2 is checked before the file", false, "", 2, 34},
        {"missing file", false, "", 0, 30},
        {"zero height", true, std::string("\x00\x08", 2) + glyphs, 0, 36},
        {"width above 8", true, "\x08\x09" + glyphs, 0, 36},
        {"taller than the buffer holds", true, "\x0f\x08" + glyphs, 1, 36},
        {"header cut short", true, "\x08", 0, 36},
    };
    for (const Case& c : cases) {
        // The slot 2 case also gets the missing path, so its 34 instead of 30 shows that the slot
        // is checked first.
        std::string path = c.file ? write_temp_file(c.name, c.bytes) : "/nonexistent/font.fnt";
        EXPECT_EQ(LoadFont(path.c_str(), c.slot), c.expected) << c.name;
        if (c.slot != 2) {
            EXPECT_EQ(UseFont(c.slot, 1), 35) << c.name << ": slot left empty";
        }
    }
}

TEST(FontLoading, CompleteFontKeepsItsLastGlyph) {
    // A reload of a loaded slot with a damaged file empties the slot.
    ASSERT_EQ(LoadFont(kFull.c_str(), 1), 0);
    EXPECT_EQ(X_Font[1], 8);
    EXPECT_EQ(Y_Font[1], 14);
    // Index 255 * 14 + 13 = 3583 is the last of the 256 * 14 = 3584 glyph bytes, so a read that
    // stops one byte early fails here.
    EXPECT_EQ(p_mem_font[1][255 * 14 + 13], glyph_rows(kFull, 255)[13]);
    std::string bad = write_temp_file("bad", "\x1e\x08");
    EXPECT_EQ(LoadFont(bad.c_str(), 1), 36);
    EXPECT_EQ(UseFont(1, 0), 35);
    NullFont();
}

TEST_F(Fonts, UnloadedSlotLeavesCurrentFontUnchanged) {
    ASSERT_EQ(UseFont(1, 4), 0);
    NullFont();
    EXPECT_EQ(UseFont(0, 9), 35);
    EXPECT_EQ(UseFont(2, 9), 34);
    // Both refused calls passed colour 9; cp would hold it if the colour were stored before the
    // slot check.
    EXPECT_EQ(cp, 4);
    EXPECT_EQ(y_font, 14);
}

TEST_F(Fonts, CellIsOpaqueOverUniformBackground) {
    background(5);
    ASSERT_EQ(UseFont(1, 14), 0);
    EXPECT_EQ(y05_font, 7);
    OutTextxy(100, 60, "A", 0);
    expect_cell(100, 60, glyph_rows(kFull, 'A'), 8, 14, 5);
    EXPECT_EQ(pixel(100, 60 - 16), 5) << "row above the cell";
    EXPECT_EQ(pixel(108, 50), 5) << "column right of the cell";
}

TEST_F(Fonts, PaperComesFromTheSamplePoint) {
    background(2);
    // One pixel at (204, 73) decides the paper of the whole text: B gets paper 9 too, although the
    // background around its own cell is 2.
    putpixel(200 + 4, 80 - 7, 9); // (x + 4, y - y05_font) of the 8 x 14 font
    ASSERT_EQ(UseFont(1, 15), 0);
    OutTextxy(200, 80, "AB", 3);
    expect_cell(200, 80, glyph_rows(kFull, 'A'), 8, 15, 9);
    expect_cell(211, 80, glyph_rows(kFull, 'B'), 8, 15, 9);
    for (int gap = 208; gap < 211; ++gap)
        EXPECT_EQ(pixel(gap, 70), 2) << "gap column " << gap;
}

TEST_F(Fonts, SpacingAddsToTheGlyphWidth) {
    // The cells start at 10, 18, 26 for spacing 0 and at 10, 23, 36 for spacing 5.
    for (int xx : {0, 2, 5}) {
        background(0);
        ASSERT_EQ(UseFont(1, 12), 0);
        OutTextxy(10, 40, "BAB", xx);
        const int advance = 8 + xx;
        expect_cell(10, 40, glyph_rows(kFull, 'B'), 8, 12, 0);
        expect_cell(10 + advance, 40, glyph_rows(kFull, 'A'), 8, 12, 0);
        expect_cell(10 + 2 * advance, 40, glyph_rows(kFull, 'B'), 8, 12, 0);
    }
}

TEST_F(Fonts, EveryCodeSelectsItsOwnGlyph) {
    // High codes are unsigned; glyph 255 lies in the last bytes of a complete font;
    // glyphs a short font does not hold are blank.
    struct Case {
        int slot;
        int code;
        // The short font ends after 'B', so 0x42 is its last glyph and 0x43 the first that must
        // come out blank.
        const std::string* font;
    } cases[] = {{1, 0x41, &kFull}, {1, 0x80, &kFull},  {1, 0xC8, &kFull},
                 {1, 0xFF, &kFull}, {0, 0x42, &kSmall}, {0, 0x43, &kSmall}};
    for (const Case& c : cases) {
        background(1);
        ASSERT_EQ(UseFont(c.slot, 14), 0);
        // Where char is signed, codes from 0x80 up turn negative here, so the drawing code has to
        // index glyphs by the unsigned value.
        const char text[2] = {char(c.code), 0};
        OutTextxy(300, 100, text, 0);
        expect_cell(300, 100, glyph_rows(*c.font, c.code), 8, 14, 1);
    }
}

TEST_F(Fonts, MarkedUpText) {
    struct Cell {
        int x;
        char code;
        int slot;
        int ink;
    };
    // After '#' come one digit for the slot, one for the spacing and two for the ink: "#0312AB@"
    // is slot 0, spacing 3, ink 12, so B stands at 50 + 8 + 3 = 61. The spacing after a character
    // is that of its own sequence: in "#1005A#0312B@" B follows at 58.
    struct Case {
        const char* text;
        int result;
        std::vector<Cell> cells;
    } cases[] = {
        {"#0312AB@", 0, {{50, 'A', 0, 12}, {61, 'B', 0, 12}}},
        {"#2012AB@", 34, {}},
        {"#0312A@B", 0, {{50, 'A', 0, 12}}},
        {"#1005A#0312B@", 0, {{50, 'A', 1, 5}, {58, 'B', 0, 12}}},
        {"#0312A", 0, {{50, 'A', 0, 12}}}, // a lost end mark stops at the terminator
        {"B#0112A@", 0, {{50, 'B', 1, 3}, {58, 'A', 0, 12}}}, // before any sequence: caller's font
    };
    for (const Case& c : cases) {
        background(7);
        ASSERT_EQ(UseFont(1, 3), 0);
        std::vector<uint8_t> before(framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
        EXPECT_EQ(OutForxy(50, 120, c.text), c.result) << c.text;
        // An empty cell list means the text was refused and the screen must be untouched; it also
        // has no last cell for back() below.
        if (c.cells.empty()) {
            EXPECT_TRUE(std::equal(before.begin(), before.end(), framebuffer())) << c.text;
            continue;
        }
        for (const Cell& cell : c.cells) {
            SCOPED_TRACE(c.text);
            expect_cell(cell.x, 120, glyph_rows(cell.slot ? kFull : kSmall, cell.code), 8, cell.ink,
                        7);
        }
        const Cell& last = c.cells.back();
        EXPECT_EQ(pixel(last.x + 8 + 3, 116), 7) << c.text << ": nothing drawn after the last cell";
    }
}

} // namespace
