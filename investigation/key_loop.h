// The interactive loop shared by the three integrators: Enter starts or resumes,
// any key pauses (and is consumed), Escape finishes; time sweeps of the x(t) and
// y(t) windows; the stops with their help strips (17 window exceeded, 19 no step
// length, 20 values out of range). Every phase-window point also goes to the trace.
#pragma once

// Help strips of the stops.
constexpr int strip_window_exceeded = 17;
constexpr int strip_no_step = 19;
constexpr int strip_out_of_range = 20;

// Result of a run's start when its parameters give no usable step length.
constexpr int run_not_started = -1;

// One point handed to the loop for plotting.
struct plot_point {
    float t, x, y; // the trajectory's own time and the point
    int zone;      // zone code of an adaptive trajectory, -1 otherwise
    bool phase;    // drawn in the phase window
};

// A run hands out the point it stands on and advances; false when it cannot go on.
using next_point_fn = bool (*)(void* run, plot_point* pt);

// Runs the key loop for equation n_eq; current points at the run's (t, x, y),
// shown when the run pauses. watch_fl_max: the window-exceeded stop applies.
int run_key_loop(int n_eq, next_point_fn next, void* run, const float* current, bool watch_fl_max);
// Shows strip and reads keys until Escape.
void wait_for_escape(int strip);
