// The plotting-region dialogue: doubles or halves the x and y ranges (about 0)
// and the time span within the bounds 0.001 and 100, shows each accepted change
// in the range strips, says on the help line why a change is refused, and writes
// the region into `origin` on Enter. Reads keys with get_che (platform/keyboard.h).
#pragma once

// Why a key of the dialogue was refused.
enum class region_refusal {
    none,
    range_too_narrow, // a halving would leave the range no wider than 0.002
    range_too_wide,   // a doubling would take an end of the range to 100 or beyond
    span_too_short,   // a halving would leave the time span at 0.001 or below
    span_too_long,    // a doubling would take the time span to 100 or beyond
};

void change_region();
// The wheel over the phase window: each notch away from the user halves the x and
// y ranges, each towards the user doubles them, about the point under pixel (h, v).
// A range keeps 0 inside it (the axes cross in the window); one the dialogue
// would refuse (too narrow, too wide) stays as it was. True when a range changed
// (the caller redraws the plots, as after the dialogue).
bool zoom_region_at(int h, int v, int notches);
