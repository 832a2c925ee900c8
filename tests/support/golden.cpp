// Golden images: see golden.h.
#include "support/golden.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

#include "platform/graphics.h"

namespace {

// An 8-bit palette PNG of w x h indices in the program's 16 colours.
bool write_png(const std::string& path, const std::vector<uint8_t>& px, int w, int h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color pal[16];
    for (int i = 0; i < 16; i++) {
        const uint32_t c = palette_rgb(i);
        pal[i] = {png_byte(c >> 16), png_byte(c >> 8), png_byte(c)};
    }
    png_set_PLTE(png, info, pal, 16);
    png_write_info(png, info);
    for (int y = 0; y < h; y++)
        png_write_row(png, px.data() + y * w);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// Reads an 8-bit palette PNG back as indices; false when missing or of another kind.
bool read_png(const std::string& path, std::vector<uint8_t>* px, int* w, int* h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    bool ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
              png_get_bit_depth(png, info) == 8;
    if (ok) {
        *w = png_get_image_width(png, info);
        *h = png_get_image_height(png, info);
        px->assign(*w * *h, 0);
        for (int y = 0; y < *h; y++)
            png_read_row(png, px->data() + y * *w, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

} // namespace

void expect_golden(const std::string& dir, const std::string& name, const std::vector<uint8_t>& px,
                   int w, int h) {
    const std::string ref_path = dir + "/" + name + ".png";
    const std::string actual_path = dir + "/" + name + "-ACTUAL.png";
    std::vector<uint8_t> ref;
    int rw = 0, rh = 0;
    if (!read_png(ref_path, &ref, &rw, &rh)) {
        const bool written = write_png(ref_path, px, w, h);
        ADD_FAILURE() << "no reference " << ref_path
                      << (written ? "; written now: look at it before committing"
                                  : "; cannot write it");
        return;
    }
    if (rw != w || rh != h || ref != px) {
        write_png(actual_path, px, w, h);
        ADD_FAILURE() << name << " differs from its reference; see " << actual_path;
        return;
    }
    std::remove(actual_path.c_str());
}
