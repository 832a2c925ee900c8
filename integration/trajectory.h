// A trajectory of any of the fifteen reduced equations, advanced point by point
// through the core of its integrator family (closed form, equation 15,
// adaptive), without the interactive loop: for tests, benchmarks and soak runs.
#pragma once
#include "integration/adaptive.h"
#include "integration/closed_form.h"
#include "integration/equation15.h"
#include "investigation/key_loop.h"

struct trajectory_run {
    closed_form_run cf;
    eq15_run e15;
    adaptive_run ad;
    next_point_fn next;
    void* state;
};

// Starts equation n_eq (1..15) at (x0, y0) with the parameters of origin; 0, or
// the refusal of the family's start (80, 83 or run_not_started).
int trajectory_start(trajectory_run* run, int n_eq, float x0, float y0);
// Hands out the point to plot and advances; false when the run cannot go on.
inline bool trajectory_next(trajectory_run* run, plot_point* pt) {
    return run->next(run->state, pt);
}
