// Error reporters: Error (console, before graphics or without them) and Errorg
// (a short line on the graphics screen). Error codes are plain ints, 0 = success;
// the README lists every code.
#pragma once

// Prints "Error number: %d\n" on the console and waits for one key.
void Error(int i);
// Clears (290, 150)-(450, 170), writes "Error: %d" at (300, 160) in the built-in
// font and the current colour, and waits for two key codes.
void Errorg(int i);
