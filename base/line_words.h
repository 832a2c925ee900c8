// The words of a line of a text file the program reads (an experiment, a task):
// blanks and tabs separate them. A number is a whole word in decimal, as
// base/float_text.h writes it (fast_float: no hexadecimal, no leading '+', the same
// in every locale); a value beyond the float range is none.
#pragma once

#include <string_view>
#include <vector>

bool is_blank(char c);                            // ' ' or '\t'
std::string_view trim_blanks(std::string_view s); // without blanks at either end
std::vector<std::string_view> split_words(std::string_view line);
// A finite float whose word starts at first and ends at last or a blank: the
// word's end, or nullptr.
const char* float_word(const char* first, const char* last, float* v);
bool word_float(std::string_view word, float* v); // the whole word a finite float
// The whole word an integer within lo..hi.
bool word_int(std::string_view word, long long lo, long long hi, long long* v);
bool word_int(std::string_view word, long long lo, long long hi, int* v);
