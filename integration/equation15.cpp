// Equation 15: see equation15.h.
#include "integration/equation15.h"

#include "base/errors.h"
#include "base/settings.h"
#include "integration/equation_records.h"
#include "integration/numeric.h"
#include "integration/trajectory.h"

// Advances a two-variable system with a threshold at x = g, one point per call. eq15_start copies
// the parameters from origin, moves the start point and derives both step lengths, on which
// eq15_next relies. Each eq15_next call hands out the stored point first and then computes its
// successor, with constant growth factors below g and classical fourth-order Runge-Kutta from g
// upward.
float function_15_1(float ag1, float ag2, float data_a, float data_b, float data_g) {
    return data_a * ag1 - (ag1 - data_g) * data_b * ag2;
}

float function_15_2(float ag1, float ag2, float data_c, float data_e, float data_g) {
    return -data_c * ag2 + ag2 * ((ag1 - data_g) * data_e);
}

float mini_max(int val, float value1, float value2) {
    if (val == 1) return value1 < value2 ? value1 : value2;
    return value1 > value2 ? value1 : value2;
}

namespace {
// Moves v above 0 in steps of unit; a bounded walk for a start far below.
float into_positive(float v, float unit) {
    // With v = -2.5 and unit = 1 the walk ends at 0.5. A NaN fails v <= 0 at once, and the return
    // then yields unit, as it does when the passes run out.
    for (int i = 0; v <= 0 && i < 1000000; ++i)
        v = v + unit;
    return v > 0 ? v : unit;
}

bool positive_step(float v) {
    return v > 0 && std::isfinite(v);
}
} // namespace

int eq15_start(eq15_run* run, float x0, float y0) {
    eq15_run& r = *run;
    r = eq15_run{};
    r.a = origin.current_param[0];
    r.b = origin.current_param[1];
    r.c = origin.current_param[2];
    r.e = origin.current_param[4];
    r.g = origin.current_param[6];
    const float xs = (origin.maxX - origin.minX) / 265;
    const float ys = (origin.maxY - origin.minY) / 200;
    const bool region = positive_step(xs) && positive_step(ys);
    r.point[0] = 0;
    r.point[1] = region ? into_positive(x0, xs) : x0;
    r.point[2] = region ? into_positive(y0, ys) : y0;
    const float a = r.a, c = r.c, e = r.e, g = r.g;
    if (c == 0) return err_c_zero;
    if (!region) return run_not_started;
    // AA and BB are the trace and determinant of the system linearised at its equilibrium x = g +
    // c/e. Only magnitudes of the roots are used below, so the sign given to s does not matter.
    const float AA = -a * g * e / c;
    const float BB = (g * e + c) * a;
    const float s = AA / 2;
    const float d = s * s - BB;
    if (d >= 0) {
        const float lambda1 = -s + sqrt_d(d), lambda2 = -s - sqrt_d(d);
        // The faster of the two modes limits the step.
        r.delta = epsilon / mini_max(2, fabs_d(lambda1), fabs_d(lambda2));
    } else {
        const float omega = sqrt_d(-d);
        const float delta2 = step_turn / omega / kappa4;
        if (s == 0) {
            r.delta = delta2;
        } else {
            const float delta1 = epsilon / fabs_d(s);
            r.delta = mini_max(1, delta1, delta2);
        }
    }
    // The larger rate sets the step: a = 2, c = 1 give epsilon / 2, so x grows by e^epsilon and y
    // shrinks by e^(-epsilon/2) per step.
    r.delta_l = epsilon / mini_max(2, a, c);
    r.beta0 = exp_d(a * r.delta_l);
    r.beta1 = exp_d(-c * r.delta_l);
    // max(a, c) <= 0 or both roots zero leave no usable step: the run does not start.
    const bool usable = positive_step(r.delta) && positive_step(r.delta_l) &&
                        std::isfinite(r.beta0) && std::isfinite(r.beta1);
    return usable ? 0 : run_not_started;
}

bool eq15_next(void* run, plot_point* pt) {
    eq15_run& r = *static_cast<eq15_run*>(run);
    if (r.stopped) return false;
    const float tau = r.point[0], x = r.point[1], y = r.point[2];
    *pt = plot_point{tau, x, y, -1, true, false};
    float tn, xn, yn;
    if (x < r.g) {
        // Below g the motion is x' = a x, y' = -c y, so multiplying by the precomputed factors
        // adds no truncation error.
        xn = x * r.beta0;
        yn = y * r.beta1;
        tn = tau + r.delta_l;
        r.step_taken = r.delta_l;
    } else {
        const float h = r.delta, a = r.a, b = r.b, c = r.c, e = r.e, g = r.g;
        const float k1x = h * function_15_1(x, y, a, b, g);
        const float k1y = h * function_15_2(x, y, c, e, g);
        const float k2x = h * function_15_1(x + k1x / 2, y + k1y / 2, a, b, g);
        const float k2y = h * function_15_2(x + k1x / 2, y + k1y / 2, c, e, g);
        const float k3x = h * function_15_1(x + k2x / 2, y + k2y / 2, a, b, g);
        const float k3y = h * function_15_2(x + k2x / 2, y + k2y / 2, c, e, g);
        const float k4x = h * function_15_1(x + k3x, y + k3y, a, b, g);
        const float k4y = h * function_15_2(x + k3x, y + k3y, c, e, g);
        xn = x + (k1x + 2 * (k2x + k3x) + k4x) / 6;
        yn = y + (k1y + 2 * (k2y + k3y) + k4y) / 6;
        tn = tau + h;
        r.step_taken = h;
        // y' is proportional to y, so a negative value could not recover by itself; an overshoot
        // is put back just above the axis.
        if (yn < 0) yn = 1e-6f;
    }
    if ((xn - r.g) * (x - r.g) < 0) {
        const float alfa = (r.g - xn) / (x - xn);
        tn = tau + alfa * r.step_taken;
        xn = r.g;
        yn = yn + alfa * (y - yn);
    }
    // A step that leaves the float range ends the run: the point stands, nothing
    // non-finite is handed out.
    if (finite_point(tn, xn, yn)) {
        r.point[0] = tn;
        r.point[1] = xn;
        r.point[2] = yn;
    } else {
        r.stopped = true;
    }
    return true;
}
