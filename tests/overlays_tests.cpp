// Archived experiments overlaid on the phase window: F3 in the archive list draws the
// marked one in a colour of its own with its legend line, up to four, redrawn after a
// region change; F4 takes them away; another equation, a fifth and a repeat are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/globals.h"
#include "integration/equation_records.h"
#include "investigation/archive.h"
#include "investigation/archive_store.h"
#include "investigation/frame.h"
#include "investigation/overlays.h"
#include "investigation/plotting.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "support/investigation_setup.h"
#include "toolkit/menus.h"
#include "toolkit/windows.h"

namespace {

namespace fs = std::filesystem;

// A circle of radius r about the origin, saved at the given time.
experiment circle(const std::string& saved, float r, const std::string& comment) {
    experiment e;
    e.equation = 5;
    e.example = 1;
    e.saved = saved;
    e.comment = comment;
    e.minX = e.minY = -4, e.maxX = e.maxY = 4, e.TT = 40;
    e.delta_x = 8.0f / 265, e.delta_y = 8.0f / 200, e.delta_t = 0.4f;
    e.sign_param[0] = e.sign_param[2] = 1;
    e.maximum_param[0] = e.maximum_param[2] = 5;
    e.current_param[2] = 1;
    logged_run run;
    run.eq = 5;
    for (int i = 0; i < 400; ++i)
        run.points.push_back({i * 0.1f, r * std::cos(i * 0.0157f), r * std::sin(i * 0.0157f)});
    e.runs.push_back(run);
    return e;
}

class Overlays : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        load_investigation_resources();
        ASSERT_EQ(LoadArchiveTexts((std::string(PHASELAB_DATA_DIR) + "/archive.dat").c_str()), 0);
    }
    static void TearDownTestSuite() { release_investigation_resources(); }
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        use_damped_oscillator_record();
        NumFizPr = 1;
        dir = fs::path(testing::TempDir()) /
              (std::string("overlays_") +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        archive_set_dir(dir.string());
        // Listed newest first: r = 3 (light red), then r = 2 (light green).
        ASSERT_EQ(archive_save(circle("2026-01-01 10:00:00", 2, "r2"), nullptr), save_result::ok);
        ASSERT_EQ(archive_save(circle("2026-01-01 11:00:00", 3, "r3"), nullptr), save_result::ok);
    }
    void TearDown() override { overlays_reset(); }
    fs::path dir;
};

int run_frame(int mark, std::initializer_list<uint16_t> keys) {
    platform_clear_input();
    UseMenu(5);
    NumMarkStart(mark);
    for (uint16_t k : keys)
        platform_queue_key(k);
    return Kadr5();
}

// Pixels of colour c in the phase window.
long in_phase(int c) {
    const window_frame& w = frame[win_phase];
    long n = 0;
    for (int y = w.starty + 1; y <= w.endy; ++y)
        for (int x = w.startx; x <= w.endx; ++x)
            n += framebuffer()[y * SCREEN_WIDTH + x] == c;
    return n;
}

// The phase pixel of (x, y) holds colour c.
bool drawn_at(float x, float y, int c) {
    int h, v;
    phase_pixel(x, y, &h, &v);
    return framebuffer()[v * SCREEN_WIDTH + h] == c;
}

TEST_F(Overlays, EachIsDrawnInItsColourWithItsLegendAndFollowsARegionChange) {
    take_drawn_text();
    // F3 on both rows of the list, Esc; then Масштаб (x and y ranges doubled), Esc.
    ASSERT_EQ(run_frame(7, {KEY_ENTER, KEY_F3, KEY_DOWN, KEY_F3, KEY_ESC, KEY_UP, KEY_UP, KEY_ENTER,
                            KEY_RIGHT, KEY_UP, KEY_ENTER, KEY_ESC}),
              0);
    ASSERT_EQ(overlays().size(), 2u);
    EXPECT_EQ(overlays()[0].colour, 12);
    EXPECT_EQ(overlays()[1].colour, 10);
    // Drawn where the region -8..8 puts them.
    EXPECT_FLOAT_EQ(origin.maxX, 8);
    EXPECT_TRUE(drawn_at(3, 0, 12));
    EXPECT_TRUE(drawn_at(2 * std::cos(100 * 0.0157f), 2 * std::sin(100 * 0.0157f), 10));
    const std::string texts = take_drawn_text();
    EXPECT_NE(texts.find("01.01.26 11:00 r3"), std::string::npos);
    EXPECT_NE(texts.find("01.01.26 10:00 r2"), std::string::npos);
}

TEST_F(Overlays, F4TakesThemAwayAndTheWindowShowsWhatIsLeft) {
    ASSERT_EQ(run_frame(7, {KEY_ENTER, KEY_F3, KEY_DOWN, KEY_F3, KEY_F4, KEY_ESC, KEY_ESC}), 0);
    EXPECT_TRUE(overlays().empty());
    EXPECT_EQ(in_phase(12), 0);
    EXPECT_EQ(in_phase(10), 0);
    EXPECT_GT(in_phase(frame[win_phase].cr2), 0) << "the axes drawn again";
}

TEST_F(Overlays, AnotherEquationAFifthAndARepeatAreRefused) {
    NumPrEq = 5;
    experiment other = circle("2026-01-01 12:00:00", 1, "");
    other.equation = 3;
    EXPECT_EQ(overlay_add("other.exp", other, "DD.MM.YY hh:mm"), overlay_result::other_equation);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(overlay_add("e" + std::to_string(i) + ".exp",
                              circle("2026-01-01 12:00:00", 1, ""), "DD.MM.YY hh:mm"),
                  overlay_result::added);
    EXPECT_EQ(overlay_add("e0.exp", circle("2026-01-01 12:00:00", 1, ""), "DD.MM.YY hh:mm"),
              overlay_result::twice);
    EXPECT_EQ(overlay_add("e4.exp", circle("2026-01-01 12:00:00", 1, ""), "DD.MM.YY hh:mm"),
              overlay_result::full);
    std::vector<int> colours;
    for (const overlay& o : overlays())
        colours.push_back(o.colour);
    EXPECT_EQ(colours, (std::vector<int>{12, 10, 13, 11}));
}

} // namespace
