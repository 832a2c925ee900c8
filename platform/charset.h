// The program's character set: code page 866 with our own glyphs in place of some
// box-drawing characters, and its conversions from and to UTF-8. The one table of the
// console, the window's text input, key scripts, the data converter and the fonts.
#pragma once
#include <cstddef>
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

// One character of UTF-8 text at *i: a code point, or a base character with the
// combining mark of one of cp866_sequences. Advances *i past it (past one byte when
// the text is malformed there) and returns its byte; false when it has none.
bool cp866_next(std::string_view utf8, size_t* i, unsigned char* byte);
// Code page 866 byte of a Unicode character; 0 when the character set lacks it.
unsigned char unicode_to_cp866(char32_t u);

// Converts code page 866 bytes into UTF-8: every byte gives its character (control
// bytes and DEL themselves, the byte of z̈ its base letter and mark).
std::string cp866_decode(std::string_view bytes);

// Decodes the UTF-8 sequence at s[i]; returns its length, 0 when it is malformed (bad
// lead byte, truncated, overlong, a surrogate or beyond U+10FFFF).
size_t utf8_decode(std::string_view s, size_t i, char32_t& cp);
// The UTF-8 bytes of a code point.
std::string utf8_encode(char32_t cp);

// "U+03BE" for a code point.
std::string cp866_code_name(char32_t cp);

// Text for a message: control bytes, DEL and the NUL as escapes (\x0A), the rest as it is.
std::string printable(std::string_view text);
