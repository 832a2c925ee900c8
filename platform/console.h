// The text console used before graphics start: output in code page 866,
// converted to UTF-8 for the terminal.
#pragma once

// Prints a code page 866 text (printf-style format and arguments) on standard output.
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
