// Numerical settings and the plotting delay from "calc.dat", with built-in
// defaults kept when the file is missing or holds fewer numbers.
#pragma once

extern float kappa1, kappa2, kappa4, epsilon, gamma_, k2, k3, k4, k5, delta_v, del_lmb;
extern unsigned dly; // milliseconds before each plotted pixel (16-bit)

// Reads "calc.dat"-format settings from name. Returns 0 when the file was read,
// 1 when it could not be opened (defaults stay).
int read_calc(const char* name);
// Restores every setting to its default (tests).
void reset_settings();
