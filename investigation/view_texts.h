// The texts of the time windows' second view, the animated model and its energy
// account ("view.dat", toolkit/texts.h), and help strip 21, the action menu's keys
// with F2. Error code 130 (the file cannot be opened or is damaged).
#pragma once

#include <string>

// Reads the texts and defines strip 21. 0 or 130.
int LoadViewTexts(const char* path);
// A text by key; empty when not loaded.
const std::string& view_text(const char* key);

// Draws s in font slot 0 (8 x 8) from (x, y_top), broken at blanks into lines of at
// most width pixels, 10 rows apart, on the background already there; the rows used.
int draw_view_text(int x, int y_top, int width, const std::string& s, int colour);
