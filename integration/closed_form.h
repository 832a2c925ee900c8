// The closed-form integrator of equations 1, 3, 5 and 13: exact steps of the
// linear oscillator, cut at the axis where dry friction changes sign. Error code
// 80 (c <= 0).
#pragma once

// One step from arra_line (t, x, y) to arra; 1 when the point is at rest (1 and 3).
int calculate_solutions(float arra[3], const float arra_line[3], int number_equation, float data_a,
                        float data_c, float data_g, float d, float s, float lambda1, float lambda2,
                        float delta, float omega, const float bet[4]);
// The shift eta of the rest position, x'' + a x' + c x = c eta, while the body moves
// with velocity v relative to what its dry friction acts against (v = y for 1 and 3,
// y - g for 13): -sign(v) / c; 0 for 5, which has no dry friction.
float closed_form_eta(int n_eq, float v, float data_c);
int sign_f(float value);
float abs_f(float value);

struct plot_point;

// A closed-form trajectory of equations 1, 3, 5, 13, advanced point by point.
struct closed_form_run {
    int n_eq;
    float a, c, g;
    float d, s, lambda1, lambda2, delta, omega;
    float bet[4];
    float point[3]; // (t, x, y): the point to plot next
    bool stopped;   // the last step left the float range
};
// 0, 80 when c <= 0, run_not_started when the step length is not a positive number.
int closed_form_start(closed_form_run* run, int n_eq, float x0, float y0);
// Hands out the point to plot (phase drawn unless at rest) and computes the next one.
bool closed_form_next(void* run, plot_point* pt);
