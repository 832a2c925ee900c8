// Cost of single plotted points of the level-following equations 2, 9 and 14:
// for every slider step of c, from the delivered start and from a pixel off each
// axis, 3000 points; each point's processor time is the least of five identical
// runs (the runs are deterministic, so what is left is the point's own work).
// Reports per equation the median, the 99.9th percentile and the largest point,
// and the largest as a multiple of the median.
//
// usage: point_cost_bench DATA_EQ_FILE
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "base/settings.h"
#include "integration/integrator_memory.h"
#include "integration/adaptive.h"
#include "integration/equation_records.h"
#include "integration/step_control.h"
#include "integration/trajectory.h"

namespace {

double work() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: point_cost_bench DATA_EQ_FILE\n");
        return 2;
    }
    reset_settings();
    if (read_origins(argv[1], 15) != 0) {
        std::fprintf(stderr, "point_cost_bench: cannot read %s\n", argv[1]);
        return 2;
    }
    constexpr int points = 3000, repeats = 5, c = 2;
    std::printf("%3s %9s %10s %10s %10s %8s\n", "eq", "points", "median us", "99.9% us", "max us",
                "max/med");
    for (int n : {2, 9, 14}) {
        init_current_conditions(n - 1);
        default_start(&origin.currentX, &origin.currentY);
        const float x0 = origin.currentX, y0 = origin.currentY;
        const float starts[3][2] = {{x0, y0}, {delta_x, y0}, {x0, delta_y}};
        const float step = (origin.maximum_param[c] - origin.minimum_param[c]) / 100;
        float value = origin.current_param[c];
        while (value - step >= origin.minimum_param[c])
            value -= step;
        std::vector<double> cost;
        for (; value <= origin.maximum_param[c] + step / 2; value += step) {
            origin.current_param[c] = value;
            for (const auto& s : starts) {
                std::vector<double> least(points, 1e9);
                for (int r = 0; r < repeats; ++r) {
                    reset_integrator_memory();
                    adaptive_run run;
                    adaptive_start(&run, n, s[0], s[1]);
                    plot_point pt;
                    for (int i = 0; i < points; ++i) {
                        const double a = work();
                        if (!adaptive_next(&run, &pt)) break;
                        least[i] = std::min(least[i], work() - a);
                    }
                }
                for (double t : least)
                    if (t < 1e9) cost.push_back(t);
            }
        }
        std::sort(cost.begin(), cost.end());
        const double median = cost[cost.size() / 2];
        std::printf("%3d %9zu %10.2f %10.2f %10.2f %8.1f\n", n, cost.size(), median * 1e6,
                    cost[cost.size() * 999 / 1000] * 1e6, cost.back() * 1e6, cost.back() / median);
    }
    return 0;
}
