// Right-hand sides: see rhs.h. The functions are file-local, reached only through
// rhs_table; a function several equations share carries the number of its first
// user (v4 serves 4, 6 and 8). Every function copies its parameters from origin and
// evaluates one expression in the grouping of its formula; sin, cos, log in double
// on widened arguments (sin and cos computed once for a repeated argument), 2/3 as a
// double constant.
#include "integration/rhs.h"

#include <cstdint>
#include <cstring>

#include "integration/equation_records.h"
#include "integration/numeric.h"

namespace {
constexpr double two_thirds = 0.6666666666666666;
constexpr double tiny = 1e-40;

// The schemes evaluate the right-hand side, the level function and its
// gradient at the same point one after the other: sin and cos keep the
// result for the last argument each was called with. The argument is matched
// by its bits, so a kept result is exactly what the call would give.
template <double (*fn)(double)> struct kept_call {
    uint64_t arg = 0;
    double result = 0;
    bool filled = false;
    double operator()(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        if (!filled || bits != arg) {
            result = fn(v);
            arg = bits;
            filled = true;
        }
        return result;
    }
};
kept_call<sin_d> sin_k;
kept_call<cos_d> cos_k;

float pa() {
    return origin.current_param[0];
}
float pb() {
    return origin.current_param[1];
}
float pc() {
    return origin.current_param[2];
}
float pd() {
    return origin.current_param[3];
}
float pe() {
    return origin.current_param[4];
}
float pf() {
    return origin.current_param[5];
}

// Stiffness of the pendulum's local linear model: sin(x)/x scaled, c near 0.
float pendulum_stiffness(float x, float c) {
    if (x > 0.001) return (sin_k(x) * c) / x;
    return c;
}

// One part of the first integral of equation 14: coef (ln(coef / (u q)) + u q / coef - 1).
double lv_part(double coef, double u, double q) {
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
    return (log_d(coef / r) + (u * q / coef - 1)) * coef;
}

// Pieces several equations share: z' = y and the gradient 2y of the kinetic part
// y^2 of a level function, with the signatures of either scheme.
float velocity(float y) {
    return y;
}
float velocity_xy(float, float y) {
    return y;
}
float kinetic_slope(float y) {
    return 2 * y;
}
float kinetic_slope_xy(float, float y) {
    return 2 * y;
}

// Equation 2: spring with a quadratic term and dry friction of magnitude 1.
float fy2(float x, float, float h) {
    const float c = pc(), d = pd();
    return -c * x - (d * x) * x + h;
}
float v2(float x, float y, float h) {
    const float c = pc(), d = pd();
    return (c * x + (d * two_thirds) * x * x - 2 * h) * x + y * y;
}
float vx2(float x, float, float h) {
    const float c = pc(), d = pd();
    return 2 * (c * x + (d * x) * x - h);
}

// Equation 4: as 2 with viscous damping a.
float fy4(float x, float y, float h) {
    const float a = pa(), c = pc(), d = pd();
    return -a * y - c * x - (d * x) * x + h;
}
float v4(float x, float y) {
    const float c = pc(), d = pd();
    return (c * x + (d * two_thirds) * x * x) * x + y * y;
}
float vx4(float x) {
    const float c = pc(), d = pd();
    return 2 * (d * x + c) * x;
}
float fv4(float, float y, float h) {
    const float a = pa();
    return 2 * (h - a * y) * y;
}
int abf4(float x, float, float, float* A, float* B) {
    const float a = pa(), c = pc(), d = pd();
    *A = a;
    *B = d * x + c;
    return 1;
}

// Equation 6: as 4 without dry friction.
float fy6(float x, float y, float) {
    const float a = pa(), c = pc(), d = pd();
    return -a * y - c * x - (d * x) * x;
}
float fv6(float, float y, float) {
    const float a = pa();
    return (-2 * a) * y * y;
}

// Equation 7: linear spring, viscous damping and quadratic drag.
float fy7(float x, float y, float h) {
    const float a = pa(), c = pc();
    return -a * y - c * x + (y * y) * h;
}
float v7(float x, float y) {
    const float c = pc();
    return y * y + (c * x) * x;
}
float vx7(float x) {
    const float c = pc();
    return (2 * c) * x;
}
float fv7(float, float y, float h) {
    const float a = pa();
    return 2 * (h * y - a) * y * y;
}
int abf7(float, float y, float h, float* A, float* B) {
    const float a = pa(), c = pc();
    *A = a - h * y;
    *B = c;
    return 1;
}

// Equation 8: as 7 with the quadratic spring term.
float fy8(float x, float y, float h) {
    const float a = pa(), c = pc(), d = pd();
    return -a * y - c * x - (d * x) * x + (y * y) * h;
}
float fv8(float, float y, float h) {
    const float a = pa();
    return (2 * y) * y * (h * y - a);
}
int abf8(float x, float y, float h, float* A, float* B) {
    const float a = pa(), c = pc(), d = pd();
    *A = a - h * y;
    *B = d * x + c;
    return 1;
}

// Equation 9: pendulum with dry friction f in its pivot.
float fy9(float x, float, float h) {
    const float c = pc(), f = pf();
    return sin_k(x) * (-c) + f * h;
}
float v9(float x, float y, float h) {
    const float c = pc(), f = pf();
    return y * y - 2 * (cos_k(x) * c + (f * h) * x);
}
float vx9(float x, float, float h) {
    const float c = pc(), f = pf();
    return sin_k(x) * (2 * c) - (2 * f) * h;
}

// Equation 10: pendulum with viscous damping and dry friction.
float fy10(float x, float y, float h) {
    const float a = pa(), c = pc(), f = pf();
    return -a * y - sin_k(x) * c + f * h;
}
float v10(float x, float y) {
    const float c = pc();
    return y * y - cos_k(x) * (2 * c);
}
float vx10(float x) {
    const float c = pc();
    return sin_k(x) * (2 * c);
}
float fv10(float, float y, float h) {
    const float a = pa(), f = pf();
    return (h * f - a * y) * (2 * y);
}
int abf10(float x, float, float, float* A, float* B) {
    const float a = pa(), c = pc();
    *A = a;
    *B = pendulum_stiffness(x, c);
    return 1;
}

// Equation 11: damped pendulum.
float fy11(float x, float y, float) {
    const float a = pa(), c = pc();
    return -a * y - sin_k(x) * c;
}
float fv11(float, float y, float) {
    const float a = pa();
    return (-2 * a) * y * y;
}

// Equation 12: pendulum with viscous damping and quadratic drag b.
float fy12(float x, float y, float h) {
    const float a = pa(), b = pb(), c = pc();
    return -a * y - sin_k(x) * c + (b * y) * y * h;
}
float fv12(float, float y, float h) {
    const float a = pa(), b = pb();
    return (2 * y) * y * ((b * h) * y - a);
}
int abf12(float x, float y, float h, float* A, float* B) {
    const float a = pa(), b = pb(), c = pc();
    *A = a - (2 * b) * h * y;
    *B = pendulum_stiffness(x, c);
    return 1;
}

// Equation 14: predators and prey (x the prey, y the predators).
float fx14(float x, float y) {
    const float a = pa(), b = pb();
    return a * x - (b * x) * y;
}
float fy14(float x, float y, float) {
    const float c = pc(), e = pe();
    return -c * y + (e * x) * y;
}
float v14(float x, float y, float) {
    const double a = pa(), b = pb(), c = pc(), e = pe();
    return lv_part(c, x, e) + lv_part(a, y, b);
}
float vx14(float x, float y, float) {
    const float c = pc(), e = pe();
    if (x <= tiny) return 1;
    if (y <= tiny) return 0;
    return e - c / x;
}
float vy14(float x, float y) {
    const float a = pa(), b = pb();
    if (y <= tiny) return 1;
    if (x <= tiny) return 0;
    return b - a / y;
}

constexpr rhs_set none{};

// The force on a resting start point comes from the equation's own right-hand
// side at y = 0, the force the step control tests on the axis during the run
// (with fy14 a point on the prey axis holds, where the level function is not
// defined).
float rest_force2(float x, float ksi) {
    return fy2(x, 0, ksi);
}
float rest_force9(float x, float ksi) {
    return fy9(x, 0, ksi);
}
float rest_force14(float x, float ksi) {
    return fy14(x, 0, ksi);
}

constexpr rhs_set lf(fn_xy fx, fn_xyh fy, fn_xyh v, fn_xyh vx, fn_xy vy, fn_xy rest_force,
                     bool pendulum) {
    rhs_set s{};
    s.scheme = level_following;
    s.pendulum = pendulum;
    s.fx_lf = fx;
    s.fy = fy;
    s.v_lf = v;
    s.vx_lf = vx;
    s.vy_lf = vy;
    s.rest_force = rest_force;
    return s;
}

constexpr rhs_set eb(fn_x fx, fn_xyh fy, fn_xy v, fn_x vx, fn_x vy, fn_xyh fv, fn_abf abf,
                     bool pendulum) {
    rhs_set s{};
    s.scheme = energy_balance;
    s.pendulum = pendulum;
    s.fx_eb = fx;
    s.fy = fy;
    s.v_eb = v;
    s.vx_eb = vx;
    s.vy_eb = vy;
    s.fv = fv;
    s.abf = abf;
    return s;
}
} // namespace

const rhs_set rhs_table[16] = {
    none,
    none,
    lf(velocity_xy, fy2, v2, vx2, kinetic_slope_xy, rest_force2, false),
    none,
    eb(velocity, fy4, v4, vx4, kinetic_slope, fv4, abf4, false),
    none,
    eb(velocity, fy6, v4, vx4, kinetic_slope, fv6, abf4, false),
    eb(velocity, fy7, v7, vx7, kinetic_slope, fv7, abf7, false),
    eb(velocity, fy8, v4, vx4, kinetic_slope, fv8, abf8, false),
    lf(velocity_xy, fy9, v9, vx9, kinetic_slope_xy, rest_force9, true),
    eb(velocity, fy10, v10, vx10, kinetic_slope, fv10, abf10, true),
    eb(velocity, fy11, v10, vx10, kinetic_slope, fv11, abf10, true),
    eb(velocity, fy12, v10, vx10, kinetic_slope, fv12, abf12, true),
    none,
    lf(fx14, fy14, v14, vx14, vy14, rest_force14, false),
    none,
};
