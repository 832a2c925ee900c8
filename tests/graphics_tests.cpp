// The drawing operations of the screen layer: rectangles, thick lines, bars,
// viewports and clipping, the built-in font's text, saved images.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/builtin_font.h"
#include "platform/graphics.h"

namespace {

// Colour, fill, line style, viewport and screen are shared by the whole process, so each test
// starts from a reset.
struct Graphics : testing::Test {
    void SetUp() override { graphics_reset(); }
    // Reads the frame buffer by screen position, past the viewport that getpixel applies;
    // coordinates must be on the screen.
    static int px(int x, int y) { return framebuffer()[y * SCREEN_WIDTH + x]; }
    // Pixels of colour c inside the box (x0, y0)-(x1, y1).
    static int count(int x0, int y0, int x1, int y1, int c) {
        // Both corners belong to the box, so a count over a slightly larger box also shows that
        // nothing was drawn just outside.
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += px(x, y) == c;
        return n;
    }
};

TEST_F(Graphics, RectangleIsInclusiveAndHollow) {
    setcolor(4);
    rectangle(10, 20, 15, 24);
    // The four corners and a point on two of the sides are drawn; the second list takes neighbours
    // just outside and one point of the interior.
    for (auto [x, y] : {std::pair{10, 20}, {15, 20}, {10, 24}, {15, 24}, {12, 20}, {10, 22}})
        EXPECT_EQ(px(x, y), 4) << x << "," << y;
    for (auto [x, y] : {std::pair{9, 20}, {16, 20}, {10, 19}, {10, 25}, {12, 22}})
        EXPECT_EQ(px(x, y), 0) << x << "," << y;
}

TEST_F(Graphics, ThickRectangleSidesAreThreePixelsCentredWithSquareCorners) {
    setcolor(1);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    rectangle(10, 10, 20, 30);
    // Left side at x = 10: columns 9..11; top side at y = 10: rows 9..11.
    EXPECT_EQ(count(8, 20, 12, 20, 1), 3);
    EXPECT_EQ(px(8, 20), 0);
    EXPECT_EQ(px(12, 20), 0);
    EXPECT_EQ(count(15, 8, 15, 12, 1), 3);
    EXPECT_EQ(px(15, 8), 0);
    // The corners are filled out to the full thickness: one pixel beyond (10, 10) and one beyond
    // (20, 30).
    EXPECT_EQ(px(9, 9), 1);
    EXPECT_EQ(px(21, 31), 1);
    EXPECT_EQ(px(15, 20), 0);
}

TEST_F(Graphics, ThickLinesWidenAcrossTheirDirection) {
    setcolor(14);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    line(10, 50, 30, 50);
    line(100, 10, 100, 40);
    EXPECT_EQ(count(20, 47, 20, 53, 14), 3);
    // Both neighbours of the centre row have colour 14, so their sum is 28: the three rows are 49
    // to 51, not shifted to one side.
    EXPECT_EQ(px(20, 49) + px(20, 51), 28);
    EXPECT_EQ(count(97, 25, 103, 25, 14), 3);
    EXPECT_EQ(px(99, 25) + px(101, 25), 28);
    // Ends are not extended along the line.
    EXPECT_EQ(px(9, 50), 0);
    EXPECT_EQ(px(31, 50), 0);
    // Going back to the thin style must take effect at once, leaving one row.
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    line(10, 80, 30, 80);
    EXPECT_EQ(count(20, 77, 20, 83, 14), 1);
}

TEST_F(Graphics, LinesWithFarEndsDrawTheirVisiblePart) {
    setcolor(11);
    // The ends are 4,000,000,000 apart, more than a 32-bit int holds, so clipping can't take the
    // difference of the coordinates in that type.
    line(-2000000000, 100, 2000000000, 100);
    EXPECT_EQ(count(0, 100, 639, 100, 11), 640);
    line(-1000000000, -1000000000, 1000000000, 1000000000);
    for (int i : {0, 57, 349})
        EXPECT_EQ(px(i, i), 11) << i;
    // The row has 640 pixels and the diagonal 350, one for each screen row; they share (100, 100),
    // which is counted once.
    EXPECT_EQ(count(0, 0, 639, 349, 11), 640 + 350 - 1);
}

TEST_F(Graphics, BarFillsInclusivelyWithTheFillColourOnly) {
    setcolor(5);
    setfillstyle(FILL_SOLID, 3);
    // Columns 5 to 7 and rows 5 to 6 make 3 * 2 = 6 pixels. The wider count finds the same 6, so
    // nothing spills over, and the drawing colour 5 must not appear as an outline.
    bar(7, 6, 5, 5); // corners in any order
    EXPECT_EQ(count(4, 4, 8, 7, 3), 6);
    EXPECT_EQ(count(0, 0, 20, 20, 5), 0);
    EXPECT_EQ(count(5, 5, 7, 6, 3), 6);
}

TEST_F(Graphics, ViewportOffsetsAndClipsWhenAsked) {
    setfillstyle(FILL_SOLID, 2);
    // The last argument turns clipping on. The viewport is 10 by 5, so a bar reaching past it on
    // every side leaves exactly 50 pixels.
    setviewport(100, 100, 109, 104, 1);
    bar(-5, -5, 20, 20);
    EXPECT_EQ(count(95, 95, 130, 130, 2), 50);
    EXPECT_EQ(count(100, 100, 109, 104, 2), 50);
    setcolor(9);
    // Row 2 of the viewport is screen row 102, and only columns 100 to 109 of the line survive.
    line(-10, 2, 30, 2);
    EXPECT_EQ(count(0, 102, 639, 102, 9), 10);
    EXPECT_EQ(getpixel(0, 2), 9u);
    EXPECT_EQ(getpixel(-1, 2), 0u); // read at (99, 102), outside the viewport but on screen

    graphics_reset();
    setfillstyle(FILL_SOLID, 2);
    // With clipping off the origin still moves, but the bar may run past the viewport's right edge
    // at 109 up to column 120.
    setviewport(100, 100, 109, 104, 0);
    bar(0, 0, 20, 0);
    EXPECT_EQ(count(100, 100, 120, 100, 2), 21);
    // Always clipped to the screen.
    setviewport(0, 0, 639, 349, 0);
    // Only columns 630 to 639 and rows 340 to 349 are on the screen, 10 * 10 pixels.
    bar(630, 340, 700, 400);
    EXPECT_EQ(count(630, 340, 639, 349, 2), 100);
    // Points off the screen are ignored when written and read as 0. Without the check, (640, 10)
    // would fall on the first pixel of row 11.
    putpixel(-1, -1, 7);
    putpixel(640, 10, 7);
    EXPECT_EQ(getpixel(640, 10), 0u);
}

TEST_F(Graphics, ClearviewportClearsItsRectangleEvenWithoutClipping) {
    setfillstyle(FILL_SOLID, 6);
    bar(0, 0, 639, 349);
    setviewport(290, 150, 450, 170, 0);
    clearviewport();
    // Both edges are included: 450 - 290 + 1 = 161 columns and 170 - 150 + 1 = 21 rows. They
    // become 0 although the fill colour is 6, and the pixels just outside keep 6.
    EXPECT_EQ(count(290, 150, 450, 170, 0), 161 * 21);
    EXPECT_EQ(px(289, 150), 6);
    EXPECT_EQ(px(451, 170), 6);
    EXPECT_EQ(px(290, 171), 6);
}

// Renders text at (x, y) with the given settings into a fresh screen and returns it.
std::vector<uint8_t> render(const char* text, int x, int y, int dir, int horiz, int vert) {
    // The reset wipes the previous rendering, which is why the screen is returned as a copy: two
    // results can then be compared.
    graphics_reset();
    setcolor(15);
    settextstyle(FONT_BUILTIN, dir, 1);
    settextjustify(horiz, vert);
    outtextxy(x, y, text);
    const uint8_t* fb = framebuffer();
    return {fb, fb + SCREEN_WIDTH * SCREEN_HEIGHT};
}

TEST_F(Graphics, VerticalTextIsTurnedLeftAndReadsUpwards) {
    auto horizontal = render("AB", 0, 0, TEXT_ACROSS, JUSTIFY_LEFT, JUSTIFY_TOP);
    auto vertical = render("AB", 100, 0, TEXT_UPWARDS, JUSTIFY_LEFT, JUSTIFY_TOP);
    int mismatches = 0, ink = 0;
    for (int i = 0; i < 2; ++i) {        // character i
        for (int gy = 0; gy < 8; ++gy) { // glyph row
            for (int gx = 0; gx < 8; ++gx) {
                // For example, the top left pixel of A (i, gx and gy all 0) is found at column
                // 100, row 8 + 7 = 15, and the bottom right pixel of B at column 107, row 0.
                int h = horizontal[gy * SCREEN_WIDTH + 8 * i + gx];
                // A is the lower cell (rows 8..15), B the upper one; glyph rows run
                // left to right, glyph columns bottom to top.
                int v = vertical[(8 * (1 - i) + 7 - gx) * SCREEN_WIDTH + 100 + gy];
                mismatches += h != v;
                ink += h != 0;
            }
        }
    }
    // Two blank screens would match as well, so some ink is required first.
    EXPECT_GT(ink, 10);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(Graphics, CentredTextIsCentredOnThePoint) {
    // Two characters are 16 by 8 pixels, so centring moves the corner by 8 and 4, from (100, 100)
    // to (92, 96). Turned text is 8 by 16, and the two offsets change places.
    auto centred = render("AB", 100, 100, TEXT_ACROSS, JUSTIFY_CENTRE, JUSTIFY_CENTRE);
    auto placed = render("AB", 92, 96, TEXT_ACROSS, JUSTIFY_LEFT, JUSTIFY_TOP);
    EXPECT_EQ(centred, placed);
    auto vcentred = render("AB", 100, 100, TEXT_UPWARDS, JUSTIFY_CENTRE, JUSTIFY_CENTRE);
    auto vplaced = render("AB", 96, 92, TEXT_UPWARDS, JUSTIFY_LEFT, JUSTIFY_TOP);
    EXPECT_EQ(vcentred, vplaced);
}

TEST_F(Graphics, TextDrawsOnlyInkInTheDrawingColour) {
    setfillstyle(FILL_SOLID, 2);
    bar(0, 0, 50, 20);
    setcolor(12);
    outtextxy(4, 4, "\x10");
    // Bit 7 of a glyph row is its left column. Set bits take colour 12 and clear bits must leave
    // the bar's colour 2 showing, so text has no background of its own.
    const uint8_t* g = builtin_font_8x8[0x10];
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(px(4 + c, 4 + r), (g[r] & (0x80 >> c)) ? 12 : 2);
}

TEST_F(Graphics, MarkGlyphsArePresentAndDistinct) {
    // Each glyph needs ink in at least three of its rows, and the a < b test compares each pair
    // once and never a glyph with itself.
    const int marks[] = {0x10, 0x1E, 0x19, 0x1A, 0x1B, 'A', '0'};
    for (int a : marks) {
        int ink = 0;
        for (int r = 0; r < 8; ++r)
            ink += builtin_font_8x8[a][r] != 0;
        EXPECT_GT(ink, 2) << a;
        for (int b : marks)
            if (a < b) {
                EXPECT_NE(0, std::memcmp(builtin_font_8x8[a], builtin_font_8x8[b], 8));
            }
    }
}

TEST_F(Graphics, ImageLayoutHasHeaderThenFourPlanesPerRow) {
    // Row 0: colours 0, 15, 9; row 1: 4, 2, 12 at (20, 30).
    const int colours[2][3] = {{0, 15, 9}, {4, 2, 12}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            putpixel(20 + x, 30 + y, colours[y][x]);
    uint8_t buf[64] = {};
    getimage(20, 30, 22, 31, buf);
    // A plane holds one bit of each pixel's colour, leftmost pixel in bit 7. In row 0 the colours
    // 0, 15, 9 have the intensity bits 0, 1, 1, giving 0x60, and the red bits 0, 1, 0, giving
    // 0x40.
    const uint8_t expected[] = {2,    0,    1,    0,     // w - 1, h - 1
                                0x60, 0x40, 0x40, 0x60,  // row 0: I R G B
                                0x20, 0xA0, 0x40, 0x00}; // row 1
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + sizeof expected),
              std::vector<uint8_t>(expected, expected + sizeof expected));
    // Nine pixels wide: two bytes per plane, the ninth pixel in bit 7 of the second.
    graphics_reset();
    // Colour 1 sets the blue bit alone, so of the eight plane bytes only the last is not 0.
    putpixel(8, 0, 1);
    getimage(0, 0, 8, 0, buf);
    const uint8_t wide[] = {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80};
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + sizeof wide),
              std::vector<uint8_t>(wide, wide + sizeof wide));
}

TEST_F(Graphics, GetimageThenPutimageRestoresARegion) {
    // The pattern changes from pixel to pixel, so a shift or a swapped plane would show. A width
    // of 37 is no multiple of 8, which brings in a partly used last byte per plane.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 37; ++x)
            putpixel(50 + x, 60 + y, (x * 7 + y * 3) % 16);
    std::vector<uint8_t> saved(imagesize(50, 60, 86, 99));
    getimage(50, 60, 86, 99, saved.data());
    auto before = std::vector<uint8_t>(framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
    setfillstyle(FILL_SOLID, 5);
    bar(40, 50, 100, 110);
    putimage(50, 60, saved.data(), COPY_PUT);
    // The bar of colour 5 reached beyond the saved region. These four strips blacken the margin
    // around columns 50 to 86 and rows 60 to 99, so that the whole screen can be compared.
    setfillstyle(FILL_SOLID, 0);
    bar(40, 50, 100, 59);
    bar(40, 100, 100, 110);
    bar(40, 60, 49, 99);
    bar(87, 60, 100, 99);
    EXPECT_EQ(std::vector<uint8_t>(framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT),
              before);
    // Relative to the viewport and clipped to it.
    graphics_reset();
    setviewport(200, 200, 210, 210, 1);
    // The image's corner lands at (205, 205). Its first two pixels are 0 and 7 by the pattern
    // above; unclipped it would reach column 241, but from column 211 on everything must stay 0.
    putimage(5, 5, saved.data(), COPY_PUT);
    EXPECT_EQ(px(205, 205), 0);
    EXPECT_EQ(px(206, 205), 7);
    EXPECT_EQ(count(211, 200, 260, 260, 0), 50 * 61);
}

// The listed sizes fit 4 + h * 8 * (w / 16 + 1) in whole-number division: 170 by 120 gives 4 + 120
// * 88 = 10564. This can exceed what the plane layout needs: one pixel takes 8 bytes of its 12.
// The full screen would need more than 16 bits can hold and gives 0xFFFF.
TEST_F(Graphics, ImagesizeFollowsThePictureFormulaAndBoundsGetimage) {
    struct Case {
        int l, t, r, b;
        unsigned size;
    } cases[] = {
        {0, 0, 169, 119, 10564},     // a 170 x 120 picture
        {0, 150, 639, 348, 65276},   // the element frame's band
        {5, 5, 5, 5, 12},            // one pixel
        {455, 196, 635, 326, 12580}, // 181 x 131
        {0, 0, 639, 349, 0xFFFF},    // too large for one block
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imagesize(c.l, c.t, c.r, c.b), c.size) << c.r << "x" << c.b;
        // 0xFFFF is a mark for "too large", not a size to allocate and fill.
        if (c.size == 0xFFFF) continue;
        // Sixteen guard bytes follow the reported size; any that getimage changes shows that it
        // wrote past it.
        std::vector<uint8_t> buf(c.size + 16, 0xAA);
        getimage(c.l, c.t, c.r, c.b, buf.data());
        for (size_t i = c.size; i < buf.size(); ++i)
            ASSERT_EQ(buf[i], 0xAA) << "overrun";
    }
}

// Each drawing operation marks exactly the rows it writes, with the columns
// written in each, and nothing else; taking the changes forgets them.
TEST_F(Graphics, DrawingMarksExactlyTheRowsAndColumnsItWrites) {
    // A box whose edges are included; a case with no boxes must leave no mark at all.
    struct Box {
        int x0, y0, x1, y1;
    };
    // Static, so that the drawing functions below can use it without capturing it. It has room for
    // the 10 by 5 region they save.
    static std::vector<uint8_t> image(imagesize(0, 0, 9, 4));
    struct Case {
        const char* what;
        std::function<void()> draw;
        std::vector<Box> changed;
    } cases[] = {
        {"a pixel", [] { putpixel(17, 33, 4); }, {{17, 33, 17, 33}}},
        {"a pixel off the screen", [] { putpixel(640, 33, 4); }, {}},
        {"a bar", [] { bar(30, 40, 35, 42); }, {{30, 40, 35, 42}}},
        {"a bar clipped by the viewport",
         [] {
             // The bar would cover columns 95 to 120 from row 102 down; the mark has to follow the
             // clipped part, not the request.
             setviewport(100, 100, 109, 104, 1);
             bar(-5, 2, 20, 20);
         },
         {{100, 102, 109, 104}}},
        {"a rectangle", [] { rectangle(10, 20, 15, 24); }, {{10, 20, 15, 24}}},
        {"a diagonal line", [] { line(5, 5, 7, 7); }, {{5, 5, 5, 5}, {6, 6, 6, 6}, {7, 7, 7, 7}}},
        {"a full clear", [] { cleardevice(); }, {{0, 0, 639, 349}}},
        {"getimage", [] { getimage(0, 0, 9, 4, image.data()); }, {}},
        {"putimage, clipped by the screen",
         [] {
             // The saved region is blank and goes back onto a blank screen, yet its rows must be
             // marked: a mark stands for a write, not for a new colour. Of columns 635 to 644 and
             // rows 347 to 351, only those up to 639 and 349 count.
             getimage(0, 0, 9, 4, image.data());
             putimage(635, 347, image.data(), COPY_PUT);
         },
         {{635, 347, 639, 349}}},
        {"text draws its ink rows only",
         [] { outtextxy(50, 60, "_"); }, // the underscore has ink in its last row only
         {{50, 67, 57, 67}}},
    };
    RowChange rows[SCREEN_HEIGHT];
    for (const Case& c : cases) {
        graphics_reset();
        // Throws away the marks left by the reset, so that what is taken later comes from this
        // drawing alone.
        framebuffer_take_changes(rows);
        c.draw();
        // Rows outside the boxes keep the default RowChange, which has to be an empty range (x0 >
        // x1) for the test below. Boxes overwrite a row's range instead of joining it, so those of
        // one case must not share a row.
        std::vector<RowChange> want(SCREEN_HEIGHT);
        for (const Box& b : c.changed)
            for (int y = b.y0; y <= b.y1; ++y)
                want[y] = {b.x0, b.x1};
        // Asked before the changes are taken, since taking them resets the answer.
        bool any = framebuffer_changed();
        EXPECT_EQ(framebuffer_take_changes(rows), !c.changed.empty()) << c.what;
        EXPECT_EQ(any, !c.changed.empty()) << c.what;
        if (c.changed.empty()) continue;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            // A row counts as marked when its range isn't empty. Columns are compared only for
            // marked rows, so an unmarked row may hold any empty range.
            bool want_row = want[y].x0 <= want[y].x1, got_row = rows[y].x0 <= rows[y].x1;
            ASSERT_EQ(got_row, want_row) << c.what << ", row " << y;
            if (want_row) {
                EXPECT_EQ(rows[y].x0, want[y].x0) << c.what << ", row " << y;
                EXPECT_EQ(rows[y].x1, want[y].x1) << c.what << ", row " << y;
            }
        }
        EXPECT_FALSE(framebuffer_take_changes(rows)) << c.what << ": changes taken twice";
    }
}

} // namespace
