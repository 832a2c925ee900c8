// One step of an adaptive trajectory of equations 2, 4, 6-12 and 14: the
// level-following and energy-balance schemes, the axis crossing and sticking,
// the growth cap and the pendulum edge passage. Writes sup_delta_t and the saved
// continuation mem_* of integrator_memory.h and reads them with its eps and p;
// reads delta_t and the settings gamma_, k4, del_lmb. The schemes are instantiated
// per equation (equations.h): an equation is made once per step.
#pragma once
#include "base/settings.h"
#include "integration/numeric.h"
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
// Time step of an energy-balance step from the local linear model
// abf(x, y, h, &A, &B) at (x, y).
template <class Abf> float step_t(float x, float y, float h, Abf abf);
// One classical Runge-Kutta step of x, y and the energy v1 over del_t: fx(y),
// fy(x, y, h), fv(x, y, h).
template <class Fx, class Fy, class Fv>
void rung_kut(float x1, float y1, float v1, float del_t, float h, Fx fx, Fy fy, Fv fv, float* ad_x2,
              float* ad_y2, float* ad_v2);
// Edge check of a pendulum step from (x1, y1, t1) that reached (x, y) after
// del_t: when |x| passes pendulum_edge saves the continuation (for a level-following
// equation, whose level function is v_lf, the level moved with the shifted
// angle), cuts the step back to the edge, the point there on the level the step
// has (v_lf's level v_A, or v_eb's energy between v_start and v_end; without
// either, y linear along the step), and returns 3; otherwise returns iz.
int edge_passage(float x1, float y1, float t1, float* x, float* y, float* del_t, float h, float v_A,
                 int iz, fn_xyh v_lf, fn_xy v_eb = nullptr, float v_start = 0, float v_end = 0);

// ---- Definitions

template <class Abf> float step_t(float x, float y, float h, Abf abf) {
    float A, B;
    abf(x, y, h, &A, &B);
    const float del = A / 2;
    const float diskr = del * del - B;
    if (diskr >= 0) {
        const float r = sqrt_d(diskr);
        const float lmb1 = -del + r, lmb2 = -del - r;
        float lmb = fabs_d(lmb1) > fabs_d(lmb2) ? fabs_d(lmb1) : fabs_d(lmb2);
        if (lmb < del_lmb) lmb = del_lmb;
        return gamma_ / lmb;
    }
    const float r = sqrt_d(-diskr);
    if (del < del_lmb) return pendulum_turn / (r * k4);
    const float del1 = gamma_ / fabs_d(del);
    const float del2 = pendulum_turn / (r * k4);
    return del1 < del2 ? del1 : del2;
}

template <class Fx, class Fy, class Fv>
void rung_kut(float x1, float y1, float v1, float del_t, float h, Fx fx, Fy fy, Fv fv, float* ad_x2,
              float* ad_y2, float* ad_v2) {
    const float px1 = fx(y1) * del_t;
    const float py1 = fy(x1, y1, h) * del_t;
    const float pv1 = fv(x1, y1, h) * del_t;
    const float sx2 = x1 + px1 / 2, sy2 = y1 + py1 / 2;
    const float px2 = fx(sy2) * del_t;
    const float py2 = fy(sx2, sy2, h) * del_t;
    const float pv2 = fv(sx2, sy2, h) * del_t;
    const float sx3 = x1 + px2 / 2, sy3 = y1 + py2 / 2;
    const float px3 = fx(sy3) * del_t;
    const float py3 = fy(sx3, sy3, h) * del_t;
    const float pv3 = fv(sx3, sy3, h) * del_t;
    const float sx4 = x1 + px3, sy4 = y1 + py3;
    const float px4 = fx(sy4) * del_t;
    const float py4 = fy(sx4, sy4, h) * del_t;
    const float pv4 = fv(sx4, sy4, h) * del_t;
    *ad_x2 = x1 + (px1 + 2 * px2 + 2 * px3 + px4) / 6;
    *ad_y2 = y1 + (py1 + 2 * py2 + 2 * py3 + py4) / 6;
    *ad_v2 = v1 + (pv1 + 2 * pv2 + 2 * pv3 + pv4) / 6;
}
