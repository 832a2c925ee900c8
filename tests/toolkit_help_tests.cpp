// Help strips: the key filter, code page texts, the region change strip, bad
// numbers, strips too long for spaced cells, one strip wiping the other.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/layout.h"
#include "support/toolkit_helpers.h"
#include "toolkit/layout_texts.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"

namespace {

class HelpStrips : public testing::Test {
  protected:
    void SetUp() override {
        platform_clear_input(); // tests read queued keys from the headless backend
        graphics_reset();
        ASSERT_NE(framebuffer(), nullptr);
        ASSERT_EQ(LoadFont(toolkit_fixture("full8x14.fnt").c_str(), 1), 0);
        ASSERT_EQ(LoadLayoutTexts(PHASELAB_DATA_DIR "/layout.dat"), 0);
        define_help_strips();
        NulStHelp();
    }
    void TearDown() override {
        platform_clear_input();
        NullFont();
    }
};

TEST_F(HelpStrips, KeyFilterOfTheCurrentStrip) {
    struct Case {
        const char* name;
        int strip;
        std::vector<uint16_t> keys;
        int expected; // -1: still waiting when the keys run out
    } cases[] = {
        {"F1 is dropped, Down accepted", strip_menu, {KEY_F1, KEY_DOWN}, SC_DOWN},
        {"F1 alone keeps waiting", strip_menu, {KEY_F1}, -1},
        {"letter P (code 80) acts as Down", strip_menu, {key_word(25, 'P')}, SC_DOWN},
        {"Esc", strip_menu, {KEY_ESC}, CH_ESC},
        {"Home is not in strip 3", strip_examples, {KEY_HOME}, -1},
        {"F4 in strip 3", strip_examples, {KEY_HOME, KEY_F4}, SC_F4},
        {"a display strip returns the 0 of an extended key", strip_run, {KEY_UP}, 0},
    };
    for (const Case& c : cases) {
        platform_clear_input();
        OutStHelp(c.strip);
        for (uint16_t k : c.keys)
            platform_queue_key(k);
        const int key = key_up();
        if (c.expected < 0) {
            EXPECT_TRUE(quitting()) << c.name << ": took " << key;
        } else {
            EXPECT_EQ(key, c.expected) << c.name;
            EXPECT_FALSE(quitting()) << c.name;
        }
    }
}

TEST_F(HelpStrips, TextsAreStoredInCodePage866) {
    // Key pictograms and Cyrillic letters as the program fonts number them.
    EXPECT_EQ(std::string(StH[strip_menu].text).substr(0, 4), "\x20\xF9\x2D\x8F");
    EXPECT_EQ(std::string(StH[strip_element_frame].text).substr(0, 3), "\x20\xFB\x2D");
    EXPECT_EQ(std::string(StH[strip_element_frame].text).substr(10, 4), "\xFA\x2D\x92\xA8");
    EXPECT_EQ(std::string(StH[strip_slider].text).substr(7, 1), "\xFE");
}

TEST_F(HelpStrips, RegionChangeStripNamesTheKeysThatChangeEachRange) {
    // Left/Right change the abscissa, Up/Down the ordinate.
    std::string t = StH[strip_region].text;
    size_t colon = t.find(':');
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(t.substr(t.find_first_not_of(' ', colon + 1), 2), "\xFE-");
    EXPECT_EQ(t[t.find(',') + 2], '\xF9');
}

TEST_F(HelpStrips, NumberOutsideTheTableShowsTheErrorStrip) {
    for (int n : {30, -1, 7}) { // 7 is never defined
        OutStHelp(strip_menu);
        OutStHelp(n);
        EXPECT_EQ(sss, &StH[strip_error]) << n;
        // Strip 0: blue background over rows 333..349 of the full width.
        EXPECT_EQ(pixel(0, 333), 1) << n;
        EXPECT_EQ(pixel(639, 349), 1) << n;
        EXPECT_EQ(pixel(320, 332), 0) << n << ": row above the strip";
        int ink = 0;
        for (int x = 0; x < 640; ++x)
            ink += pixel(x, 340) == 5;
        EXPECT_GT(ink, 0) << n << ": text in magenta";
    }
}

TEST_F(HelpStrips, AStripTooLongForSpacedCellsEndsOnTheScreen) {
    // 80 characters with a pixel between the cells would end past x = 639; they are
    // drawn with the cells side by side, the last character in the last cell.
    static const std::string text = std::string(79, '-') + "X";
    LoadStHelp(strip_archive_list, text.c_str(), -1, -1, -1, 0, 14, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    OutStHelp(strip_archive_list);
    expect_cell(79 * 8, 349, glyph_rows(toolkit_fixture("full8x14.fnt"), 'X'), 8, 14, 0);
}

TEST_F(HelpStrips, ShowingAStripWipesThePreviousOne) {
    OutStHelp(30);          // strip 0, blue
    OutStHelp(strip_leave); // black, yellow text from column 15 * 9 on
    EXPECT_EQ(sss, &StH[strip_leave]);
    for (int x = 0; x < 120; ++x)
        ASSERT_EQ(pixel(x, 333), 0) << x;
    EXPECT_EQ(pixel(639, 349), 0);
}

TEST_F(HelpStrips, PlacedStripAndBadNumber) {
    LoadStHelp(20, "AB", 100, 200, 50, 6, 15, 1, CH_ESC, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(sss, &StH[strip_error]) << "defining a strip makes strip 0 current";
    OutStHelp(20);
    // (x, y - y_font - 2) .. (x + w, y) with y = Ymin + 1.
    EXPECT_EQ(pixel(100, 185), 6);
    EXPECT_EQ(pixel(150, 201), 6);
    EXPECT_EQ(pixel(151, 201), 0);
    EXPECT_EQ(pixel(100, 184), 0);
    expect_cell(100, 201, glyph_rows(toolkit_fixture("full8x14.fnt"), 'A'), 8, 15, 6);
    expect_cell(109, 201, glyph_rows(toolkit_fixture("full8x14.fnt"), 'B'), 8, 15, 6);

    const StHelp before = StH[29];
    platform_queue_key(KEY_ENTER);
    testing::internal::CaptureStdout();
    LoadStHelp(30, "x", -1, -1, -1, 0, 0, 1, CH_ENTER, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error number: 3\n");
    EXPECT_EQ(StH[29].text, before.text);
}

} // namespace
