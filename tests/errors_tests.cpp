// The error reporters (Error on the console, Errorg on the screen) and the named
// error codes against their documented table.
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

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
    platform_queue_key(KEY_UP);
    platform_queue_key(KEY_ENTER);
    Errorg(2);
    EXPECT_EQ(screen(), expected);
    EXPECT_EQ(getch(), CH_ENTER) << "one extended key makes the two codes";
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
        platform_queue_key(KEY_ENTER);
    Errorg(80);
    Errorg(8005);
    EXPECT_EQ(screen(), expected);
}

TEST_F(Reporters, ErrorPrintsTheCodeAndTakesOneKey) {
    platform_queue_key(key_word(0x1E, 'a'));
    platform_queue_key(KEY_ESC);
    testing::internal::CaptureStdout();
    Error(4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error number: 4\n");
    EXPECT_EQ(getch(), CH_ESC);
}

// The table of docs/error-codes.md and the codes named in base/errors.h hold the same
// codes: a row's code is N or "... + N" (composed); the rows composed from a code of
// another row ("r × 100 + i") name no code of their own.
TEST(ErrorCodes, DocumentedTableAndNamedCodesAgree) {
    std::ifstream in(std::string(PHASELAB_TESTS_DIR) + "/../docs/error-codes.md");
    ASSERT_TRUE(in) << "docs/error-codes.md";
    std::set<int> documented;
    std::vector<int> rows;
    const std::regex row(R"(^\|\s*([^|]*?)\s*\|)"), code(R"(^(?:.* \+ )?([0-9]+)$)");
    bool table = false;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) {
            table = false;
            continue;
        }
        const std::string first = m[1];
        if (first == "Code") table = true;
        if (!table || first == "Code" || first.rfind("---", 0) == 0) continue;
        if (std::regex_match(first, m, code)) {
            rows.push_back(std::stoi(m[1]));
            documented.insert(rows.back());
        }
    }
    EXPECT_EQ(rows.size(), documented.size()) << "a code documented twice";
    const std::set<int> named(std::begin(error_code_values), std::end(error_code_values));
    EXPECT_EQ(named.size(), std::size(error_code_values)) << "a value named twice";
    EXPECT_EQ(documented, named);
}

} // namespace
