// The right-hand sides through rhs_table: values at known points, the local linear
// models, parameters read at every call, sin, cos and log kept to the bit, the
// table's completeness.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "integration/rhs.h"
#include "support/equation_setup.h"

namespace {

void params(std::initializer_list<float> p) {
    use_equation(-5, 5, -4, 4, 20, p);
}

struct Case {
    const char* name;
    std::initializer_list<float> params; // a, b, c, d, e, f
    std::function<float()> value;
    double expected;
};

TEST(RightHandSides, ValuesAtKnownPoints) {
    const Case cases[] = {
        // spring with dry friction: rest position of the half-swing with h = +1 is x = 1
        {"fy2 h+", {0, 0, 1, 0}, [] { return rhs_table[2].fy(0.5f, 0, 1); }, 0.5},
        {"fy2 h-", {0, 0, 1, 0}, [] { return rhs_table[2].fy(0.5f, 0, -1); }, -1.5},
        {"v2 rest", {0, 0, 1, 0}, [] { return rhs_table[2].v_lf(1, 0, 1); }, -1},
        {"vx2 rest", {0, 0, 1, 0}, [] { return rhs_table[2].vx_lf(1, 0, 1); }, 0},
        {"v2 quadratic term", {0, 0, 1, 3}, [] { return rhs_table[2].v_lf(1, 2, 0); }, 1 + 2 + 4},
        {"fv4", {0.5f, 0, 1, 0}, [] { return rhs_table[4].fv(0, 2, -1); }, -8},
        {"fy4", {0.5f, 0, 1, 2}, [] { return rhs_table[4].fy(1, 2, 1); }, -1 - 1 - 2 + 1},
        {"fy6 ignores h", {0.5f, 0, 1, 0}, [] { return rhs_table[6].fy(1, 2, 1); }, -2},
        {"fv6", {0.5f, 0, 1, 0}, [] { return rhs_table[6].fv(0, 2, 1); }, -4},
        {"fy7 drag", {0, 0, 1}, [] { return rhs_table[7].fy(0, 2, 1); }, 4},
        {"fv7", {1, 0, 1}, [] { return rhs_table[7].fv(0, 2, -1); }, 2 * (-2 - 1) * 4},
        {"fv8", {1, 0, 1, 0}, [] { return rhs_table[8].fv(0, 2, -1); }, 2 * (-2 - 1) * 4},
        {"v9 bottom", {0, 0, 1, 0, 0, 0}, [] { return rhs_table[9].v_lf(0, 0, 1); }, -2},
        {"vx9",
         {0, 0, 1, 0, 0, 0},
         [] { return rhs_table[9].vx_lf(0.7f, 0, -1); },
         2 * std::sin(0.7)},
        {"vy9", {0, 0, 1, 0, 0, 0}, [] { return rhs_table[9].vy_lf(3, 1); }, 2},
        {"v9 friction term",
         {0, 0, 1, 0, 0, 0.5f},
         [] { return rhs_table[9].v_lf(2, 1, 1); },
         1 - 2 * (std::cos(2.0) + 1)},
        {"fy10", {1, 0, 2, 0, 0, 0.5f}, [] { return rhs_table[10].fy(0, 1, 1); }, -0.5},
        {"v10 top", {0, 0, 1}, [] { return rhs_table[10].v_eb(3.141593f, 0); }, 2},
        {"fy12 drag", {0, 1, 1}, [] { return rhs_table[12].fy(0, 2, -1); }, -4},
        {"fv12", {0, 1, 1}, [] { return rhs_table[12].fv(0, 2, -1); }, 8 * -2},
        {"v14 equilibrium", {1, 1, 1, 0, 1}, [] { return rhs_table[14].v_lf(1, 1, 0); }, 0},
        {"v14", {1, 1, 1, 0, 1}, [] { return rhs_table[14].v_lf(2, 1, 0); }, 0.306853},
        {"v14 prey gone",
         {1, 1, 1, 0, 1},
         [] { return rhs_table[14].v_lf(0, 1, 0); },
         std::log(1 / 1e-40) - 1},
        {"vx14 at x 0", {1, 1, 1, 0, 1}, [] { return rhs_table[14].vx_lf(0, 1, 0); }, 1},
        {"vx14 at y 0", {1, 1, 1, 0, 1}, [] { return rhs_table[14].vx_lf(2, 0, 0); }, 0},
        {"vx14", {1, 1, 1, 0, 1}, [] { return rhs_table[14].vx_lf(2, 1, 0); }, 0.5},
        {"vy14 at y 0", {1, 1, 1, 0, 1}, [] { return rhs_table[14].vy_lf(1, 0); }, 1},
        {"vy14", {1, 2, 1, 0, 1}, [] { return rhs_table[14].vy_lf(1, 4); }, 1.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        params(c.params);
        EXPECT_NEAR(c.value(), c.expected, 1e-5 * (1 + std::fabs(c.expected)));
    }
}

TEST(RightHandSides, PendulumStiffnessFallsBackToCNearAndLeftOfZero) {
    const struct {
        float x;
        float B;
    } cases[] = {{-0.5f, 2}, {0.5f, 2 * 0.958851f}, {-3, 2}};
    for (fn_abf abf : {rhs_table[10].abf, rhs_table[11].abf, rhs_table[12].abf}) {
        for (auto c : cases) {
            params({1, 0, 2});
            float A, B;
            EXPECT_EQ(abf(c.x, 0, 1, &A, &B), 1);
            EXPECT_NEAR(B, c.B, 1e-6) << c.x;
            EXPECT_EQ(A, 1);
        }
    }
}

TEST(RightHandSides, LinearModelsDampingTerms) {
    params({0.5f, 2, 1, 3});
    const struct {
        const char* name;
        fn_abf abf;
        float A, B;
    } cases[] = {{"abf4", rhs_table[4].abf, 0.5f, 3 * 2 + 1.0f},
                 {"abf6", rhs_table[6].abf, 0.5f, 7},
                 {"abf7", rhs_table[7].abf, 0.5f - 1 * 3, 1},
                 {"abf8", rhs_table[8].abf, 0.5f - 3, 7},
                 {"abf12", rhs_table[12].abf, 0.5f - 4 * 3, 0.4546487f}};
    for (const auto& c : cases) {
        float A, B;
        c.abf(2, 3, 1, &A, &B);
        EXPECT_FLOAT_EQ(A, c.A) << c.name;
        EXPECT_FLOAT_EQ(B, c.B) << c.name;
    }
}

TEST(RightHandSides, ParametersAreReadAtEveryCall) {
    params({0, 0, 1});
    EXPECT_FLOAT_EQ(rhs_table[11].fy(1, 0, 0), -std::sin(1.0f));
    params({0, 0, 3});
    EXPECT_FLOAT_EQ(rhs_table[11].fy(1, 0, 0), -3 * std::sin(1.0f));
}

// sin and cos of a repeated argument are kept: every call still gives the
// library's value to the bit, also for arguments that compare equal without
// being the same (0 and -0) and for ones that equal nothing (NaN).
TEST(RightHandSides, RepeatedArgumentsGiveTheLibrarysValueToTheBit) {
    params({0, 0, 1});
    const float nan = std::nanf("");
    const float args[] = {0.7f, 0.7f, 0.0f, -0.0f, -0.0f, 0.0f, nan, nan, 1e-30f, 0.7f};
    for (float x : args) {
        const float sin_part = rhs_table[10].vx_eb(x), cos_part = rhs_table[10].v_eb(x, 0);
        const float want_sin = float(std::sin(double(x)) * 2.0);
        const float want_cos = float(0 - std::cos(double(x)) * 2.0);
        if (std::isnan(x)) {
            EXPECT_TRUE(std::isnan(sin_part) && std::isnan(cos_part));
            continue;
        }
        EXPECT_EQ(std::signbit(sin_part), std::signbit(want_sin)) << x;
        EXPECT_EQ(sin_part, want_sin) << x;
        EXPECT_EQ(cos_part, want_cos) << x;
    }
}

// The kept sin and cos (computed together by sincos) and a kept log of several
// entries give the library's own sin, cos and log to the bit, arguments coming back
// in any order: the schemes' traces rest on it.
TEST(RightHandSides, KeptFunctionsGiveTheLibrarysBits) {
    kept_call<log_d, 4> log_k;
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    uint64_t state = 12345;
    std::vector<double> recent = {0.5};
    int wrong = 0;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double fresh = float(double(state >> 11) / double(1ull << 53) * 40 - 20);
        // Mostly an argument seen a few calls ago, sometimes a new one.
        const double x = (state >> 3) % 4 ? recent[(state >> 7) % recent.size()] : fresh;
        if (recent.size() < 5)
            recent.push_back(fresh);
        else
            recent[(state >> 13) % 5] = fresh;
        if (!same(sin_k(x), std::sin(x)) || !same(cos_k(x), std::cos(x))) ++wrong;
        const double y = std::fabs(x) + 1e-3;
        if (!same(log_k(y), std::log(y))) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

// The schemes call through the table without checking: an equation's scheme must come
// with every function it calls, and the equations integrated otherwise with none.
TEST(RightHandSides, TableGivesEachSchemeAllItsFunctions) {
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        const rhs_set& r = rhs_table[n];
        const bool lf = n == 2 || n == 9 || n == 14;
        const bool eb = n == 4 || (n >= 6 && n <= 8) || (n >= 10 && n <= 12);
        EXPECT_EQ(r.scheme, lf ? level_following : eb ? energy_balance : no_scheme);
        EXPECT_EQ(r.pendulum, n >= 9 && n <= 12);
        EXPECT_EQ(r.fy != nullptr, lf || eb);
        for (bool set : {r.fx_lf != nullptr, r.v_lf != nullptr, r.vx_lf != nullptr,
                         r.vy_lf != nullptr, r.rest_force != nullptr})
            EXPECT_EQ(set, lf);
        for (bool set : {r.fx_eb != nullptr, r.v_eb != nullptr, r.vx_eb != nullptr,
                         r.vy_eb != nullptr, r.fv != nullptr, r.abf != nullptr})
            EXPECT_EQ(set, eb);
    }
}

} // namespace
