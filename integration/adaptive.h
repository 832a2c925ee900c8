// Integrator of the adaptive equations 2, 4, 6-12 and 14: start classification,
// then one step of the step control per plotted point.
#pragma once

struct plot_point;

// An adaptive trajectory, advanced point by point.
struct adaptive_run {
    int n_eq;
    float point[3]; // (t, x, y): the point to plot next
    int iz;         // its zone code
    float h, v_A;   // friction sign and level value
    bool stopped;   // the last step left the float range
};
// Brings a pendulum's start angle into the strip (pendulum_angle) and classifies the start.
void adaptive_start(adaptive_run* run, int n_eq, float x0, float y0);
bool adaptive_next(void* run, plot_point* pt);
// The angle x shifted by whole turns (pendulum_turn) into the strip
// -pendulum_edge..pendulum_edge (integration/numeric.h).
float pendulum_angle(float x);
