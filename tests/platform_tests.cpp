// Key scripts (key names, bad tokens, snap and quit) and the snapshot PNG.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/png.h"

namespace {

// Both ends of a test clear the input queue, so keys left behind by a failed check cannot reach
// the next test. The reset also gives the snapshot tests a known screen.
struct Scripts : testing::Test {
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
    }
    void TearDown() override { platform_clear_input(); }
    static std::string temp(const char* name) { return testing::TempDir() + name; }
};

// A key word holds the scan code in the high byte and the character in the low byte: "a" is
// 0x1E61, scan code 0x1E and character 0x61. Keys that type nothing have a low byte of 0, and
// glyphs without a key have a high byte of 0.
TEST_F(Scripts, KeyNamesAndCharactersGivePcKeyWords) {
    // Our glyphs and a Cyrillic letter: no key of their own, the byte alone.
    const char* phi = reinterpret_cast<const char*>(u8"φ");
    const char* z_dot = reinterpret_cast<const char*>(u8"ż");
    // Two code points, a z and a combining diaeresis, that have to come out as the single word
    // 0x00C9.
    const char* z_diaeresis = reinterpret_cast<const char*>(u8"z\u0308");
    const char* zhe = reinterpret_cast<const char*>(u8"Ж");
    struct Case {
        const char* token;
        int word;
    } cases[] = {
        {"Enter", 0x1C0D},       {"Esc", 0x011B},
        {"Space", 0x3920},       {"Up", 72 << 8},
        {"Down", 80 << 8},       {"Left", 75 << 8},
        {"Right", 77 << 8},      {"Home", 71 << 8},
        {"End", 79 << 8},        {"PgUp", 73 << 8},
        {"PgDn", 81 << 8},       {"F1", 59 << 8},
        {"F4", 62 << 8},         {"F10", 68 << 8},
        {"Ctrl+Left", 115 << 8}, {"Ctrl+Right", 116 << 8},
        {"Ctrl+Home", 119 << 8}, {"Ctrl+End", 117 << 8},
        {"Ctrl+PgUp", 132 << 8}, {"Ctrl+PgDn", 118 << 8},
        {"a", 0x1E61},           {"P", 0x1950},
        {"5", 0x0635},           {"0", 0x0B30},
        {"z", 0x2C7A},           {"?", 0x353F},
        {phi, 0x00CB},           {z_dot, 0x00C8},
        {z_diaeresis, 0x00C9},   {zhe, 0x0086},
    };
    // All tokens go into one script. The newline ends each "#" comment; without it the first
    // comment would swallow the rest.
    std::string text;
    for (const Case& c : cases)
        text += std::string(c.token) + " # comment\n";
    std::string error;
    ASSERT_TRUE(platform_load_script_text(text, &error)) << error;
    for (const Case& c : cases)
        EXPECT_EQ(bioskey(0), c.word) << c.token;
}

TEST_F(Scripts, BadTokensAreNamedWithTheirPosition) {
    using namespace std::string_literals;
    // A box corner whose byte draws one of our glyphs has no key.
    const char* box_corner = reinterpret_cast<const char*>(u8"x \n ╔");
    const char* box_corner_message =
        reinterpret_cast<const char*>(u8"no key types '╔' at line 2, column 2");
    struct Case {
        // A std::string, because one case has a NUL inside; a plain char pointer would end that
        // text at "Ent".
        std::string text;
        const char* message;
    } cases[] = {
        {"Enter\n  Entr Esc", "'Entr' at line 2, column 3"},
        {"Up F11", "'F11' at line 1, column 4"},
        // control bytes are shown as escapes, the NUL too
        {"Esc Ent\0er Esc"s, "unknown token 'Ent\\x00er' at line 1, column 5"},
        {"Esc \x01", "no key types '\\x01' at line 1, column 5"},
        {"# snap\npoll", "'poll' at line 2, column 1"},
        {"poll -3", "'poll' at line 1, column 1"},
        {"Esc pace 60001", "'pace' at line 1, column 5 needs a pause in milliseconds, 0 to 60000"},
        {"pace x", "'pace' at line 1, column 1"},
        {"Esc\npace", "'pace' at line 2, column 1"},
        {"Esc snap", "'snap' at line 1, column 5"},
        {box_corner, box_corner_message},
        // pointer events need pixels of the screen, a wheel turn its notches
        {"click 640 10", "'click' at line 1, column 1"},
        {"Esc click 10", "'click' at line 1, column 5"},
        {"click -1 10", "'click' at line 1, column 1"},
        {"click 10 350", "'click' at line 1, column 1"},
        {"drag 1 2 3", "'drag' at line 1, column 1"},
        {"wheel 1 1 0", "'wheel' at line 1, column 1"},
        {"wheel 1 1 x", "'wheel' at line 1, column 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(platform_load_script_text(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The two checks work as a pair. An empty queue makes getch() return Esc and raises
        // quitting(), while an Esc queued from the valid start of a bad script would return the
        // same character with quitting() still down.
        EXPECT_EQ(getch(), CH_ESC);
        EXPECT_TRUE(quitting()) << "nothing was queued from " << c.text;
        platform_clear_input();
    }
}

TEST_F(Scripts, SnapAndQuitRunWhenTheProgramNextAsksForInput) {
    std::string path = temp("snap_order.png");
    // A file left by an earlier run would spoil the check that the snapshot has not been taken
    // yet.
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(platform_load_script_text("Enter snap " + path + " poll 2 Esc quit Enter", &error));
    // Taking Enter does not run the snap behind it; the first kbhit() does. "poll 2" then makes
    // two kbhit() calls answer 0 before Esc can be read, and quit waits in the same way for the
    // next request after Esc.
    EXPECT_EQ(getch(), CH_ENTER);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(kbhit(), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(getch(), CH_ESC);
    EXPECT_FALSE(quitting());
    EXPECT_EQ(kbhit(), 1);
    EXPECT_TRUE(quitting()) << "quit ends the program";
}

TEST_F(Scripts, SnapshotKeepsEveryColourNumber) {
    // Sixteen stripes of 40 columns fill the 640 columns; colour 3 covers columns 120 to 159, both
    // ends included.
    for (int c = 0; c < 16; ++c) {
        setfillstyle(FILL_SOLID, c);
        bar(c * 40, 0, c * 40 + 39, 349);
    }
    // A single odd pixel inside the stripe of colour 0, so that the picture is not just sixteen
    // even stripes.
    putpixel(1, 1, 9);
    std::string path = temp("snap_colours.png");
    ASSERT_TRUE(platform_snap(path.c_str()));

    indexed_image image;
    ASSERT_TRUE(read_png_indexed(path.c_str(), &image)) << "a palette image";
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 350);
    ASSERT_EQ(image.palette.size(), 16u);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(image.palette[size_t(c)], palette_rgb(c));
    EXPECT_EQ(image.pixels, std::vector<uint8_t>(framebuffer(), framebuffer() + 640 * 350));
}

} // namespace
