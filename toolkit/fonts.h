// Bitmap fonts and text output: the two font slots (p_mem_font, X_Font, Y_Font),
// the current font and colour (p_font, x_font, y_font, y05_font, cp) and the cell
// image sim. Reads the font files; error codes 30-36. Draws through putimage/getpixel.
#pragma once

extern unsigned char* p_mem_font[2]; // glyph data of each slot (two bytes into its buffer)
extern int X_Font[2];                // glyph width of each slot
extern int Y_Font[2];                // glyph height (rows) of each slot

extern unsigned char* p_font; // glyph data of the current font
extern int x_font;            // its glyph width
extern int y_font;            // its glyph height
extern int y05_font;          // y_font / 2
extern int cp;                // current text colour

// Loads font file `name` into slot 0 or 1. 0, or 30-34, 36.
int LoadFont(const char* name, int font_number);
// Makes slot `font_number` current with text colour c. 0, 34 (bad slot) or 35 (not loaded).
int UseFont(int font_number, int c);
// Draws `ts` with its base line at y, first cell at column x, xx extra pixels between cells.
void OutTextxy(int x, int y, const char* ts, int xx);
// Draws a marked-up text: "#NSCC" picks slot N, spacing S and colour CC; "@" ends it.
// 0, or the code of UseFont for a bad sequence.
int OutForxy(int x, int y, const char* ts);
// The code OutForxy would return for ts with the fonts as loaded; draws nothing.
int CheckForxy(const char* ts);
// Releases the buffers of the loaded slots.
void NullFont();
