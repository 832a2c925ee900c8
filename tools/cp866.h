// The program's character set: code page 866 with our own glyphs in place of some
// box-drawing characters. One table for the data converter and the font generator:
// for each byte, the Unicode character it is written as in the UTF-8 data sources.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Source character of each byte; 0 where the byte has no single-character source
// (control bytes other than tab, line feed and carriage return; DEL; the bytes below
// that are written only as a base character with a combining mark).
extern const char32_t cp866_chars[256];

// Bytes written as a base character followed by a combining mark: z̈, and the
// decomposed spellings of the letters with dots or breves.
struct Cp866Sequence {
    uint8_t byte;
    char32_t base;
    char32_t mark;
};
extern const Cp866Sequence cp866_sequences[];
extern const int cp866_sequence_count;

// Where and why a conversion stopped: 1-based line and column (in characters).
struct Cp866Error {
    int line = 0;
    int column = 0;
    std::string what;
};

// Converts UTF-8 text into code page 866 bytes, line ends unchanged. On a character
// without a byte, or on malformed UTF-8, returns false and fills *err.
bool cp866_encode(std::string_view utf8, std::string& out, Cp866Error* err);

// "U+03BE" for a code point.
std::string cp866_code_name(char32_t cp);
