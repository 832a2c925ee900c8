// The keyboard and time: PC key codes from the active backend (window events or
// a key script), and delays. Blocking reads sleep.
//
// Once the program is asked to end (a closed window, SIGINT or SIGTERM, a key
// script's quit or, headless, its end) every call here returns at once: getch
// gives Esc, bioskey(0) the Esc key word, kbhit 1 and delay nothing. Esc leaves
// every frame; a loop that reads keys and does not end on Esc, and code that
// would act on that Esc (save, delete), test quitting() instead, so the frames
// return one by one to main, which releases what was loaded.
#pragma once
#include <cstdint>

// True once the program is asked to end.
bool quitting();

// Blocking read of one code: an ordinary key gives its character, an extended
// key gives 0 and, on the next call, its scan code.
int getch();
// The scan code that the next getch will return after an extended key's 0 (-1 when
// none waits); it stays waiting.
int pending_scan_code();
// Nonzero when a key is waiting (one poll; key scripts count polls).
int kbhit();
// kbhit in two halves, for a long computation: the poll, which never hands
// control away (1 key, 0 none, -1 none and the page is due a turn: a frame to
// show, a delay to sleep), and the turn, which the computation's caller gives
// (nothing outside the browser). Its own loop then needs none of the browser
// build's unwinding, which slows every function it is woven into.
int poll_key();
void give_turn();
// cmd 0: blocking read of the key word, character in the low byte and scan code
// in the high byte (the character is 0 for extended keys). Other commands: 0.
int bioskey(int cmd);
// Blocking read of the 16-bit key word, bioskey(0): the raw reader of the
// investigation's dialogues (scan code high, character low).
int get_che();
// Waits ms milliseconds in the window; returns at once when headless. The page
// sleeps it at its next turn (a poll or a key read), so what is drawn meanwhile
// shows after it.
void delay(unsigned ms);
// The program's clock in milliseconds: real time with a window; headless, the sum
// of the delays asked for, so that a headless run shows the same every time.
uint64_t clock_ms();

// The one set of key codes. getch returns a character code for a key that types
// one and, after a 0, the scan code of any other key; bioskey(0) returns the key
// word (scan << 8) | character.

// Character codes of the keys that type a control character or a blank.
constexpr int CH_BACKSPACE = 8;
constexpr int CH_TAB = 9;
constexpr int CH_ENTER = 13;
constexpr int CH_ESC = 27;
constexpr int CH_SPACE = 32;

// PC scan codes of the keys the program reads.
enum : int {
    SC_ESC = 1,
    SC_BACKSPACE = 14,
    SC_TAB = 15,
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
    SC_INS = 82,
    SC_DEL = 83,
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

// Key word of a typed character (code page 866 byte): the character with the
// scan code of its key on a PC keyboard (0 for characters without one).
uint16_t char_key_word(unsigned char c);

// Key words of the keys above.
constexpr uint16_t KEY_ESC = key_word(SC_ESC, CH_ESC);
constexpr uint16_t KEY_BACKSPACE = key_word(SC_BACKSPACE, CH_BACKSPACE);
constexpr uint16_t KEY_TAB = key_word(SC_TAB, CH_TAB);
constexpr uint16_t KEY_ENTER = key_word(SC_ENTER, CH_ENTER);
constexpr uint16_t KEY_SPACE = key_word(SC_SPACE, CH_SPACE);
constexpr uint16_t KEY_F1 = key_word(SC_F1, 0);
constexpr uint16_t KEY_F2 = key_word(SC_F2, 0);
constexpr uint16_t KEY_F3 = key_word(SC_F3, 0);
constexpr uint16_t KEY_F4 = key_word(SC_F4, 0);
constexpr uint16_t KEY_F5 = key_word(SC_F5, 0);
constexpr uint16_t KEY_F6 = key_word(SC_F6, 0);
constexpr uint16_t KEY_F7 = key_word(SC_F7, 0);
constexpr uint16_t KEY_F8 = key_word(SC_F8, 0);
constexpr uint16_t KEY_F9 = key_word(SC_F9, 0);
constexpr uint16_t KEY_F10 = key_word(SC_F10, 0);
constexpr uint16_t KEY_HOME = key_word(SC_HOME, 0);
constexpr uint16_t KEY_UP = key_word(SC_UP, 0);
constexpr uint16_t KEY_PGUP = key_word(SC_PGUP, 0);
constexpr uint16_t KEY_LEFT = key_word(SC_LEFT, 0);
constexpr uint16_t KEY_RIGHT = key_word(SC_RIGHT, 0);
constexpr uint16_t KEY_END = key_word(SC_END, 0);
constexpr uint16_t KEY_DOWN = key_word(SC_DOWN, 0);
constexpr uint16_t KEY_PGDN = key_word(SC_PGDN, 0);
constexpr uint16_t KEY_INS = key_word(SC_INS, 0);
constexpr uint16_t KEY_DEL = key_word(SC_DEL, 0);
constexpr uint16_t KEY_CTRL_LEFT = key_word(SC_CTRL_LEFT, 0);
constexpr uint16_t KEY_CTRL_RIGHT = key_word(SC_CTRL_RIGHT, 0);
constexpr uint16_t KEY_CTRL_END = key_word(SC_CTRL_END, 0);
constexpr uint16_t KEY_CTRL_PGDN = key_word(SC_CTRL_PGDN, 0);
constexpr uint16_t KEY_CTRL_HOME = key_word(SC_CTRL_HOME, 0);
constexpr uint16_t KEY_CTRL_PGUP = key_word(SC_CTRL_PGUP, 0);
