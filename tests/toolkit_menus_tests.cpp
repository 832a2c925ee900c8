// Menus: reading "menu.dat" and "menu_g.dat" (damaged files too), drawing, the mark,
// the active item, presets, the menu-number tables, frame titles.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "support/toolkit_helpers.h"
#include "toolkit/fonts.h"
#include "toolkit/menus.h"
#include "toolkit/titles.h"

namespace {

// Tests the menus from file to screen: parsing into stn_menu, drawing, moving the mark and the
// active item, and the number tables and frame titles derived from menus. The helpers build small
// menu files as text, so the MenuFile tests can damage one detail at a time, while the Menus
// fixture loads the stored files. The fixture loads both fonts, then the menus, then makes menu 1
// current; the calls that follow act on that menu through the shared pointer still. Menu numbers
// start at 1 and table indices at 0, so menu 1 is stn_menu[0].
const std::string kMenu = toolkit_fixture("menu.dat");
const std::string kPictures = toolkit_fixture("menu_g.dat"); // 16 x 8 records in colours 1, 2, 3

// A menu block of the menu file with `items` item lines (text or picture items).
std::string block(int num_item, int type_item, const std::string& item_lines,
                  const std::string& title = "T\n", int name_lenth = 2, int num_mark = 0) {
    // The stated item count is independent of the item lines passed in, so a caller can build a
    // file whose count and content disagree. name_lenth is one more than the characters of the
    // title, hence 2 for "T".
    return "*\n0 0\n1 15 " + std::to_string(name_lenth) + "\n" + title +
           "1 0 1 0\n10 10\n0 0 50 20\n1 7 15\n0 30 300 300\n0 3 14\n" + std::to_string(num_item) +
           " 0\n" + std::to_string(type_item) + "\n20 12\n2 2\n" + std::to_string(num_mark) +
           "\n2 2\n0 12\n0 13\n2 2\n" + item_lines;
}

std::string text_items(int n) {
    std::string s;
    // Items stand 20 rows apart, at 40, 60, 80 and so on; the 2 is the length of "I" plus one.
    for (int k = 0; k < n; ++k)
        s += "40 " + std::to_string(40 + 20 * k) + " 2\nI\n";
    return s;
}

std::string picture_items(int n) {
    std::string s;
    // A picture item has length 0 and no text line after its numbers; its content comes from the
    // picture file.
    for (int k = 0; k < n; ++k)
        s += std::to_string(40 + 30 * k) + " 40 0\n";
    return s;
}

class Menus : public testing::Test {
  protected:
    void SetUp() override {
        graphics_reset();
        ASSERT_NE(framebuffer(), nullptr);
        ASSERT_EQ(LoadFont(toolkit_fixture("small8x8.fnt").c_str(), 0), 0);
        ASSERT_EQ(LoadFont(toolkit_fixture("full8x14.fnt").c_str(), 1), 0);
        ASSERT_EQ(Load_Menu(kMenu.c_str(), kPictures.c_str()), 0);
        ASSERT_EQ(UseMenu(1), 0);
    }
    void TearDown() override {
        NullMenu();
        NullFont();
    }
};

TEST_F(Menus, FileReadWithOffsets) {
    const St_menu& m = stn_menu[0];
    EXPECT_STREQ(m.name, "Title") << "leading blanks skipped, line end left in the file";
    EXPECT_EQ(m.name_lenth, 6);
    EXPECT_EQ(m.x_name, 40);
    EXPECT_EQ(m.y_name, 61);
    EXPECT_EQ(m.xmin_name + m.ymin_name + m.xmax_name + m.ymax_name, 35 + 56 + 210 + 81);
    EXPECT_EQ(m.xmin0 + m.ymin0 + m.xmax0 + m.ymax0, 30 + 91 + 310 + 221);
    EXPECT_EQ(m.num_item, 4);
    EXPECT_EQ(m.num_mark, 1);
    EXPECT_EQ(m.num_active, 2);
    const char* texts[4] = {"First", "Second", "Third", "Fourth"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(m.x_frame[k], 50) << k;
        EXPECT_EQ(m.y_frame[k], 101 + 30 * k) << k;
        EXPECT_STREQ(m.item[k], texts[k]) << k;
        // The stored length is one more than the visible characters: "First" has 5 and gives 6.
        EXPECT_EQ(m.item_lenth[k], int(std::strlen(texts[k])) + 1) << k;
    }
    const St_menu& p = stn_menu[1];
    EXPECT_STREQ(p.name, "P2");
    EXPECT_EQ(p.type_item, 1);
    for (int k = 0; k < 2; ++k) {
        const auto* picture = reinterpret_cast<const unsigned char*>(p.item[k]);
        // The picture starts with its width less one, low byte first, so a 16 pixel wide record
        // gives 15.
        EXPECT_EQ(picture[0] + 256 * picture[1], 15) << k;
        // Rows of two bytes per plane: intensity, red, green, blue.
        EXPECT_EQ(picture[4 + 6], k == 0 ? 0xFF : 0x00) << "blue plane of record " << k;
        EXPECT_EQ(picture[4 + 4], k == 1 ? 0xFF : 0x00) << "green plane of record " << k;
    }
    // The file holds two menus; a null name marks an entry that was not filled.
    EXPECT_EQ(stn_menu[2].name, nullptr);
}

TEST(MenuFile, DamagedOrSpecialFiles) {
    struct Case {
        const char* name;
        std::string text;
        // The thousands give the block at which reading stopped and the rest the kind of error. A
        // file with one good block and no end mark fails while looking for the second, hence 2038.
        // Four picture items give 1039 because the picture file has three records.
        int expected;
    } cases[] = {
        {"only the end mark", "@", 0},
        {"twelve items", block(12, 0, text_items(12)) + "@\n", 1037},
        {"ends inside a block", block(2, 0, text_items(1)), 1038},
        {"no end mark", block(1, 0, text_items(1)), 2038},
        {"second block damaged", block(1, 0, text_items(1)) + "*\n0 0\n1 x\n@", 2038},
        {"title longer than stated", block(0, 0, "", "Title\n") + "@", 1038},
        {"title length 0", block(0, 0, "", "T\n", 0) + "@", 1038},
        {"item text longer than stated", block(1, 0, "40 40 2\nItem\n") + "@", 1038},
        {"title running on into numbers", block(0, 0, "", "Title 1\n", 3) + "@", 1038},
        {"mark beyond the items", block(1, 0, text_items(1), "T\n", 2, 3) + "@", 1038},
        {"picture file too short", block(4, 1, picture_items(4)) + "@", 1039},
        {"empty file", "", 1038},
    };
    for (const Case& c : cases) {
        std::string path = write_temp_file(c.name, c.text);
        EXPECT_EQ(Load_Menu(path.c_str(), kPictures.c_str()), c.expected) << c.name;
        if (c.expected == 0) {
            EXPECT_EQ(stn_menu[0].name, nullptr) << c.name;
        }
        // The menu table is global and these tests have no fixture, so each case clears it before
        // the next file is read.
        NullMenu();
    }
    EXPECT_EQ(Load_Menu("/nonexistent/menu.dat", kPictures.c_str()), 20);
    EXPECT_EQ(Load_Menu(kMenu.c_str(), "/nonexistent/menu_g.dat"), 24);
}

// A text of exactly its stated length may have the next numbers on its line.
TEST(MenuFile, TextsOfTheirFullLengthWithNumbersOnTheirLine) {
    // The title states length 6, so it ends after 5 characters and "1 0 1 0" on the same line is
    // read as numbers. In the same way "Item" with length 5 leaves "40 60 2" as the start of the
    // second item.
    const std::string text =
        "*\n0 0\n1 15 6\nTitle 1 0 1 0\n10 10\n0 0 50 20\n1 7 15\n0 30 300 300\n0 3 14\n2 "
        "0\n0\n20 12\n2 2\n0\n2 2\n0 12\n0 13\n2 2\n40 40 5\nItem 40 60 2\nI\n@";
    std::string path = write_temp_file("full length", text);
    ASSERT_EQ(Load_Menu(path.c_str(), kPictures.c_str()), 0);
    const St_menu& m = stn_menu[0];
    EXPECT_STREQ(m.name, "Title");
    EXPECT_EQ(m.name_font + m.name_dx + m.item_font + m.item_dx, 2);
    ASSERT_EQ(m.num_item, 2);
    EXPECT_STREQ(m.item[0], "Item");
    // The file gives row 60 and the table holds 61: rows are stored one lower than written.
    EXPECT_EQ(m.y_frame[1], 61);
    EXPECT_STREQ(m.item[1], "I");
    NullMenu();
}

TEST(MenuFile, SecondPictureMenuReadsTheFollowingRecords) {
    // Picture records are taken in file order across menus: the first menu uses records 0 and 1,
    // so the second starts at record 2 and not again at 0.
    std::string path =
        write_temp_file("two", block(2, 1, picture_items(2)) + block(1, 1, picture_items(1)) + "@");
    ASSERT_EQ(Load_Menu(path.c_str(), kPictures.c_str()), 0);
    const auto* picture = reinterpret_cast<const unsigned char*>(stn_menu[1].item[0]);
    // Record 2 is all colour 3: green and blue planes set, intensity and red clear.
    EXPECT_EQ(picture[4 + 0], 0x00);
    EXPECT_EQ(picture[4 + 2], 0x00);
    EXPECT_EQ(picture[4 + 4], 0xFF);
    EXPECT_EQ(picture[4 + 6], 0xFF);
    NullMenu();
}

TEST_F(Menus, BackgroundBoxWithTwoItemBars) {
    ASSERT_EQ(menu_out(), 0);
    // Items at x 50, y 101 + 30 k, boxes 100 x 20; bars reach 4 pixels beyond them.
    struct Probe {
        const char* what;
        // Rows follow from the item tops 101, 131, 161, 191: a bar starts at 131 - 4 = 127, the
        // mark frame at 101 - 2 = 99, and the outline of item 2 lies at 131 + 20 = 151. The active
        // bar is probed at its left edge, 50 - 4 = 46.
        int x, y, colour;
    } probes[] = {
        {"title box", 36, 57, 1},
        {"background box", 35, 95, 7},
        {"item bar 1", 100, 97, 3},
        {"item bar 2", 100, 127, 3},
        {"no item bar behind 3", 100, 157, 7},
        {"no item bar behind 4", 100, 187, 7},
        {"item outline 2", 100, 151, 14},
        {"no outline without a bar", 100, 161, 7},
        {"mark frame on item 1", 100, 99, 12},
        {"active bar on item 2", 46, 140, 13},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.what;
    // Title "Title" in slot 1 at x_name with its cells from row y_name - 1.
    expect_cell(40, 61 + 14, glyph_rows(toolkit_fixture("full8x14.fnt"), 'T'), 8, 15, 1);
}

TEST_F(Menus, PictureItemsWithBarsEach) {
    ASSERT_EQ(UseMenu(2), 0);
    ASSERT_EQ(menu_out(), 0);
    // Items at (400, 101) and (450, 101), pictures 2 pixels inside, colours of records 0, 1.
    EXPECT_EQ(pixel(402, 103), 1);
    // The 16 pixel picture covers columns 402 to 417, so this is its last column and 418 already
    // shows the bar.
    EXPECT_EQ(pixel(417, 110), 1);
    EXPECT_EQ(pixel(418, 110), 4) << "item bar beside the picture";
    EXPECT_EQ(pixel(452, 103), 2);
}

TEST_F(Menus, MarkWrapsWithoutModulo) {
    struct Case {
        // Stepping past an end lands on the opposite end item, however far the step goes: 2 + 5 =
        // 7 gives 1 where a modulo would give 3, and 2 - 3 = -1 gives 4. Step 1000 moves the mark
        // to the active item, here 2, and step 2000 leaves mark 3 where it is.
        int mark, step, active, expected;
    } cases[] = {{4, 1, 2, 1}, {1, -1, 2, 4},   {2, -3, 2, 4},   {2, 5, 2, 1},
                 {3, 0, 2, 3}, {3, 2000, 2, 3}, {3, 1000, 2, 2}, {0, 1, 2, 1}};
    for (const Case& c : cases) {
        NumMarkStart(c.mark);
        NumActiveStart(c.active);
        EXPECT_EQ(NumMarkGo(c.step), c.expected) << c.mark << " + " << c.step;
        EXPECT_EQ(still->num_mark, c.expected) << c.mark << " + " << c.step;
    }
}

TEST_F(Menus, MovingTheMarkErasesAndRedraws) {
    ASSERT_EQ(menu_out(), 0);
    std::vector<uint8_t> before(framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
    EXPECT_EQ(NumMarkGo(0), 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), framebuffer())) << "step 0 draws nothing";
    EXPECT_EQ(NumMarkGo(1), 2);
    // Item 1 has a bar behind it, so its old frame must be painted over in bar colour 3 and not in
    // background colour 7.
    EXPECT_EQ(pixel(100, 99), 3) << "old mark erased in the item bar colour";
    EXPECT_EQ(pixel(100, 129), 12) << "new mark frame";
    // The mark has moved onto the active item; drawing its frame must not wipe the active bar
    // around it.
    EXPECT_EQ(pixel(46, 140), 13) << "active bar beside the new mark";
}

TEST_F(Menus, ActiveItem) {
    ASSERT_EQ(menu_out(), 0);
    // Argument 0 takes the bar off the screen and returns 0, but the stored active item stays 2.
    EXPECT_EQ(NumActiveGo(0), 0);
    EXPECT_EQ(still->num_active, 2);
    EXPECT_EQ(pixel(46, 140), 7) << "bar erased with the background box colour";
    EXPECT_EQ(NumActiveGo(3), 3);
    EXPECT_EQ(pixel(46, 170), 13);
    // The menu has four items, so 5 is refused with 0 and item 3 remains active.
    EXPECT_EQ(NumActiveGo(5), 0);
    EXPECT_EQ(still->num_active, 3);
}

TEST_F(Menus, PresetsAndMenuNumbers) {
    // A preset returns the number it accepted, or 0 if the menu has no such item.
    EXPECT_EQ(NumMarkStart(12), 0);
    EXPECT_EQ(NumMarkStart(4), 4);
    EXPECT_EQ(NumActiveStart(-1), 0);
    EXPECT_EQ(NumActiveStart(3), 3);
    St_menu* current = still;
    EXPECT_EQ(UseMenu(0), 26);
    EXPECT_EQ(UseMenu(38), 26);
    EXPECT_EQ(still, current);
}

TEST(MenuNumbers, ModeMenusFollowOneAnother) {
    // Mode menus are numbered on from 21 by the type counts: the first element takes 21 and 22,
    // the second 23 to 25, the third 26, the fourth 27 to 30. The fifth uses up six numbers, 31 to
    // 36, even though its row has fewer slots, so the next element starts at 37.
    const int types[9] = {2, 3, 1, 4, 6, 1, 1, 2, 1}; // element 5 with more types than slots
    for (int i = 0; i < 9; ++i)
        stn_menu[11 + i].num_item = types[i];
    UseNumberMenu();
    EXPECT_EQ(men_Vib_Mod[0], 6);
    EXPECT_EQ(men_Vib_Mod[5], 11);
    EXPECT_EQ(men_Tip_El[0], 12);
    EXPECT_EQ(men_Tip_El[8], 20);
    EXPECT_EQ(men_Mod_El[0][1], 22);
    EXPECT_EQ(men_Mod_El[1][0], 23);
    EXPECT_EQ(men_Mod_El[3][3], 30);
    EXPECT_EQ(men_Mod_El[4][3], 34);
    EXPECT_EQ(men_Mod_El[5][0], 37);
    // The counts were written straight into the global table without loading a file, so they are
    // set back to 0 by hand.
    for (int i = 0; i < 9; ++i)
        stn_menu[11 + i].num_item = 0;
}

TEST_F(Menus, FrameTitles) {
    // The frame title is copied from the active item of the current menu, so item 2 yields
    // "Second".
    NumActiveStart(2);
    ASSERT_EQ(UseNameKadr(1), 0);
    EXPECT_STREQ(NameKadr[1].text, "Second");
    // Unlike item_lenth, this length counts the visible characters alone: "Second" gives 6, not 7.
    EXPECT_EQ(NameKadr[1].lenth, 6);
    EXPECT_EQ(NameKadr[1].color, 14);
    const NameKadrSt slot1 = NameKadr[1];
    EXPECT_EQ(UseNameKadr(2), 3);
    NumActiveStart(0);
    // With no active item there is no text to take, which gives 29; a slot number beyond 1 gives
    // 3.
    EXPECT_EQ(UseNameKadr(0), 29);
    NumActiveStart(4);
    ASSERT_EQ(UseNameKadr(0), 0);
    EXPECT_STREQ(NameKadr[1].text, slot1.text) << "slot 1 unchanged";

    // A title of length 10 starts at (639 - 130 - 20) / 2 + 10 = 254, cells 13 apart.
    NameKadr[0] = {"ABABABABAB", 10, 11};
    OutNameKadr(0, 0, 100);
    // The text row lies 17 below the given y of 100, and the second cell is 254 + 13 = 267.
    expect_cell(254, 117, glyph_rows(toolkit_fixture("full8x14.fnt"), 'A'), 8, 11, 0);
    expect_cell(267, 117, glyph_rows(toolkit_fixture("full8x14.fnt"), 'B'), 8, 11, 0);
    EXPECT_EQ(pixel(253, 110), 0);
}

} // namespace
