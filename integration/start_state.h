// Start state of an adaptive trajectory: its zone code, friction sign and level
// value, and the tolerances p and eps of the trajectory (integrator_memory.h, set
// here from delta_x, delta_y and the setting k5). Reads the functions through rhs_table.
#pragma once
#include "integration/rhs.h"

// Classifies (x0, y0) for equation n_eq (2, 4, 6-12, 14), sets the tolerances p
// and eps of integrator_memory.h; returns
// the zone code (1 at rest, 2 moving) and writes h and the level value.
int enit_op(int n_eq, float x0, float y0, float* ad_h, float* ad_v0);
// Level-following equations; returns 1 (at rest, nothing written) or 2.
int enit_op1(float x0, float y0, fn_xy f, fn_xyh v, float* ad_h, float* ad_v0);
// Energy-balance equations; returns 1 or 2 and always writes h.
int enit_op2(float x0, float y0, fn_xyh fy, float* ad_h);
