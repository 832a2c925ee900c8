// PNG files: the one codec of the program, its tools and its tests. Palette images
// whose pixels keep their colour numbers (4 or 8 bits a pixel, handed over one byte a
// pixel), RGB and RGBA images, and the reader of palette images, through libpng. The
// browser build has no compression library: there palette images are written in
// stored (uncompressed) deflate blocks, and nothing else is offered.
#pragma once
#include <cstdint>
#include <vector>

// Writes w x h colour numbers (one byte each, row by row) as a palette PNG of bits (4
// or 8) bits a pixel, its colours 0xRRGGBB; colours null: the program's 16 (palette_rgb).
// False when the file cannot be written.
bool write_png_indexed(const char* path, const uint8_t* px, int w, int h, int bits,
                       const uint32_t* colours = nullptr, int n_colours = 16);
// The same image as the bytes of its file, in *out (for a caller that creates the
// file itself); false when it cannot be encoded.
bool encode_png_indexed(std::vector<uint8_t>* out, const uint8_t* px, int w, int h, int bits,
                        const uint32_t* colours = nullptr, int n_colours = 16);

#ifndef __EMSCRIPTEN__
// Writes w x h pixels of 3 (RGB) or, with alpha, 4 (RGBA) bytes each, row by row.
bool write_png_rgb(const char* path, const uint8_t* px, int w, int h, bool alpha);

struct indexed_image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;   // one colour number a pixel, row by row
    std::vector<uint32_t> palette; // 0xRRGGBB
};
// Reads a palette PNG of any bit depth; false when the file cannot be read or holds
// another kind of image.
bool read_png_indexed(const char* path, indexed_image* out);
#endif
