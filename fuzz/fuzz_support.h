// Shared by the fuzz targets: a private working directory for the files a
// loader reads by name, splitting one input into two files, and a plain font
// for drawing what a loader stored.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// Separates the two files of a loader that reads a pair ("menu.dat" with
// "menu_g.dat", "equation.dat" with "equ_priv.dat"). Without it the second file
// is empty.
inline constexpr char FUZZ_SPLIT[] = "\n#~~ next file ~~#\n";

// Enters a fresh temporary directory (once per process).
void fuzz_enter_workdir();
// Writes bytes to name in the working directory.
void fuzz_write(const char* name, const uint8_t* data, size_t size);
void fuzz_write(const char* name, const std::string& bytes);
// The input cut at the first FUZZ_SPLIT.
std::pair<std::string, std::string> fuzz_split(const uint8_t* data, size_t size);
// Loads an 8 x 14 font of one glyph for every code into both font slots (for drawing
// what was loaded: texts and menus).
void fuzz_load_plain_fonts();
