// Clicks and taps: pointer events through the keyboard layer (key scripts, the
// handler's keys before later input, an event that asks for itself again), the
// keys a help strip names and where they lie, the walk of a menu's mark to a
// clicked item, and the program driven by clicks as by the keys they stand for.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/globals.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "shell/layout.h"
#include "support/run_program.h"
#include "support/toolkit_helpers.h"
#include "toolkit/layout_texts.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pointer.h"

namespace {

// ---- The keyboard layer -------------------------------------------------------

std::vector<PointerEvent> seen;
std::vector<std::vector<uint16_t>> replies; // the keys of each next event, in turn

void recording_handler(const PointerEvent& e, std::vector<uint16_t>* keys) {
    seen.push_back(e);
    if (replies.empty()) return;
    *keys = replies.front();
    replies.erase(replies.begin());
}

struct PointerInput : testing::Test {
    void SetUp() override {
        platform_clear_input();
        seen.clear();
        replies.clear();
        set_pointer_handler(recording_handler);
    }
    void TearDown() override {
        platform_clear_input();
        pointer_install();
    }
};

TEST_F(PointerInput, ScriptEventsReachTheHandlerInOrderWithTheKeysBetween) {
    std::string error;
    ASSERT_TRUE(
        platform_load_script_text("click 10 20 Enter wheel 5 6 -2 drag 1 2 630 340 Esc", &error))
        << error;
    replies = {{KEY_F4}};
    EXPECT_EQ(bioskey(0), KEY_F4); // the click's key
    EXPECT_EQ(bioskey(0), KEY_ENTER);
    EXPECT_EQ(bioskey(0), KEY_ESC); // wheel and drag typed nothing
    struct Want {
        pointer_kind kind;
        int x, y, clicks;
    } want[] = {
        {pointer_kind::press, 10, 20, 0},  {pointer_kind::release, 10, 20, 0},
        {pointer_kind::wheel, 5, 6, -2},   {pointer_kind::press, 1, 2, 0},
        {pointer_kind::drag, 630, 340, 0}, {pointer_kind::release, 630, 340, 0},
    };
    ASSERT_EQ(seen.size(), std::size(want));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, want[i].kind) << i;
        EXPECT_EQ(seen[i].x, want[i].x) << i;
        EXPECT_EQ(seen[i].y, want[i].y) << i;
        EXPECT_EQ(seen[i].clicks, want[i].clicks) << i;
    }
}

TEST_F(PointerInput, AgainHandsTheEventOverOnceMoreAfterTheKeysBeforeIt) {
    platform_queue_pointer({pointer_kind::press, 100, 50, 0});
    platform_queue_key(KEY_ESC);
    replies = {{KEY_DOWN, KEY_POINTER_AGAIN}, {KEY_POINTER, KEY_ENTER}};
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), SC_DOWN);
    EXPECT_EQ(seen.size(), 1u); // asked again only when the Down was read
    EXPECT_EQ(bioskey(0), KEY_POINTER);
    EXPECT_EQ(pointer_event().x, 100);
    EXPECT_EQ(pointer_event().y, 50);
    EXPECT_EQ(bioskey(0), KEY_ENTER);
    EXPECT_EQ(bioskey(0), KEY_ESC);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PointerInput, EventThatTypesNothingIsNoKeyWhilePolling) {
    platform_queue_pointer({pointer_kind::press, 1, 1, 0});
    platform_queue_polls(1);
    platform_queue_pointer({pointer_kind::press, 2, 2, 0});
    platform_queue_key(KEY_ENTER);
    replies = {{}, {KEY_SPACE}};
    EXPECT_EQ(kbhit(), 0); // the first event typed nothing: the poll
    EXPECT_EQ(kbhit(), 1); // the second typed a key, which waits
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(bioskey(0), KEY_SPACE);
    EXPECT_EQ(bioskey(0), KEY_ENTER);
}

TEST_F(PointerInput, EventAskingForItselfForEverIsDropped) {
    platform_queue_pointer({pointer_kind::press, 1, 1, 0});
    platform_queue_key(KEY_ESC);
    replies.assign(100, {KEY_POINTER_AGAIN});
    EXPECT_EQ(bioskey(0), KEY_ESC);
    EXPECT_LE(seen.size(), 5u);
}

// ---- Help strips and menus ------------------------------------------------------

class Clicks : public testing::Test {
  protected:
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        ASSERT_EQ(LoadFont(toolkit_fixture("full8x14.fnt").c_str(), 1), 0);
        ASSERT_EQ(LoadLayoutTexts(PHASELAB_DATA_DIR "/layout.dat"), 0);
        define_help_strips();
        pointer_install();
    }
    void TearDown() override {
        platform_clear_input();
        NulStHelp();
        NullFont();
    }
    // The key a press on character `at` of the shown strip types (in the left or
    // right half of the cell); 0 for none.
    static uint16_t key_at(size_t at, int half = 1) {
        // A blank column between the cells, unless the text is too long for it.
        const int step = X_Font[1] + (std::strlen(sss->text) * (X_Font[1] + 1) > 640 ? 0 : 1);
        uint16_t w = 0;
        const int x = int(at) * step + (half == 1 ? 1 : step - 2);
        return help_key_at(x, pymax - 5, &w) ? w : 0;
    }
    static size_t find(const char* text, const char* what) {
        const char* p = std::strstr(text, what);
        EXPECT_NE(p, nullptr) << what;
        return p ? size_t(p - text) : 0;
    }
};

TEST_F(Clicks, KeysOfTheHelpStripLieUnderTheirNamesAndLabels) {
    struct Case {
        int strip;
        const char* at; // where the press falls: the start of this text
        int half;
        uint16_t word; // 0: nothing there
    } cases[] = {
        {strip_model, "ENTER", 1, KEY_ENTER},
        {strip_model, "Выбор", 2, KEY_ENTER}, // the label is the key's too
        {strip_model, "F1-", 1, KEY_F1},
        {strip_model, "законы", 1, KEY_F1},
        {strip_model, "F4-", 1, KEY_F4},
        {strip_model, "ESC", 1, KEY_ESC},
        {strip_model, "\xF9", 1, KEY_UP}, // one glyph for two keys, one in each half
        {strip_model, "\xF9", 2, KEY_DOWN},
        {strip_model, "Переход", 1, 0},   // their label is no key
        {strip_menu, "     ENTER", 1, 0}, // blanks between the keys
        {strip_leave, "Выход", 1, KEY_ESC},
        {strip_element_frame, "\xFB", 1, KEY_DOWN},
        {strip_element_frame, "\xFA", 1, KEY_UP},
        {strip_element_frame, "\xFE", 1, KEY_LEFT},
        {strip_element_frame, "\xFE", 2, KEY_RIGHT},
        {strip_slider, "CTRL", 1, 0},
        {strip_slider, "\xFE -", 2, KEY_CTRL_RIGHT}, // "CTRL ■"
        {strip_slider, "\xFE,", 2, KEY_RIGHT},
        {strip_start_point, "(CTRL)", 1, 0},
        {strip_start_point, "\xFE,", 1, KEY_LEFT}, // "(CTRL) ■": not with Ctrl
        {strip_start_point, "PgDn", 1, KEY_PGDN},
        {strip_start_point, "сдвиг", 1, 0}, // shared by the whole list of keys
        {strip_region, "PgUp", 1, KEY_PGUP},
        {strip_region, "время", 1, 0}, // "PgUp/PgDn-время": shared
        {strip_region, "ENTER", 1, KEY_ENTER},
        {strip_running, "Любая", 1, 0},
        {strip_window_exceeded, "Траектория", 1, 0},
        {strip_window_exceeded, "ESC", 1, KEY_ESC},
    };
    for (const Case& c : cases) {
        OutStHelp(c.strip);
        EXPECT_EQ(key_at(find(StH[c.strip].text, c.at), c.half), c.word)
            << "strip " << c.strip << " at '" << c.at << "', half " << c.half;
    }
}

TEST_F(Clicks, KeyListsAndLettersOfOtherStrips) {
    // The archive's strips come from its data file: a list of keys sharing a label,
    // letters as keys.
    const std::vector<help_key> list = help_keys(" \xF9 PgUp PgDn Home End-Выбор  F2-Сохранить");
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[5].word, KEY_END);
    EXPECT_EQ(list[5].label, "");
    EXPECT_EQ(list[6].word, KEY_F2);
    EXPECT_EQ(list[6].label, "Сохранить");
    const std::vector<help_key> spaced = help_keys(" Опытов нет.   F2 - сохранить текущий");
    ASSERT_EQ(spaced.size(), 1u);
    EXPECT_EQ(spaced[0].label, "сохранить текущий");
    const std::vector<help_key> ask = help_keys(" Удалить опыт?     Y-Да     N-Нет");
    ASSERT_EQ(ask.size(), 2u);
    EXPECT_EQ(ask[0].word & 0xFF, 'Y');
    EXPECT_EQ(ask[0].label, "Да");
    EXPECT_EQ(ask[1].word & 0xFF, 'N');
}

TEST_F(Clicks, NothingIsClickedWhereNoStripIsShown) {
    OutStHelp(strip_menu);
    const size_t esc = find(StH[strip_menu].text, "ESC");
    EXPECT_EQ(key_at(esc), KEY_ESC);
    uint16_t w = 0;
    EXPECT_FALSE(help_key_at(int(esc) * 9 + 1, pymax - 30, &w)); // above the strip
    NulStHelp();
    EXPECT_EQ(key_at(esc), 0);
}

TEST_F(Clicks, MenuMarkWalksTheShorterWayToTheClickedItem) {
    St_menu& m = stn_menu[0];
    m = St_menu{};
    UseMenu(1);
    struct Case {
        int items, mark, item;
        int strip; // strip_examples takes Left and Right: the items lie in rows
        std::vector<uint16_t> keys;
    } cases[] = {
        {5, 1, 3, strip_menu, {KEY_DOWN, KEY_DOWN, KEY_ENTER}},
        {5, 4, 2, strip_menu, {KEY_UP, KEY_UP, KEY_ENTER}},
        {5, 5, 1, strip_menu, {KEY_DOWN, KEY_ENTER}}, // round the end
        {5, 2, 2, strip_menu, {KEY_ENTER}},
        {5, 0, 1, strip_menu, {KEY_DOWN, KEY_ENTER}}, // no mark yet
        {5, 0, 5, strip_menu, {KEY_UP, KEY_ENTER}},
        {6, 1, 5, strip_examples, {KEY_LEFT, KEY_LEFT, KEY_ENTER}},
    };
    for (const Case& c : cases) {
        m.num_item = c.items;
        m.num_mark = c.mark;
        OutStHelp(c.strip);
        key_list keys;
        menu_choose_keys(c.item, keys);
        EXPECT_EQ(keys, c.keys) << c.items << " items, mark " << c.mark << ", item " << c.item;
    }
    m = St_menu{};
}

// ---- The program -----------------------------------------------------------------

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The screen after a script, as a PNG file's bytes.
std::string screen_after(const std::string& name, const std::string& script) {
    const fs::path dir = fs::path(testing::TempDir()) / ("pointer_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "keys") << script << "\nsnap screen.png\n";
    EXPECT_EQ(run_headless(dir, "--archive archive --script keys"), 0) << script;
    return read_file(dir / "screen.png");
}

TEST(ProgramClicks, ClicksWorkEveryFrameAsTheKeysTheyStandFor) {
    struct Case {
        const char* name;
        const char* clicks;
        const char* keys;
    } cases[] = {
        // The title page, then "Элементы моделей" in the main menu.
        {"main_menu", "click 300 200 click 400 185", "Space Down Down Enter"},
        // The element "Пружина", its second type, its mode, and ESC on the help line.
        {"element_frame", "click 300 200 click 400 185 click 60 84 click 330 190 click 140 237",
         "Space Down Down Enter Down Enter Right Enter Down Enter"},
        {"help_line_esc", "click 300 200 click 400 185 click 60 84 click 420 342",
         "Space Down Down Enter Down Enter Esc"},
        // A click between items, on the title box and past the help line's keys.
        {"nothing_there", "click 300 200 click 400 125 click 400 50 click 600 342", "Space"},
        // Example 4 in the second row of pictures, then F4 builds its model.
        {"examples", "click 300 200 click 400 105 click 60 250 click 520 342",
         "Space Enter Down Down Down Enter F4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen_after(std::string(c.name) + "_clicks", c.clicks),
                  screen_after(std::string(c.name) + "_keys", c.keys))
            << c.name;
}

} // namespace
