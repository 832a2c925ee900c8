// Title page (Titl, shown once after the graphics screen opens) and the main menu
// (Kadr0, menu 1 with the picture Gr0 in win_menu_picture). Draws with the toolkit;
// refuses items 4 and 5 while there is no example or no reduced equation.
#pragma once

#include <string>

// The title page until a key: true for the language key F2 (the page stays drawn),
// false for any other (the screen cleared). A note, when given, stands in place of the
// last line, in red.
bool Titl(const std::string& note = "");
// The characters of a note that the line holds inside the frame; a longer one is cut.
inline constexpr int title_note_columns = 71;
// The chosen main-menu item 1..5; 0 for Esc or a failure shown; the code of
// UseWind when win_menu_picture cannot be selected.
int Kadr0();
