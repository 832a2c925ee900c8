// The plotting-region dialogue: doubles or halves the x and y ranges and the
// time span between the bounds 0.001 and 100, shows each accepted change in the
// range strips and writes the region into `origin` on Enter. Reads keys with get_che
// (platform/keyboard.h).
#pragma once

void change_region();
// The wheel over the phase window: each notch away from the user halves the x and
// y ranges, each towards the user doubles them, about the point under pixel (h, v).
// A range keeps 0 inside it (the axes cross in the window); one that would pass
// the bounds above, or narrow below twice the lower one, stays as it was. True
// when a range changed (the caller redraws the plots, as after the dialogue).
bool zoom_region_at(int h, int v, int notches);
