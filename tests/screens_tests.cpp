// The frames before the investigation: main menu, examples, laws, model building,
// the element list and frame, run on fixture catalogues and, for a frame failure, in
// the built program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "base/globals.h"
#include "catalogue/element_texts.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "screens/element_browser.h"
#include "screens/examples.h"
#include "screens/laws.h"
#include "screens/model_building.h"
#include "screens/title.h"
#include "shell/layout.h"
#include "toolkit/layout_texts.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pictures.h"
#include "toolkit/titles.h"
#include "toolkit/windows.h"
#include "support/run_program.h"

namespace {

std::string data(const char* name) {
    return std::string(PHASELAB_TESTS_DIR) + "/screens_data/" + name;
}

// A text menu of n items in a column at (x, y), 20 rows apart.
void make_menu(int num, int n, int x, int y) {
    St_menu& m = stn_menu[num - 1];
    m = St_menu{};
    m.name_cf = 1;
    m.name_c = 15;
    m.name = strdup(" ");
    m.name_lenth = 2;
    m.x_name = x;
    m.y_name = y - 20;
    m.xmin_name = x;
    m.ymin_name = y - 22;
    m.xmax_name = x + 20;
    m.ymax_name = y - 4;
    m.frame0 = 0;
    m.pm_cf = 1;
    m.pm_c = 15;
    m.item_font = 1;
    m.name_font = 1;
    m.num_item = n;
    m.x_lenth = 100;
    m.y_lenth = 16;
    m.dx_item = 2;
    m.dy_item = 0;
    m.num_mark = 1;
    m.dx_mark = 2;
    m.dy_mark = 1;
    m.num_active = 1;
    m.act_cr = 14;
    m.mark_active = 1;
    m.iact_c = 4;
    m.dx_act = 4;
    m.dy_act = 2;
    for (int k = 0; k < n; ++k) {
        char text[16];
        std::snprintf(text, sizeof text, "item %d", k + 1);
        m.x_frame[k] = x;
        m.y_frame[k] = y + 20 * k;
        m.item[k] = strdup(text);
        m.item_lenth[k] = int(std::strlen(text)) + 1;
    }
}

// Screen, fonts, windows, strips, menus and catalogue of the fixture, once; each
// test starts from a cleared screen and an empty key queue.
class Frames : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        static bool ready = false; // suites derived from this one share the set-up
        if (ready) return;
        ready = true;
        ASSERT_EQ(LoadFont((std::string(PHASELAB_DATA_DIR) + "/8x8.fnt").c_str(), 0), 0);
        ASSERT_EQ(LoadFont((std::string(PHASELAB_DATA_DIR) + "/8x14lab.fnt").c_str(), 1), 0);
        ASSERT_EQ(LoadElMod(data("el_mod.dat").c_str()), 0);
        ASSERT_EQ(LoadModEl(data("mod_el.dat").c_str()), 0);
        ASSERT_EQ(LoadEqu(data("equation.dat").c_str(), data("equ_priv.dat").c_str()), 0);
        ASSERT_EQ(LoadKTab(data("kodtabl.dat").c_str()), 0);
        make_menu(1, 5, 350, 60);
        make_menu(2, 6, 20, 20); // two rows of three are not needed for the keys
        make_menu(3, 6, 350, 60);
        make_menu(4, 9, 350, 40);
        for (int n = 6; n <= 11; ++n)
            make_menu(n, 3, 400, 30);
        make_menu(12, 2, 40, 200); // element 1: two types
        for (int n = 13; n <= 20; ++n)
            make_menu(n, 1, 40, 200);
        UseNumberMenu();
        for (int n = 21; n <= 37; ++n)
            make_menu(n, 3, 200, 200);
        ASSERT_EQ(LoadLayoutTexts(PHASELAB_DATA_DIR "/layout.dat"), 0);
        define_framed_windows();
        int arr_err[31];
        define_investigation_windows(arr_err);
        define_help_strips();
        GW = static_cast<unsigned char*>(std::malloc(imagesize(0, 150, 639, 348)));
    }
    void SetUp() override {
        graphics_reset();
        platform_clear_input();
        NumFizPr = 1;
        NumPrEq = 0;
    }
    // Queues the keys of a script ("Down Enter Esc").
    static void keys(const char* script) {
        std::string error;
        ASSERT_TRUE(platform_load_script_text(script, &error)) << error;
    }
};

// Palette indices of a screen rectangle (inclusive).
std::vector<uint8_t> pixels(int left, int top, int right, int bottom) {
    std::vector<uint8_t> v;
    const uint8_t* fb = framebuffer();
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            v.push_back(fb[y * SCREEN_WIDTH + x]);
    return v;
}

// The drawn box of a framed window.
std::vector<uint8_t> window_pixels(int n) {
    const window_frame& w = frame[n];
    return pixels(w.startx, w.starty + 1, w.endx, w.endy + 1);
}

// Window n as WriteEqu draws entry e into it on a fresh screen.
std::vector<uint8_t> entry_drawn(int e, int n) {
    graphics_reset();
    EXPECT_EQ(WriteEqu(e, n), 0);
    return window_pixels(n);
}

// Runs a frame on the queued keys; it ends inside the frame when they are used up.
template <class F> void run_until_keys_end(F frame_function) {
    frame_function();
    EXPECT_TRUE(quitting()) << "the frame was left before its keys were used";
}

void preset(int menu, int mark, int active) {
    UseMenu(menu);
    NumMarkStart(mark);
    NumActiveStart(active);
}

// --- the catalogue's writers -----------------------------------------------

TEST_F(Frames, EntryOutsideTheCatalogueLeavesItsWindowsEmpty) {
    EXPECT_EQ(WriteEqu(0, win_reduced), 0);
    auto empty33 = window_pixels(33);
    EXPECT_EQ(WriteEqu(28, win_equation), 0);
    EXPECT_EQ(WriteEqu(-1, win_reduced), 53);
    graphics_reset();
    UseWind(win_reduced_label);
    out_wind();
    UseWind(win_reduced);
    out_wind();
    EXPECT_EQ(window_pixels(33), empty33);
}

// Rows at which the lines of entry 5 (17 lines of "I") begin in window n.
std::vector<int> line_tops(int n) {
    graphics_reset();
    EXPECT_EQ(WriteEqu(5, n), 0);
    const window_frame& w = frame[n];
    int x = w.startx + 8 + 3; // the stem of the I
    std::vector<int> tops;
    const uint8_t* fb = framebuffer();
    for (int y = w.starty + 3; y < w.endy; ++y) // inside the frame lines
        if (fb[y * SCREEN_WIDTH + x] == 15 && fb[(y - 1) * SCREEN_WIDTH + x] != 15)
            tops.push_back(y);
    return tops;
}

TEST_F(Frames, LawWindowSetsLinesCloser) {
    struct {
        int window, pitch;
    } cases[] = {{39, 14 + 2}, {33, 14 + 6}};
    for (auto c : cases) {
        auto tops = line_tops(c.window);
        ASSERT_GE(tops.size(), 2u) << "window " << c.window;
        if (c.window == 39) {
            EXPECT_EQ(tops.size(), 17u);
        }
        for (size_t i = 1; i < tops.size(); ++i)
            EXPECT_EQ(tops[i] - tops[i - 1], c.pitch) << "window " << c.window << " line " << i;
    }
}

// A text whose control sequence asks for a font slot that does not exist: its
// line stays undrawn and the rest is drawn.
TEST_F(Frames, LineWithABadControlSequenceStaysUndrawn) {
    const std::vector<int> all = line_tops(39);
    ASSERT_EQ(all.size(), 17u);
    char bad[] = "#9015I@";
    char* saved = PrEq[4].text[2];
    PrEq[4].text[2] = bad;
    std::vector<int> tops = line_tops(39);
    PrEq[4].text[2] = saved;
    std::vector<int> expected = all;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(tops, expected);

    ASSERT_EQ(UseMo(1), 0);
    EXPECT_EQ(WriteMod(), 1);
    auto drawn = window_pixels(36);
    saved = MMM->text[0];
    MMM->text[0] = bad;
    EXPECT_EQ(WriteMod(), 1) << "a model still incomplete, not a failure";
    MMM->text[0] = saved;
    EXPECT_NE(window_pixels(36), drawn);
}

TEST_F(Frames, ModeTheFileLeftOutDrawsNoText) {
    ASSERT_EQ(UseMo(3), 0);
    KorrMo(3, 1, 2); // element 3 has no text for mode 2
    EXPECT_EQ(WriteMod(), 0);
    UseWind(win_element_line);
    EXPECT_EQ(WriteModEl(3, 1, 2), 0);
    auto drawn = window_pixels(35);
    UseWind(win_element_line);
    EXPECT_EQ(WriteModEl(0, 1, 1), 0);
    EXPECT_EQ(window_pixels(35), drawn);
    UseWind(win_element_line);
    EXPECT_EQ(WriteModEl(3, 1, 1), 0);
    EXPECT_NE(window_pixels(35), drawn);
}

TEST_F(Frames, ModelWithoutCompleteSlotDrawsOnlyItsLines) {
    ASSERT_EQ(UseMo(1), 0);
    EXPECT_EQ(WriteMod(), 1);
    auto incomplete = window_pixels(36);
    KorrMo(1, 2, 1);
    EXPECT_EQ(WriteMod(), 1);
    EXPECT_NE(window_pixels(36), incomplete);
}

// --- main menu ---------------------------------------------------------------

TEST_F(Frames, MainMenuRefusesFramesWithoutTheirSelection) {
    struct {
        const char* keys;
        int example, equation, result;
    } cases[] = {
        {"Down Down Down Down Enter Esc Up Enter", 1, 0, 4}, // refused, then item 4
        {"Down Down Down Down Enter", 1, 3, 5},
        {"Down Down Down Enter Esc Down Enter", 0, 3, 5},
        {"F1 Down Enter", 1, 0, 2},
        {"Esc", 1, 3, 0},
    };
    for (auto c : cases) {
        platform_clear_input();
        keys(c.keys);
        NumFizPr = c.example;
        NumPrEq = c.equation;
        preset(1, 1, 1);
        EXPECT_EQ(Kadr0(), c.result) << c.keys;
    }
}

TEST_F(Frames, RefusalStripStaysUntilEsc) {
    keys("Down Down Down Down Enter Enter Down");
    preset(1, 1, 1);
    run_until_keys_end(Kadr0);
    EXPECT_EQ(sss, &StH[strip_no_model]);
}

// --- example selection ---------------------------------------------------------

TEST_F(Frames, ExampleMarkMovesAcrossRowsAndWraps) {
    struct {
        int mark;
        const char* keys;
        int chosen;
    } cases[] = {
        {1, "Left", 6}, {6, "Right", 1}, {2, "Up", 2},    {5, "Down", 5},
        {2, "Down", 5}, {4, "Up", 1},    {3, "Right", 4},
    };
    for (auto c : cases) {
        platform_clear_input();
        keys((std::string(c.keys) + " Enter Esc").c_str());
        preset(2, c.mark, 1);
        EXPECT_EQ(Kadr1(), 0);
        EXPECT_EQ(NumFizPr, c.chosen) << c.keys << " from " << c.mark;
    }
}

TEST_F(Frames, DescriptionFollowsTheMark) {
    auto first = entry_drawn(16, 38);
    auto second = entry_drawn(17, 38);
    auto fifth = entry_drawn(20, 38);
    ASSERT_NE(first, second);
    struct {
        const char* keys;
        const std::vector<uint8_t>& shown;
    } cases[] = {{"", first},
                 {"Right", second},
                 {"Right F1", second},
                 {"Right F1 Esc", second},
                 {"Right Enter Left", first},
                 {"Right Down", fifth}};
    for (auto& c : cases) {
        graphics_reset();
        platform_clear_input();
        keys(c.keys);
        preset(2, 1, 1);
        run_until_keys_end(Kadr1);
        EXPECT_EQ(window_pixels(38), c.shown) << c.keys;
    }
}

// F4 builds the model of the marked example (model building takes its model)
// and chooses it, as Enter would, whichever example was chosen before.
TEST_F(Frames, ModelBuildingTakesTheMarkedExample) {
    struct {
        int chosen;
        const char* keys;
        int built;
    } cases[] = {
        {1, "Right Right Enter Left F4", 2}, {1, "Right F4", 2}, {0, "Down F4", 4}, {3, "F4", 1}};
    for (auto c : cases) {
        platform_clear_input();
        NumFizPr = c.chosen;
        keys(c.keys);
        preset(2, 1, c.chosen > 0 ? c.chosen : 1);
        run_until_keys_end(Kadr1);
        EXPECT_EQ(NumFizPr, c.built) << c.keys;
        EXPECT_EQ(MMM, &Mod[c.built - 1]) << c.keys;
        EXPECT_EQ(stn_menu[1].num_active, c.built) << c.keys;
    }
}

// --- laws ------------------------------------------------------------------------

TEST_F(Frames, LawOpenedTwiceShowsTheSameText) {
    auto law = entry_drawn(22, 39);
    graphics_reset();
    keys("Enter Down Enter Esc Enter");
    preset(3, 1, 0);
    run_until_keys_end(Kadr2);
    EXPECT_EQ(NumFizZa, 1);
    EXPECT_EQ(stn_menu[2].num_mark, 1);
    EXPECT_EQ(sss, &StH[strip_leave]);
    EXPECT_EQ(window_pixels(39), law);
}

// --- model building --------------------------------------------------------------

TEST_F(Frames, IncompleteModelShowsTextTwentySevenAndRefusesF4) {
    auto not_built = entry_drawn(27, 33);
    graphics_reset();
    keys("F4");
    run_until_keys_end(Kadr4);
    EXPECT_EQ(NumPrEq, 0);
    EXPECT_EQ(sss, &StH[strip_model_incomplete]);
    EXPECT_EQ(window_pixels(33), not_built);
}

// Element 1 of example 1 needs type 2; element 2 any type with mode 2 at least.
const char* build_model_keys = "Enter Right Enter Down Enter Esc " // element 1: type 2, mode 1
                               "Down Enter Down Right Enter Esc";  // element 2: type 1, mode 2

TEST_F(Frames, ModelCompletedInTheElementFrameShowsItsEquation) {
    auto equation = entry_drawn(4, 33);
    graphics_reset();
    keys(build_model_keys);
    preset(12, 1, 1);
    preset(13, 1, 1);
    run_until_keys_end(Kadr4);
    EXPECT_EQ(NumPrEq, 4);
    EXPECT_EQ(sss, &StH[strip_model]);
    EXPECT_EQ(window_pixels(33), equation);
}

TEST_F(Frames, ReenteringModelBuildingDiscardsTheChoices) {
    keys((std::string(build_model_keys) + " Esc").c_str());
    preset(12, 1, 1);
    preset(13, 1, 1);
    EXPECT_EQ(Kadr4(), 0);
    EXPECT_EQ(NumPrEq, 4);
    run_until_keys_end(Kadr4);
    EXPECT_EQ(NumPrEq, 0);
    EXPECT_EQ(Mo[0].tip, 0);
    EXPECT_EQ(Mo[1].mod, 0);
    EXPECT_EQ(stn_menu[5].num_mark, 1);
}

TEST_F(Frames, ModelBuildingReportsItemsAndModelsItCannotUse) {
    struct {
        int example;
        const char* keys;
        int recorded_mode;
    } cases[] = {
        {1, "Down Down Enter Esc Esc", 0},      // item 3 is no element: 13
        {3, "Enter Down Enter Esc Esc Esc", 1}, // complete, but no code-table row: 100
    };
    for (auto c : cases) {
        platform_clear_input();
        keys(c.keys);
        NumFizPr = c.example;
        EXPECT_EQ(Kadr4(), 1) << c.keys;
        EXPECT_EQ(NumPrEq, 0);
        EXPECT_EQ(Mo[0].mod, c.recorded_mode);
    }
}

TEST_F(Frames, ElementListOpensTheMarkedElement) {
    keys("Down Enter Esc");
    preset(4, 1, 1);
    run_until_keys_end(Kadr3);
    EXPECT_EQ(NumEl, 2);
    EXPECT_EQ(sss, &StH[strip_menu]);
}

// --- element frame ---------------------------------------------------------------

TEST_F(Frames, ElementFrameRestoresTheBandItCovered) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            putpixel(x, y, (x / 7 + y / 5) % 16);
    auto band = pixels(0, 150, 639, 348);
    preset(4, 1, 1);
    UseNameKadr(0);
    NumEl = 1;
    keys("Esc");
    EXPECT_EQ(Kadr7(), 0);
    EXPECT_EQ(pixels(0, 150, 639, 348), band);
    EXPECT_EQ(Gr7, nullptr);
}

TEST_F(Frames, ElementOutsideTheTablesIsReported) {
    NumEl = 10;
    keys("Esc Esc");
    EXPECT_EQ(Kadr7(), 1);
}

TEST(ElementPictures, NameCarriesElementTypeAndMode) {
    struct {
        int nm, nt, ntt;
        bool mode_chosen;
        const char* name;
    } cases[] = {
        {14, 2, 1, true, "dem321.get"},  {19, 1, 1, true, "dem813.get"},
        {19, 1, 1, false, "dem811.get"}, {19, 1, 2, true, "dem812.get"},
        {12, 1, 1, true, "dem111.get"},
    };
    for (auto c : cases) {
        char nam[11];
        element_picture_name(nam, c.nm, c.nt, c.ntt, c.mode_chosen);
        EXPECT_STREQ(nam, c.name);
    }
}

// Writes a 170 x 120 picture of one colour as file name.
void write_picture(const std::string& name, int colour) {
    graphics_reset();
    setfillstyle(FILL_SOLID, colour);
    bar(0, 0, 169, 119);
    std::vector<unsigned char> buf(imagesize(0, 0, 169, 119));
    getimage(0, 0, 169, 119, buf.data());
    FILE* f = std::fopen(name.c_str(), "wb");
    std::fwrite(buf.data(), 1, buf.size(), f);
    std::fclose(f);
}

// Runs the element frame of element 8 in a directory holding its pictures 8-1-1
// (colour 12) and 8-1-3 (colour 10).
class ElementEight : public Frames {
  protected:
    void SetUp() override {
        Frames::SetUp();
        // One directory per test: the tests run in parallel and one removes a picture.
        dir = testing::TempDir() + "element_eight_" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string cmd = "mkdir -p " + dir;
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        ASSERT_TRUE(getcwd(old, sizeof old));
        ASSERT_EQ(chdir(dir.c_str()), 0);
        write_picture("dem811.get", 12);
        write_picture("dem813.get", 10);
        graphics_reset();
        preset(4, 8, 8);
        UseNameKadr(0);
        preset(19, 1, 1);
        NumEl = 8;
    }
    void TearDown() override { ASSERT_EQ(chdir(old), 0); }
    std::string dir;
    char old[4096];
};

TEST_F(ElementEight, ModeChosenInTheModesMenuShowsItsOwnPicture) {
    struct {
        const char* keys;
        int colour;
    } cases[] = {{"", 12}, {"Down Enter", 10}, {"Enter", 12}, {"Down Enter Up Enter", 12}};
    for (auto c : cases) {
        platform_clear_input();
        keys(c.keys);
        preset(19, 1, 1);
        run_until_keys_end(Kadr7);
        EXPECT_EQ(getpixel(470, 210), unsigned(c.colour)) << c.keys;
        // A drawn picture is framed in blue, then white.
        EXPECT_EQ(getpixel(459, 260), 1u) << c.keys;
        EXPECT_EQ(getpixel(456, 260), 15u) << c.keys;
    }
}

TEST_F(ElementEight, MissingPictureLeavesTheWindowUnframed) {
    ASSERT_EQ(std::remove("dem813.get"), 0);
    keys("Down Enter"); // from picture 8-1-1 to the missing 8-1-3
    run_until_keys_end(Kadr7);
    EXPECT_EQ(getpixel(470, 210), 3u);
    EXPECT_EQ(getpixel(456, 260), 3u);
}

// The built program on the delivered data with the model catalogue of the fixture,
// whose example 1 has an element-menu item without element.
TEST(Program, MainMenuComesOnceMoreAfterAFrameFailure) {
    std::string dir = testing::TempDir() + "frame_failure";
    std::string cmd = "rm -rf " + dir + " && mkdir -p " + dir + " && cp -r " + PHASELAB_DATA_DIR +
                      "/* " + dir + " && cp " + PHASELAB_TESTS_DIR + "/screens_data/*.dat " + dir;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string script = dir + "/keys.txt";
    FILE* f = std::fopen(script.c_str(), "w");
    std::fprintf(f,
                 "Enter\n"                   // title page
                 "Down Down Down Enter\n"    // model building
                 "Down Down Enter Esc Esc\n" // item 3: error 13, acknowledged
                 "snap %s/menu.png\n"        // the main menu once more
                 "Up Enter\n"                // any choice ends the program
                 "snap %s/after.png\n",
                 dir.c_str(), dir.c_str());
    std::fclose(f);
    cmd = std::string(PHASELAB_BINARY) + " --headless --data " + dir + " --script " + script;
    EXPECT_EQ(run_command(cmd).status, 0);
    EXPECT_EQ(access((dir + "/menu.png").c_str(), F_OK), 0);
    EXPECT_NE(access((dir + "/after.png").c_str(), F_OK), 0);
}

} // namespace
