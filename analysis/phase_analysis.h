// Phase-portrait analysis of the reduced equation in `origin`, inside its plotting
// region: the field of each smooth piece through the integrators' own right-hand
// sides, equilibria (Newton from a grid of seeds) with their linearisation and type,
// rest zones on the switching line of the dry-friction equations, first integrals,
// and the period and amplitude measured on a plotted run. Keeps no state.
#pragma once

#include <cstdio>
#include <vector>

#include "integration/run_log.h"

enum class eq_type {
    saddle,
    stable_node,
    unstable_node,
    stable_focus,
    unstable_focus,
    centre,
    degenerate
};

// Where the field changes its formula: nowhere, on a line y = at or on x = at.
// continuous: the pieces agree on the line (no rest zone can form there).
struct switching {
    enum kind_t { none, y_line, x_line } kind;
    double at;
    bool continuous;
};

struct equilibrium {
    double x, y;
    double j[2][2];      // Jacobian of the piece it lies in
    double re[2], im[2]; // eigenvalues
    eq_type type;
    double omega;     // small-oscillation frequency (foci, centres), else 0
    double period;    // 2 pi / omega, else 0
    double decrement; // logarithmic decrement over one period (positive: damped)
};

// A segment x1 <= x <= x2 of the switching line y = y.
struct rest_zone {
    double x1, x2, y;
    bool attracting;         // the field meets the line from both sides: the body stays on it
    bool moving;             // the line is not y = 0: on it the body moves with the belt
    bool clipped1, clipped2; // an end is the region's edge, not the end of the zone
    double omega, period;    // oscillation about the zone's right end (0 if none)
};

switching switching_of(int n);
// 0 below / left of the switching line (or the only piece), 1 above / right.
int piece_at(int n, double x, double y);
// The field of piece p of equation n at (x, y); false when a value is not finite.
bool field(int n, int piece, double x, double y, double* fx, double* fy);
// The field that applies at (x, y).
bool field_at(int n, double x, double y, double* fx, double* fy);

// Equilibria inside the region (closed), sorted by x then y.
std::vector<equilibrium> find_equilibria(int n);
std::vector<rest_zone> find_rest_zones(int n);
// Type of a Jacobian, with its eigenvalues and small-oscillation figures.
void classify(equilibrium* e);

struct first_integral {
    bool exists;  // for the current parameters
    bool defined; // the value is defined at the point
    double value;
};
first_integral first_integral_at(int n, double x, double y);

struct run_measure {
    // at_rest: stopped in a rest zone; settled: still at its end, elsewhere.
    enum kind_t { not_periodic, at_rest, settled, periodic } kind;
    double period;    // mean time between upward crossings of the section (0 when none)
    double amplitude; // half the swing of x over the last period
    int crossings;    // upward crossings seen
};
// Measures a run: at rest when its last point lies in an attracting rest zone, settled
// when it stays within a pixel (px, py) at its end elsewhere; periodic when at least two periods
// close (their swings and section points agree within 2 %); the period is the mean over them.
run_measure measure_run(const std::vector<logged_point>& pts, const std::vector<rest_zone>& zones,
                        double px, double py);

const char* type_name(eq_type t); // saddle, stable_focus, ... (plain ASCII)
bool type_stable(eq_type t);

// --analyse: the CSV of equation n (origin already loaded); header
// eq,kind,x,y,x_end,lambda1_re,lambda1_im,lambda2_re,lambda2_im,type,omega,period,decrement
void print_analysis(int n, std::FILE* out);
