// Pending input of the keyboard layer (key scripts and queued test input) and
// the PC key codes of key names and characters. Only platform/ includes it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct InputItem {
    enum Kind { Key, Polls, Snap, Quit } kind = Key;
    uint16_t word = 0; // Key: the BIOS key word
    int polls = 0;     // Polls: kbhit calls that find no key before the next item
    std::string path;  // Snap: PNG to write
};

// Parses a key script into items; on an unknown or incomplete token returns
// false with a message naming the token, its line and column.
bool parse_key_script(const std::string& text, std::vector<InputItem>* items, std::string* error);
// Key word of a key name ("Enter", "F4", "Ctrl+PgUp"; case ignored); false when unknown.
bool key_name_word(const std::string& name, uint16_t* word);
// Key word of a typed character (code page 866 byte): the character with the
// scan code of its key on a PC keyboard (0 for characters without one).
uint16_t char_key_word(unsigned char c);

// Appends items to the pending input.
void input_append(const std::vector<InputItem>& items);
// Before graphics start the program reads keys from the terminal (set by platform_init).
void input_use_console(bool on);
// SIGINT and SIGTERM make the next keyboard or delay call throw ProgramQuit.
void input_install_signals();
// Reads one key from the terminal (raw, no echo); returns at once, with Enter,
// when there is no terminal or the platform runs headless.
int console_read_key();
