// A trajectory of any of the fifteen reduced equations, advanced point by point:
// the one place where an equation's integrator family is chosen (closed form for
// 1, 3, 5 and 13, equation 15, adaptive for the rest). The investigation's key
// loop, the tests, benchmarks and soak runs start their runs here.
#pragma once
#include "integration/adaptive.h"
#include "integration/closed_form.h"
#include "integration/equation15.h"

// One point handed out for plotting.
struct plot_point {
    float t, x, y; // the trajectory's own time and the point
    int zone;      // zone code of an adaptive trajectory, -1 otherwise
    bool phase;    // drawn in the phase window
    bool rest;     // at rest: dry friction holds the point, or it stands on an equilibrium
};

// A run hands out the point it stands on and advances; false when it cannot go on.
using next_point_fn = bool (*)(void* run, plot_point* pt);

// Result of a run's start when its parameters give no usable step length.
constexpr int run_not_started = -1;

enum class integrator_family { closed_form, equation15, adaptive };
// The family that integrates equation n_eq (1..15).
constexpr integrator_family family_of(int n_eq) {
    if (n_eq == 1 || n_eq == 3 || n_eq == 5 || n_eq == 13) return integrator_family::closed_form;
    return n_eq == 15 ? integrator_family::equation15 : integrator_family::adaptive;
}

struct trajectory_run {
    closed_form_run cf;
    eq15_run e15;
    adaptive_run ad;
    next_point_fn next;
    void* state;
    const float* point; // (t, x, y) of the family's run: the point to plot next
};

// Starts equation n_eq (1..15) at (x0, y0) with the parameters of origin; 0, or
// the refusal of the family's start (80, 83 or run_not_started).
int trajectory_start(trajectory_run* run, int n_eq, float x0, float y0);
// Hands out the point to plot and advances; false when the run cannot go on.
inline bool trajectory_next(trajectory_run* run, plot_point* pt) {
    return run->next(run->state, pt);
}
