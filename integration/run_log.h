// The trajectories plotted since the plot windows were last cleared: one run per
// start of the interactive loop, each phase-window point with its own time.
// Memory is bounded: a run keeps its last run_log_cap_points points, and the log
// its last run_log_cap_runs runs. Written by the key loop, cleared with the plot
// windows; read by the investigation's tools.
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
};

void run_log_clear();                          // forget every run
void run_log_begin(int eq);                    // a new run starts
void run_log_point(float t, float x, float y); // a point of the current run
const std::deque<logged_run>& run_log_runs();  // oldest run first
