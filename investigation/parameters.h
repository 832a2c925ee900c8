// The parameter editor: choose one of the parameters a..g present in `origin`
// (win_param_mark holds the mark) and move its value on the slider (win_slider_track),
// a hundredth or, with Ctrl, a tenth of its range per key. Reads keys with get_che
// (platform/keyboard.h).
#pragma once

void parametrs();      // selection until Esc, then the panel is cleared
void parametr(int ii); // slider of parameter ii until Enter
