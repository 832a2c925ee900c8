// Interactive integrator of the adaptive equations 2, 4, 6-12 and 14: start
// classification, then one step of the step control per plotted point. Runs
// the shared key loop.
#pragma once

struct plot_point;

// Interactive integration of equation number_equation; always 0.
int integrate_another(int number_equation);

// An adaptive trajectory, advanced point by point.
struct adaptive_run {
    int n_eq;
    float tau_chi1_chi2_line[3]; // (t, x, y): the point to plot next
    int iz;                      // its zone code
    float h, v_A;                // friction sign and level value
    bool stopped;                // the last step left the float range
};
// Brings a pendulum's start angle into -3.141593..3.141593 and classifies the start.
void adaptive_start(adaptive_run* run, int n_eq, float x0, float y0);
bool adaptive_next(void* run, plot_point* pt);
// The angle x shifted by whole turns of 6.283186 into -3.141593..3.141593.
float pendulum_angle(float x);
