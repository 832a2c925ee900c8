// Closed-form integration: see closed_form.h.
#include "integration/closed_form.h"

#include "base/errors.h"
#include "base/settings.h"
#include "integration/equation_records.h"
#include "integration/numeric.h"
#include "integration/trajectory.h"

int sign_f(float value) {
    return value >= 0 ? 1 : -1;
}

float abs_f(float value) {
    return value >= 0 ? value : -value;
}

float closed_form_eta(int n_eq, float v, float data_c) {
    if (n_eq == 1 || n_eq == 3 || n_eq == 13) return -sign_f(v) / data_c;
    return 0;
}

namespace {
// The basis solutions u1, u2 of x'' + a x' + c x = 0 behind the transition
// coefficients, and their derivatives, at time t (in double).
struct basis {
    double u1, u2, du1, du2;
};
basis basis_at(double t, float d, float s, float lambda1, float lambda2, float omega) {
    if (d > 0) {
        const double e1 = exp_d(lambda1 * t), e2 = exp_d(lambda2 * t);
        return {e1, e2, lambda1 * e1, lambda2 * e2};
    }
    if (d < 0) {
        const double E = exp_d(-s * t), co = cos_d(omega * t), si = sin_d(omega * t);
        return {E * co, E * si, E * (-s * co - omega * si), E * (omega * co - s * si)};
    }
    const double e = exp_d(lambda1 * t);
    return {e, t * e, lambda1 * e, (1 + lambda1 * t) * e};
}

// The time within a step of length delta at which the motion c1 u1 + c2 u2
// reaches the velocity ys: Newton's method on the closed form, kept inside the
// bracket of the step (bisection where a Newton step would leave it).
double crossing_time(double c1, double c2, double ys, float a, float c, float d, float s,
                     float lambda1, float lambda2, float delta, float omega) {
    auto off = [&](double t, double* slope) {
        const basis b = basis_at(t, d, s, lambda1, lambda2, omega);
        const double y = c1 * b.du1 + c2 * b.du2, xi = c1 * b.u1 + c2 * b.u2;
        *slope = -a * y - c * xi;
        return y - ys;
    };
    double slope;
    double lo = 0, hi = delta;
    const double f_lo = off(lo, &slope), f_hi = off(hi, &slope);
    if (!(f_lo * f_hi < 0)) return std::fabs(f_lo) < std::fabs(f_hi) ? lo : hi;
    double t = delta * f_lo / (f_lo - f_hi);
    for (int i = 0; i < 60; ++i) {
        const double f = off(t, &slope);
        if (f == 0) return t;
        ((f > 0) == (f_lo > 0) ? lo : hi) = t;
        double next = slope != 0 ? t - f / slope : lo;
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        const bool done = std::fabs(next - t) <= 1e-14 * delta;
        t = next;
        if (done) break;
    }
    return t;
}
} // namespace

int calculate_solutions(float arra[3], const float arra_line[3], int number_equation, float data_a,
                        float data_c, float data_g, float d, float s, float lambda1, float lambda2,
                        float delta, float omega, const float bet[4]) {
    const float tau = arra_line[0], x = arra_line[1], y = arra_line[2];
    const bool dry = number_equation == 1 || number_equation == 3;
    float eta = 0;
    if (dry) {
        if (y != 0) {
            eta = closed_form_eta(number_equation, y, data_c);
        } else {
            const float lo = -1 / data_c, hi = 1 / data_c;
            if (lo <= x && x <= hi) {
                arra[0] = tau + delta;
                arra[1] = x;
                arra[2] = y;
                return 1;
            }
            eta = x < lo ? lo : hi;
        }
    } else if (number_equation == 13) {
        // Friction against the velocity relative to the belt. On the line y = g
        // static friction carries the body while |c*x + a*g| <= 1.
        if (y != data_g) {
            eta = closed_form_eta(13, y - data_g, data_c);
        } else {
            const float lo = (-1 - data_a * data_g) / data_c, hi = (1 - data_a * data_g) / data_c;
            // At the end of the band the belt carries the body out of it: the spring
            // holds it back (slower than the belt, eta = 1/c) or pushes it ahead.
            const bool out_hi = x > hi || (x == hi && data_g > 0);
            const bool out_lo = x < lo || (x == lo && data_g < 0);
            if (!out_hi && !out_lo) {
                float xn = x + data_g * delta;
                float tn = tau + delta;
                // The last carried point is the end of the band, reached at its exact time.
                if (xn > hi) {
                    xn = hi;
                    tn = tau + (hi - x) / data_g;
                } else if (xn < lo) {
                    xn = lo;
                    tn = tau + (lo - x) / data_g;
                }
                arra[0] = tn;
                arra[1] = xn;
                arra[2] = y;
                return data_g == 0 ? 1 : 0;
            }
            eta = out_hi ? 1 / data_c : -1 / data_c;
        }
    }
    const float xi = x - eta;
    float c1, c2;
    if (d > 0) {
        c1 = (y - lambda2 * xi) / (lambda1 - lambda2);
        c2 = (y - lambda1 * xi) / (lambda2 - lambda1);
    } else if (d < 0) {
        c1 = xi;
        c2 = (xi * s + y) / omega;
    } else {
        c1 = xi;
        c2 = y - xi * lambda1;
    }
    float tn = tau + delta;
    float xn = c1 * bet[0] + c2 * bet[1] + eta;
    float yn = c1 * bet[2] + c2 * bet[3];
    if (dry || number_equation == 13) {
        const float ys = dry ? 0 : data_g;
        if ((yn - ys) * (y - ys) < 0) {
            // The step crossed the switching line: it ends where the exact motion
            // meets the line, at the exact time.
            const double t =
                crossing_time(c1, c2, ys, data_a, data_c, d, s, lambda1, lambda2, delta, omega);
            const basis b = basis_at(t, d, s, lambda1, lambda2, omega);
            xn = float(c1 * b.u1 + c2 * b.u2 + eta);
            yn = ys;
            tn = float(tau + t);
        }
    }
    arra[0] = tn;
    arra[1] = xn;
    arra[2] = yn;
    return 0;
}

int closed_form_start(closed_form_run* run, int n_eq, float x0, float y0) {
    closed_form_run& r = *run;
    r = closed_form_run{};
    r.n_eq = n_eq;
    r.point[0] = 0;
    r.point[1] = x0;
    r.point[2] = y0;
    r.a = origin.current_param[0];
    r.c = origin.current_param[2];
    r.g = origin.current_param[6];
    if (r.c <= 0) return err_c_not_positive;
    const float a = r.a, c = r.c;
    r.s = a / 2;
    r.d = a * a / 4 - c;
    const float s = r.s;
    if (r.d > 0) {
        r.lambda1 = -s - sqrt_d(r.d);
        r.lambda2 = -s + sqrt_d(r.d);
        const float l1 = r.lambda1, l2 = r.lambda2;
        r.delta = log_d(kappa1) / (abs_f(l1) > abs_f(l2) ? abs_f(l1) : abs_f(l2));
        const float dl = r.delta;
        r.bet[0] = exp_d(l1 * dl);
        r.bet[1] = exp_d(l2 * dl);
        r.bet[2] = l1 * r.bet[0];
        r.bet[3] = l2 * r.bet[1];
    } else if (r.d < 0) {
        r.omega = sqrt_d(-r.d);
        const float w = r.omega;
        const float delta1 = step_turn / w / kappa2;
        if (s == 0) {
            r.delta = delta1;
        } else {
            const float delta2 = log_d(kappa1) / abs_f(s);
            r.delta = delta1 >= delta2 ? delta2 : delta1;
        }
        const float dl = r.delta;
        const float E = exp_d(-s * dl);
        r.bet[0] = E * cos_d(w * dl);
        r.bet[1] = E * sin_d(w * dl);
        r.bet[2] = E * (-s * cos_d(w * dl) - w * sin_d(w * dl));
        r.bet[3] = E * (w * cos_d(w * dl) - s * sin_d(w * dl));
    } else {
        r.lambda1 = -a / 2;
        const float l1 = r.lambda1;
        r.delta = log_d(kappa1) / abs_f(l1);
        const float dl = r.delta;
        r.bet[0] = exp_d(l1 * dl);
        r.bet[1] = dl * r.bet[0];
        r.bet[2] = l1 * r.bet[0];
        r.bet[3] = (1 + l1 * dl) * r.bet[0];
    }
    // Settings or parameters can leave no usable step (kappa1 <= 1, kappa2 <= 0,
    // overflow): such a run does not start.
    const bool usable = r.delta > 0 && std::isfinite(r.delta) && std::isfinite(r.bet[0]) &&
                        std::isfinite(r.bet[1]) && std::isfinite(r.bet[2]) &&
                        std::isfinite(r.bet[3]);
    return usable ? 0 : run_not_started;
}

bool closed_form_next(void* run, plot_point* pt) {
    closed_form_run& r = *static_cast<closed_form_run*>(run);
    if (r.stopped) return false;
    float next[3];
    const int rest = calculate_solutions(next, r.point, r.n_eq, r.a, r.c, r.g, r.d, r.s, r.lambda1,
                                         r.lambda2, r.delta, r.omega, r.bet);
    *pt = plot_point{r.point[0], r.point[1], r.point[2], -1, rest == 0, rest != 0};
    // A step that leaves the float range ends the run: the point stands, nothing
    // non-finite is handed out.
    if (finite_point(next[0], next[1], next[2])) {
        r.point[0] = next[0];
        r.point[1] = next[1];
        r.point[2] = next[2];
    } else {
        r.stopped = true;
    }
    return true;
}
