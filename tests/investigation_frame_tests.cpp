// The investigation frame with the delivered fonts, menus, texts and layout:
// the set-up and the lowered bound of example 4 with equation 5, driven by
// queued keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "investigation/frame.h"
#include "investigation/plot_windows.h"
#include "investigation/region.h"
#include "investigation/row_records.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/layout.h"
#include "support/golden.h"
#include "support/investigation_setup.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"
#include "toolkit/texts.h"
#include "toolkit/menus.h"
#include "toolkit/windows.h"

namespace {

class InvestigationFrame : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { load_investigation_resources(); }
    static void TearDownTestSuite() { release_investigation_resources(); }
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        use_damped_oscillator_record();
    }
};

// One hundredth of a's range taken off with the slider, then Esc twice. The
// step shows the bound in force; leaving restores the table's bound.
TEST_F(InvestigationFrame, ExampleFourLowersTheBoundOfAWhileOpen) {
    // Built models of the circuit: row 25 fixes a at 0, row 26 sets only c.
    for (int r : {24, 25}) {
        SKT[r] = KodTabl{4, {}, {}, {}, 5};
        row_records[r] = row_record{};
    }
    row_records[24].has_param[0] = true;
    row_records[25].has_param[2] = true;
    row_records[25].minimum_param[2] = 0.1f;
    row_records[25].maximum_param[2] = 5;
    row_records[25].current_param[2] = 2;
    struct Case {
        const char* name;
        int example, row;
        float value_after; // 0.3 - (5 - bound) / 100
    } cases[] = {
        {"example 4", 4, 0, 0.3f - (5 + 4.99f) / 100},
        {"example 1", 1, 0, 0.3f - 5.0f / 100},
        {"built model whose row fixes a", 4, 25, 0},
        {"built model whose row leaves a", 4, 26, 0.3f - (5 + 4.99f) / 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumFizPr = c.example;
        NumKodRow = c.row;
        UseMenu(5);
        NumMarkStart(2); // Parameters
        for (uint16_t k : {KEY_ENTER, KEY_ENTER, KEY_LEFT, KEY_ENTER, KEY_ESC, KEY_ESC})
            platform_queue_key(k);
        EXPECT_EQ(Kadr5(), 0);
        EXPECT_FLOAT_EQ(origin.current_param[0], c.value_after);
        EXPECT_EQ(origin.minimum_param[0], 0);
    }
    NumKodRow = 0;
}

TEST_F(InvestigationFrame, InformationWaitsForEscOnly) {
    EXPECT_EQ(
        run_investigation_frame(1, {KEY_ENTER, KEY_ENTER, key_word(16, 'q'), KEY_ESC, KEY_ESC}), 0);
}

TEST_F(InvestigationFrame, RedrawPutsTheCursorBackToItsStart) {
    NumFizPr = 1;
    EXPECT_EQ(run_investigation_frame(
                  3, {KEY_ENTER, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER, KEY_ESC}),
              0);
    int moved_x = frame[win_phase].cursorx;
    float moved = origin.currentX;
    EXPECT_EQ(run_investigation_frame(3, {KEY_ENTER, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER,
                                          KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ESC}),
              0);
    EXPECT_EQ(frame[win_phase].cursorx, moved_x - 3);
    EXPECT_FLOAT_EQ(origin.currentX, moved - 3 * 8.0f / 265);
}

// The delivered record of equation n (1..15) as the frame takes it.
void use_delivered_record(int n) {
    ASSERT_EQ(read_origins(PHASELAB_DATA_DIR "/data_eq.dat", 15), 0);
    init_current_conditions(n - 1);
    NumPrEq = n;
}

// The texts of the delivered "investigation.dat", by key.
std::map<std::string, std::string> frame_texts() {
    std::map<std::string, std::string> t;
    std::map<std::string, std::string*> slots;
    for (const char* k :
         {"at_rest", "range_too_narrow", "range_too_wide", "span_too_short", "span_too_long"})
        slots[k] = &t[k];
    EXPECT_TRUE(read_named_texts(PHASELAB_DATA_DIR "/investigation.dat", slots));
    return t;
}

// The populations' quadrant 0..8 halves on both axes down to the last width above
// 0.002 (eleven halvings); the refused one says why on the help line.
TEST_F(InvestigationFrame, PopulationRegionsHalveAsFarAsTheyStaySensible) {
    for (int n : {14, 15}) {
        SCOPED_TRACE(n);
        use_delivered_record(n);
        ASSERT_EQ(origin.minX, 0);
        ASSERT_EQ(origin.maxX, 8);
        ASSERT_EQ(origin.minY, 0);
        ASSERT_EQ(origin.maxY, 8);
        platform_clear_input();
        for (int i = 0; i < 12; ++i) {
            platform_queue_key(KEY_LEFT);
            platform_queue_key(KEY_DOWN);
        }
        platform_queue_key(KEY_ENTER);
        OutStHelp(strip_region);
        change_region();
        EXPECT_EQ(origin.minX, 0);
        EXPECT_EQ(origin.maxX, 8.0f / 2048);
        EXPECT_EQ(origin.minY, 0);
        EXPECT_EQ(origin.maxY, 8.0f / 2048);
        EXPECT_EQ(sss, &StH[strip_region]) << "Enter leaves the dialogue with its own strip";
    }
}

// A refused key is told on the help line, with the reason of its quantity, until
// the next key.
TEST_F(InvestigationFrame, RefusedRegionKeySaysWhyUntilTheNextKey) {
    const auto texts = frame_texts();
    struct Case {
        const char* name;
        float min, max, TT;
        uint16_t key;
        const char* reason;
    } cases[] = {
        {"x at its narrowest", 0, 0.0039f, 20, KEY_LEFT, "range_too_narrow"},
        {"y -0.0015..0.0015", -0.0015f, 0.0015f, 20, KEY_DOWN, "range_too_narrow"},
        {"x -80..80", -80, 80, 20, KEY_RIGHT, "range_too_wide"},
        {"y 0..64", 0, 64, 20, KEY_UP, "range_too_wide"},
        {"time span 64", -4, 4, 64, KEY_PGUP, "span_too_long"},
        {"time span 0.0015", -4, 4, 0.0015f, KEY_PGDN, "span_too_short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        origin.minX = origin.minY = c.min;
        origin.maxX = origin.maxY = c.max;
        origin.TT = c.TT;
        platform_clear_input();
        platform_queue_key(c.key);
        OutStHelp(strip_region);
        change_region();
        EXPECT_TRUE(quitting()) << "the keys end inside the dialogue";
        ASSERT_EQ(sss, &StH[strip_region_refused]);
        EXPECT_EQ(std::string(sss->text), texts.at(c.reason));
        platform_clear_input();
        platform_queue_key(c.key);
        platform_queue_key(key_word(16, 'q')); // any other key
        change_region();
        EXPECT_TRUE(quitting());
        EXPECT_EQ(sss, &StH[strip_region]);
    }
}

// x(t) and y(t) carry the names of what they plot, the equation's own variables:
// z(t) and ż(t) for the oscillators, x(t) and y(t) for the populations.
TEST_F(InvestigationFrame, TimeWindowsAreLabelledWithTheEquationsVariables) {
    const int W = 48, H = 20; // the upper left corner of each window
    std::vector<uint8_t> actual;
    for (int n : {5, 14}) {
        use_delivered_record(n);
        graphics_reset();
        window_22_30();
        for (int y = 0; y < H; ++y)
            for (int num : {win_xt, win_yt})
                for (int x = 0; x < W; ++x)
                    actual.push_back(framebuffer()[(frame[num].starty + y) * SCREEN_WIDTH +
                                                   frame[num].startx + x]);
    }
    expect_golden(std::string(PHASELAB_TESTS_DIR) + "/investigation_frame_data",
                  "time-window-labels", actual, 2 * W, 2 * H);
}

TEST_F(InvestigationFrame, EquationOutsideTheTableIsRefused) {
    for (int n : {0, 16}) {
        NumPrEq = n;
        platform_queue_key(KEY_ESC); // the two codes Errorg waits for
        platform_queue_key(KEY_ESC);
        EXPECT_EQ(Kadr5(), 1);
    }
}

} // namespace
