// Unicode code points of the PC character set (code page 437), for the
// built-in font converter: glyph pictures of the control codes included.
#pragma once

// cp437_unicode[c] is the character that code c shows; 0 for code 0 (blank).
extern const char32_t cp437_unicode[256];
