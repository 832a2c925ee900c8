// Error reporters: Error (console, before graphics or without them) and Errorg
// (a short line on the graphics screen). Error codes are plain ints, 0 = success;
// docs/error-codes.md lists every code.
#pragma once
#include <string>

// Prints "Error number: %d\n" on the console, then the detail line when there
// is one, and waits for one key.
void Error(int i, const std::string& detail = "");
// What a start-up failure with this code means, in one plain sentence in the current
// language (UTF-8); file is the data file being read when the code was raised (empty
// for none).
std::string startup_failure_text(int code, const std::string& file);
// Clears (290, 150)-(450, 170), writes "Error: %d" at (300, 160) in the built-in
// font and the current colour, and waits for two key codes.
void Errorg(int i);
