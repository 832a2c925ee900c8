// The numerically integrated reduced equations 2, 4, 6-12 and 14 as types, for the
// schemes instantiated per equation (step_control.cpp) and for rhs_table (rhs.h),
// which wraps them for the callers that go by number. Each type holds the parameters
// it reads, copied from origin.current_param when it is made (the schemes make one
// per step), and its functions inline, every formula in the grouping it is written
// in, so a value is the same to the bit whichever way it is reached. sin, cos and log
// keep their result for the last argument (matched by its bits).
#pragma once
#include <cstdint>
#include <cstring>

#include "integration/equation_records.h"
#include "integration/numeric.h"

// A library function that keeps its results for the last `n` arguments it was
// called with; an argument is matched by its bits, so a kept result is exactly what
// the call would give.
template <double (*fn)(double), int n = 1> struct kept_call {
    uint64_t arg[n] = {};
    double result[n] = {};
    bool filled[n] = {};
    int next = 0;
    double operator()(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int k = 0; k < n; ++k)
            if (filled[k] && arg[k] == bits) return result[k];
        const int k = next;
        next = (next + 1) % n;
        arg[k] = bits;
        filled[k] = true;
        return result[k] = fn(v);
    }
};

// sin and cos of the last two angles, computed together by sincos (whose results
// are those of sin and cos to the bit: tests/rhs_tests.cpp holds the library to it).
struct kept_trig {
    struct entry {
        uint64_t arg;
        double s, c;
        bool filled;
    } entries[2] = {};
    int next = 0;
    const entry& at(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (const entry& e : entries)
            if (e.filled && e.arg == bits) return e;
        entry& e = entries[next];
        next ^= 1;
        e.arg = bits;
        e.filled = true;
        sincos_d(v, &e.s, &e.c);
        return e;
    }
    double sin(double v) { return at(v).s; }
    double cos(double v) { return at(v).c; }
};

// The schemes evaluate the right-hand side, the level function and its gradient at
// the same points one after the other: one kept sin and cos for all of them.
extern kept_trig trig_k;
inline double sin_k(double v) {
    return trig_k.sin(v);
}
inline double cos_k(double v) {
    return trig_k.cos(v);
}

namespace equation_terms {
constexpr double two_thirds = 0.6666666666666666;
constexpr double tiny = 1e-40;

// One part of the first integral of equation 14: coef (ln(coef / (u q)) + u q / coef - 1),
// its log kept in `log_k` (the prey and the predators keep one each).
inline double lv_part(double coef, double u, double q, kept_call<log_d>& log_k) {
    if (coef < tiny) return u * q;
    double r;
    if (u > tiny && q > tiny)
        r = u * q;
    else if (u > tiny)
        r = u * tiny;
    else if (q > tiny)
        r = q * tiny;
    else
        r = tiny;
    return (log_k(coef / r) + (u * q / coef - 1)) * coef;
}
extern kept_call<log_d> log_prey, log_predators;

// Stiffness of the pendulum's local linear model: sin(x)/x scaled, c near 0.
inline float pendulum_stiffness(float x, float c) {
    if (x > 0.001) return (sin_k(x) * c) / x;
    return c;
}
} // namespace equation_terms

enum scheme_kind { no_scheme, level_following, energy_balance };

// What every equation reads: a..f of origin at the time it is made.
struct equation_parameters {
    float a, b, c, d, e, f;
    equation_parameters()
        : a(origin.current_param[0]), b(origin.current_param[1]), c(origin.current_param[2]),
          d(origin.current_param[3]), e(origin.current_param[4]), f(origin.current_param[5]) {}
};

// ---- Level-following equations: fx(x, y), fy(x, y, h), v(x, y, h), vx(x, y, h), vy(x, y)

// The mechanical ones: z' = y and the gradient 2y of the kinetic part y^2.
struct mechanical_level : equation_parameters {
    static constexpr scheme_kind scheme = level_following;
    static float fx(float, float y) { return y; }
    static float vy(float, float y) { return 2 * y; }
};

// Equation 2: spring with a quadratic term and dry friction of magnitude 1.
struct eq2 : mechanical_level {
    static constexpr bool pendulum = false;
    float fy(float x, float, float h) const { return -c * x - (d * x) * x + h; }
    float v(float x, float y, float h) const {
        return (c * x + (d * equation_terms::two_thirds) * x * x - 2 * h) * x + y * y;
    }
    float vx(float x, float, float h) const { return 2 * (c * x + (d * x) * x - h); }
};

// Equation 9: pendulum with dry friction f in its pivot.
struct eq9 : mechanical_level {
    static constexpr bool pendulum = true;
    float fy(float x, float, float h) const { return sin_k(x) * (-c) + f * h; }
    float v(float x, float y, float h) const { return y * y - 2 * (cos_k(x) * c + (f * h) * x); }
    float vx(float x, float, float h) const { return sin_k(x) * (2 * c) - (2 * f) * h; }
};

// Equation 14: predators and prey (x the prey, y the predators).
struct eq14 : equation_parameters {
    static constexpr scheme_kind scheme = level_following;
    static constexpr bool pendulum = false;
    float fx(float x, float y) const { return a * x - (b * x) * y; }
    float fy(float x, float y, float) const { return -c * y + (e * x) * y; }
    float v(float x, float y, float) const {
        using namespace equation_terms;
        return lv_part(c, x, e, log_prey) + lv_part(a, y, b, log_predators);
    }
    float vx(float x, float y, float) const {
        if (x <= equation_terms::tiny) return 1;
        if (y <= equation_terms::tiny) return 0;
        return e - c / x;
    }
    float vy(float x, float y) const {
        if (y <= equation_terms::tiny) return 1;
        if (x <= equation_terms::tiny) return 0;
        return b - a / y;
    }
};

// ---- Energy-balance equations: fx(y), fy(x, y, h), v(x, y), vx(x), vy(y), fv(x, y, h),
// abf(x, y, h, &A, &B)

struct mechanical_balance : equation_parameters {
    static constexpr scheme_kind scheme = energy_balance;
    static float fx(float y) { return y; }
    static float vy(float y) { return 2 * y; }
};

// The spring with its quadratic term (equations 4, 6, 8).
struct spring_energy : mechanical_balance {
    static constexpr bool pendulum = false;
    float v(float x, float y) const {
        return (c * x + (d * equation_terms::two_thirds) * x * x) * x + y * y;
    }
    float vx(float x) const { return 2 * (d * x + c) * x; }
};

// Equation 4: as 2 with viscous damping a.
struct eq4 : spring_energy {
    float fy(float x, float y, float h) const { return -a * y - c * x - (d * x) * x + h; }
    float fv(float, float y, float h) const { return 2 * (h - a * y) * y; }
    void abf(float x, float, float, float* A, float* B) const {
        *A = a;
        *B = d * x + c;
    }
};

// Equation 6: as 4 without dry friction.
struct eq6 : spring_energy {
    float fy(float x, float y, float) const { return -a * y - c * x - (d * x) * x; }
    float fv(float, float y, float) const { return (-2 * a) * y * y; }
    void abf(float x, float, float, float* A, float* B) const {
        *A = a;
        *B = d * x + c;
    }
};

// Equation 7: linear spring, viscous damping and quadratic drag.
struct eq7 : mechanical_balance {
    static constexpr bool pendulum = false;
    float fy(float x, float y, float h) const { return -a * y - c * x + (y * y) * h; }
    float v(float x, float y) const { return y * y + (c * x) * x; }
    float vx(float x) const { return (2 * c) * x; }
    float fv(float, float y, float h) const { return 2 * (h * y - a) * y * y; }
    void abf(float, float y, float h, float* A, float* B) const {
        *A = a - h * y;
        *B = c;
    }
};

// Equation 8: as 7 with the quadratic spring term.
struct eq8 : spring_energy {
    float fy(float x, float y, float h) const { return -a * y - c * x - (d * x) * x + (y * y) * h; }
    float fv(float, float y, float h) const { return (2 * y) * y * (h * y - a); }
    void abf(float x, float y, float h, float* A, float* B) const {
        *A = a - h * y;
        *B = d * x + c;
    }
};

// The pendulum's energy y^2 - 2c cos x (equations 10, 11, 12).
struct pendulum_energy : mechanical_balance {
    static constexpr bool pendulum = true;
    float v(float x, float y) const { return y * y - cos_k(x) * (2 * c); }
    float vx(float x) const { return sin_k(x) * (2 * c); }
};

// Equation 10: pendulum with viscous damping and dry friction.
struct eq10 : pendulum_energy {
    float fy(float x, float y, float h) const { return -a * y - sin_k(x) * c + f * h; }
    float fv(float, float y, float h) const { return (h * f - a * y) * (2 * y); }
    void abf(float x, float, float, float* A, float* B) const {
        *A = a;
        *B = equation_terms::pendulum_stiffness(x, c);
    }
};

// Equation 11: damped pendulum.
struct eq11 : pendulum_energy {
    float fy(float x, float y, float) const { return -a * y - sin_k(x) * c; }
    float fv(float, float y, float) const { return (-2 * a) * y * y; }
    void abf(float x, float, float, float* A, float* B) const {
        *A = a;
        *B = equation_terms::pendulum_stiffness(x, c);
    }
};

// Equation 12: pendulum with viscous damping and quadratic drag b.
struct eq12 : pendulum_energy {
    float fy(float x, float y, float h) const { return -a * y - sin_k(x) * c + (b * y) * y * h; }
    float fv(float, float y, float h) const { return (2 * y) * y * ((b * h) * y - a); }
    void abf(float x, float y, float h, float* A, float* B) const {
        *A = a - (2 * b) * h * y;
        *B = equation_terms::pendulum_stiffness(x, c);
    }
};

// Calls f(E{}) with the type of equation n (2, 4, 6-12, 14); false for the others.
template <class F> bool with_equation(int n, F f) {
    switch (n) {
    case 2:
        f(eq2{});
        return true;
    case 4:
        f(eq4{});
        return true;
    case 6:
        f(eq6{});
        return true;
    case 7:
        f(eq7{});
        return true;
    case 8:
        f(eq8{});
        return true;
    case 9:
        f(eq9{});
        return true;
    case 10:
        f(eq10{});
        return true;
    case 11:
        f(eq11{});
        return true;
    case 12:
        f(eq12{});
        return true;
    case 14:
        f(eq14{});
        return true;
    default:
        return false;
    }
}
