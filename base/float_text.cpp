// Floats as text: see float_text.h.
#include "base/float_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __cpp_lib_to_chars >= 201611L
#define FLOAT_TEXT_TO_CHARS 1
#endif

char* float_nine(char* p, float v) {
#ifdef FLOAT_TEXT_TO_CHARS
    return std::to_chars(p, p + float_text_max, v, std::chars_format::general, 9).ptr;
#else
    const int n = std::snprintf(p, float_text_max, "%.9g", double(v));
    return p + (n > 0 ? n : 0);
#endif
}

char* float_shortest(char* p, float v) {
#ifdef FLOAT_TEXT_TO_CHARS
    return std::to_chars(p, p + float_text_max, v, std::chars_format::general).ptr;
#else
    return float_shortest_printf(p, v);
#endif
}

char* float_shortest_printf(char* p, float v) {
    // The fewest digits that read back: each more digit keeps reading back.
    char sci[float_text_max];
    int lo = 1, hi = 9;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        std::snprintf(sci, sizeof sci, "%.*e", mid - 1, double(v));
        if (std::strtof(sci, nullptr) == v)
            hi = mid;
        else
            lo = mid + 1;
    }
    const int n = std::snprintf(sci, sizeof sci, "%.*e", lo - 1, double(v));
    // sci: [-]d[.ddd]e±XX
    const char* e = std::strchr(sci, 'e');
    if (!e || n <= 0) return p;
    const int exp = std::atoi(e + 1);
    if (exp < -4 || exp > 5) {
        std::memcpy(p, sci, std::size_t(n));
        return p + n;
    }
    const char* s = sci;
    if (*s == '-') *p++ = *s++;
    char digits[16];
    int nd = 0;
    for (; s < e; ++s)
        if (*s != '.') digits[nd++] = *s;
    if (exp < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -exp - 1; ++i)
            *p++ = '0';
        std::memcpy(p, digits, std::size_t(nd));
        return p + nd;
    }
    for (int i = 0; i <= exp || i < nd; ++i) {
        if (i == exp + 1) *p++ = '.';
        *p++ = i < nd ? digits[i] : '0';
    }
    return p;
}
