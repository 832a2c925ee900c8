// The screen in words for what a backend shows beside the picture (the page's
// text for screen readers and its row of keys; platform/screen_text.h): the
// frame's title, the menu in use with its marked item, a status line of the tool
// at work, the shown help strip with the keys it names and the keys a frame takes
// without a strip.
#pragma once
#include <string>
#include <vector>

#include "platform/screen_text.h"

// The frame's title (kept, not copied); nullptr for none. frame_screen clears it.
void set_frame_title(const char* text);
const char* frame_title();
// Keys the frame takes beside those of its help strip (the title page's language
// key, "F2-English"). frame_screen clears them.
void set_frame_keys(std::vector<ScreenKey> keys);
// What the tool at work shows (a value, a typed field; code page 866); digits:
// it takes a typed number. It holds while the help strip shown now stays.
void set_screen_status(const std::string& text, bool digits = false);
// Installs the describer (start-up).
void screen_text_install();
