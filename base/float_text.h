// Floats as text that reads back to the same float: nine significant digits (as
// printf's %.9g), or the fewest digits that do (in %g's style: fixed notation for
// exponents -4 to 5, else scientific). Each writes at most float_text_max bytes
// at p, without a terminating NUL, and returns the end.
#pragma once

#include <cstddef>

inline constexpr std::size_t float_text_max = 32;

char* float_nine(char* p, float v);
char* float_shortest(char* p, float v);
// float_shortest by printf and strtof alone, for a standard library without
// floating-point to_chars (the browser build's); the same text.
char* float_shortest_printf(char* p, float v);
