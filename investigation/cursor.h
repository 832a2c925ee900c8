// The phase-plane cursor: picks the start point (start_point.h) with the cursor keys
// and hands it to the x(t) and y(t) plots on Enter. Reads keys with get_che (platform/keyboard.h);
// draws through plot_windows.h.
#pragma once

void move_cursor(int num); // num: the phase plane (win_phase); the time plots and fields follow
