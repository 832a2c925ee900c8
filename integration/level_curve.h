// Searches that put a point on a level curve: find (level-following step),
// interv2 (bracket of an energy level), half (bisection of the bracket). Read p
// (integrator_memory.h) and the setting k2. Every loop is bounded by
// level_search_passes; a vanishing gradient ends a search at its last point.
#pragma once
#include "integration/rhs.h"

constexpr int level_search_passes = 10000;

// The corrector of find from (x, y): down or up the gradient of v onto the level
// v0, in steps of k2 and 1/4 pixel. False, writing nothing, when it would end more
// than `reach` (sum norm) from (x, y), or, with quadrant, leave x > 0, y > 0 (a
// step towards an axis goes at most half the way there). A walk that has gone
// twice the reach without leaving it ends at its last point.
bool correct(float x, float y, float h, float v0, fn_xyh v, fn_xyh vx, fn_xy vy, float reach,
             bool quadrant, float* ad_x2, float* ad_y2);
// One step along the level v(x, y, h) = v0 from (x1, y1), the field there (rf1,
// rf2): a predictor of sum-norm length `length` along the field, then correct
// from the predictor point. False, writing nothing, when correct fails or, with
// quadrant, the predictor leaves x > 0, y > 0.
bool find(float x1, float y1, float h, float rf1, float rf2, float v0, fn_xyh v, fn_xyh vx,
          fn_xy vy, float length, float reach, bool quadrant, float* ad_x2, float* ad_y2);
// From (x1, y1) along the gradient there until the level v = v1 is crossed.
void interv2(float x1, float y1, float v1, fn_xy v, fn_x vx, fn_x vy, float* ad_x2, float* ad_y2);
// Bisection of the level v = v0 between two points; 1 (nothing written) without a bracket.
int half(float x1, float y1, float x2, float y2, float eps, fn_xy v, float v0, float* ad_x,
         float* ad_y);
