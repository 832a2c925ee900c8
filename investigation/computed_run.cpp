// Computed runs: see computed_run.h.
#include "investigation/computed_run.h"

#include <cmath>

#include "integration/equation_records.h"
#include "integration/trajectory.h"
#include "investigation/key_loop.h"

namespace {
// A run at rest keeps handing out points; this many end it whatever its time.
constexpr long max_steps = 2000000;
} // namespace

bool compute_run(int n_eq, float x0, float y0, float duration, logged_run* out) {
    trajectory_run run;
    if (trajectory_start(&run, n_eq, x0, y0) != 0) return false;
    logged_run r;
    r.eq = n_eq;
    for (long step = 0; step < max_steps; ++step) {
        plot_point pt;
        if (!trajectory_next(&run, &pt)) break;
        // The key loop stops where the sweep index leaves the int range.
        if (!(std::fabs(pt.t / origin.TT) < 2.0e9f) || pt.t > duration) break;
        if (!pt.phase) continue;
        if (r.points.size() == run_log_cap_points) {
            r.points.pop_front();
            ++r.dropped;
        }
        r.points.push_back(logged_point{pt.t, pt.x, pt.y});
        if (far_out_of_window(n_eq, pt.x, pt.y)) break;
    }
    *out = std::move(r);
    return true;
}
