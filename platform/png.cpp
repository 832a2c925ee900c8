// PNG files: see png.h.
#include "platform/png.h"

#include <algorithm>
#include <cstdio>

#include "platform/graphics.h"

#ifndef __EMSCRIPTEN__
#include <png.h>

namespace {

// Encodes the image with libpng into the file f, or into *mem when f is null; rows
// are w x bytes_per_pixel bytes of px.
bool encode(FILE* f, std::vector<uint8_t>* mem, const uint8_t* px, int w, int h, int bits,
            int colour_type, int bytes_per_pixel, const uint32_t* colours, int n_colours) {
    // With no error handlers given, libpng uses its own, which end in a longjmp to the setjmp
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error in a later libpng call lands here, with setjmp returning non-zero. When info is
    // null, the test stops before setjmp, so png_jmpbuf never sees a null png.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    if (f) {
        png_init_io(png, f);
    } else {
        png_set_write_fn(
            png, mem,
            [](png_structp p, png_bytep data, png_size_t n) {
                // The lambda captures nothing, as a C callback requires, so it gets the vector
                // back from the pointer handed over as mem.
                auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
                bytes->insert(bytes->end(), data, data + n);
            },
            nullptr);
    }
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), bits, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_color pal[256]; // no object with a destructor lives across the setjmp
        // Keeps the loop inside pal: a count of 300 becomes 256.
        const int n = std::clamp(n_colours, 1, 256);
        for (int i = 0; i < n; ++i) {
            const uint32_t rgb = colours ? colours[i] : palette_rgb(i);
            // The casts keep the low 8 bits of each shift: 0x123456 gives 0x12, 0x34, 0x56.
            pal[i] = {png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)};
        }
        png_set_PLTE(png, info, pal, n);
    }
    // Writes what was set so far, so header and palette must be in place before this call.
    png_write_info(png, info);
    if (bits < 8) png_set_packing(png); // one colour number a byte in, packed out
    // The offset is computed in size_t, so a large image does not overflow int.
    for (int y = 0; y < h; ++y)
        png_write_row(png, px + size_t(y) * size_t(w) * size_t(bytes_per_pixel));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_png(const char* path, const uint8_t* px, int w, int h, int bits, int colour_type,
               int bytes_per_pixel, const uint32_t* colours, int n_colours) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok =
        encode(f, nullptr, px, w, h, bits, colour_type, bytes_per_pixel, colours, n_colours);
    // fclose comes first, so the file is closed even after a failed encode. Its result counts
    // because buffered bytes may be written only then. A failed call can leave an incomplete file
    // at path.
    return std::fclose(f) == 0 && ok;
}

} // namespace

bool write_png_indexed(const char* path, const uint8_t* px, int w, int h, int bits,
                       const uint32_t* colours, int n_colours) {
    return write_png(path, px, w, h, bits, PNG_COLOR_TYPE_PALETTE, 1, colours, n_colours);
}

bool encode_png_indexed(std::vector<uint8_t>* out, const uint8_t* px, int w, int h, int bits,
                        const uint32_t* colours, int n_colours) {
    // encode only appends, so old bytes must go first. After a failure the vector may hold the
    // part written so far.
    out->clear();
    return encode(nullptr, out, px, w, h, bits, PNG_COLOR_TYPE_PALETTE, 1, colours, n_colours);
}

bool write_png_rgb(const char* path, const uint8_t* px, int w, int h, bool alpha) {
    // Samples are 8 bits each; the palette arguments go unused for these colour types.
    return write_png(path, px, w, h, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     alpha ? 4 : 3, nullptr, 0);
}

// Fills *out only from a palette image; on failure it is left empty, not half filled.
bool read_png_indexed(const char* path, indexed_image* out) {
    *out = indexed_image{};
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Errors while reading land here too, so this path must also close the file and drop rows
    // already stored.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::fclose(f);
        *out = indexed_image{};
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const bool ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (ok) {
        // pal will point into memory that info owns, so the colours are copied out before the
        // structures are destroyed.
        png_colorp pal = nullptr;
        int n = 0;
        png_get_PLTE(png, info, &pal, &n);
        for (int i = 0; i < n; ++i)
            out->palette.push_back(uint32_t(pal[i].red << 16 | pal[i].green << 8 | pal[i].blue));
        // Spreads pixels of fewer than 8 bits to one byte each, which is why a row below takes
        // exactly width bytes.
        png_set_packing(png);
        out->width = int(png_get_image_width(png, info));
        out->height = int(png_get_image_height(png, info));
        out->pixels.resize(size_t(out->width) * size_t(out->height));
        for (int y = 0; y < out->height; ++y)
            png_read_row(png, out->pixels.data() + size_t(y) * size_t(out->width), nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    if (!ok) *out = indexed_image{};
    return ok;
}

#else

namespace {

// CRC-32 worked out bit by bit. The value is inverted on entry and on return, so an earlier result
// passed as crc continues the sum over further bytes.
uint32_t crc32_of(const uint8_t* p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the constant
        // is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Highest byte first, as PNG stores its numbers: 640 becomes 00 00 02 80.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, uint32_t(body.size()));
    // The checksum covers type and body but not the length, so its start is taken after the length
    // is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32_of(out.data() + start, out.size() - start));
}

} // namespace

bool encode_png_indexed(std::vector<uint8_t>* out, const uint8_t* px, int w, int h, int bits,
                        const uint32_t* colours, int n_colours) {
    std::vector<uint8_t> raw; // per row filter byte 0, then its pixels packed
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        const uint8_t* row = px + size_t(y) * size_t(w);
        if (bits == 8) {
            raw.insert(raw.end(), row, row + w);
            continue;
        }
        // Two pixels a byte, the left one in the high half: 1, 2, 3 become 0x12, 0x30. Whatever
        // bits holds other than 8 is packed this way, so it has to be 4.
        for (int x = 0; x < w; x += 2)
            raw.push_back(uint8_t(row[x] << 4 | (x + 1 < w ? row[x + 1] & 15 : 0)));
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, b = 0; // Adler-32 of the raw data
    // Reducing at each byte keeps both sums below 65521, so they fit 16 bits each when joined
    // below.
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size() || at == 0;) {
        // The length field of a stored block has 16 bits, hence the limit. A 640 x 350 image at 4
        // bits makes 350 rows of 321 bytes, 112350 in all, split into 65535 and 46815.
        size_t n = std::min<size_t>(65535, raw.size() - at);
        // Only the last block carries the final flag.
        z.push_back(at + n == raw.size() ? 1 : 0);
        // Length with the low byte first, then its complement: 46815 is 0xB6DF, written DF B6 20
        // 49.
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
    }
    // The checksum goes highest byte first, unlike the block lengths.
    put32(z, b << 16 | a);

    std::vector<uint8_t>& png = *out;
    png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(w));
    put32(ihdr, uint32_t(h));
    // bits, palette, deflate, no filter, no interlace
    ihdr.insert(ihdr.end(), {uint8_t(bits), 3, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    std::vector<uint8_t> plte;
    for (int i = 0; i < n_colours; ++i) {
        const uint32_t rgb = colours ? colours[i] : palette_rgb(i);
        plte.insert(plte.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
    }
    // PNG wants the palette before the image data and IEND last.
    chunk(png, "PLTE", plte);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return true;
}

bool write_png_indexed(const char* path, const uint8_t* px, int w, int h, int bits,
                       const uint32_t* colours, int n_colours) {
    std::vector<uint8_t> png;
    if (!encode_png_indexed(&png, px, w, h, bits, colours, n_colours)) return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

#endif
