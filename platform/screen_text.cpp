// The screen in words: see screen_text.h.
#include "platform/screen_text.h"

namespace {
// Passes each request to the installed describer with the result emptied first; without one, the
// result stays untouched.
ScreenDescriber current = nullptr;
}

void set_screen_describer(ScreenDescriber describer) {
    current = describer;
}

bool describe_screen(ScreenText* out) {
    if (!current) return false;
    *out = ScreenText{};
    current(out);
    return true;
}
