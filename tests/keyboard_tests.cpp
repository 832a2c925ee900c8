// The keyboard calls: extended keys, the key word, polls, the end of headless input,
// console output in the code page.
#include <string>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace {

struct Keyboard : testing::Test {
    void SetUp() override { platform_clear_input(); }
    void TearDown() override { platform_clear_input(); }
};

TEST_F(Keyboard, ExtendedKeyGivesZeroThenScanCode) {
    platform_queue_key(KEY_F4);
    platform_queue_key(KEY_ENTER);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(kbhit(), 1); // the scan code is still waiting
    EXPECT_EQ(getch(), SC_F4);
    EXPECT_EQ(getch(), CH_ENTER);
}

TEST_F(Keyboard, BioskeyReturnsTheWholeKeyWord) {
    platform_queue_key(KEY_CTRL_PGUP);
    platform_queue_key(key_word(0x1E, 'a'));
    EXPECT_EQ(bioskey(0), 132 << 8);
    EXPECT_EQ(bioskey(0), 0x1E61);
}

TEST_F(Keyboard, PollsPassWithoutAKeyBeforeTheNextKey) {
    platform_queue_polls(3);
    platform_queue_key(KEY_ESC);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kbhit(), 0) << i;
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(kbhit(), 1); // polling does not take the key
    EXPECT_EQ(bioskey(0), KEY_ESC);
}

TEST_F(Keyboard, UsedUpHeadlessInputEndsTheProgram) {
    EXPECT_THROW(getch(), ProgramQuit);
    platform_clear_input();
    EXPECT_THROW(kbhit(), ProgramQuit);
    platform_clear_input();
    EXPECT_THROW(bioskey(0), ProgramQuit);
    // Once asked to end, every later call ends too, even with keys waiting.
    platform_queue_key(KEY_ENTER);
    EXPECT_THROW(getch(), ProgramQuit);
    EXPECT_THROW(delay(1), ProgramQuit);
}

TEST_F(Keyboard, ConsoleOutputIsConvertedFromCodePage866) {
    testing::internal::CaptureStdout();
    console_printf("Ошибка : %s %d\n", "\xF9\xFE\xCB\xC9", 4);
    // The expected text is UTF-8 (u8 literals escape the code page 866 compilation).
    const std::string expected = reinterpret_cast<const char*>(u8"Ошибка : ∙■φz̈ 4\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

} // namespace
