// The screen in words, for what a backend shows beside the picture (the page's
// text for screen readers and its row of keys): the describer the program
// installs, asked when the program waits for a key.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ScreenKey {
    std::string label; // code page 866: the key's name with its label ("F4-Исследование")
    uint16_t word;     // the key word it types
};

struct ScreenText {
    std::string title;           // the frame's title (code page 866, as all texts here)
    std::string menu;            // the title of the menu in use
    std::string item;            // its marked item
    std::string status;          // what the frame shows of its own (a value, a field)
    std::string help;            // the help line
    std::vector<ScreenKey> keys; // the keys the help line names
    bool digits = false;         // a field takes a typed number
};

using ScreenDescriber = void (*)(ScreenText* out);
void set_screen_describer(ScreenDescriber describer);
// The current screen in words; false when no describer is installed.
bool describe_screen(ScreenText* out);
