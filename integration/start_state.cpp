// Start state: see start_state.h.
#include "integration/start_state.h"

#include "base/settings.h"
#include "integration/equation_records.h"
#include "integration/integrator_memory.h"
#include "integration/numeric.h"

namespace {
// Far below the smallest normal float (about 1.2e-38), so in effect just y0 = 0 counts as resting.
constexpr double resting = 1e-40;
} // namespace

int enit_op1(float x0, float y0, fn_xy f, fn_xyh v, float* ad_h, float* ad_v0) {
    float h;
    if (fabs_d(y0) > resting) {
        h = y0 < 0 ? 1 : -1;
    } else {
        // The force is tried with both friction signs. If it is negative with h = 1, the point
        // starts towards y < 0, where h = 1 is the matching sign; f_minus > 0 is the mirror case.
        // Otherwise friction holds the point.
        const float f_plus = f(x0, 1), f_minus = f(x0, -1);
        if (f_plus < 0)
            h = 1;
        else if (f_minus > 0)
            h = -1;
        else
            return 1;
    }
    *ad_h = h;
    *ad_v0 = v(x0, y0, h);
    return 2;
}

int enit_op2(float x0, float y0, fn_xyh fy, float* ad_h) {
    if (fabs_d(y0) > resting) {
        *ad_h = y0 < 0 ? 1 : -1;
        return 2;
    }
    if (fy(x0, 0, 1) < 0) {
        *ad_h = 1;
        return 2;
    }
    if (fy(x0, 0, -1) > 0) {
        *ad_h = -1;
        return 2;
    }
    *ad_h = 0;
    return 1;
}

int enit_op(int n_eq, float x0, float y0, float* ad_h, float* ad_v0) {
    const rhs_set& r = rhs_table[n_eq];
    // A level-following point at rest hands back h = 0 and level 0 (nothing reads them).
    float h = 0, v0 = 0;
    int iz;
    if (r.scheme == level_following) {
        iz = enit_op1(x0, y0, r.rest_force, r.v_lf, &h, &v0);
    } else {
        iz = enit_op2(x0, y0, r.fy, &h);
    }
    // Both tolerances are set for a resting start too. With delta_x = 0.03 and delta_y = 0.04, p
    // is 0.03 and eps is 0.05 / k5.
    integrator.p = delta_x < delta_y ? delta_x : delta_y;
    integrator.eps = sqrt_d(delta_x * delta_x + delta_y * delta_y) / k5;
    *ad_v0 = r.scheme == level_following ? v0 : 0;
    *ad_h = h;
    return iz;
}
