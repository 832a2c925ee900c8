// Investigation resources for tests: see investigation_setup.h.
#include "support/investigation_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "integration/equation_records.h"
#include "investigation/frame.h"
#include "investigation/frame_texts.h"
#include "investigation/view_texts.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/layout.h"
#include "toolkit/layout_texts.h"
#include "toolkit/fonts.h"
#include "toolkit/menus.h"

namespace {
std::string data(const char* name) {
    return std::string(PHASELAB_DATA_DIR) + "/" + name;
}
} // namespace

// Each checked loader returns 0 on success. A failed ASSERT_EQ leaves just this function, so the
// calling test runs on unless it checks for the failure itself.
void load_investigation_resources() {
    ASSERT_EQ(LoadFont(data("8x8.fnt").c_str(), 0), 0);
    ASSERT_EQ(LoadFont(data("8x14lab.fnt").c_str(), 1), 0);
    ASSERT_EQ(Load_Menu(data("menu.dat").c_str(), data("menu_g.dat").c_str()), 0);
    ASSERT_EQ(LoadEqu(data("equation.dat").c_str(), data("equ_priv.dat").c_str()), 0);
    int arr_err[31] = {};
    define_investigation_windows(arr_err);
    ASSERT_EQ(LoadLayoutTexts(PHASELAB_DATA_DIR "/layout.dat"), 0);
    define_help_strips();
    ASSERT_EQ(LoadFrameTexts(data("investigation.dat").c_str()), 0);
    ASSERT_EQ(LoadViewTexts(data("view.dat").c_str()), 0);
}

void release_investigation_resources() {
    NullMenu();
    NullFont();
}

// Equation numbers start at 1, so equation 5 sits in slot 4. The whole record is replaced and not
// restored afterwards; parameters other than a and c are zero.
void use_damped_oscillator_record() {
    equation& e = origins[4];
    e = equation{};
    e.minX = e.minY = -4, e.maxX = e.maxY = 4, e.TT = 40;
    e.sign_param[0] = 1, e.minimum_param[0] = 0, e.maximum_param[0] = 5;
    e.current_param[0] = 0.3f;
    e.sign_param[2] = 1, e.minimum_param[2] = 0.1f, e.maximum_param[2] = 5;
    e.current_param[2] = 1;
    NumPrEq = 5;
}

int run_investigation_frame(int mark, std::initializer_list<uint16_t> keys) {
    platform_clear_input(); // a used-up queue leaves the program ending
    UseMenu(5);
    NumMarkStart(mark);
    for (uint16_t k : keys)
        platform_queue_key(k);
    // Reading from an empty queue sets the quitting state. It must still be clear after the frame,
    // and one extra read must then set it, which proves that the frame used exactly the given
    // keys. The next run clears that state first.
    int r = Kadr5();
    EXPECT_FALSE(quitting()) << "the keys ran out inside the frame";
    getch();
    EXPECT_TRUE(quitting()) << "a key was left";
    return r;
}
