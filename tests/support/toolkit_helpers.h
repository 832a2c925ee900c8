// Helpers of the toolkit tests: fixture paths, temporary files, framebuffer pixels
// and the glyph rows of a font file read directly from its bytes.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics.h"

inline std::string toolkit_fixture(const char* name) {
    return std::string(PHASELAB_TESTS_DIR) + "/toolkit_data/" + name;
}

// Writes bytes to a file named after the running test and `tag`; returns its path.
inline std::string write_temp_file(const std::string& tag, const std::string& bytes) {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::string path = testing::TempDir() + "toolkit_" + name + "_" + tag;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

inline int pixel(int x, int y) {
    return framebuffer()[y * SCREEN_WIDTH + x];
}

// Rows of glyph `code` in a font file: H bytes from offset 2 + code x H, zeros
// past the end of the file.
inline std::vector<unsigned char> glyph_rows(const std::string& font_path, int code) {
    FILE* f = std::fopen(font_path.c_str(), "rb");
    std::vector<unsigned char> bytes;
    for (int c; (c = std::fgetc(f)) != EOF;)
        bytes.push_back((unsigned char)c);
    std::fclose(f);
    int h = bytes[0];
    std::vector<unsigned char> rows(h, 0);
    for (int r = 0; r < h; ++r) {
        size_t at = 2 + size_t(code) * h + r;
        if (at < bytes.size()) rows[r] = bytes[at];
    }
    return rows;
}

// Checks the W-pixel cell at column x whose rows end two rows above base line y:
// ink where the glyph bit is set, paper elsewhere.
inline void expect_cell(int x, int y, const std::vector<unsigned char>& rows, int w, int ink,
                        int paper) {
    int h = int(rows.size());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            int want = (rows[r] >> (7 - c)) & 1 ? ink : paper;
            ASSERT_EQ(pixel(x + c, y - h - 1 + r), want)
                << "cell at x " << x << ", row " << r << ", column " << c;
        }
}
