// The configuration files: "calc.dat" settings and their defaults, the delay, the
// word of "bgi_way.dat".
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "base/settings.h"

namespace {

// Writes small input files, reads them with read_calc or read_bgi_way, and checks the return code
// and the values left behind. The settings are globals, so reset_settings comes before each
// read_calc; otherwise values from an earlier case could pass for defaults. The file is named
// after the running test, so the cases of one test overwrite it in turn.
std::string write_temp(const char* text) {
    std::string path = testing::TempDir() + "calc_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
    return path;
}

TEST(CalcSettings, MissingFileKeepsDefaults) {
    reset_settings();
    EXPECT_EQ(read_calc("/nonexistent/calc.dat"), 1);
    EXPECT_FLOAT_EQ(kappa1, 1.01f);
    EXPECT_FLOAT_EQ(k5, 80.0f);
    EXPECT_EQ(dly, 0u);
}

TEST(CalcSettings, SixteenthNumberTruncatesToDelay) {
    reset_settings();
    // Line breaks only separate numbers: 11 and 4 precede 2.9, the sixteenth, and the rest is
    // ignored.
    auto path = write_temp("1 2 3 4 5 6 7 8 9 10 11\n-7 1e9 0 12.5\n2.9 99 98");
    EXPECT_EQ(read_calc(path.c_str()), 0);
    EXPECT_FLOAT_EQ(kappa1, 1.0f);
    EXPECT_FLOAT_EQ(del_lmb, 11.0f);
    EXPECT_EQ(dly, 2u);
}

TEST(CalcSettings, ShortFileKeepsDefaultsOfUnreadSettings) {
    reset_settings();
    // Reading stops at the first word that is no number, so the 4 is not used, yet the result is
    // still 0.
    auto path = write_temp("1.5 2.5 junk 4");
    EXPECT_EQ(read_calc(path.c_str()), 0);
    EXPECT_FLOAT_EQ(kappa1, 1.5f);
    EXPECT_FLOAT_EQ(kappa2, 2.5f);
    EXPECT_FLOAT_EQ(kappa4, 100.333f);
    EXPECT_EQ(dly, 0u);
}

TEST(CalcSettings, DelayIsTruncatedTowardZeroModulo65536) {
    struct Case {
        const char* value;
        // For example, 65537.5 becomes 65537, less 65536 is 1; infinity and NaN give 0.
        unsigned dly;
    } cases[] = {{"2.9", 2},      {"-0.9", 0}, {"65537.5", 1}, {"-1", 65535},
                 {"70000", 4464}, {"inf", 0},  {"nan", 0}};
    for (const Case& c : cases) {
        reset_settings();
        // Fifteen zeros put the value in sixteenth place, the delay's.
        auto path = write_temp((std::string("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ") + c.value).c_str());
        EXPECT_EQ(read_calc(path.c_str()), 0) << c.value;
        EXPECT_EQ(dly, c.dly) << c.value;
    }
}

TEST(BgiWay, ReadsOneWordOfAtMost19Characters) {
    struct Case {
        const char* text;
        const char* word;
    } cases[] = {{"  C:\\LAB\\DRV  more\n", "C:\\LAB\\DRV"},
                 {"", ""},
                 {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrs"}};
    for (const Case& c : cases) {
        // The old content shows that an empty file still clears the word; 20 bytes hold 19
        // characters and the terminator.
        char name[20] = "stale";
        EXPECT_EQ(read_bgi_way(write_temp(c.text).c_str(), name), 0) << c.text;
        EXPECT_STREQ(name, c.word);
    }
    char name[20];
    EXPECT_EQ(read_bgi_way("/nonexistent/bgi_way.dat", name), 4);
}

} // namespace
