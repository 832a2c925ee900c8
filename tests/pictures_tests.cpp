// The delivered pictures in build/data: each loads into its slot, fits the window
// it is drawn into, and is stored in the image layout (checked pixel by pixel
// against a reference picture for one of them).
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/golden.h"
#include "toolkit/menus.h"
#include "toolkit/pictures.h"

namespace {

const std::string data_dir = PHASELAB_DATA_DIR;
const std::string ref_dir = std::string(PHASELAB_TESTS_DIR) + "/pictures_data";

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

int word(const std::vector<uint8_t>& b, size_t at) {
    return b[at] + 256 * b[at + 1];
}

unsigned buffer_size(int w, int h) {
    return 2 * ((w / 16 + 1) * 4 * h + 2);
}

// Pixels of a stored image, decoded from its planes: per row intensity, red,
// green, blue, (w + 7) / 8 bytes each, bit 7 leftmost.
std::vector<uint8_t> decode(const std::vector<uint8_t>& b, int w, int h) {
    std::vector<uint8_t> px(w * h);
    int rb = (w + 7) / 8;
    const int weight[4] = {8, 4, 2, 1};
    for (int y = 0; y < h; y++)
        for (int p = 0; p < 4; p++)
            for (int x = 0; x < w; x++) {
                uint8_t byte = b[4 + (y * 4 + p) * rb + x / 8];
                if (byte & (0x80 >> (x % 8))) px[y * w + x] |= weight[p];
            }
    return px;
}

struct Fit {
    std::string name;
    int slot;         // picture slot it is loaded into
    int max_w, max_h; // what the window shows of it
};

// gr0: window 44 inside its outer frame; k<n>: window 40 likewise; dem: window 45
// inside the thick frames drawn round it. The element pictures are every
// (element, type, mode) the menus of the element frame offer, and 8-1-3, the name
// mode 1 of the resistor takes when it is chosen in the modes menu.
std::vector<Fit> delivered() {
    std::vector<Fit> v = {{"gr0.get", 0, 274, 301}};
    for (int e = 1; e <= 6; e++)
        v.push_back({"k" + std::to_string(e) + ".get", 4, 318, 124});
    for (int el = 1; el <= 9; el++)
        for (int t = 1; t <= stn_menu[men_Tip_El[el - 1] - 1].num_item; t++)
            for (int m = 1; m <= stn_menu[men_Mod_El[el - 1][t - 1] - 1].num_item; m++)
                v.push_back({"dem" + std::to_string(el * 100 + t * 10 + m) + ".get", 7, 168, 118});
    v.push_back({"dem813.get", 7, 168, 118});
    return v;
}

class DeliveredPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(Load_Menu((data_dir + "/menu.dat").c_str(), (data_dir + "/menu_g.dat").c_str()),
                  0);
        UseNumberMenu();
    }
    void TearDown() override { NullMenu(); }
};

} // namespace

TEST_F(DeliveredPictures, EveryShownPictureLoadsIntoItsSlotAndFitsItsWindow) {
    for (const Fit& fit : delivered()) {
        SCOPED_TRACE(fit.name);
        std::string path = data_dir + "/" + fit.name;
        std::vector<uint8_t> b = read_bytes(path);
        ASSERT_GE(b.size(), 4u);
        int w = word(b, 0) + 1, h = word(b, 2) + 1;
        EXPECT_LE(w, fit.max_w);
        EXPECT_LE(h, fit.max_h);
        // The file holds the whole buffer the loader reads, padded with zeros.
        ASSERT_EQ(b.size(), buffer_size(w, h));
        size_t used = 4 + 4 * h * ((w + 7) / 8);
        for (size_t i = used; i < b.size(); i++)
            ASSERT_EQ(b[i], 0) << "padding byte " << i;

        StartGraf();
        ASSERT_EQ(LoadGraf(nullptr, path.c_str(), fit.slot), 0);
        unsigned char* slot = fit.slot == 0 ? Gr0 : fit.slot == 4 ? Gr4 : Gr7;
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(slot, slot + b.size()), b);
        NullGraf();
    }
}

// menu_g.dat: the pictures of menu 2, six records of one size in item order, each
// filling no more than its item box.
TEST_F(DeliveredPictures, ExampleMenuShowsTheSixRecordsOfMenuG) {
    std::vector<uint8_t> g = read_bytes(data_dir + "/menu_g.dat");
    ASSERT_GE(g.size(), 4u);
    int w = word(g, 0) + 1, h = word(g, 2) + 1;
    unsigned nb = buffer_size(w, h);
    ASSERT_EQ(g.size(), 6 * nb);
    const St_menu& m = stn_menu[1];
    ASSERT_NE(m.type_item, 0);
    ASSERT_EQ(m.num_item, 6);
    EXPECT_LE(m.dx_item + w - 1, m.x_lenth);
    EXPECT_LE(m.dy_item + h - 1, m.y_lenth);
    for (int k = 0; k < 6; k++) {
        SCOPED_TRACE(k + 1);
        ASSERT_NE(m.item[k], nullptr);
        const uint8_t* item = reinterpret_cast<const uint8_t*>(m.item[k]);
        EXPECT_EQ(std::vector<uint8_t>(item, item + nb),
                  std::vector<uint8_t>(g.begin() + k * nb, g.begin() + (k + 1) * nb));
    }
}

TEST(ElementPicture, MatchesItsReferencePixelByPixel) {
    const std::string name = "dem611";
    std::vector<uint8_t> b = read_bytes(data_dir + "/" + name + ".get");
    ASSERT_GE(b.size(), 4u);
    int w = word(b, 0) + 1, h = word(b, 2) + 1;
    ASSERT_EQ(b.size(), buffer_size(w, h));
    std::vector<uint8_t> actual = decode(b, w, h);

    expect_golden(ref_dir, name, actual, w, h);
}
