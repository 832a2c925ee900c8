// Integrator of equation 15 (threshold system): exact steps below x = g, fixed
// Runge-Kutta steps at and above it, cut back to the threshold. Error code 83
// (c = 0).
#pragma once

struct plot_point;

float function_15_1(float ag1, float ag2, float data_a, float data_b, float data_g);
float function_15_2(float ag1, float ag2, float data_c, float data_e, float data_g);
// The smaller of the values for val 1, else the larger (value2 on a tie).
float mini_max(int val, float value1, float value2);

// A trajectory of equation 15, advanced point by point.
struct eq15_run {
    float a, b, c, e, g;
    float delta;        // Runge-Kutta step
    float delta_l;      // exact step below the threshold
    float beta0, beta1; // e^(a delta_l), e^(-c delta_l)
    float point[3];     // (t, x, y): the point to plot next
    float step_taken;   // length of the last step
    bool stopped;       // the last step left the float range
};
// Moves (x0, y0) into the open positive quadrant pixel by pixel (pixel sizes of
// origin's region) and computes the steps; 0, 83 when c = 0, run_not_started
// when a step length is not a positive number.
int eq15_start(eq15_run* run, float x0, float y0);
bool eq15_next(void* run, plot_point* pt);
