// The investigation frame with the delivered fonts, menus, texts and layout:
// the set-up and the lowered bound of example 4 with equation 5, driven by
// queued keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "investigation/equation_records.h"
#include "investigation/row_records.h"
#include "investigation/frame.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/layout.h"
#include "toolkit/fonts.h"
#include "toolkit/menus.h"
#include "toolkit/windows.h"

namespace {

std::string data(const char* name) {
    return std::string(PHASELAB_DATA_DIR) + "/" + name;
}

class InvestigationFrame : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(LoadFont(data("8x8.fnt").c_str(), 0), 0);
        ASSERT_EQ(LoadFont(data("8x14lab.fnt").c_str(), 1), 0);
        ASSERT_EQ(Load_Menu(data("menu.dat").c_str(), data("menu_g.dat").c_str()), 0);
        ASSERT_EQ(LoadEqu(data("equation.dat").c_str(), data("equ_priv.dat").c_str()), 0);
        int arr_err[31] = {};
        define_investigation_windows(arr_err);
        define_help_strips();
    }
    static void TearDownTestSuite() {
        NullMenu();
        NullFont();
    }
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        // Equation 5 with parameter a on 0..5 at 0.3 and c on 0.1..5 at 1.
        equation& e = origins[4];
        e = equation{};
        e.minX = e.minY = -4, e.maxX = e.maxY = 4, e.TT = 40;
        e.sign_param[0] = 1, e.minimum_param[0] = 0, e.maximum_param[0] = 5;
        e.current_param[0] = 0.3f;
        e.sign_param[2] = 1, e.minimum_param[2] = 0.1f, e.maximum_param[2] = 5;
        e.current_param[2] = 1;
        NumPrEq = 5;
    }
};

const uint16_t kEnter = key_word(SC_ENTER, 13), kEsc = key_word(SC_ESC, 27);
const uint16_t kLeft = key_word(SC_LEFT, 0), kRight = key_word(SC_RIGHT, 0);
const uint16_t kDown = key_word(SC_DOWN, 0);

// Runs the frame from the given action mark over the keys; every key must be used.
int run_frame(int mark, std::initializer_list<uint16_t> keys) {
    platform_clear_input(); // a used-up queue leaves the program ending
    UseMenu(5);
    NumMarkStart(mark);
    for (uint16_t k : keys)
        platform_queue_key(k);
    int r = Kadr5();
    EXPECT_THROW(getch(), ProgramQuit);
    return r;
}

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
        for (uint16_t k : {kEnter, kEnter, kLeft, kEnter, kEsc, kEsc})
            platform_queue_key(k);
        EXPECT_EQ(Kadr5(), 0);
        EXPECT_FLOAT_EQ(origin.current_param[0], c.value_after);
        EXPECT_EQ(origin.minimum_param[0], 0);
    }
    NumKodRow = 0;
}

TEST_F(InvestigationFrame, InformationWaitsForEscOnly) {
    EXPECT_EQ(run_frame(1, {kEnter, kEnter, key_word(16, 'q'), kEsc, kEsc}), 0);
}

TEST_F(InvestigationFrame, RedrawPutsTheCursorBackToItsStart) {
    NumFizPr = 1;
    EXPECT_EQ(run_frame(3, {kEnter, kRight, kRight, kRight, kEnter, kEsc}), 0);
    int moved_x = frame[22].cursorx;
    float moved = origin.currentX;
    EXPECT_EQ(
        run_frame(3, {kEnter, kRight, kRight, kRight, kEnter, kDown, kDown, kDown, kEnter, kEsc}),
        0);
    EXPECT_EQ(frame[22].cursorx, moved_x - 3);
    EXPECT_FLOAT_EQ(origin.currentX, moved - 3 * 8.0f / 265);
}

TEST_F(InvestigationFrame, EquationOutsideTheTableIsRefused) {
    for (int n : {0, 16}) {
        NumPrEq = n;
        platform_queue_key(kEsc); // the two codes Errorg waits for
        platform_queue_key(kEsc);
        EXPECT_EQ(Kadr5(), 1);
    }
}

} // namespace
