// The keyboard calls: extended keys, the key word, polls, the pace of scripted
// keys, the end of headless input, console output in the code page.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend.h"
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

// Used-up headless input ends the program: every call returns at once with
// what makes the frames return (Esc, a waiting key), keys queued later too.
TEST_F(Keyboard, UsedUpHeadlessInputEndsTheProgram) {
    EXPECT_EQ(getch(), CH_ESC);
    EXPECT_TRUE(quitting());
    platform_clear_input();
    EXPECT_EQ(kbhit(), 1);
    EXPECT_TRUE(quitting());
    platform_clear_input();
    EXPECT_EQ(bioskey(0), KEY_ESC);
    EXPECT_TRUE(quitting());
    platform_queue_key(KEY_ENTER);
    platform_queue_key(KEY_F4);
    EXPECT_EQ(getch(), CH_ESC);
    EXPECT_EQ(bioskey(0), KEY_ESC);
    EXPECT_EQ(kbhit(), 1);
    delay(1);
    EXPECT_TRUE(quitting());
}

// A window or page waits before each scripted key: 350 ms, or what the
// script's last pace token says.
TEST_F(Keyboard, PaceSetsThePauseBeforeEachLaterScriptedKey) {
    struct Paced : Backend {
        std::vector<unsigned>* waits;
        explicit Paced(std::vector<unsigned>* w) : waits(w) {}
        bool open(std::string*) override { return true; }
        void close() override {}
        bool key_waiting() override { return false; }
        bool read_key(uint16_t*) override {
            request_quit();
            return false;
        }
        void wait(unsigned ms) override { waits->push_back(ms); }
        void present() override {}
        bool realtime() const override { return true; }
    };
    std::vector<unsigned> waits;
    set_backend(std::make_unique<Paced>(&waits));
    std::string error;
    ASSERT_TRUE(platform_load_script_text("Enter pace 0 Esc Space pace 1200 F4", &error)) << error;
    for (uint16_t key : {KEY_ENTER, KEY_ESC, KEY_SPACE, KEY_F4})
        EXPECT_EQ(bioskey(0), key);
    EXPECT_EQ(waits, (std::vector<unsigned>{350, 0, 0, 1200}));
    set_backend(make_headless_backend());
}

TEST_F(Keyboard, ConsoleOutputIsConvertedFromCodePage866) {
    testing::internal::CaptureStdout();
    console_printf("Ошибка : %s %d\n", "\xF9\xFE\xCB\xC9", 4);
    // The expected text is UTF-8 (u8 literals escape the code page 866 compilation).
    const std::string expected = reinterpret_cast<const char*>(u8"Ошибка : ∙■φz̈ 4\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

} // namespace
