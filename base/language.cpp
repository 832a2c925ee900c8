// The language of the texts: see language.h.
#include "base/language.h"
#include "platform/charset.h"

#include <cstdlib>
#include <cstring>

// Holds one process-wide choice, Russian until assigned, that selects messages and file paths at
// the moment of each call. Parsing a code or the locale only returns a language; it takes effect
// once the caller stores it in current_language.
language current_language = language::ru;

// The match is exact: "EN" or "en_US" fails and leaves *out untouched.
bool parse_language(const std::string& code, language* out) {
    if (code == "ru") {
        *out = language::ru;
        return true;
    }
    if (code == "en") {
        *out = language::en;
        return true;
    }
    return false;
}

language language_of_locale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first non-empty variable settles it, even for a third language: LC_ALL=de_DE with
        // LANG=en_US gives Russian.
        if (v && *v) return std::strncmp(v, "en", 2) == 0 ? language::en : language::ru;
    }
    return language::ru;
}

const char* language_code(language l) {
    return l == language::en ? "en" : "ru";
}

const char* languages_provided() {
    return "ru (Russian, the default), en (English)";
}

std::string in_language(const char* english, const char* russian) {
    return current_language == language::en ? std::string(english) : cp866_decode(russian);
}

std::string text_file(const char* name) {
    return current_language == language::en ? std::string("en/") + name : std::string(name);
}

std::string text_file_named(const char* name) {
    // UTF-8, as the start-up messages print it.
    return text_file(name) + (current_language == language::en
                                  ? " of the English data set"
                                  : cp866_decode(" русского набора данных"));
}
