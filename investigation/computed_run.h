// A trajectory computed without keys or drawing: the points the key loop would plot
// in the phase window from a start point over a span of the run's own time, with the
// key loop's stops (values out of range, the circuit far out of the window). Used for
// the start points of a task or a link, which are run when the investigation opens.
#pragma once

#include "integration/run_log.h"

// The run of equation n_eq (1..15) with origin's parameters from (x0, y0): every
// phase point with t <= duration, at most the run log's cap (the last ones kept).
// False when the run cannot start (no step length, a start the integrator refuses).
bool compute_run(int n_eq, float x0, float y0, float duration, logged_run* out);
