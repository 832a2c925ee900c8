// Right-hand sides of the numerically integrated reduced equations 2, 4, 6-12
// and 14 with their level functions, gradients, energy rates, local linear models
// and start forces, by equation number: rhs_table, the table the start
// classification, the phase-portrait analysis and the tests use (the schemes use
// the equation types of equations.h, which the table wraps). Parameters a..f are
// read from origin.current_param[0..5] at every call.
#pragma once
#include "integration/equations.h"

// Function kinds as the schemes call them.
using fn_x = float (*)(float);
using fn_xy = float (*)(float, float);
using fn_xyh = float (*)(float, float, float);
using fn_abf = int (*)(float, float, float, float*, float*);

struct rhs_set {
    scheme_kind scheme;
    bool pendulum; // x is an angle: the edge passage applies
    // level-following: fx(x, y), v(x, y, h), vx(x, y, h), vy(x, y), and the force on
    // a resting start point for friction sign ksi, rest_force(x, ksi)
    fn_xy fx_lf;
    fn_xyh v_lf, vx_lf;
    fn_xy vy_lf, rest_force;
    // energy-balance: fx(y), v(x, y), vx(x), vy(y), fv(x, y, h), abf
    fn_x fx_eb;
    fn_xy v_eb;
    fn_x vx_eb, vy_eb;
    fn_xyh fv;
    fn_abf abf;
    fn_xyh fy; // both schemes
};

// Indexed by equation number 0..15; entries of the other equations have no_scheme.
extern const rhs_set rhs_table[16];
