// Element texts: the line an element contributes to a model (ElMod, "el_mod.dat")
// and the line describing it in the element browser (ModEl, "mod_el.dat"), with
// their line pools. Error codes 40-44, 52 and 55 (pool full). Draws with the
// fonts and framed windows of the toolkit.
#pragma once
#include <cstdio>

struct elem {
    char* text[3]; // text[m - 1]: the text of mode m; null when the file gave none
};

constexpr int ELEM_POOL_LINES = 41; // text lines of one element file
constexpr int TEXT_LINE_SIZE = 100; // 98 characters, line end or NUL, NUL

extern elem ElMod[9][4]; // [element - 1][type - 1], from "el_mod.dat"
extern elem ModEl[9][4]; // the same, from "mod_el.dat"
extern char TextElMod[ELEM_POOL_LINES][TEXT_LINE_SIZE];
extern char TextModEl[ELEM_POOL_LINES][TEXT_LINE_SIZE];

int LoadElMod(const char* nameFile); // 0, or 40-44, 52, 55
int LoadModEl(const char* nameFile); // the same for ModEl
// Redraws win_element_line and writes ModEl[el - 1][tip - 1] for mode mod into it at
// (WindXmin + 3, WindYmin + 17) of the window selected on entry; el 0 only
// redraws. A combination outside the table or left out by the file draws no text.
int WriteModEl(int el, int tip, int mod);

// Reads one text line of at most 98 characters into line (the line end stays
// when it fits); skip_blanks first skips white space, blank lines included.
// Shared with the equation catalogue.
void read_text_line(FILE* f, char* line, bool skip_blanks);
