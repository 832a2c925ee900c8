// font_gen OUTPUT.fnt FACE.psf[.gz] [FALLBACK.psf[.gz]...]: writes a program font (byte 0 =
// rows H, byte 1 = width 8, then 256 glyphs of H bytes, bit 7 leftmost) in the byte order
// of cp866.h. Each glyph is, in this order of choice: one of ours below for the cell
// height; the faces' arrow for the up and the down key pictogram; for a dotted letter, the
// letter with the accent of another; else the glyph of the byte's character in the first
// face that has it. Faces must share the cell size; a byte nothing provides fails the run.
#include "cp866.h"
#include "psf.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

using Glyph = std::vector<uint8_t>; // H rows, bit 7 leftmost

// Our glyphs, drawn for one cell height: rows top first, '#' is ink.
struct OwnGlyph {
    uint8_t byte;
    int height;
    const char* rows[14];
};

// The 8-row console faces carry no real Greek lowercase; these follow the 14-row ones.
// The multiplication dot is centred on the height of the minus sign.
// clang-format off
const OwnGlyph own_glyphs[] = {
    // φ
    {0xCB, 8, {"........", "........", ".#.###..", "##.#.##.", "##.#.##.", ".#####..", "...#....", "...#...."}},
    // ω
    {0xCC, 8, {"........", "........", ".#...#..", "##...##.", "##.#.##.", "#######.", ".##.##..", "........"}},
    // α
    {0xD0, 8, {"........", "........", ".###..#.", "##..##..", "##..##..", "##..##..", ".###.##.", "........"}},
    // η
    {0xD1, 8, {"........", "........", "##.###..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".....##."}},
    // b: the face's b, without the spur at the top of its stem that makes it read like Ъ
    {0x62, 14, {"........", "........", "........", ".##.....", ".##.....", ".##.....", ".####...",
                ".##.##..", ".##..##.", ".##..##.", ".##..##.", ".#####..", "........", "........"}},
    // ⋅
    {0xCD, 8, {"........", "........", "........", "...##...", "...##...", "........", "........", "........"}},
    {0xCD, 14, {"........", "........", "........", "........", "........", "........", "...##...",
                "...##...", "........", "........", "........", "........", "........", "........"}},
    // up and down keys: an up arrow beside a down one (the faces' ↕ reads as ‡)
    {0xF9, 8, {".#...#..", "###..#..", ".#...#..", ".#...#..", ".#...#..", ".#..###.", ".#...#..", "........"}},
    {0xF9, 14, {"........", "........", ".#...#..", "###..#..", ".#...#..", ".#...#..", ".#...#..",
                ".#...#..", ".#...#..", ".#...#..", ".#..###.", ".#...#..", "........", "........"}},
    // left and right keys: a left arrow over a right one (the faces' ↔ is too small to read)
    {0xFE, 8, {".#......", "#######.", ".#......", "........", ".....#..", "#######.", ".....#..", "........"}},
    {0xFE, 14, {"........", "........", "..#.....", ".##.....", "#######.", ".##.....", "..#.....",
                "........", ".....#..", ".....##.", "#######.", ".....##.", ".....#..", "........"}},
};
// clang-format on

// Key pictograms of the help strips taken from the console font's arrows.
struct Alias {
    uint8_t byte;
    char32_t glyph;
};
const Alias aliases[] = {
    {0xFA, 0x2191}, // ↑ up key
    {0xFB, 0x2193}, // ↓ down key
};

// Letters with dots, which the Cyrillic faces lack: the base letter plus the accent
// rows of a letter that has it (the rows above that letter's unaccented form).
struct Composed {
    uint8_t byte;
    char32_t base;
    char32_t accented; // a letter carrying the accent
    char32_t plain;    // the same letter without it
};
const Composed composed[] = {
    {0xC8, U'z', 0x17C, U'z'}, // ż: on the first face's z like the others
    {0xC9, U'z', 0xE4, U'a'},  // z̈: diaeresis of ä
    {0xCE, U'x', 0x17C, U'z'}, // ẋ: dot of ż
    {0xCF, U'y', 0x17C, U'z'}, // ẏ
};

int first_ink_row(const Glyph& g) {
    for (size_t r = 0; r < g.size(); ++r)
        if (g[r]) return int(r);
    return int(g.size());
}

// Centre of the ink columns, doubled (0 = leftmost), over rows [from, to); 7 if blank.
int ink_centre2(const Glyph& g, int from, int to) {
    int lo = 8, hi = -1;
    for (int r = from; r < to; ++r)
        for (int c = 0; c < 8; ++c)
            if (g[r] >> (7 - c) & 1) {
                lo = std::min(lo, c);
                hi = std::max(hi, c);
            }
    return hi < 0 ? 7 : lo + hi;
}

class Generator {
  public:
    explicit Generator(const std::vector<PsfFont>& f) : faces(f), height(f[0].height) {}

    Glyph rows(const PsfFont& font, int i) const {
        Glyph g(height, 0);
        for (int r = 0; r < height; ++r)
            g[r] = font.row(i, r);
        return g;
    }

    bool face(char32_t cp, Glyph& g) const {
        for (const auto& font : faces)
            if (font.find(cp) >= 0) {
                g = rows(font, font.find(cp));
                return true;
            }
        return false;
    }

    // Base letter of the first face plus the accent of a face that has both the accented
    // and the plain letter: the rows above the plain one, centred on the base and kept
    // one blank row above it where the cell leaves room.
    bool compose(const Composed& c, Glyph& g) const {
        Glyph base, accented, plain;
        if (!face(c.base, base)) return false;
        bool found = false;
        for (const auto& font : faces)
            if (font.find(c.accented) >= 0 && font.find(c.plain) >= 0) {
                accented = rows(font, font.find(c.accented));
                plain = rows(font, font.find(c.plain));
                found = true;
                break;
            }
        if (!found) return false;
        int top = std::min(first_ink_row(plain), first_ink_row(base));
        Glyph accent(accented.begin(), accented.begin() + top);
        int bottom = top - 1;
        while (bottom >= 0 && accent[bottom] == 0)
            --bottom;
        if (bottom < 0) return false;
        int lift = bottom == first_ink_row(base) - 1 && accent[0] == 0 ? 1 : 0;
        int shift = (ink_centre2(base, 0, height) - ink_centre2(accent, 0, top)) / 2;
        g = base;
        for (int r = lift; r < top; ++r) {
            uint8_t a = accent[r];
            g[r - lift] |= shift >= 0 ? uint8_t(a >> shift) : uint8_t(a << -shift);
        }
        return true;
    }

    // The glyph of byte b; false when nothing provides it.
    bool glyph(int b, Glyph& g) const {
        for (const auto& o : own_glyphs)
            if (o.byte == b && o.height == height) {
                g.assign(height, 0);
                for (int r = 0; r < height; ++r)
                    for (int c = 0; c < 8; ++c)
                        if (o.rows[r][c] == '#') g[r] |= uint8_t(0x80 >> c);
                return true;
            }
        for (const auto& a : aliases)
            if (a.byte == b) return face(a.glyph, g);
        for (const auto& c : composed)
            if (c.byte == b) return compose(c, g);
        char32_t cp = cp866_chars[b];
        if (cp >= 0x20 && face(cp, g)) return true;
        if (cp < 0x20) { // control bytes and DEL: blank cells
            g.assign(height, 0);
            return true;
        }
        return false;
    }

  private:
    const std::vector<PsfFont>& faces;
    int height;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: font_gen OUTPUT.fnt FACE.psf [FALLBACK.psf...]\n";
        return 2;
    }
    std::vector<PsfFont> faces(argc - 2);
    for (int i = 2; i < argc; ++i) {
        PsfFont& font = faces[i - 2];
        std::string err;
        if (!psf_load(argv[i], font, &err)) {
            std::cerr << "font_gen: " << err << "\n";
            return 1;
        }
        if (font.width != 8 || font.height < 1 || font.height > 255 ||
            font.height != faces[0].height) {
            std::cerr << "font_gen: " << argv[i] << ": glyphs are " << font.width << "x"
                      << font.height << ", need 8 pixels wide and " << faces[0].height
                      << " rows like the first font\n";
            return 1;
        }
    }
    int height = faces[0].height;
    std::string bytes;
    bytes += char(height);
    bytes += char(8);
    Generator gen(faces);
    for (int b = 0; b < 256; ++b) {
        Glyph g;
        if (!gen.glyph(b, g)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%02X", b);
            std::cerr << "font_gen: no glyph for byte " << buf << " ("
                      << cp866_code_name(cp866_chars[b]) << ") in " << argv[2]
                      << " or its fallbacks\n";
            return 1;
        }
        bytes.append(g.begin(), g.end());
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "font_gen: cannot write " << argv[1] << "\n";
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
