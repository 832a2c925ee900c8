// The words of a line: see line_words.h.
#include "base/line_words.h"

#include <charconv>
#include <cmath>

#include <fast_float/fast_float.h>

// Cuts a line into views without copying, so the words last only as long as the line's own buffer.
// The number readers then accept a word only if the conversion consumes it to its end.
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> split_words(std::string_view l) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < l.size()) {
        while (i < l.size() && is_blank(l[i]))
            ++i;
        std::size_t j = i;
        while (j < l.size() && !is_blank(l[j]))
            ++j;
        // Trailing blanks leave j equal to i, so no empty word is added.
        if (j > i) w.push_back(l.substr(i, j - i));
        i = j;
    }
    return w;
}

// The end is compared with last before the character there is read, as a view need not be
// terminated.
const char* float_word(const char* first, const char* last, float* v) {
    float f;
    auto r = fast_float::from_chars(first, last, f);
    // Beyond the float range and NaN are no values.
    if (r.ptr == first || r.ptr - first > 40 || (r.ptr != last && !is_blank(*r.ptr)) ||
        !std::isfinite(f))
        return nullptr;
    *v = f;
    return r.ptr;
}

bool word_float(std::string_view s, float* v) {
    // For "1.5 2" the conversion stops at the blank, short of the end: false, though *v already
    // holds 1.5.
    return !s.empty() && float_word(s.data(), s.data() + s.size(), v) == s.data() + s.size();
}

bool word_int(std::string_view s, long long lo, long long hi, long long* v) {
    if (s.empty() || s.size() > 20) return false;
    long long n;
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || n < lo || n > hi) return false;
    *v = n;
    return true;
}

// The bounds must fit an int for the narrowing to keep the value.
bool word_int(std::string_view s, long long lo, long long hi, int* v) {
    long long n;
    if (!word_int(s, lo, hi, &n)) return false;
    *v = int(n);
    return true;
}
