// One step of an adaptive trajectory of equations 2, 4, 6-12 and 14: the
// level-following and energy-balance schemes, the axis crossing and sticking,
// the growth cap and the pendulum edge passage. Writes sup_delta_t and the saved
// continuation mem_* of integrator_memory.h and reads them with its eps and p;
// reads delta_t and the settings gamma_, k4, del_lmb.
#pragma once
#include "integration/rhs.h"

// Zone codes of a trajectory point.
enum : int { zone_rest = 1, zone_moving = 2, zone_edge = 3, zone_opposite_edge = 4 };
// Result of a level-following step that found no point of its level (not a
// zone): the trajectory cannot go on.
constexpr int zone_lost = 5;

// Advances (x1, y1, t1) of equation n_eq with its zone code iz; *ad_v0 and *ad_h
// carry the level value and friction sign. Returns the zone code of the new point,
// or zone_lost (the point unchanged) when a level-following step finds no point.
int step(int n_eq, float* ad_v0, float* ad_h, int iz, float x1, float y1, float t1, float* ad_x2,
         float* ad_y2, float* ad_t2);
// Time step of an energy-balance step from the local linear model abf at (x, y).
float step_t(float x, float y, float h, fn_abf abf);
// One classical Runge-Kutta step of x, y and the energy v1 over del_t.
void rung_kut(float x1, float y1, float v1, float del_t, float h, fn_x fx, fn_xyh fy, fn_xyh fv,
              float* ad_x2, float* ad_y2, float* ad_v2);
// Edge check of a pendulum step from (x1, y1, t1) that reached (x, y) after
// del_t: when |x| passes pendulum_edge saves the continuation (for a level-following
// equation, whose level function is v_lf, the level moved with the shifted
// angle), cuts the step back to the edge, the point there on the level the step
// has (v_lf's level v_A, or v_eb's energy between v_start and v_end; without
// either, y linear along the step), and returns 3; otherwise returns iz.
int edge_passage(float x1, float y1, float t1, float* x, float* y, float* del_t, float h, float v_A,
                 int iz, fn_xyh v_lf, fn_xy v_eb = nullptr, float v_start = 0, float v_end = 0);
