// The investigation's windows as pointer areas (toolkit/pointer.h): the area of a
// window, and the present parameter whose field lies under a pixel. Each tool of
// the frame declares what a click on them does while it reads its keys.
#pragma once

#include "toolkit/pointer.h"

// Appends the keys a press types, decided when it comes.
using key_maker = std::function<void(key_list&)>;
key_maker keys_of(key_list keys); // always the same keys

// The drawn box of window win; act decides what an event there types.
pointer_area window_area(int win, std::function<bool(const PointerEvent&, key_list&)> act);
// An area of window win in which a press types the keys of type (ending with
// KEY_POINTER_AGAIN when they lead to the tool that handles the press).
pointer_area press_area(int win, key_maker type);
// The parameter 0..6 present in `origin` whose field (win_param_a + i) holds
// pixel x, y; -1 for none.
int parameter_at(int x, int y);
// The same over the present parameters' fields.
pointer_area parameters_area(key_maker type);
