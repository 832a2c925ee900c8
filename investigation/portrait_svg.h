// The phase portrait as an SVG picture for a worksheet: the trajectories as polylines
// through every stored point (in phase coordinates, exactly as stored), the start
// crosses, overlaid experiments with their legend, the equation panel's marks, the
// axes with their ranges and the variables' names, and a caption. Printed on white:
// the screen's colours are darkened for paper. Knows nothing of the screen.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "integration/run_log.h"
#include "investigation/analysis_panel.h"

struct portrait_run {
    const logged_run* run;
    int colour;        // palette colour the screen drew it in
    bool cross = true; // a start cross at its first point (when it still holds its start)
};

struct portrait {
    float minX = 0, maxX = 1, minY = 0, maxY = 1;
    std::string name_x, name_y; // UTF-8
    std::vector<portrait_run> runs;
    std::vector<portrait_run> overlays;
    std::vector<std::pair<std::string, int>> legend; // UTF-8 line and colour of each overlay
    portrait_marks marks;
    std::vector<std::string> caption; // UTF-8 lines
};

// The SVG document (UTF-8). Runs are split where the point jumps by half the window
// or more (the pendulum's angle passing the edge of its strip); every point is kept.
// write_portrait_svg hands it to sink in pieces, portrait_svg returns it whole.
using svg_sink = std::function<void(std::string_view)>;
void write_portrait_svg(const portrait& p, const svg_sink& sink);
std::string portrait_svg(const portrait& p);
// The paper colour (#rrggbb) of a palette colour.
std::string paper_colour(int palette);
