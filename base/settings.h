// The configuration files: numerical settings and the plotting delay from
// "calc.dat" (built-in defaults kept when the file is missing or holds fewer
// numbers) and the graphics directory word of "bgi_way.dat".
#pragma once

extern float kappa1, kappa2, kappa4, epsilon, gamma_, k2, k3, k4, k5, delta_v, del_lmb;
extern unsigned dly; // milliseconds before each plotted pixel (16-bit)

// Reads the graphics directory word of a "bgi_way.dat"-format file into BgiName
// (at most 19 characters; empty when the file holds no word). Returns 0, or 4
// when the file cannot be opened.
int read_bgi_way(const char* name, char BgiName[20]);
// Reads "calc.dat"-format settings from name. Returns 0 when the file was read,
// 1 when it could not be opened (defaults stay).
int read_calc(const char* name);
// Restores every setting to its default (tests).
void reset_settings();
