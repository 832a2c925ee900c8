// Log of the plotted trajectories: see run_log.h.
#include "integration/run_log.h"

namespace {
std::deque<logged_run> runs;
}

void run_log_clear() {
    runs.clear();
}

void run_log_begin(int eq) {
    if (runs.size() == run_log_cap_runs) runs.pop_front();
    runs.push_back(logged_run{eq, {}, 0});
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
