// The interactive integration of the investigation: integrate starts the
// trajectory of the current equation and runs the key loop over it. Enter starts
// or resumes, any key pauses (and is consumed), Escape finishes; time sweeps of
// the x(t) and y(t) windows; the fields of the current point follow the run four
// times a second (platform clock_ms); strip 14 once the run has come to rest; the
// stops with their help strips (17 window exceeded, 19 no step length, 20 values
// out of range). Every phase-window point also goes
// to the trace and the run log. Error code 85 (equation number out of range).
#pragma once

struct trajectory_run;

// Integrates equation 1..15 from origin's current point; 0, or the refusal of its
// start (80, 83; shown with Errorg), or 85 (shown with Error).
int integrate(int number_equation);
// Runs the key loop for equation n_eq over a started run; 0.
int run_key_loop(int n_eq, trajectory_run& run);
// The stop "far out of the window": for the circuit of example 4 with equation 5 (an
// active element lets it grow without bound) a phase point (x, y) ten window widths
// or more right of the phase window's left edge, or ten heights or more below its top.
bool far_out_of_window(int n_eq, float x, float y);
// Shows strip and reads keys until Escape.
void wait_for_escape(int strip);
