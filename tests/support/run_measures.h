// Test and benchmark helper: what the exact-solution checks measure on a run of
// plotted points of equation n with the parameters and region of origin, against
// the reference solutions of support/reference.h. Energies are measured from the
// bottom of the well (y^2 - 2c cos x from -2c, the springs' from 0).
#pragma once
#include <cstddef>
#include <vector>

#include "integration/trajectory.h"

// The run of equation n from origin's start point: at most count points.
std::vector<plot_point> record_run(int n, int count);

// Distance in phase-window pixels between two points (angles of a pendulum
// taken the short way round).
double px_between(double x1, double y1, double x2, double y2, bool angle);

struct level_figures {
    double drift;      // largest |E - E(start)| of the energy's height
    double longest_px; // longest step (an edge passage's jump left out)
    int backwards;     // steps back in time
    int edge_turned;   // edge points on the other side of y than their step
    int off_strip;     // pendulum angles outside the strip
};
level_figures level_figures_of(int n, const std::vector<plot_point>& pts);

struct arrival_figures {
    int arrivals;     // arrivals at the switching line checked
    int unmatched;    // arrivals the exact motion does not make
    double time_off;  // largest error of the time from the departure (relative)
    double place_off; // largest error of the place, in pixels
};
// Closed forms (1, 3, 13): from the start and from every departure from the
// switching line to the next arrival at it, against the exact motion.
arrival_figures arrival_figures_of(int n, const std::vector<plot_point>& pts);

// Pendulums: the largest error of a whole x(t) period against the exact period at
// the mean energy of its points; *periods, the periods measured.
double pendulum_period_error(int n, const std::vector<plot_point>& pts, std::size_t* periods);

struct population_figures {
    double same_t_px;    // largest distance from the reference at the same time
    double orbit_px;     // largest distance from the reference's cycle
    double period_error; // largest error of a whole period (relative)
    std::size_t periods; // periods measured
};
population_figures population_figures_of(const std::vector<plot_point>& pts);

struct rise_figures {
    double largest; // largest rise of the energy between two points, of its height
    int rises;      // rises by more than 1e-6 of it
};
// Rises beyond what the program's single-precision level function resolves near
// the bottom (a few units of its last place).
rise_figures energy_rises(int n, const std::vector<plot_point>& pts);
