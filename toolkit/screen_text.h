// The screen in words for what a backend shows beside the picture (the page's
// text for screen readers and its row of keys; platform/screen_text.h): the
// frame's title, the menu in use with its marked item, a status line of the tool
// at work and the shown help strip with the keys it names.
#pragma once
#include <string>

// The frame's title (kept, not copied); nullptr for none. frame_screen clears it.
void set_frame_title(const char* text);
const char* frame_title();
// What the tool at work shows (a value, a typed field; code page 866); digits:
// it takes a typed number. It holds while the help strip shown now stays.
void set_screen_status(const std::string& text, bool digits = false);
// Installs the describer (start-up).
void screen_text_install();
