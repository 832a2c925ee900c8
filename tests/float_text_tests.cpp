// Floats as text: nine digits exactly as printf writes them, the fewest digits
// that read back, and the same text from the printf-only way the browser build
// takes.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/float_text.h"

namespace {

std::string nine(float v) {
    char buf[float_text_max];
    return std::string(buf, float_nine(buf, v));
}
std::string shortest(float v) {
    char buf[float_text_max];
    return std::string(buf, float_shortest(buf, v));
}
std::string shortest_printf(float v) {
    char buf[float_text_max];
    return std::string(buf, float_shortest_printf(buf, v));
}

// Finite floats of every kind: edges, round decimals, integers, and random bits.
std::vector<float> samples() {
    std::vector<float> v = {0.0f, -0.0f, 1e-45f, -1e-45f, FLT_MIN, FLT_MAX, -FLT_MAX, 0.2f, 0.1f,
                            1.0f / 3, 40, 100000, 1e6f, 123456.7f, 1e-4f, 9.999e-5f, 1e-5f,
                            16777216, 16777217.0f, 1e10f, 1428571392.0f,
                            // ties at the ninth digit, rounded to even
                            1024907.875f, 1049905.625f, 1074903.375f, 1099901.125f};
    uint32_t s = 2463534242u;
    while (v.size() < 300000) {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        const float f = std::bit_cast<float>(s);
        if (std::isfinite(f)) v.push_back(f);
        // And values of the size trajectories have.
        v.push_back(float(int32_t(s)) / 1e6f);
    }
    return v;
}

int significant_digits(const std::string& s) {
    std::string m = s.substr(0, s.find('e'));
    std::string d;
    for (char c : m)
        if (c >= '0' && c <= '9') d += c;
    d.erase(0, d.find_first_not_of('0'));
    d.erase(d.find_last_not_of('0') + 1);
    return std::max<int>(1, int(d.size()));
}

TEST(FloatText, ReadsBackWithTheFewestDigitsTheSameWayInBothBuilds) {
    struct Case {
        float v;
        const char* text;
    } cases[] = {{0.2f, "0.2"},
                 {40, "40"},
                 {100000, "100000"},
                 {1e6f, "1e+06"},
                 {1e-4f, "0.0001"},
                 {1e-5f, "1e-05"},
                 {-0.0f, "-0"},
                 {1e-45f, "1e-45"},
                 {1428571392.0f, "1.4285714e+09"},
                 {123456.7f, "123456.7"},
                 {FLT_MAX, "3.4028235e+38"}};
    for (const Case& c : cases) {
        EXPECT_EQ(shortest(c.v), c.text);
        EXPECT_EQ(shortest_printf(c.v), c.text);
    }
    for (float v : samples()) {
        const std::string s = shortest(v);
        ASSERT_EQ(std::bit_cast<uint32_t>(std::strtof(s.c_str(), nullptr)),
                  std::bit_cast<uint32_t>(v))
            << s;
        ASSERT_EQ(shortest_printf(v), s);
        // One digit fewer does not read back.
        const int n = significant_digits(s);
        if (n > 1) {
            char fewer[64];
            std::snprintf(fewer, sizeof fewer, "%.*e", n - 2, double(v));
            ASSERT_NE(std::strtof(fewer, nullptr), v) << s;
        }
    }
}

TEST(FloatText, NineDigitsAsPrintfWritesThem) {
    for (float v : samples()) {
        char want[64];
        std::snprintf(want, sizeof want, "%.9g", double(v));
        ASSERT_EQ(nine(v), want);
    }
}

} // namespace
