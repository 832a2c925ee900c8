// The investigation frame with the delivered fonts, menus, texts and layout:
// the set-up and the lowered bound of example 4 with equation 5, driven by
// queued keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "investigation/frame.h"
#include "investigation/row_records.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/layout.h"
#include "support/investigation_setup.h"
#include "toolkit/fonts.h"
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

TEST_F(InvestigationFrame, EquationOutsideTheTableIsRefused) {
    for (int n : {0, 16}) {
        NumPrEq = n;
        platform_queue_key(KEY_ESC); // the two codes Errorg waits for
        platform_queue_key(KEY_ESC);
        EXPECT_EQ(Kadr5(), 1);
    }
}

} // namespace
