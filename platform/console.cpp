// The text console: see console.h. Also the terminal key read used before
// graphics start (input.h).
#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include <termios.h>
#include <unistd.h>

#include "platform/charset.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

// Prints formatted code page 866 text as UTF-8 and reads single keys from the terminal without
// waiting for a line end. Output is formatted twice, first to measure and then to fill a buffer,
// and flushed at once so that a prompt is visible before a key is awaited.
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
    const std::string out = cp866_decode(std::string_view(text.data(), size_t(n)));
    std::fputs(out.c_str(), stdout);
    std::fflush(stdout);
}

// Without an interactive terminal this answers Enter at once, so an unattended run does not block.
int console_read_key() {
    if (platform_headless() || !isatty(STDIN_FILENO)) return CH_ENTER;
    termios saved, raw;
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return CH_ENTER;
    raw = saved;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    unsigned char c = CH_ENTER;
    if (read(STDIN_FILENO, &c, 1) == 1 && c == CH_ESC) {
        // The rest of an escape sequence belongs to the same key.
        raw.c_cc[VMIN] = 0;
        // With VMIN 0 the reads end after a tenth of a second of silence, so a lone Esc does not
        // hang.
        raw.c_cc[VTIME] = 1;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        unsigned char rest[16];
        while (read(STDIN_FILENO, rest, sizeof rest) > 0) {
        }
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return c == '\n' ? CH_ENTER : c;
}
