// The keyboard and time: PC key codes from the active backend (window events or
// a key script), and delays. Blocking reads sleep; a closed window or an ended
// script throws ProgramQuit (platform/platform.h) out of any of these calls.
#pragma once
#include <cstdint>

// Blocking read of one code: an ordinary key gives its character, an extended
// key gives 0 and, on the next call, its scan code.
int getch();
// Nonzero when a key is waiting (one poll; key scripts count polls).
int kbhit();
// cmd 0: blocking read of the key word, character in the low byte and scan code
// in the high byte (the character is 0 for extended keys). Other commands: 0.
int bioskey(int cmd);
// Waits ms milliseconds in the window; returns at once when headless.
void delay(unsigned ms);

// PC scan codes of the keys the program reads.
enum : int {
    SC_ESC = 1,
    SC_ENTER = 28,
    SC_SPACE = 57,
    SC_F1 = 59,
    SC_F2 = 60,
    SC_F3 = 61,
    SC_F4 = 62,
    SC_F5 = 63,
    SC_F6 = 64,
    SC_F7 = 65,
    SC_F8 = 66,
    SC_F9 = 67,
    SC_F10 = 68,
    SC_HOME = 71,
    SC_UP = 72,
    SC_PGUP = 73,
    SC_LEFT = 75,
    SC_RIGHT = 77,
    SC_END = 79,
    SC_DOWN = 80,
    SC_PGDN = 81,
    SC_CTRL_LEFT = 115,
    SC_CTRL_RIGHT = 116,
    SC_CTRL_END = 117,
    SC_CTRL_PGDN = 118,
    SC_CTRL_HOME = 119,
    SC_CTRL_PGUP = 132,
};

// Key word helpers: (scan << 8) | character.
constexpr uint16_t key_word(int scan, int ch) {
    return uint16_t((scan & 0xFF) << 8 | (ch & 0xFF));
}
