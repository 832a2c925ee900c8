// The built-in 8 x 8 font of the screen: the PC character set (code page 437),
// generated at build time from console fonts by tools/builtin_font.
#pragma once
#include <cstdint>

// Glyph of code c: 8 rows, top first; bit 7 is the leftmost pixel.
extern const uint8_t builtin_font_8x8[256][8];
