// What every frame repeats: its screen set-up (the screen cleared, a background
// filled, thick lines in a colour), the report of a failure, a refusal on the help
// line, and the keys of a menu in which Up and Down move the mark.
#pragma once

#include "base/globals.h"

// Clears the screen, fills (left, 1)-(right, bottom) in colour fill and leaves
// thick solid lines in colour line.
void frame_screen(int fill, int line, int bottom = pymax - 17, int left = 0, int right = pxmax);
// Shows code with Errorg; 1, the result of a frame that failed.
int frame_failed(int code);
// A choice that cannot be carried out: strip until Esc (its filter takes only Esc),
// then the menu strip again.
void refuse(int strip);
// The next key of the current help strip (key_up); Up and Down move the mark of
// the current menu (*mark its new item) and are not returned.
int menu_key(int* mark);
