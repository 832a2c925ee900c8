// Log of the plotted trajectories: see run_log.h.
#include "integration/run_log.h"

#include <algorithm>
#include <utility>

#include "integration/equation_records.h"

namespace {
std::deque<logged_run> runs;
bool axes_pending = false; // axes drawn since the last run began
} // namespace

void run_log_clear() {
    runs.clear();
    axes_pending = false;
}

void run_log_begin(int eq, int mark_x, int mark_y, int colour, bool joined) {
    // At the cap the oldest run makes room before the new one is added, so the size never passes
    // run_log_cap_runs.
    if (runs.size() == run_log_cap_runs) runs.pop_front();
    // The pending flag moves into this run and is cleared below, so a redraw of the axes marks
    // just the next run.
    runs.push_back(logged_run{eq, {}, 0, mark_x, mark_y, axes_pending, colour, joined, true, {}});
    std::copy(origin.current_param, origin.current_param + 7, runs.back().params);
    axes_pending = false;
}

void run_log_axes_drawn() {
    axes_pending = true;
}

void run_log_point(float t, float x, float y) {
    if (runs.empty()) return;
    logged_run& run = runs.back();
    if (run.points.size() == run_log_cap_points) {
        run.points.pop_front();
        ++run.dropped;
    }
    run.points.push_back(logged_point{t, x, y});
}

const std::deque<logged_run>& run_log_runs() {
    return runs;
}

void run_log_set(std::deque<logged_run> given) {
    runs = std::move(given);
    axes_pending = false;
    while (runs.size() > run_log_cap_runs)
        runs.pop_front();
    for (logged_run& run : runs) {
        // Trimming adds to the count the given run already carries, so dropped plus points.size()
        // stays the same.
        while (run.points.size() > run_log_cap_points) {
            run.points.pop_front();
            ++run.dropped;
        }
    }
}

bool run_log_made_with_origin(const logged_run& run) {
    // The seven parameters are compared exactly, so the slightest change in one of them makes the
    // result false.
    return !run.has_params || std::equal(run.params, run.params + 7, origin.current_param);
}
