// The text console: see console.h. Also the terminal key read used before
// graphics start (input.h).
#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include <termios.h>
#include <unistd.h>

#include "platform/input.h"
#include "platform/platform.h"

char32_t cp866_to_unicode(unsigned char c) {
    static const char16_t high[128] = {
        // 0x80-0xAF: А..Я, а..п
        0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A,
        0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425,
        0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430,
        0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
        0x043C, 0x043D, 0x043E, 0x043F,
        // 0xB0-0xDF: shades and box drawing
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551,
        0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
        0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
        0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588,
        0x2584, 0x258C, 0x2590, 0x2580,
        // 0xE0-0xEF: р..я
        0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A,
        0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
        // 0xF0-0xFF
        0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7,
        0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};
    return c < 0x80 ? char32_t(c) : char32_t(high[c - 0x80]);
}

void console_printf(const char* format, ...) {
    va_list ap, ap2;
    va_start(ap, format);
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(ap2);
        return;
    }
    std::vector<char> text(size_t(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, ap2);
    va_end(ap2);
    std::string out;
    for (int i = 0; i < n; ++i) {
        char32_t u = cp866_to_unicode(static_cast<unsigned char>(text[size_t(i)]));
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    std::fputs(out.c_str(), stdout);
    std::fflush(stdout);
}

int console_read_key() {
    constexpr int ENTER = 13;
    if (platform_headless() || !isatty(STDIN_FILENO)) return ENTER;
    termios saved, raw;
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return ENTER;
    raw = saved;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    unsigned char c = ENTER;
    if (read(STDIN_FILENO, &c, 1) == 1 && c == 27) {
        // The rest of an escape sequence belongs to the same key.
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 1;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        unsigned char rest[16];
        while (read(STDIN_FILENO, rest, sizeof rest) > 0) {
        }
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return c == '\n' ? ENTER : c;
}
