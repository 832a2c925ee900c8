// The texts of the current language (base/language.h) and what start-up defines from
// them: element texts, models and equation texts, menus with their numbers, the texts
// of the screens, of the equation panel, of the investigation frame's help line, of the
// archive, of the typed values, of tasks and of the time windows' second view with their help
// strips, and the windows whose labels are texts.
#pragma once

#include <string>

// Loads them in this order, releasing menus loaded before: 0, or the first failure's
// code with file naming the file that failed (with its data set; the shared
// menu_g.dat alone).
int load_language_texts(std::string* file);
// Releases the menus (the texts themselves live in fixed tables).
void release_language_texts();
// The windows of the layout tables: 0, or the first refused investigation window's
// code times 100 plus its number.
int define_windows();
