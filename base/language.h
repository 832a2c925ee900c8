// The language of everything the program writes for a person: Russian (the default)
// or English. Owns the current language, set once by start-up (--lang, else the
// locale) and again by the title page's language key. The texts of a language are a
// data set of their own: the Russian files in the data directory, the English ones
// in its subdirectory en/; the other data files serve both.
#pragma once

#include <string>

enum class language { ru, en };

extern language current_language;

// "ru" or "en"; false for anything else.
bool parse_language(const std::string& code, language* out);
// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty: English when it
// starts with "en", Russian otherwise (also when none is set).
language language_of_locale();
const char* language_code(language l); // "ru", "en"
// The languages provided, for a message: "ru (Russian, the default), en (English)".
const char* languages_provided();

// A message of the program in UTF-8: english, or russian (code page 866, like every
// text of the program) decoded, by the current language.
std::string in_language(const char* english, const char* russian);

// The path of a text file of the current language's data set, relative to the data
// directory: the name itself for Russian, "en/" + name for English.
std::string text_file(const char* name);
// The same, with the language named, for a start-up message (UTF-8): "en/menu.dat of
// the English data set", "menu.dat русского набора данных".
std::string text_file_named(const char* name);
