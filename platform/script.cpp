// Key scripts and PC key codes: see input.h.
#include "platform/input.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

struct Named {
    const char* name;
    uint16_t word;
};

const Named names[] = {
    {"Enter", key_word(SC_ENTER, 13)},
    {"Esc", key_word(SC_ESC, 27)},
    {"Space", key_word(SC_SPACE, 32)},
    {"Tab", key_word(15, 9)},
    {"Backspace", key_word(14, 8)},
    {"Up", key_word(SC_UP, 0)},
    {"Down", key_word(SC_DOWN, 0)},
    {"Left", key_word(SC_LEFT, 0)},
    {"Right", key_word(SC_RIGHT, 0)},
    {"Home", key_word(SC_HOME, 0)},
    {"End", key_word(SC_END, 0)},
    {"PgUp", key_word(SC_PGUP, 0)},
    {"PgDn", key_word(SC_PGDN, 0)},
    {"Ins", key_word(82, 0)},
    {"Del", key_word(83, 0)},
    {"F1", key_word(SC_F1, 0)},
    {"F2", key_word(SC_F2, 0)},
    {"F3", key_word(SC_F3, 0)},
    {"F4", key_word(SC_F4, 0)},
    {"F5", key_word(SC_F5, 0)},
    {"F6", key_word(SC_F6, 0)},
    {"F7", key_word(SC_F7, 0)},
    {"F8", key_word(SC_F8, 0)},
    {"F9", key_word(SC_F9, 0)},
    {"F10", key_word(SC_F10, 0)},
    {"Ctrl+Left", key_word(SC_CTRL_LEFT, 0)},
    {"Ctrl+Right", key_word(SC_CTRL_RIGHT, 0)},
    {"Ctrl+Home", key_word(SC_CTRL_HOME, 0)},
    {"Ctrl+End", key_word(SC_CTRL_END, 0)},
    {"Ctrl+PgUp", key_word(SC_CTRL_PGUP, 0)},
    {"Ctrl+PgDn", key_word(SC_CTRL_PGDN, 0)},
};

bool same_name(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// One UTF-8 character making up the whole token; 0 otherwise.
char32_t single_character(const std::string& t) {
    auto u = [&](size_t i) { return static_cast<unsigned char>(t[i]); };
    if (t.size() == 1 && u(0) < 0x80) return u(0);
    if (t.size() == 2 && (u(0) >> 5) == 6 && (u(1) >> 6) == 2)
        return char32_t(u(0) & 0x1F) << 6 | (u(1) & 0x3F);
    if (t.size() == 3 && (u(0) >> 4) == 14 && (u(1) >> 6) == 2 && (u(2) >> 6) == 2)
        return char32_t(u(0) & 0x0F) << 12 | char32_t(u(1) & 0x3F) << 6 | (u(2) & 0x3F);
    return 0;
}

// A token for a message: control bytes, DEL and the NUL as escapes (\x00).
std::string printable(const std::string& tok) {
    std::string out;
    for (unsigned char c : tok) {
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

} // namespace

unsigned char unicode_to_cp866(char32_t u) {
    if (u < 0x80) return static_cast<unsigned char>(u);
    for (int c = 0x80; c < 256; ++c)
        if (cp866_to_unicode(static_cast<unsigned char>(c)) == u)
            return static_cast<unsigned char>(c);
    return 0;
}

bool key_name_word(const std::string& name, uint16_t* word) {
    for (const Named& n : names) {
        if (same_name(name, n.name)) {
            *word = n.word;
            return true;
        }
    }
    return false;
}

uint16_t char_key_word(unsigned char c) {
    // Scan codes of the PC keyboard's main block, by character (shifted and not).
    static const char* const rows[] = {
        "1!",    "2@",    "3#",  "4$", "5%", "6^", "7&", "8*", "9(", "0)", "-_", "=+", nullptr,
        nullptr, "qQ",    "wW",  "eE", "rR", "tT", "yY", "uU", "iI", "oO", "pP", "[{", "]}",
        nullptr, nullptr, "aA",  "sS", "dD", "fF", "gG", "hH", "jJ", "kK", "lL", ";:", "'\"",
        "`~",    nullptr, "\\|", "zZ", "xX", "cC", "vV", "bB", "nN", "mM", ",<", ".>", "/?",
    };
    // rows[i] is the key of scan code i + 2.
    switch (c) {
    case 13:
        return key_word(SC_ENTER, 13);
    case 27:
        return key_word(SC_ESC, 27);
    case 32:
        return key_word(SC_SPACE, 32);
    case 9:
        return key_word(15, 9);
    case 8:
        return key_word(14, 8);
    default:
        break;
    }
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i)
        if (rows[i] && (rows[i][0] == c || rows[i][1] == c)) return key_word(int(i) + 2, c);
    // Control letters keep the letter's key.
    if (c >= 1 && c <= 26)
        return uint16_t((char_key_word(static_cast<unsigned char>('a' + c - 1)) & 0xFF00) | c);
    return key_word(0, c);
}

bool parse_key_script(const std::string& text, const ScriptSink& emit, std::string* error) {
    size_t i = 0, line = 1, line_start = 0;
    // The next token with its position; false at the end of the text.
    auto next = [&](std::string& tok, size_t& tl, size_t& tc) {
        for (;;) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
                if (text[i] == '\n') {
                    ++line;
                    line_start = i + 1;
                }
                ++i;
            }
            if (i < text.size() && text[i] == '#') {
                while (i < text.size() && text[i] != '\n')
                    ++i;
                continue;
            }
            break;
        }
        if (i >= text.size()) return false;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        tok = text.substr(start, i - start);
        tl = line;
        tc = start - line_start + 1;
        return true;
    };
    auto where = [](const std::string& tok, size_t l, size_t c) {
        return "'" + printable(tok) + "' at line " + std::to_string(l) + ", column " +
               std::to_string(c);
    };
    std::string tok, arg, path;
    size_t tl, tc, al, ac;
    while (next(tok, tl, tc)) {
        InputItem it;
        path.clear();
        uint16_t w;
        if (char32_t ch = single_character(tok)) {
            unsigned char c = unicode_to_cp866(ch);
            if (c < 0x20 || c == 0x7F) {
                *error = "key script: no key types " + where(tok, tl, tc);
                return false;
            }
            it.word = char_key_word(c);
        } else if (key_name_word(tok, &w)) {
            it.word = w;
        } else if (same_name(tok, "quit")) {
            it.kind = InputItem::Quit;
        } else if (same_name(tok, "snap")) {
            if (!next(arg, al, ac)) {
                *error = "key script: " + where(tok, tl, tc) + " needs a file name";
                return false;
            }
            it.kind = InputItem::Snap;
            if (emit) path = std::filesystem::absolute(arg).string();
        } else if (same_name(tok, "poll")) {
            char* end = nullptr;
            errno = 0;
            long n = next(arg, al, ac) ? std::strtol(arg.c_str(), &end, 10) : -1;
            if (n < 0 || n > 1000000000 || errno || !end || *end) {
                *error = "key script: " + where(tok, tl, tc) + " needs a count of polls";
                return false;
            }
            it.kind = InputItem::Polls;
            it.polls = int(n);
        } else {
            *error = "key script: unknown token " + where(tok, tl, tc);
            return false;
        }
        if (emit) emit(it, path);
    }
    return true;
}
