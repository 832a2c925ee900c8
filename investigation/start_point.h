// The start point of the next run, written only here: its value (`origin.currentX`,
// `origin.currentY`) and its pixel, the phase window's cursor, with the start marks
// of the x(t) and y(t) plots, which follow the pixel. Draws nothing: the phase cursor
// (cursor.h), the plots' set-up (plot_windows.h) and the archive call it. During a run
// the phase window's cursor follows the plotted point (plotting.h) until the plots
// put the start back.
#pragma once

// The default place (about half of the upper ends of the ranges) on the pixel grid of
// the axes, from the phase window's axis offsets.
void start_at_default();
// One move of the cursor by (dx, dy) pixels (rows grow downwards), the value moving by
// as many pixel units. An axis whose range gives no positive step does not move; a move
// that would leave the phase window, or for equation 14 (populations) the open quadrant
// x > 0, y > 0, is taken back.
void start_move(int dx, int dy);
// The start point (x, y) at the pixel (cx, cy), kept inside the phase window; one
// outside equation 14's quadrant gives the default place instead.
void start_set(float x, float y, int cx, int cy);
// The start point (x, y) at the nearest pixel (offsets from the axes in pixel units),
// kept inside the phase window.
void start_at_value(float x, float y);
// The pixel alone (a stored run's start mark); the value stays.
void start_mark_at(int cx, int cy);
// The start marks of the x(t) and y(t) plots at the phase cursor.
void start_marks_follow();
