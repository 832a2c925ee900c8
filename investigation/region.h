// The plotting-region dialogue: doubles or halves the x and y ranges and the
// time span between the bounds 0.001 and 100, shows each accepted change in the
// range strips and writes the region into `origin` on Enter. Reads keys with get_che
// (platform/keyboard.h).
#pragma once

void change_region();
