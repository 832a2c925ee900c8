// Key scripts and PC key codes: see input.h.
#include "platform/input.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/charset.h"
#include "platform/keyboard.h"

namespace {

// Turns key scripts into input items, and characters into PC key words. parse_key_script cuts the
// text into tokens and tries each as a single character, then as a key name, then as a command
// that takes its arguments from the tokens after it. Items go to the caller's sink as they are
// recognised, so those before a bad token have already been handed over when the error is found. A
// caller that wants all or nothing parses once without a sink, then again with one.
struct Named {
    const char* name;
    uint16_t word;
};

// Names are matched without regard to case. A one-character name would never be reached from a
// script, since single characters are taken first.
const Named names[] = {
    {"Enter", KEY_ENTER},
    {"Esc", KEY_ESC},
    {"Space", KEY_SPACE},
    {"Tab", KEY_TAB},
    {"Backspace", KEY_BACKSPACE},
    {"Up", KEY_UP},
    {"Down", KEY_DOWN},
    {"Left", KEY_LEFT},
    {"Right", KEY_RIGHT},
    {"Home", KEY_HOME},
    {"End", KEY_END},
    {"PgUp", KEY_PGUP},
    {"PgDn", KEY_PGDN},
    {"Ins", KEY_INS},
    {"Del", KEY_DEL},
    {"F1", KEY_F1},
    {"F2", KEY_F2},
    {"F3", KEY_F3},
    {"F4", KEY_F4},
    {"F5", KEY_F5},
    {"F6", KEY_F6},
    {"F7", KEY_F7},
    {"F8", KEY_F8},
    {"F9", KEY_F9},
    {"F10", KEY_F10},
    {"Ctrl+Left", KEY_CTRL_LEFT},
    {"Ctrl+Right", KEY_CTRL_RIGHT},
    {"Ctrl+Home", KEY_CTRL_HOME},
    {"Ctrl+End", KEY_CTRL_END},
    {"Ctrl+PgUp", KEY_CTRL_PGUP},
    {"Ctrl+PgDn", KEY_CTRL_PGDN},
};

// Both strings must end together, so F1 does not match F10.
bool same_name(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// Whether the token is one character (a code point, or a letter with its combining
// mark); *byte is its code page 866 byte, 0 when it has none.
bool single_character(const std::string& t, unsigned char* byte) {
    // cp866_next moves i over the first character; reaching the end means the token held nothing
    // more.
    size_t i = 0;
    if (!cp866_next(t, &i, byte)) *byte = 0;
    return i == t.size();
}

} // namespace

// Leaves *word alone when the name is unknown.
bool key_name_word(const std::string& name, uint16_t* word) {
    for (const Named& n : names) {
        if (same_name(name, n.name)) {
            *word = n.word;
            return true;
        }
    }
    return false;
}

// The word holds the scan code in its high byte and the character in its low one. 'a' is entry 28
// of rows, so its scan code is 30 and its word 0x1E61. Ctrl+A, code 1, looks up 'a' by recursion
// and becomes 0x1E01.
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
    // These come before the control letters because Enter, Tab and Backspace are themselves codes
    // between 1 and 26.
    case CH_ENTER:
        return KEY_ENTER;
    case CH_ESC:
        return KEY_ESC;
    case CH_SPACE:
        return KEY_SPACE;
    case CH_TAB:
        return KEY_TAB;
    case CH_BACKSPACE:
        return KEY_BACKSPACE;
    default:
        break;
    }
    // Null entries stand for scan codes without a character here and must be skipped before
    // indexing.
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i)
        if (rows[i] && (rows[i][0] == c || rows[i][1] == c)) return key_word(int(i) + 2, c);
    // Control letters keep the letter's key.
    if (c >= 1 && c <= 26)
        return uint16_t((char_key_word(static_cast<unsigned char>('a' + c - 1)) & 0xFF00) | c);
    // A character found on none of the keys, such as a Cyrillic letter, gets scan code 0.
    return key_word(0, c);
}

// emit may be empty: the text is then only checked. *error is set only when the result is false.
bool parse_key_script(const std::string& text, const ScriptSink& emit, std::string* error) {
    size_t i = 0, line = 1, line_start = 0;
    // The next token with its position; false at the end of the text.
    auto next = [&](std::string& tok, size_t& tl, size_t& tc) {
        // Repeats because blank space can follow a comment and another comment can follow that.
        for (;;) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
                if (text[i] == '\n') {
                    ++line;
                    line_start = i + 1;
                }
                ++i;
            }
            // Only a # at the start of a token opens a comment; inside a token it is an ordinary
            // character.
            if (i < text.size() && text[i] == '#') {
                // Stops at the newline itself, so that the loop above counts the line.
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
        // Columns count bytes from 1.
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
        // Cleared for each token, so a snapshot's path does not pass on to later items.
        path.clear();
        uint16_t w;
        unsigned char c;
        if (single_character(tok, &c)) {
            // Also catches the 0 that single_character gives for a character outside code page
            // 866.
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
            // The next token is the file name whatever it looks like: "snap Enter" writes to a
            // file named Enter.
            if (!next(arg, al, ac)) {
                *error = "key script: " + where(tok, tl, tc) + " needs a file name";
                return false;
            }
            it.kind = InputItem::Snap;
            // Made absolute now, so a later change of the working directory does not move the
            // file.
            if (emit) path = std::filesystem::absolute(arg).string();
        } else if (same_name(tok, "poll") || same_name(tok, "pace")) {
            const bool poll = same_name(tok, "poll");
            char* end = nullptr;
            // strtol sets errno on overflow but never clears it, so an old error would otherwise
            // reject a good number.
            errno = 0;
            // A missing argument gives -1 and fails the range test. *end rejects trailing
            // characters, as in 12x.
            long n = next(arg, al, ac) ? std::strtol(arg.c_str(), &end, 10) : -1;
            if (n < 0 || n > (poll ? 1000000000 : MAX_PACE_MS) || errno || !end || *end) {
                *error =
                    "key script: " + where(tok, tl, tc) +
                    (poll ? " needs a count of polls"
                          : " needs a pause in milliseconds, 0 to " + std::to_string(MAX_PACE_MS));
                return false;
            }
            it.kind = poll ? InputItem::Polls : InputItem::Pace;
            it.value = int(n);
        } else if (same_name(tok, "click") || same_name(tok, "drag") || same_name(tok, "wheel")) {
            // click X Y, drag X1 Y1 X2 Y2 (pressed at the first pixel, let go at the
            // second), wheel X Y N (N notches, positive away from the user).
            const bool drag = same_name(tok, "drag"), wheel = same_name(tok, "wheel");
            long v[4];
            const int count = drag ? 4 : wheel ? 3 : 2;
            for (int k = 0; k < count; ++k) {
                // Even positions are X and odd ones Y, except the third number of wheel, which
                // counts notches.
                const bool is_x = k % 2 == 0 && !(wheel && k == 2);
                const long lo = wheel && k == 2 ? -100 : 0;
                const long hi = wheel && k == 2 ? 100 : is_x ? 639 : 349;
                char* end = nullptr;
                errno = 0;
                // A missing number becomes one below the lowest allowed, so the range test refuses
                // it.
                v[k] = next(arg, al, ac) ? std::strtol(arg.c_str(), &end, 10) : lo - 1;
                if (v[k] < lo || v[k] > hi || errno || !end || *end || (wheel && k == 2 && !v[k])) {
                    *error = "key script: " + where(tok, tl, tc) +
                             (wheel ? " needs a pixel X Y (0-639, 0-349) and notches (-100-100, "
                                      "not 0)"
                                    : " needs pixels X Y of the 640 x 350 screen");
                    return false;
                }
            }
            // The numbers are checked above even without a sink, so a checking run finds the same
            // errors.
            if (emit) {
                const int x = int(v[0]), y = int(v[1]);
                if (wheel) {
                    emit(pointer_item({pointer_kind::wheel, x, y, int(v[2])}), path);
                } else {
                    // A click is let go where it was pressed. "drag 10 10 50 60" gives a press at
                    // 10, 10, then a drag and a release at 50, 60.
                    const int x2 = drag ? int(v[2]) : x, y2 = drag ? int(v[3]) : y;
                    emit(pointer_item({pointer_kind::press, x, y, 0}), path);
                    if (drag) emit(pointer_item({pointer_kind::drag, x2, y2, 0}), path);
                    emit(pointer_item({pointer_kind::release, x2, y2, 0}), path);
                }
            }
            // The events were already emitted above; going on would add the untouched item as one
            // more.
            continue;
        } else {
            *error = "key script: unknown token " + where(tok, tl, tc);
            return false;
        }
        if (emit) emit(it, path);
    }
    return true;
}
