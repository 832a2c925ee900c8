// Library functions of the integration engine, always in double precision on
// widened float arguments, its angle and step constants, and the finiteness test
// of a trajectory point.
#pragma once
#include <cmath>

inline double sqrt_d(double v) {
    return std::sqrt(v);
}
inline double exp_d(double v) {
    return std::exp(v);
}
inline double log_d(double v) {
    return std::log(v);
}
inline double sin_d(double v) {
    return std::sin(v);
}
inline double cos_d(double v) {
    return std::cos(v);
}
// sin and cos of v at once.
inline void sincos_d(double v, double* s, double* c) {
    ::sincos(v, s, c);
}
inline double fabs_d(double v) {
    return std::fabs(v);
}

// The strip of a pendulum's angle, -pendulum_edge..pendulum_edge, and one whole turn.
constexpr double pendulum_edge = 3.141593;
constexpr double pendulum_turn = 6.283186;
// The turn of the oscillators' step length: an oscillation of angular frequency w
// takes step_turn / w (a little more than 2 pi).
constexpr double step_turn = 6.29058;

inline bool finite_point(float a, float b, float c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}
