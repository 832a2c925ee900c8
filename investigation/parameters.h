// The parameter editor: choose one of the parameters a..g present in `origin`
// (window 19 holds the mark) and move its value on the slider (window 20),
// a hundredth or, with Ctrl, a tenth of its range per key. Reads keys with get_che.
#pragma once

void parametrs();      // selection until Esc, then the panel is cleared
void parametr(int ii); // slider of parameter ii until Enter
