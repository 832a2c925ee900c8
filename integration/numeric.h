// Library functions of the integration engine, always in double precision on
// widened float arguments, and the finiteness test of a trajectory point.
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
inline double fabs_d(double v) {
    return std::fabs(v);
}

inline bool finite_point(float a, float b, float c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}
