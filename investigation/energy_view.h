// A run's energy account drawn in a time window: bars of the kinetic term, the
// potential term, what the losses have taken (E0 - E) and the total, each with its
// value, and E(t) over the time sweep. For the population equations a line says
// why there is no energy, and the first integral V (14) or the two populations (15)
// are plotted over the sweep instead. One run at a time; the scale grows when a
// value leaves it, and the plot is drawn again at the new scale.
#pragma once

#include <string>

#include "integration/energy.h"

// What the bars are called in the model built (view.dat).
struct energy_labels {
    std::string kinetic, potential, loss, total;
};

// Draws the whole window for a run of n_eq from (x0, y0): the bars of the start,
// an empty plot. For 14 and 15 the account is not used.
void energy_view_begin(int window, int n_eq, const energy_account& account,
                       const energy_labels& labels, float x0, float y0);
// A new time sweep: the plot starts again empty.
void energy_view_sweep();
// The point (x, y) at time rest within the sweep: bars and plot.
void energy_view_point(float rest, float x, float y);

// The value as the bars write it, in at most six characters.
std::string energy_value_text(double v);
