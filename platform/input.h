// Pending input of the keyboard layer (key scripts and queued test input) and
// the PC key codes of key names and characters. Only platform/ includes it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pointer.h"

// One pending input item, eight bytes: a long script stays small in memory.
// The PNG paths of Snap items wait in a queue of their own, in order.
struct InputItem {
    enum Kind : uint8_t { Key, Polls, Snap, Quit, Pace, Pointer } kind = Key;
    uint16_t word = 0; // Key: the BIOS key word; Pointer: kind, wheel clicks << 8
    // Polls: kbhit calls that find no key before the next item; Pace: the pause
    // in milliseconds before each later scripted key in a window or page;
    // Pointer: x | y << 16.
    int32_t value = 0;
};
InputItem pointer_item(const PointerEvent& e);
PointerEvent item_pointer(const InputItem& it);

// Pause before each scripted key in a window or page, so that a person can
// follow a demo; a script's `pace` token sets another, up to the most.
constexpr int DEFAULT_PACE_MS = 350;
constexpr int MAX_PACE_MS = 60000;

// Receives each parsed item with its PNG path (Snap items; empty otherwise).
using ScriptSink = std::function<void(const InputItem&, const std::string& path)>;

// Parses a key script, handing each item to emit (none: only checks the text);
// on an unknown or incomplete token returns false with a message naming the
// token (control bytes as escapes), its line and column.
bool parse_key_script(const std::string& text, const ScriptSink& emit, std::string* error);
// Key word of a key name ("Enter", "F4", "Ctrl+PgUp"; case ignored); false when unknown.
bool key_name_word(const std::string& name, uint16_t* word);

// Appends an item (with its PNG path when it is a Snap) to the pending input.
void input_append(const InputItem& item, const std::string& path);
// Before graphics start the program reads keys from the terminal (set by platform_init).
void input_use_console(bool on);
// SIGINT and SIGTERM ask the program to end (quitting(), keyboard.h).
void input_install_signals();
// Reads one key from the terminal (raw, no echo); returns at once, with Enter,
// when there is no terminal or the platform runs headless.
int console_read_key();

// Pointer events from a backend join its key queue as POINTER_MARK and wait, in
// order, in a queue of their own: pointer_post queues one (false when it was
// merged into a drag still waiting, so that no new mark is needed) and
// pointer_take hands over the one of a mark read back.
constexpr uint16_t POINTER_MARK = key_word(0xF2, 0);
bool pointer_post(const PointerEvent& e);
PointerEvent pointer_take();
// The keys the installed handler gives for e; e becomes pointer_event().
void pointer_keys(const PointerEvent& e, std::vector<uint16_t>* keys);
// Forgets waiting events and the handler's state (platform_clear_input).
void pointer_clear();
