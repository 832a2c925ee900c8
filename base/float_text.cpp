// Floats as text: see float_text.h.
#include "base/float_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __cpp_lib_to_chars >= 201611L
#define FLOAT_TEXT_TO_CHARS 1
#endif

namespace {

// 10^n for n = -31..54, each the double nearest to it.
constexpr double pow10[] = {
    1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19,
    1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,
    1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,
    1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,
    1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,
    1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44,  1e45,  1e46,
    1e47,  1e48,  1e49,  1e50,  1e51,  1e52,  1e53,  1e54};
constexpr int pow10_min = -31, pow10_max = 54;

double p10(int n) {
    return pow10[n - pow10_min];
}

// The nine digits of %.9g for a finite nonzero v as a number in [1e8, 1e9), from the
// double product with a power of ten; false when the product lies too near a
// rounding tie to decide without the exact value. The product's error (a few units
// of 2^-53 of 1e9) is far below the 1e-6 kept from a tie.
bool nine_digits(float v, uint32_t* digits, int* exp) {
    const double a = std::fabs(double(v));
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    int e2 = int(bits >> 23 & 0xFF) - 126; // a in [2^(e2-1), 2^e2)
    if (e2 == -126) std::frexp(a, &e2);    // a subnormal
    // floor((e2 - 1) log10 2), then at most one step to the decade of a.
    int k = ((e2 - 1) * 78913) >> 18;
    if (k - 1 < pow10_min || 8 - k + 1 > pow10_max) return false;
    k += a >= p10(k + 1);
    k -= a < p10(k);
    const double scaled = a * p10(8 - k);
    uint64_t whole = uint64_t(scaled);
    const double frac = scaled - double(whole);
    if (std::fabs(frac - 0.5) < 1e-6) return false;
    whole += frac > 0.5;
    if (!(whole >= 100000000 && whole < 1000000000)) return false;
    *digits = uint32_t(whole);
    *exp = k;
    return true;
}

using u128 = unsigned __int128;

// The digits of n (in [1e8, 1e9)) as the bytes of a number, the first in the
// lowest byte (values 0-9): four-digit halves, then pairs, then single digits,
// each step on all lanes at once.
u128 nine_digit_bytes(uint32_t n) {
    const uint64_t rest = n % 100000000;
    const uint64_t x = rest / 10000 | (rest % 10000) << 32;    // abcd, efgh
    const uint64_t q = (x * 10486) >> 20 & 0x0000007F0000007F; // ab, ef
    const uint64_t y = q | (x - 100 * q) << 16;                // ab, cd, ef, gh
    const uint64_t t = (y * 103) >> 10 & 0x000F000F000F000F;   // tens of each pair
    const uint64_t z = t | (y - 10 * t) << 8;                  // a, b, ... h
    return u128(n / 100000000) | u128(z) << 8;
}

// The low n bytes of v.
u128 low_bytes(u128 v, int n) {
    return v & ((u128(1) << (8 * n)) - 1);
}

// The sixteen bytes of v at p, the lowest first.
void store(char* p, u128 v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 16);
    } else {
        for (int i = 0; i < 16; ++i)
            p[i] = char(uint8_t(v >> (8 * i)));
    }
}

// v with c put in at byte at (the bytes from there on one higher).
u128 insert_byte(u128 v, int at, char c) {
    return low_bytes(v, at) | u128(uint8_t(c)) << (8 * at) | (v >> (8 * at)) << (8 * (at + 1));
}

// %.9g written from the digits n of exponent k: fixed notation for exponents -4 to
// 8, trailing zeros of the fraction left out. The text is put together in a number
// without branches on the digits (they vary unpredictably along a trajectory) and
// stored at once; writes at most 17 bytes (some past the end it returns).
char* nine_text(char* p, bool negative, uint32_t n, int k) {
    *p = '-';
    p += negative;
    const u128 raw = nine_digit_bytes(n);
    // The digits up to the last that is not a trailing zero (the first never is).
    const uint64_t low = uint64_t(raw);
    const int len = raw >> 64 ? 9 : (63 - __builtin_clzll(low)) / 8 + 1;
    const u128 digits = raw + (u128(0x30) << 64 | 0x3030303030303030);
    if (k >= 0 && k < 9) { // the point after the whole part, unless nothing follows it
        const u128 text = insert_byte(digits, k + 1, '.');
        store(p, text);
        return p + (len > k + 1 ? len + 1 : k + 1);
    }
    if (k < 0 && k >= -4) { // "0.", zeros, the digits
        const int lead = 1 - k;
        const u128 text = low_bytes(0x303030302E30, lead) | digits << (8 * lead);
        store(p, text);
        return p + lead + len;
    }
    // d.ddde+XX
    const u128 text = insert_byte(digits, 1, '.');
    store(p, text);
    p += len > 1 ? len + 1 : 1;
    const int e = k < 0 ? -k : k; // below 100: two digits, as printf writes at least
    const char exponent[4] = {'e', k < 0 ? '-' : '+', char('0' + e / 10), char('0' + e % 10)};
    std::memcpy(p, exponent, 4);
    return p + 4;
}

} // namespace

char* float_nine(char* p, float v) {
    if (v == 0) {
        if (std::signbit(v)) *p++ = '-';
        *p++ = '0';
        return p;
    }
    uint32_t digits;
    int k;
    if (std::isfinite(v) && nine_digits(v, &digits, &k))
        return nine_text(p, std::signbit(v), digits, k);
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
