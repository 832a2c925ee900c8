// The trajectories plotted since the plot windows were last cleared: one run per
// start of the interactive loop, each phase-window point with its own time.
// Memory is bounded: a run keeps its last run_log_cap_points points, and the log
// its last run_log_cap_runs runs. Written by the key loop, cleared with the plot
// windows; read by the investigation's tools, and set by the archive when a saved
// experiment is loaded.
#pragma once

#include <cstddef>
#include <deque>

constexpr std::size_t run_log_cap_points = 20000;
constexpr std::size_t run_log_cap_runs = 64;

struct logged_point {
    float t, x, y;
};

struct logged_run {
    int eq;                          // reduced equation, 1..15
    std::deque<logged_point> points; // oldest first
    std::size_t dropped = 0;         // points left out by the cap (the oldest)
    int mark_x = 0, mark_y = 0;      // phase-window cursor offsets at the start (the cross)
    bool axes_drawn = false;         // the phase axes were drawn again before it started
    int colour = -1;                 // colour it is drawn in (0..15); -1: not known
    bool joined = false;             // drawn as joined segments
    bool has_params = false;         // params holds the parameters it was made with
    float params[7] = {};
};

void run_log_clear(); // forget every run
// A new run starts from the phase-window cursor at offsets (mark_x, mark_y), drawn
// in colour (-1: not known), joined or not, with the parameters of origin.
void run_log_begin(int eq, int mark_x = 0, int mark_y = 0, int colour = -1, bool joined = false);
void run_log_point(float t, float x, float y); // a point of the current run
void run_log_axes_drawn(); // the phase axes are drawn again (over the runs before)
const std::deque<logged_run>& run_log_runs();  // oldest run first
void run_log_set(std::deque<logged_run> runs); // replace the log (caps applied)
// The run was made with the parameters of origin (or with unknown ones, as a
// loaded experiment's runs are).
bool run_log_made_with_origin(const logged_run& run);
