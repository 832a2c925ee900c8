// Character set table and its conversions: see charset.h.
#include "platform/charset.h"

#include <cstdio>
#include <unordered_map>

// clang-format off
const char32_t cp866_chars[256] = {
    // 0x00: only tab, line feed and carriage return pass
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0x09, 0x0A, 0, 0, 0x0D, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x20-0x7E: ASCII
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0,
    // 0x80: А-Я, а-п
    0x410, 0x411, 0x412, 0x413, 0x414, 0x415, 0x416, 0x417, 0x418, 0x419, 0x41A, 0x41B, 0x41C, 0x41D, 0x41E, 0x41F,
    0x420, 0x421, 0x422, 0x423, 0x424, 0x425, 0x426, 0x427, 0x428, 0x429, 0x42A, 0x42B, 0x42C, 0x42D, 0x42E, 0x42F,
    0x430, 0x431, 0x432, 0x433, 0x434, 0x435, 0x436, 0x437, 0x438, 0x439, 0x43A, 0x43B, 0x43C, 0x43D, 0x43E, 0x43F,
    // 0xB0: our glyphs ± and —; then shades and box drawing
    0xB1, 0x2014, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    // 0xC8-0xD2: our glyphs; ż, z̈ (a sequence only), ², φ, ω, ⋅, ẋ, ẏ, α, η, ³
    0x17C, 0, 0xB2, 0x3C6, 0x3C9, 0x22C5, 0x1E8B, 0x1E8F,
    0x3B1, 0x3B7, 0xB3,
    // 0xD3-0xD5: ≈ ≤ ≥
    0x2248, 0x2264, 0x2265,
    // 0xD6: box drawing and blocks
    0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0: р-я
    0x440, 0x441, 0x442, 0x443, 0x444, 0x445, 0x446, 0x447, 0x448, 0x449, 0x44A, 0x44B, 0x44C, 0x44D, 0x44E, 0x44F,
    // 0xF0: Ё ё Є є Ї ї Ў ў ° and the key pictograms ∙ · √ ■ among № ¤ and no-break space
    0x401, 0x451, 0x404, 0x454, 0x407, 0x457, 0x40E, 0x45E, 0xB0, 0x2219, 0xB7, 0x221A, 0x2116, 0xA4, 0x25A0, 0xA0,
};
// clang-format on

const Cp866Sequence cp866_sequences[] = {
    {0xC9, U'z', 0x308},  // z̈
    {0xC8, U'z', 0x307},  // ż decomposed
    {0xCE, U'x', 0x307},  // ẋ
    {0xCF, U'y', 0x307},  // ẏ
    {0xF0, 0x415, 0x308}, // Ё
    {0xF1, 0x435, 0x308}, // ё
    {0xF4, 0x406, 0x308}, // Ї
    {0xF5, 0x456, 0x308}, // ї
    {0xF6, 0x423, 0x306}, // Ў
    {0xF7, 0x443, 0x306}, // ў
    {0x89, 0x418, 0x306}, // Й
    {0xA9, 0x438, 0x306}, // й
};
// The header declares the table without a size, so other files need this count to walk it.
const int cp866_sequence_count = sizeof cp866_sequences / sizeof cp866_sequences[0];

namespace {

// The reverse of cp866_chars, built once on the first call: 0x410 gives 0x80. Zero entries are
// skipped, so U+0000 is not found and a byte without a character cannot be reached.
const std::unordered_map<char32_t, uint8_t>& byte_of() {
    static const std::unordered_map<char32_t, uint8_t> map = [] {
        std::unordered_map<char32_t, uint8_t> m;
        for (int b = 0; b < 256; ++b)
            if (cp866_chars[b] != 0) m.emplace(cp866_chars[b], uint8_t(b));
        return m;
    }();
    return map;
}

} // namespace

// The caller must pass i below s.size(). On failure cp may be left untouched or hold a partial
// value, so only the returned length tells whether it can be used.
size_t utf8_decode(std::string_view s, size_t i, char32_t& cp) {
    auto b = uint8_t(s[i]);
    // The high bits of the lead byte give the length; a continuation byte or 0xF8 and above gives
    // 0.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // The mask keeps the payload bits of the lead byte, 0x1F for two bytes. For 0xD0 0x90 that
    // leaves 0x10, and the loop makes (0x10 << 6) | 0x10 = 0x410.
    cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        auto c = uint8_t(s[i + k]);
        if ((c >> 6) != 2) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point each length may carry, indexed by n. 0xC0 0x80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// The reverse of utf8_decode, without its checks: surrogates and values beyond U+10FFFF are
// encoded as given, so callers pass valid code points. 0x410 becomes 0xC0 | 0x10 and 0x80 | 0x10,
// that is 0xD0 0x90.
std::string utf8_encode(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | cp >> 6);
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | cp >> 12);
        s += char(0x80 | (cp >> 6 & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | cp >> 18);
        s += char(0x80 | (cp >> 12 & 0x3F));
        s += char(0x80 | (cp >> 6 & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

namespace {

// Only this one block counts; a mark from elsewhere is read as a character of its own.
bool is_combining(char32_t cp) {
    return cp >= 0x300 && cp <= 0x36F;
}

// One character at s[i] (see cp866_next): its length and code point, the combining
// mark after it (0 when none follows) and its byte (-1 when it has none). False
// when the text is malformed at i.
struct Character {
    size_t length = 0;
    char32_t cp = 0, mark = 0;
    int byte = -1;
};

bool read_character(std::string_view s, size_t i, Character& c) {
    c = Character{};
    size_t n = utf8_decode(s, i, c.cp);
    if (n == 0) return false;
    char32_t mark = 0;
    size_t m = 0;
    // Malformed bytes after the first character are no failure here: m is 0, the character stands
    // alone, and the next read at that position reports them.
    if (i + n < s.size() && (m = utf8_decode(s, i + n, mark)) != 0 && is_combining(mark)) {
        c.mark = mark;
        c.length = n + m;
        // A pair missing from the table keeps byte -1 even if its base has a byte, so 'e' with an
        // acute accent is refused instead of silently losing the accent.
        for (int k = 0; k < cp866_sequence_count; ++k)
            if (cp866_sequences[k].base == c.cp && cp866_sequences[k].mark == mark)
                c.byte = cp866_sequences[k].byte;
        return true;
    }
    c.length = n;
    auto it = byte_of().find(c.cp);
    if (it != byte_of().end()) c.byte = it->second;
    return true;
}

} // namespace

std::string cp866_code_name(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(cp));
    return buf;
}

// On failure out keeps the text converted so far, and err is written through without a null check,
// so it must point to an object.
bool cp866_encode(std::string_view utf8, std::string& out, Cp866Error* err) {
    out.clear();
    int line = 1, column = 1;
    size_t i = 0;
    auto reject = [&](std::string what) {
        err->line = line;
        err->column = column;
        err->what = std::move(what);
        return false;
    };
    while (i < utf8.size()) {
        Character c;
        if (!read_character(utf8, i, c)) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "malformed UTF-8 (byte 0x%02X)",
                          unsigned(uint8_t(utf8[i])));
            return reject(buf);
        }
        const char32_t cp = c.cp;
        if (c.mark != 0) {
            if (c.byte < 0) {
                // The position reported is that of the mark, one column after its base.
                ++column;
                return reject("'" + utf8_encode(cp) + utf8_encode(c.mark) + "' (" +
                              cp866_code_name(cp) + " " + cp866_code_name(c.mark) +
                              ") has no code page 866 byte");
            }
            out += char(c.byte);
            i += c.length;
            // Columns count code points, so a decomposed letter at column 3 puts the next
            // character at column 5.
            column += 2;
            continue;
        }
        if (c.byte < 0) {
            // A control character is described in words, so that the message does not contain it
            // raw.
            std::string shown =
                cp < 0x20 || cp == 0x7F ? "control character" : "'" + utf8_encode(cp) + "'";
            return reject(shown + " (" + cp866_code_name(cp) + ") has no code page 866 byte");
        }
        out += char(c.byte);
        i += c.length;
        if (cp == U'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return true;
}

// The lenient counterpart of cp866_encode: false covers both malformed text and a character
// without a byte, and *byte is then unchanged. *i advances either way, so a loop that skips
// failures still ends. *i must be inside the text on entry.
bool cp866_next(std::string_view utf8, size_t* i, unsigned char* byte) {
    Character c;
    if (!read_character(utf8, *i, c)) {
        ++*i;
        return false;
    }
    *i += c.length;
    if (c.byte < 0) return false;
    *byte = static_cast<unsigned char>(c.byte);
    return true;
}

// 0 is unambiguous as the failure value, because U+0000 itself has no entry in the map.
unsigned char unicode_to_cp866(char32_t u) {
    auto it = byte_of().find(u);
    return it == byte_of().end() ? 0 : it->second;
}

std::string cp866_decode(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // The single-character table is tried first, so 0xC8 always gives the composed U+017C,
        // even if it was encoded from 'z' and a dot. The sequences serve only bytes with a zero
        // entry: 0xC9 becomes 'z' followed by U+0308.
        if (cp866_chars[b] != 0) {
            out += utf8_encode(cp866_chars[b]);
            continue;
        }
        bool sequence = false;
        for (int k = 0; k < cp866_sequence_count && !sequence; ++k) {
            if (cp866_sequences[k].byte == b) {
                out += utf8_encode(cp866_sequences[k].base) + utf8_encode(cp866_sequences[k].mark);
                sequence = true;
            }
        }
        if (!sequence) out += char(b); // control bytes and DEL
    }
    return out;
}

std::string printable(std::string_view text) {
    std::string out;
    // Read as unsigned, bytes from 0x80 up are not mistaken for control bytes, so UTF-8 text
    // passes through intact.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        } else {
            out += char(c);
        }
    }
    return out;
}
