// Right-hand sides of the numerically integrated reduced equations 2, 4, 6-12
// and 14 with their level functions, gradients, energy rates, local linear models
// and start forces, and rhs_table, the one table through which the schemes reach
// them. Parameters a..f are read from origin.current_param[0..5] at every call.
#pragma once

float fx2(float x, float y);
float fy2(float x, float y, float h);
float v2(float x, float y, float h);
float vx2(float x, float y, float h);
float vy2(float x, float y);

float fx4(float y);
float fy4(float x, float y, float h);
float v4(float x, float y);
float vx4(float x);
float vy4(float y);
float fv4(float x, float y, float h);
int abf4(float x, float y, float h, float* A, float* B);

float fx6(float y);
float fy6(float x, float y, float h);
float v6(float x, float y);
float vx6(float x);
float vy6(float y);
float fv6(float x, float y, float h);
int abf6(float x, float y, float h, float* A, float* B);

float fx7(float y);
float fy7(float x, float y, float h);
float v7(float x, float y);
float vx7(float x);
float vy7(float y);
float fv7(float x, float y, float h);
int abf7(float x, float y, float h, float* A, float* B);

float fx8(float y);
float fy8(float x, float y, float h);
float v8(float x, float y);
float vx8(float x);
float vy8(float y);
float fv8(float x, float y, float h);
int abf8(float x, float y, float h, float* A, float* B);

float fx9(float x, float y);
float fy9(float x, float y, float h);
float v9(float x, float y, float h);
float vx9(float x, float y, float h);
float vy9(float x, float y);

float fx10(float y);
float fy10(float x, float y, float h);
float v10(float x, float y);
float vx10(float x);
float vy10(float y);
float fv10(float x, float y, float h);
int abf10(float x, float y, float h, float* A, float* B);

float fx11(float y);
float fy11(float x, float y, float h);
float v11(float x, float y);
float vx11(float x);
float vy11(float y);
float fv11(float x, float y, float h);
int abf11(float x, float y, float h, float* A, float* B);

float fx12(float y);
float fy12(float x, float y, float h);
float v12(float x, float y);
float vx12(float x);
float vy12(float y);
float fv12(float x, float y, float h);
int abf12(float x, float y, float h, float* A, float* B);

float fx14(float x, float y);
float fy14(float x, float y, float h);
float v14(float x, float y, float h);
float vx14(float x, float y, float h);
float vy14(float x, float y);

// Function kinds as the schemes call them.
using fn_x = float (*)(float);
using fn_xy = float (*)(float, float);
using fn_xyh = float (*)(float, float, float);
using fn_abf = int (*)(float, float, float, float*, float*);

enum scheme_kind { no_scheme, level_following, energy_balance };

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
