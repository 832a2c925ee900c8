// Searches that put a point on a level curve: find (level-following step),
// interv2 (bracket of an energy level), half (bisection of the bracket), templates
// on the level function and its gradient (the schemes instantiate them per
// equation; function pointers serve as well). Read p (integrator_memory.h) and the
// setting k2. Every loop is bounded by level_search_passes; a vanishing gradient
// ends a search at its last point.
#pragma once
#include <cmath>

#include "base/settings.h"
#include "integration/integrator_memory.h"
#include "integration/numeric.h"

constexpr int level_search_passes = 10000;

// The corrector of find from (x, y): down or up the gradient (vx(x, y, h), vy(x, y))
// of v(x, y, h) onto the level v0, in steps of k2 and 1/4 pixel. False, writing
// nothing, when it would end more than `reach` (sum norm) from (x, y), or, with
// quadrant, leave x > 0, y > 0 (a step towards an axis goes at most half the way
// there). A walk that has gone twice the reach without leaving it ends at its last
// point.
template <class V, class VX, class VY>
bool correct(float x, float y, float h, float v0, V v, VX vx, VY vy, float reach, bool quadrant,
             float* ad_x2, float* ad_y2);
// One step along the level v(x, y, h) = v0 from (x1, y1), the field there (rf1,
// rf2): a predictor of sum-norm length `length` along the field, then correct
// from the predictor point. False, writing nothing, when correct fails or, with
// quadrant, the predictor leaves x > 0, y > 0.
template <class V, class VX, class VY>
bool find(float x1, float y1, float h, float rf1, float rf2, float v0, V v, VX vx, VY vy,
          float length, float reach, bool quadrant, float* ad_x2, float* ad_y2);
// From (x1, y1) along the gradient (vx(x), vy(y)) there until the level v(x, y) = v1
// is crossed.
template <class V, class VX, class VY>
void interv2(float x1, float y1, float v1, V v, VX vx, VY vy, float* ad_x2, float* ad_y2);
// Bisection of the level v(x, y) = v0 between two points; 1 (nothing written)
// without a bracket.
template <class V>
int half(float x1, float y1, float x2, float y2, float eps, V v, float v0, float* ad_x,
         float* ad_y);

// ---- Definitions

// A search direction of zero (or non-finite) length ends the search at its
// current point instead of dividing by it.
inline bool usable_direction(float wx, float wy) {
    const double norm = fabs_d(wx) + fabs_d(wy);
    return norm > 0 && std::isfinite(norm);
}

template <class V, class VX, class VY>
bool correct(float x, float y, float h, float v0, V v, VX vx, VY vy, float reach, bool quadrant,
             float* ad_x2, float* ad_y2) {
    const float xp = x, yp = y;
    // A walk step that would leave the quadrant goes half the way to the axis.
    auto move = [&](float wx, float wy, float dl) {
        if (quadrant) {
            if (x + wx * dl <= 0) dl = x / 2 / -wx;
            if (y + wy * dl <= 0) dl = y / 2 / -wy;
        }
        x = x + wx * dl;
        y = y + wy * dl;
    };
    auto within = [&] {
        return fabs_d(x - xp) + fabs_d(y - yp) <= reach && (!quadrant || (x > 0 && y > 0));
    };
    // A walk of steps of length `step` that goes on for twice the reach without
    // leaving it turns to and fro about a level it cannot reach: it ends there.
    auto passes = [&](double step) {
        const double n = 2 * reach / step;
        return n >= 0 && n < level_search_passes ? int(n) + 1 : level_search_passes;
    };
    float v1 = v(x, y, h);
    if (v1 > v0) {
        // Down the gradient; the result is the last point whose level is at least v0.
        float x2 = x, y2 = y;
        const int down_passes = passes(k2 * integrator.p);
        for (int pass = 0; pass < down_passes; ++pass) {
            x2 = x;
            y2 = y;
            const float wx = -vx(x, y, h), wy = -vy(x, y);
            if (!usable_direction(wx, wy)) break;
            move(wx, wy, k2 * integrator.p / (fabs_d(wx) + fabs_d(wy)));
            v1 = v(x, y, h);
            if (!(v1 >= v0)) break;
            if (!within()) return false;
        }
        *ad_x2 = x2;
        *ad_y2 = y2;
        return true;
    }
    // Up the gradient; the result is the first point whose level is at least v0.
    const int up_passes = passes(integrator.p / 4);
    for (int pass = 0; pass < up_passes && v1 < v0; ++pass) {
        const float wx = vx(x, y, h), wy = vy(x, y);
        if (!usable_direction(wx, wy)) break;
        move(wx, wy, integrator.p / (fabs_d(wx) + fabs_d(wy)) / 4);
        if (!within()) return false;
        v1 = v(x, y, h);
    }
    *ad_x2 = x;
    *ad_y2 = y;
    return true;
}

template <class V, class VX, class VY>
bool find(float x1, float y1, float h, float rf1, float rf2, float v0, V v, VX vx, VY vy,
          float length, float reach, bool quadrant, float* ad_x2, float* ad_y2) {
    if (!usable_direction(rf1, rf2)) {
        *ad_x2 = x1;
        *ad_y2 = y1;
        return true;
    }
    const float dl = length / (fabs_d(rf1) + fabs_d(rf2));
    const float x = x1 + dl * rf1;
    const float y = y1 + dl * rf2;
    if (quadrant && !(x > 0 && y > 0)) return false;
    return correct(x, y, h, v0, v, vx, vy, reach, quadrant, ad_x2, ad_y2);
}

template <class V, class VX, class VY>
void interv2(float x1, float y1, float v1, V v, VX vx, VY vy, float* ad_x2, float* ad_y2) {
    const float v0 = v(x1, y1);
    const float del_v = v0 - v1;
    const float fv1 = vx(x1), fv2 = vy(y1);
    const float grad2 = fv1 * fv1 + fv2 * fv2;
    float x2 = x1, y2 = y1;
    if (grad2 > 0 && std::isfinite(grad2)) {
        const float beta0 = -del_v / grad2;
        float beta = 0;
        for (int pass = 0; pass < level_search_passes; ++pass) {
            beta = beta + beta0;
            x2 = x1 + fv1 * beta;
            y2 = y1 + fv2 * beta;
            const float d = (v(x2, y2) - v1) * del_v;
            if (!(d > 0)) break;
        }
    }
    *ad_x2 = x2;
    *ad_y2 = y2;
}

template <class V>
int half(float x1, float y1, float x2, float y2, float eps, V v, float v0, float* ad_x,
         float* ad_y) {
    float rf1 = v(x1, y1) - v0;
    float rf2 = v(x2, y2) - v0;
    if (rf1 * rf2 > 1e-40) return 1;
    if (rf1 * rf2 >= 0) {
        if (fabs_d(rf1) < 1e-20) {
            *ad_x = x1;
            *ad_y = y1;
        } else {
            *ad_x = x2;
            *ad_y = y2;
        }
        return 0;
    }
    for (int pass = 0; pass < level_search_passes; ++pass) {
        const float dx = fabs_d(x1 - x2), dy = fabs_d(y1 - y2);
        const float xm = fabs_d(x1) > fabs_d(x2) ? fabs_d(x1) : fabs_d(x2);
        const float ym = fabs_d(y1) > fabs_d(y2) ? fabs_d(y1) : fabs_d(y2);
        if ((dx < eps && dy < eps) || (dx < 0.0001 * xm && dy < 0.0001 * ym)) break;
        const float xr = (x1 + x2) / 2, yr = (y1 + y2) / 2;
        const float rf = v(xr, yr) - v0;
        if (fabs_d(rf) < 1e-40) {
            *ad_x = xr;
            *ad_y = yr;
            return 0;
        }
        if (rf1 * rf < 0) {
            x2 = xr;
            y2 = yr;
            rf2 = rf;
        } else {
            x1 = xr;
            y1 = yr;
            rf1 = rf;
        }
    }
    *ad_x = x1;
    *ad_y = y1;
    return 0;
}
