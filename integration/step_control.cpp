// Step control: see step_control.h.
#include "integration/step_control.h"

#include "base/settings.h"
#include "integration/equation_records.h"
#include "integration/integrator_memory.h"
#include "integration/level_curve.h"
#include "integration/numeric.h"
#include "integration/start_state.h"

namespace {
constexpr double edge = pendulum_edge;
constexpr double turn = pendulum_turn;
constexpr int equilibrium = 0; // level step: at-rest output without a step
// Halvings of the predictor when the corrector finds no point of the level
// within reach of the predictor point.
constexpr int shorter_predictors = 12;

// Duration of a level-following step from (x1, y1), where the field is (rf1,
// rf2), to (x, y): the trapezoid rule of ds / |velocity| along the chord, in
// double. Where the speed vanishes at either end, the first-order estimate
// from the displacement and the start point's field.
float level_step_duration(const rhs_set& r, float x1, float y1, float rf1, float rf2, float x,
                          float y, float h) {
    const double fx2 = r.fx_lf(x, y), fy2 = r.fy(x, y, h);
    const double s1 = sqrt_d(double(rf1) * rf1 + double(rf2) * rf2);
    const double s2 = sqrt_d(fx2 * fx2 + fy2 * fy2);
    if (s1 > 0 && s2 > 0) {
        const double dx = double(x) - x1, dy = double(y) - y1;
        const double ds = sqrt_d(dx * dx + dy * dy);
        return float(ds * (1 / s1 + 1 / s2) / 2);
    }
    if (fabs_d(rf1) < integrator.eps) return fabs_d((y - y1) / rf2);
    if (fabs_d(rf2) < integrator.eps) return fabs_d((x - x1) / rf1);
    const float t1r = (x - x1) / rf1, t2r = (y - y1) / rf2;
    return t1r < t2r ? fabs_d(t1r) : fabs_d(t2r);
}

// Distance in phase-window pixels of (x, y) from the level v_A, to first order.
double level_distance_px(const rhs_set& r, float x, float y, float h, float v_A) {
    const double gx = double(r.vx_lf(x, y, h)) * delta_x, gy = double(r.vy_lf(x, y)) * delta_y;
    return fabs_d(r.v_lf(x, y, h) - double(v_A)) / sqrt_d(gx * gx + gy * gy);
}

// Level-following step: the point one step further on v = v_A.
// Populations (equation 14) stay in the quadrant x > 0, y > 0, whose axes are
// invariant, and have no friction sign: their level holds near y = 0 too.
// zone_lost when no predictor length finds a point of the level.
int level_step(const rhs_set& r, bool populations, float x1, float y1, float* h, float* v_A,
               float* x, float* y, float* del_t) {
    const float rf1 = r.fx_lf(x1, y1);
    const float rf2 = r.fy(x1, y1, *h);
    if (fabs_d(rf1) < integrator.eps && fabs_d(rf2) < integrator.eps) return equilibrium;
    // The corrector may walk as far as the full predictor step from the
    // predictor point; beyond that the step is tried again with half the length.
    const float reach = k3 * integrator.p;
    float length = reach;
    for (int k = 0;; ++k, length /= 2) {
        if (find(x1, y1, *h, rf1, rf2, *v_A, r.v_lf, r.vx_lf, r.vy_lf, length, reach, populations,
                 x, y))
            break;
        if (k == shorter_predictors) return zone_lost;
    }
    if (fabs_d(*y) > integrator.eps && y1 * *y < 0) {
        const float alfa = -y1 / (*y - y1);
        *y = 0;
        *x = x1 + (*x - x1) * alfa;
    }
    float dt = level_step_duration(r, x1, y1, rf1, rf2, *x, *y, *h);
    const float max_t1 = integrator.sup_delta_t + 2 * delta_t;
    const float max_t2 = 10 * delta_t;
    const float max_del_t = max_t1 < max_t2 ? max_t1 : max_t2;
    if (dt > max_del_t) {
        const float alfa = 1 - (dt - max_del_t) / dt;
        *x = x1 + (*x - x1) * alfa;
        *y = y1 + (*y - y1) * alfa;
        dt = dt * alfa;
        // The cut chord can lie well inside a tight bend of a population cycle:
        // a point more than half a pixel off its level is put back onto it.
        if (populations && level_distance_px(r, *x, *y, *h, *v_A) > 0.5)
            correct(*x, *y, *h, *v_A, r.v_lf, r.vx_lf, r.vy_lf, reach, true, x, y);
    }
    integrator.sup_delta_t = dt;
    *del_t = dt;
    if (fabs_d(*y) <= integrator.eps && !populations) {
        const float f_plus = r.fy(*x, *y, 1), f_minus = r.fy(*x, *y, -1);
        if (f_plus >= 0 && f_minus <= 0) return zone_rest;
        *h = f_plus < 0 ? 1 : -1;
        *v_A = r.v_lf(*x, *y, *h);
    }
    return zone_moving;
}

// Energy-balance step: Runge-Kutta on the state and its energy, then onto the
// level of the integrated energy.
int balance_step(const rhs_set& r, float x1, float y1, float* h, float* x, float* y, float* del_t) {
    float dt = step_t(x1, y1, *h, r.abf);
    const float v0 = r.v_eb(x1, y1);
    float x1r, y1r, v1;
    rung_kut(x1, y1, v0, dt, *h, r.fx_eb, r.fy, r.fv, &x1r, &y1r, &v1);
    float x2r, y2r;
    interv2(x1r, y1r, v1, r.v_eb, r.vx_eb, r.vy_eb, &x2r, &y2r);
    // Without a bracket half writes nothing: the Runge-Kutta point stands.
    *x = x1r;
    *y = y1r;
    half(x1r, y1r, x2r, y2r, integrator.eps, r.v_eb, v1, x, y);
    int iz = zone_moving;
    if (y1 * *y < 0) {
        const float alfa = -y1 / (*y - y1);
        *x = x1 + (*x - x1) * alfa;
        *y = 0;
        dt = dt * alfa;
        const float f_plus = r.fy(*x, 0, 1), f_minus = r.fy(*x, 0, -1);
        if (f_plus < 0)
            *h = 1;
        else if (f_minus > 0)
            *h = -1;
        else
            iz = zone_rest;
    }
    *del_t = dt;
    return iz;
}
} // namespace

int edge_passage(float x1, float y1, float t1, float* x, float* y, float* del_t, float h, float v_A,
                 int iz, fn_xyh v_lf) {
    if (!(fabs_d(*x) > edge)) return iz;
    const double sg_pi = *x > 0 ? edge : -edge;
    const float ksi = fabs_d(sg_pi - x1) / fabs_d(*x - x1);
    integrator.mem_x = *x > 0 ? *x - turn : *x + turn;
    integrator.mem_y = *y;
    integrator.mem_t = t1 + *del_t;
    integrator.mem_h = h;
    // The level of a level-following pendulum holds the work of friction, which
    // is not periodic in x: the followed level moves by what the shift changes in
    // the level function, so the same physical level goes on (taking the level of
    // the shifted point itself would add the corrector's overshoot at every turn).
    integrator.mem_v_A =
        v_lf ? v_A + (v_lf(integrator.mem_x, integrator.mem_y, h) - v_lf(*x, *y, h)) : v_A;
    integrator.mem_iz = iz;
    *x = sg_pi;
    *y = y1 + (*y - y1) * ksi;
    *del_t = *del_t * ksi;
    return zone_edge;
}

int step(int n_eq, float* ad_v0, float* ad_h, int iz, float x1, float y1, float t1, float* ad_x2,
         float* ad_y2, float* ad_t2) {
    float h = *ad_h;
    float v_A = *ad_v0;
    if (iz == zone_edge) {
        *ad_x2 = -x1;
        *ad_y2 = y1;
        *ad_t2 = t1;
        return zone_opposite_edge;
    }
    if (iz == zone_opposite_edge) {
        *ad_x2 = integrator.mem_x;
        *ad_y2 = integrator.mem_y;
        *ad_t2 = integrator.mem_t;
        *ad_h = integrator.mem_h;
        *ad_v0 = integrator.mem_v_A;
        return integrator.mem_iz;
    }
    if (iz == zone_rest) {
        *ad_x2 = x1;
        *ad_y2 = y1;
        *ad_t2 = t1 + delta_t;
        return zone_rest;
    }
    const rhs_set& r = rhs_table[n_eq];
    float x = x1, y = y1, del_t = 0;
    if (r.scheme == level_following)
        iz = level_step(r, n_eq == 14, x1, y1, &h, &v_A, &x, &y, &del_t);
    else
        iz = balance_step(r, x1, y1, &h, &x, &y, &del_t);
    if (iz == zone_lost) {
        *ad_x2 = x1;
        *ad_y2 = y1;
        *ad_t2 = t1;
        return zone_lost;
    }
    if (iz == equilibrium) {
        *ad_x2 = x1;
        *ad_y2 = y1;
        *ad_t2 = t1 + delta_t;
        return zone_rest;
    }
    if (r.pendulum)
        iz = edge_passage(x1, y1, t1, &x, &y, &del_t, h, v_A, iz,
                          r.scheme == level_following ? r.v_lf : nullptr);
    *ad_x2 = x;
    *ad_y2 = y;
    *ad_t2 = t1 + del_t;
    *ad_h = h;
    *ad_v0 = v_A;
    return iz;
}

float step_t(float x, float y, float h, fn_abf abf) {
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
    if (del < del_lmb) return turn / (r * k4);
    const float del1 = gamma_ / fabs_d(del);
    const float del2 = turn / (r * k4);
    return del1 < del2 ? del1 : del2;
}

void rung_kut(float x1, float y1, float v1, float del_t, float h, fn_x fx, fn_xyh fy, fn_xyh fv,
              float* ad_x2, float* ad_y2, float* ad_v2) {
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
