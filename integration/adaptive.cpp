// Adaptive integration: see adaptive.h.
#include "integration/adaptive.h"

#include <cmath>

#include "integration/equation_records.h"
#include "integration/numeric.h"
#include "integration/start_state.h"
#include "integration/step_control.h"
#include "integration/trajectory.h"

float pendulum_angle(float x) {
    constexpr double edge = pendulum_edge, turn = pendulum_turn;
    if (!std::isfinite(x) || fabs_d(x) <= edge) return x;
    const double turns = std::floor((x + edge) / turn);
    float a = float(x - turns * turn);
    // Rounding can leave the shifted angle a hair outside the strip.
    if (a > edge) a = float(edge);
    if (a < -edge) a = float(-edge);
    return a;
}

void adaptive_start(adaptive_run* run, int n_eq, float x0, float y0) {
    adaptive_run& r = *run;
    r = adaptive_run{};
    r.n_eq = n_eq;
    // The edge passage measures its fraction from a start inside the strip.
    if (rhs_table[n_eq].pendulum) x0 = pendulum_angle(x0);
    r.point[0] = 0;
    r.point[1] = x0;
    r.point[2] = y0;
    r.iz = enit_op(n_eq, x0, y0, &r.h, &r.v_A);
}

bool adaptive_next(void* run, plot_point* pt) {
    adaptive_run& r = *static_cast<adaptive_run*>(run);
    if (r.stopped) return false;
    float* cur = r.point;
    *pt = plot_point{cur[0], cur[1], cur[2], r.iz, true, r.iz == zone_rest};
    float x, y, t, h = r.h, v_A = r.v_A;
    const int iz = step(r.n_eq, &v_A, &h, r.iz, cur[1], cur[2], cur[0], &x, &y, &t);
    // A step that leaves the float range, or finds no point of its level, ends
    // the run: the point stands, nothing non-finite is handed out.
    if (iz != zone_lost && finite_point(x, y, t) && std::isfinite(v_A)) {
        cur[0] = t;
        cur[1] = x;
        cur[2] = y;
        r.iz = iz;
        r.h = h;
        r.v_A = v_A;
    } else {
        r.stopped = true;
    }
    return true;
}
