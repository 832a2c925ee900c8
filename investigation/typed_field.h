// Exact values by typing, into the investigation's number windows (a parameter's
// value, the start point's z and ż): a digit, a minus, a point or a comma opens a
// field; Backspace takes a character back, Enter takes the number, Tab goes to the
// other field of a pair, Esc drops it. A refused number is said on the help line
// while the field stays open. Texts and help lines from "fields.dat" (error 66),
// strips strip_field and strip_field_refused; reads keys with get_che.
#pragma once
#include <string>

// Reads the texts; 0, or 66 when the file cannot be opened or is damaged.
int LoadFieldTexts(const char* name);

// Whether key word k opens a field.
bool opens_field(int k);

struct number_field {
    int window;       // the number window it is typed into
    int x, y;         // where its text is centred, as display_digit writes a value
    std::string text; // typed so far
};

// The help line of a field: one alone, the first or the second of a pair.
enum class field_keys { single, first, second };
enum class field_end { enter, tab, esc };

// Edits f with the keys read, the first of them `first` (the key that opened it,
// 0 for none), until Enter, Tab or Esc.
field_end edit_field(number_field& f, int first, field_keys keys);
// The number a field's text gives, to the nearest float; false when the text is
// no number (digits with a point or comma, a sign, an exponent) or beyond floats.
bool field_number(const std::string& text, float* value);
// Shows why the number is refused until the next key.
void refuse_field(const std::string& why);
// The refusals' lines.
std::string field_not_number(const std::string& text);
std::string field_out_of_range(float lo, float hi);
std::string field_off_plane();
