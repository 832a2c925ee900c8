// The generated program fonts: file layout, glyphs taken from the console faces, our
// composed letters, and the generator's refusal of a face that cannot fill the set.
#include "cp866.h"
#include "psf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Callers append the file name by plain concatenation, so the closing slash has to stay.
const std::string faces = "/usr/share/consolefonts/";

// Ties a font in the data directory to the rows per glyph and to the console face its glyphs are
// compared with.
struct FontFile {
    const char* name;
    int height;
    const char* face; // first face the generator reads
};
const FontFile fonts[] = {
    {"8x8.fnt", 8, "FullCyrSlav-VGA8.psf.gz"},
    {"8x14lab.fnt", 14, "FullCyrSlav-VGA14.psf.gz"},
};

// A file that can't be opened gives an empty string, not an error; the size assertions that follow
// each font read are what catch it.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One byte per row, the glyphs in byte order after a two-byte header: 'b' (98) of the 14-row font
// starts at 2 + 98 * 14 = 1374. Nothing is bounds-checked here, so assert the font's size before
// calling.
std::vector<uint8_t> glyph_of(const std::string& font, int height, int byte) {
    auto* p = reinterpret_cast<const uint8_t*>(font.data()) + 2 + byte * height;
    return {p, p + height};
}

// A blank glyph gives its height, one past the last row, so "less than the height" means "has
// ink".
int first_ink_row(const std::vector<uint8_t>& g) {
    for (size_t r = 0; r < g.size(); ++r)
        if (g[r]) return int(r);
    return int(g.size());
}

TEST(GeneratedFonts, HeaderAndSizeFitTheFormat) {
    for (const auto& f : fonts) {
        std::string font = read_file(fs::path(PHASELAB_DATA_DIR) / f.name);
        // The header holds the height, then the width of 8; 256 glyphs follow, which makes 2050
        // bytes for 8 rows and 3586 for 14.
        ASSERT_EQ(font.size(), 2u + 256u * f.height) << f.name;
        EXPECT_EQ(uint8_t(font[0]), f.height) << f.name;
        EXPECT_EQ(uint8_t(font[1]), 8) << f.name;
    }
}

TEST(GeneratedFonts, GlyphsComeFromTheConsoleFaceByCharacter) {
    struct Case {
        int byte;
        char32_t cp;
    };
    // Г is the letter some wider faces of the same family draw wrongly at 8 rows.
    const Case cases[] = {{0x41, U'A'},  {0x83, 0x413},  {0x86, 0x416}, {0xEF, 0x44F},
                          {0xF1, 0x451}, {0xFA, 0x2191}, {0xFB, 0x2193}};
    for (const auto& f : fonts) {
        std::string font = read_file(fs::path(PHASELAB_DATA_DIR) / f.name);
        ASSERT_EQ(font.size(), 2u + 256u * f.height);
        PsfFont face;
        std::string err;
        ASSERT_TRUE(psf_load(faces + f.face, face, &err)) << err;
        for (const auto& c : cases) {
            // A negative index means the face lacks the character; the assertion stops the test
            // before such an index reaches row().
            int g = face.find(c.cp);
            ASSERT_GE(g, 0) << f.face << " " << cp866_code_name(c.cp);
            std::vector<uint8_t> expected;
            for (int r = 0; r < f.height; ++r)
                expected.push_back(face.row(g, r));
            EXPECT_EQ(glyph_of(font, f.height, c.byte), expected) << f.name << " byte " << c.byte;
        }
    }
}

TEST(GeneratedFonts, EveryCharacterOfTheSetHasInk) {
    for (const auto& f : fonts) {
        std::string font = read_file(fs::path(PHASELAB_DATA_DIR) / f.name);
        ASSERT_EQ(font.size(), 2u + 256u * f.height);
        for (int b = 0x21; b < 256; ++b) {
            // Codes with a 0 in the table have no character and may be blank, but 0xC9 is checked
            // whatever its entry, being one of the composed letters. The loop starts at 0x21 to
            // leave out the space.
            if (b == 0xFF || (cp866_chars[b] == 0 && b != 0xC9)) continue; // no-break space, DEL
            EXPECT_LT(first_ink_row(glyph_of(font, f.height, b)), f.height)
                << f.name << " byte " << b << " is blank";
        }
    }
}

// The Latin b of the 14-row font: a plain stem, no spur to its left at the top
// (which made it read like the Cyrillic hard sign).
TEST(GeneratedFonts, LatinBOfTheLargeFontHasAPlainStem) {
    std::string font = read_file(fs::path(PHASELAB_DATA_DIR) / "8x14lab.fnt");
    ASSERT_EQ(font.size(), 2u + 256u * 14);
    const std::vector<uint8_t> b = glyph_of(font, 14, 'b');
    const int top = first_ink_row(b);
    // The loop below compares three rows from the top one, so they must lie inside the glyph.
    ASSERT_LT(top + 3, 14);
    // Column of the leftmost pixel, bit 7 being column 0: 0x60 gives 1, an empty row gives 8.
    auto leftmost = [](uint8_t row) {
        int c = 0;
        while (c < 8 && !(row & (0x80 >> c)))
            ++c;
        return c;
    };
    // The first three rows must equal the top row, so neither a spur nor the bowl may show there.
    // Further down the bowl may widen a row to the right, but it still has to start in the stem's
    // column; blank rows are passed over.
    for (int r = top; r < 14; ++r) {
        if (r < top + 3) {
            EXPECT_EQ(b[r], b[top]) << "row " << r << ": the stem alone";
        }
        if (b[r]) {
            EXPECT_EQ(leftmost(b[r]), leftmost(b[top])) << "row " << r << " starts at the stem";
        }
    }
}

TEST(GeneratedFonts, DottedLettersAreTheLetterWithAnAccentAbove) {
    struct Case {
        int byte;
        char base;
    };
    const Case cases[] = {{0xC8, 'z'}, {0xC9, 'z'}, {0xCE, 'x'}, {0xCF, 'y'}};
    for (const auto& f : fonts) {
        std::string font = read_file(fs::path(PHASELAB_DATA_DIR) / f.name);
        ASSERT_EQ(font.size(), 2u + 256u * f.height);
        for (const auto& c : cases) {
            auto base = glyph_of(font, f.height, c.base);
            auto g = glyph_of(font, f.height, c.byte);
            int top = first_ink_row(base);
            // The accent needs at least one row above the empty row that parts it from the letter,
            // hence two free rows over the base.
            ASSERT_GE(top, 2) << f.name;
            for (int r = top; r < f.height; ++r)
                EXPECT_EQ(g[r], base[r]) << f.name << " byte " << c.byte << " row " << r;
            // With the letter's top at row 2, the accent has to start in row 0 and row 1 has to be
            // empty.
            EXPECT_LT(first_ink_row(g), top - 1) << f.name << " byte " << c.byte << ": no accent";
            EXPECT_EQ(g[top - 1], 0) << f.name << " byte " << c.byte << ": accent touches letter";
        }
    }
}

TEST(FontGenerator, RefusesFacesThatCannotFillTheSet) {
    // The generator is looked for beside the program under test. The process id in the output name
    // keeps runs going on at the same time apart.
    fs::path tool = fs::path(PHASELAB_BINARY).parent_path() / "font_gen";
    fs::path out = fs::temp_directory_path() / ("font_gen_tests_" + std::to_string(getpid()));
    struct Case {
        const char* name;
        std::string faces;
        const char* mentions;
    };
    const Case cases[] = {
        {"no_cyrillic", faces + "Lat15-VGA8.psf.gz", "no glyph for byte 0x8"},
        {"mixed_heights", faces + "FullCyrSlav-VGA8.psf.gz " + faces + "Uni2-VGA14.psf.gz", "rows"},
        {"not_a_font", std::string(PHASELAB_TESTS_DIR) + "/font_gen_tests.cpp", "PSF"},
    };
    for (const auto& c : cases) {
        // A file left by an earlier run would otherwise pass for output of this one.
        fs::remove(out);
        // The shell splits the command at spaces, which is how "mixed_heights" passes two faces
        // from one string. Errors go to a file so that the reason for the refusal can be checked
        // too.
        std::string run =
            tool.string() + " " + out.string() + " " + c.faces + " 2>" + out.string() + ".msg";
        EXPECT_NE(std::system(run.c_str()), 0) << c.name;
        std::string message = read_file(out.string() + ".msg");
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.name << ": " << message;
        EXPECT_FALSE(fs::exists(out)) << c.name;
    }
    fs::remove(out.string() + ".msg");
}

} // namespace
