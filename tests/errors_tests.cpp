#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/errors.h"

namespace {

struct Reporters : testing::Test {
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
    }
    void TearDown() override { platform_clear_input(); }
    static std::vector<uint8_t> screen() {
        return {framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT};
    }
};

TEST_F(Reporters, ErrorgClearsItsBoxWritesTheCodeAndTakesTwoKeyCodes) {
    // The expected screen: the background with the box cleared and the text drawn.
    setfillstyle(FILL_SOLID, 3);
    bar(0, 0, 639, 349);
    setfillstyle(FILL_SOLID, 0);
    bar(290, 150, 450, 170);
    setcolor(14);
    outtextxy(300, 160, "Error: 2");
    auto expected = screen();

    setfillstyle(FILL_SOLID, 3);
    bar(0, 0, 639, 349);
    setviewport(10, 10, 100, 100, 1); // whatever the frame left set
    settextjustify(JUSTIFY_CENTRE, JUSTIFY_CENTRE);
    settextstyle(FONT_BUILTIN, TEXT_UPWARDS, 1);
    platform_queue_key(key_word(SC_UP, 0));
    platform_queue_key(key_word(SC_ENTER, 13));
    Errorg(2);
    EXPECT_EQ(screen(), expected);
    EXPECT_EQ(getch(), 13) << "one extended key makes the two codes";
}

// The investigation's two reports of a failed run: the second covers the first.
TEST_F(Reporters, SecondReportLeavesNothingOfTheFirst) {
    setfillstyle(FILL_SOLID, 0);
    bar(290, 150, 450, 170);
    setcolor(14);
    outtextxy(300, 160, "Error: 8005");
    auto expected = screen();

    graphics_reset();
    settextjustify(JUSTIFY_CENTRE, JUSTIFY_CENTRE);
    setcolor(14);
    for (int k = 0; k < 4; ++k)
        platform_queue_key(key_word(SC_ENTER, 13));
    Errorg(80);
    Errorg(8005);
    EXPECT_EQ(screen(), expected);
}

TEST_F(Reporters, ErrorPrintsTheCodeAndTakesOneKey) {
    platform_queue_key(key_word(0x1E, 'a'));
    platform_queue_key(key_word(SC_ESC, 27));
    testing::internal::CaptureStdout();
    Error(4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error number: 4\n");
    EXPECT_EQ(getch(), 27);
}

} // namespace
