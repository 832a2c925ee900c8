// Trajectory points in the phase plane (window 22), x(t) (23) and y(t) (24):
// one white pixel per point, `dly` milliseconds before each drawn pixel.
// Owns `fl_max`, raised for example 4 with equation 5 when the phase point runs far out.
#pragma once

extern int fl_max;

void display_faza_window(int num, float xgr1, float ygr1); // phase point (x, y)
void display_XT_window(int num, float xgr1, float tgr1);   // x at time t
void display_YT_window(int num, float tgr1, float ygr1);   // y at time t (time first)
