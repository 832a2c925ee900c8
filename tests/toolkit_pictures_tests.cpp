// Stored pictures: buffer sizes, drawing at the window origin, empty, missing and
// damaged files, buffers reused only when the picture fits.
#include <string>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "support/toolkit_helpers.h"
#include "toolkit/pictures.h"
#include "toolkit/windows.h"

namespace {

// A picture file of w x h pixels holding only its header (the rest reads as blank).
std::string header_only(const char* tag, int w, int h) {
    // The header stores width and height less one, low byte first: 640 is kept as 639, bytes 0x7F
    // and 0x02.
    const char bytes[4] = {char((w - 1) & 255), char((w - 1) >> 8), char((h - 1) & 255),
                           char((h - 1) >> 8)};
    // The explicit length matters because the high bytes are often zero and would end a plain C
    // string early.
    return write_temp_file(tag, std::string(bytes, 4));
}

class Pictures : public testing::Test {
  protected:
    void SetUp() override {
        graphics_reset();
        ASSERT_NE(framebuffer(), nullptr);
        StartGraf();
    }
    // The picture slots are global; emptying them here lets a test such as EmptyOrMissing start
    // with Gr4 empty.
    void TearDown() override { NullGraf(); }
};

TEST(PictureSize, SixteenBitBufferSize) {
    struct Case {
        // The size is 4 header bytes plus, for each row, four planes of w / 16 + 1 two-byte words.
        // For 20 x 10 that is 4 + 10 * 4 * 4 = 164; a width of 16 also takes two words, giving
        // 132. 640 x 200 would need 65604 bytes, more than 16 bits hold, and yields 0.
        unsigned w, h, nb;
    } cases[] = {{170, 120, 10564}, {20, 10, 164}, {16, 8, 132},
                 {640, 198, 64948}, {640, 200, 0}, {1, 1, 12}};
    for (const Case& c : cases)
        EXPECT_EQ(picture_buffer_size(c.w, c.h), c.nb) << c.w << " x " << c.h;
}

TEST_F(Pictures, DrawnAtTheWindowOrigin) {
    ASSERT_EQ(LoadGraf(Gr0, toolkit_fixture("picture.get").c_str(), 0), 0);
    ASSERT_NE(Gr0, nullptr);
    ASSERT_EQ(wind_make(win_menu_picture, " ", 100, 49, 314, 312, 1, 1, 14, 7, 1, 1, 1), 0);
    ASSERT_EQ(UseWind(win_menu_picture), 0);
    // The origin is the window start plus the offsets of 1, with rows one lower: 100 + 1 = 101 and
    // 49 + 1 + 1 = 51.
    EXPECT_EQ(OutGraf(Gr0, win_menu_picture, 1, 1), 1);
    // Picture pixel (x, y) has colour (x + y) % 16, its corner at (101, 51).
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(pixel(101 + x, 51 + y), (x + y) % 16) << x << "," << y;
    EXPECT_EQ(pixel(121, 51), 0);
    EXPECT_EQ(pixel(101, 61), 0);
}

TEST_F(Pictures, EmptyOrMissing) {
    std::vector<uint8_t> before(framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
    EXPECT_EQ(OutGraf(Gr4, win_example_picture, 1, 1), 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), framebuffer()));

    // The slot is filled first so that the missing file has something to empty. LoadGraf returns 0
    // in both cases, so the pointer is what tells them apart.
    ASSERT_EQ(LoadGraf(Gr4, toolkit_fixture("picture.get").c_str(), 4), 0);
    EXPECT_EQ(LoadGraf(Gr4, "/nonexistent/k1.get", 4), 0);
    EXPECT_EQ(Gr4, nullptr) << "a missing file empties the slot";

    ASSERT_EQ(LoadGraf(Gr0, toolkit_fixture("picture.get").c_str(), 0), 0);
    unsigned char* gr0 = Gr0;
    // Slot 5 belongs to none of the pictures checked here; the call reports 0 and must leave their
    // pointers as they were.
    EXPECT_EQ(LoadGraf(nullptr, toolkit_fixture("picture.get").c_str(), 5), 0);
    EXPECT_EQ(Gr0, gr0);
    EXPECT_EQ(Gr4, nullptr);
    EXPECT_EQ(Gr7, nullptr);
}

TEST_F(Pictures, DamagedHeaderIsTakenForAMissingFile) {
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"three bytes", write_temp_file("short", std::string("\x13\x00\x09", 3))},
        {"too large for a 16-bit size", header_only("large", 640, 350)},
    };
    for (const Case& c : cases) {
        // Each case starts from a loaded picture, so a null pointer afterwards comes from the
        // damaged file.
        ASSERT_EQ(LoadGraf(Gr7, toolkit_fixture("picture.get").c_str(), 7), 0);
        EXPECT_EQ(LoadGraf(Gr7, c.path.c_str(), 7), 0) << c.name;
        EXPECT_EQ(Gr7, nullptr) << c.name;
    }
}

TEST_F(Pictures, BufferReusedOnlyWhenThePictureFits) {
    ASSERT_EQ(LoadGraf(Gr4, header_only("medium", 170, 120).c_str(), 4), 0);
    unsigned char* first = Gr4;
    // This picture needs 164 bytes and the buffer has 10564, so the pointer stays the same.
    ASSERT_EQ(LoadGraf(Gr4, toolkit_fixture("picture.get").c_str(), 4), 0);
    EXPECT_EQ(Gr4, first) << "a smaller picture reuses the buffer";
    EXPECT_EQ(Gr4[0], 19);
    // 200 x 150 needs 4 + 150 * 4 * 26 = 15604 bytes, more than the 10564 in place.
    ASSERT_EQ(LoadGraf(Gr4, header_only("large", 200, 150).c_str(), 4), 0);
    EXPECT_NE(Gr4, first) << "a larger picture gets a buffer of its own";
    EXPECT_EQ(Gr4[0], 199);
    EXPECT_EQ(Gr4[picture_buffer_size(200, 150) - 1], 0) << "the short file's rest is blank";
    // Back to the medium picture: the large buffer holds it.
    unsigned char* large = Gr4;
    ASSERT_EQ(LoadGraf(Gr4, header_only("medium", 170, 120).c_str(), 4), 0);
    EXPECT_EQ(Gr4, large);
}

} // namespace
