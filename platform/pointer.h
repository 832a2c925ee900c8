// The mouse and touch: pointer events at pixels of the 640 x 350 screen, from the
// backends and key scripts. The program installs a handler (toolkit/pointer.h)
// that turns each event into the keys it stands for, when the program next reads
// a key; a probe says where a press would do something (the pointer's shape).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/keyboard.h"

enum class pointer_kind : uint8_t {
    press,   // the button goes down (a tap begins)
    drag,    // the pointer moves with the button down
    release, // the button comes up
    wheel,   // the wheel turns (clicks: positive away from the user)
};

struct PointerEvent {
    pointer_kind kind = pointer_kind::press;
    int x = 0, y = 0; // screen pixel
    int clicks = 0;   // wheel: notches, positive away from the user
};

// Turns one event into the key words it types, appended to keys (none: the event
// does nothing). Called when the program next reads or polls for a key.
using PointerHandler = void (*)(const PointerEvent& e, std::vector<uint16_t>* keys);
void set_pointer_handler(PointerHandler handler);
// Whether a press at x, y would do something; the pointer shows a hand there.
using PointerProbe = bool (*)(int x, int y);
void set_pointer_probe(PointerProbe probe);
bool pointer_clickable(int x, int y);

// A key word a handler types for a reader that takes the event itself: it finds
// the event with pointer_event().
constexpr int SC_POINTER = 0xF0;
constexpr uint16_t KEY_POINTER = key_word(SC_POINTER, 0);
// Among a handler's keys: the same event once more, handled after the keys before
// it were read (a click that first brings a menu into focus, then chooses in it).
constexpr uint16_t KEY_POINTER_AGAIN = key_word(0xF1, 0);
// The event whose keys are being read.
const PointerEvent& pointer_event();

// Headless input for tests: queue a pointer event behind the queued keys.
void platform_queue_pointer(const PointerEvent& e);
