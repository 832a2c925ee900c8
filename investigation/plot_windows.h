// The investigation screen's windows (0..30 of toolkit/windows.h): clearing and framing, the three
// plots with their axes and cursors, range strips, number fields, the parameter
// panel's selectors and slider. Owns `array_bar`.
// Draws through platform/graphics.h and the program fonts; reads and writes `origin`.
#pragma once

#include "integration/equation_records.h"
#include "toolkit/fonts.h"
#include "toolkit/windows.h"

extern int array_bar[8]; // saved 3 x 3 block under the one visible bar cursor

void deactivate(int num);  // fill the window with cf
void draw_border(int num); // the two frame lines (cr1, then cr2 inset by dx, dy)
void window_bor(int num);  // deactivate, then draw_border when border != 0

// Named after the windows they work on (toolkit/windows.h: 22 win_phase ... 30 win_current_y).
void window_22_30();    // set up win_phase..win_current_y for `origin`, place the phase cursor
void window_23_24();    // clear the x(t) and y(t) plots (win_xt, win_yt), their labels drawn
void window_22_25_30(); // rewrite the time spans and reset the phase cursor, plots kept

int window_x_middle(int num);    // half the width
int window_y_middle(int num);    // half the height
int window_x_axis();             // column offset of x = 0 in the phase plane
int window_y_axis();             // row offset of y = 0
void window_x_mid_line(int num); // horizontal line at middley
void window_y_mid_line(int num); // vertical line at middlex

void display_digit(int num, int x, int y, float inval); // number field: name and value
// The same with a typed text, the cursor after it.
void display_field(int num, int x, int y, const char* text, bool cursor = true);
int field_chars(int num, int x); // characters of a typed text that fit there
void display_char_extrem(int num, int x, int y, float inval1, float inval2); // horizontal range
void display_ver_extrem(int num, int x, int y, float inval1, float inval2);  // vertical range
// The t ranges of a sweep from `from` to `to` in win_yt_time and win_xt_time;
// unless whole, only the characters that differ from the last sweep's (nothing
// else draws on the strips between the sweeps of a run).
void show_sweep_ranges(float from, float to, bool whole);
void init_origin_conditions(); // the seven current parameter values, win_param_a + i
// Named after the slider panel (win_slider, 18): name, bounds and value of parameter ii in
// win_slider_min, win_slider_max, win_slider_value.
void display_digit_win_18(int ii);

void window_bar_cursor(int num);   // save the block under the cursor, draw the bar
void draw_bar(int num);            // 3 x 3 bar in cr2 at the cursor
void deact_bar_cursor(int num);    // put the saved block back
void window_cross_cursor(int num); // bar -> cross; bars at the cursors of win_xt, win_yt

void window_charac(int num, int x, int y, const char* s); // text centred at an offset
void window_cursor(int num, const char* s);               // clear, then the glyph s at the cursor
int window_upline(int num, int ii, int uu);               // selection mark up uu rows; 1 if moved
int window_downline(int num, int ii, int uu);             // down uu rows; 1 if moved
// The slider's mark at position jj (0..200 from the left end) of its track.
void place_slider_mark(int jj);

// Truncation toward zero into the 16-bit range (NaN gives 0): pixel offsets.
int trunc16(float v);
