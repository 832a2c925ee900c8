// The data converter: UTF-8 sources into the program's code page 866 bytes.
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// In C++20 a u8 literal is made of char8_t and does not convert to std::string, so its bytes are
// read through a char pointer up to the terminating zero.
std::string utf8(const char8_t* s) {
    return reinterpret_cast<const char*>(s);
}

struct EncodeCase {
    const char* name;
    std::string source;
    std::string bytes;
};

TEST(Cp866Encode, MapsSourcesToProgramBytes) {
    // A letter followed by a combining mark must give one byte, the same as its composed form: z
    // with U+0307 gives C8, like ż. The encoder therefore has to look past a plain z before
    // writing it, and still keep that z when no mark follows.
    const EncodeCase cases[] = {
        {"ascii_and_line_ends", "A z\r\n9@#\t\n", "A z\r\n9@#\t\n"},
        {"cyrillic", utf8(u8"АЖЯапрЁё №"), "\x80\x86\x9F\xA0\xAF\xE0\xF0\xF1 \xFC"},
        {"key_pictograms", utf8(u8" ∙-Смещение ·√■"),
         " \xF9-\x91\xAC\xA5\xE9\xA5\xAD\xA8\xA5 \xFA\xFB\xFE"},
        {"own_glyphs", utf8(u8"żz̈²φω⋅ẋẏαη³≈≤≥±—"),
         "\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xB0\xB1"},
        {"decomposed_letters", utf8(u8"z\u0307x\u0307\u0415\u0308\u0438\u0306"),
         "\xC8\xCE\xF0\xA9"},
        {"z_before_other_text", utf8(u8"zż z"), "z\xC8 z"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        std::string out;
        Cp866Error err;
        EXPECT_TRUE(cp866_encode(c.source, out, &err)) << c.name << ": " << err.what;
        EXPECT_EQ(out, c.bytes) << c.name;
    }
}

TEST(Cp866Encode, EveryByteOfTheTableRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        char32_t cp = cp866_chars[b];
        // A zero in the table means that the byte has no single code point to test here.
        if (cp == 0) continue;
        std::string source;
        // Encode the code point as UTF-8 by hand so the test does not lean on the converter.
        if (cp < 0x80) {
            source += char(cp);
        } else if (cp < 0x800) {
            // Two-byte form: U+0416 gives D0 from its upper bits and 96 from its lower six.
            source += char(0xC0 | cp >> 6);
            source += char(0x80 | (cp & 0x3F));
        } else {
            // Three-byte form: U+2248 gives E2 89 88. There is no four-byte branch, so table
            // entries must stay below U+10000.
            source += char(0xE0 | cp >> 12);
            source += char(0x80 | (cp >> 6 & 0x3F));
            source += char(0x80 | (cp & 0x3F));
        }
        std::string out;
        Cp866Error err;
        ASSERT_TRUE(cp866_encode(source, out, &err)) << "byte " << b << ": " << err.what;
        EXPECT_EQ(out, std::string(1, char(b))) << cp866_code_name(cp) << " maps to another byte";
    }
}

// Line and column count from 1, and mentions is a piece of text that the error message must
// contain.
struct RejectCase {
    const char* name;
    std::string source;
    int line;
    int column;
    const char* mentions;
};

TEST(Cp866Encode, RejectsWhatHasNoByteNamingLineAndColumn) {
    // Columns count characters, not bytes: the accent after two Cyrillic letters is at column 3
    // although four bytes precede it. A malformed sequence is reported where it starts.
    const RejectCase cases[] = {
        {"greek_xi", utf8(u8"ab\ncdξ\n"), 2, 3, "U+03BE"},
        {"box_corner_replaced_by_our_glyph", utf8(u8"x╔"), 1, 2, "U+2554"},
        {"combining_accent_on_vowel", utf8(u8"\nда\u0301"), 2, 3, "U+0301"},
        {"control_character", "a\x01", 1, 2, "control"},
        {"malformed_utf8", "ok\n\xC3(", 2, 1, "malformed"},
        {"truncated_utf8", "\xE2\x88", 1, 1, "malformed"},
        {"overlong_slash", "\xC0\xAF", 1, 1, "malformed"},
    };
    for (const auto& c : cases) {
        std::string out;
        Cp866Error err;
        EXPECT_FALSE(cp866_encode(c.source, out, &err)) << c.name;
        EXPECT_EQ(err.line, c.line) << c.name;
        EXPECT_EQ(err.column, c.column) << c.name;
        EXPECT_NE(err.what.find(c.mentions), std::string::npos) << c.name << ": " << err.what;
    }
}

TEST(Cp866Decode, EveryByteGivesItsCharacterAndEncodesBack) {
    std::string all;
    // The string includes byte 0, which std::string holds like any other, so decoding must go by
    // length and not stop at a zero.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const std::string text = cp866_decode(all);
    for (int b = 0; b < 256; ++b) {
        const std::string one = cp866_decode(std::string(1, char(b)));
        ASSERT_FALSE(one.empty()) << "byte " << b;
        // Control bytes and DEL stay themselves; every other byte encodes back.
        if (b < 0x20 || b == 0x7F) {
            EXPECT_EQ(one, std::string(1, char(b))) << "byte " << b;
            continue;
        }
        std::string back;
        Cp866Error err;
        ASSERT_TRUE(cp866_encode(one, back, &err)) << "byte " << b << ": " << err.what;
        EXPECT_EQ(back, std::string(1, char(b))) << "byte " << b;
    }
    // These are the characters of bytes C8 to D5 in order. Finding them as one run shows that
    // decoding keeps the byte order and writes z̈ as two code points.
    const std::string glyphs = utf8(u8"żz̈²φω⋅ẋẏαη³≈≤≥"); // outside the macro
    EXPECT_NE(text.find(glyphs), std::string::npos);
}

TEST(Cp866Next, ReadsOneCharacterAtATime) {
    const std::string text = utf8(u8"aφz̈ξ\u0438\u0306") + "\xC3(";
    // A 0 stands for a read that must fail. The index still moves on: past the whole of ξ, but
    // past only the C3 of the broken pair, so that the bracket is read next.
    const unsigned char expected[] = {'a', 0xCB, 0xC9, 0, 0xA9, 0, '('};
    size_t i = 0;
    for (unsigned char want : expected) {
        // Stops the test if an earlier read took too many bytes, before the next one would start
        // beyond the end.
        ASSERT_LT(i, text.size());
        unsigned char b = 0;
        const bool found = cp866_next(text, &i, &b);
        EXPECT_EQ(found, want != 0) << "at " << i;
        if (found) {
            EXPECT_EQ(b, want);
        }
    }
    EXPECT_EQ(i, text.size());
    const char32_t phi = U'φ', box_corner = U'╔'; // outside the macros
    EXPECT_EQ(unicode_to_cp866(phi), 0xCB);
    EXPECT_EQ(unicode_to_cp866(box_corner), 0); // its byte draws z̈
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Cp866Convert, ToolFailsOnUnmappableCharacterAndLeavesNoOutput) {
    namespace fs = std::filesystem;
    fs::path tool = fs::path(PHASELAB_BINARY).parent_path() / "cp866_convert";
    // The process number in the name keeps test processes running at the same time out of each
    // other's files.
    fs::path dir = fs::temp_directory_path() / ("cp866_tests_" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        // Each stream is a temporary, destroyed at the end of its statement, so the file is
        // flushed and closed before the tool reads it.
        std::ofstream(dir / "good.dat", std::ios::binary) << utf8(u8"Ж∙\n");
        std::ofstream(dir / "bad.dat", std::ios::binary) << utf8(u8"Ж\nаbξ\n");
        // An output from an earlier run is put in place, so the later check proves that a failed
        // conversion removes it, not merely that it creates none.
        std::ofstream(dir / "bad.out") << "stale";
    }
    std::string run =
        tool.string() + " " + (dir / "good.dat").string() + " " + (dir / "good.out").string();
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(read_file(dir / "good.out"), "\x86\xF9\n");

    // Standard error goes to a file, because std::system returns only a status and the message has
    // to be read afterwards.
    run = tool.string() + " " + (dir / "bad.dat").string() + " " + (dir / "bad.out").string() +
          " 2>" + (dir / "message").string();
    EXPECT_NE(std::system(run.c_str()), 0);
    std::string message = read_file(dir / "message");
    EXPECT_NE(message.find("bad.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("line 2, column 3"), std::string::npos) << message;
    const std::string named = utf8(u8"'ξ' (U+03BE)"); // outside the macro: not in code page 866
    EXPECT_NE(message.find(named), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(dir / "bad.out"));
    fs::remove_all(dir);
}

} // namespace
