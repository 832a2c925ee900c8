// The texts of the frames that the program does not read from a menu or catalogue
// file: the help strips, the labels above the model and equation windows and the
// lines of the title page, from "layout.dat" (key=text, toolkit/text_tables.h).
// Error codes 122 (cannot be opened) and 123 (damaged).
#pragma once

#include <string>

// Reads the texts; the ones before stay when the file cannot be used. 0, 122 or 123.
// A title line is "x text": its left edge x (0..639), one blank, the text.
int LoadLayoutTexts(const char* path);
// The text of a key; empty when none is loaded.
const std::string& layout_text(const char* key);
// Title line n (1..15): its left edge and text; false when none is loaded.
bool title_line(int n, int* x, std::string* text);
