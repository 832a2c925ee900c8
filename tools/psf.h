// PSF console fonts (versions 1 and 2, optionally gzip-compressed): glyph
// bitmaps and the Unicode table, for the font converters of this folder.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PsfFont {
    int width = 0;                            // pixels per row
    int height = 0;                           // rows per glyph
    int row_bytes = 0;                        // bytes per glyph row, (width + 7) / 8
    std::vector<std::vector<uint8_t>> glyphs; // glyph i: height * row_bytes bytes, bit 7 leftmost
    std::map<char32_t, int> unicode;          // code point -> glyph index (empty without a table)

    // Glyph index for a code point, or -1 when the font has none.
    int find(char32_t cp) const;
    // Row r of glyph g, first byte (the leftmost 8 pixels).
    uint8_t row(int g, int r) const { return glyphs[g][r * row_bytes]; }
};

// Reads a PSF1/PSF2 file, gzip-compressed or plain. On failure returns false and sets *err.
bool psf_load(const std::string& path, PsfFont& font, std::string* err);
