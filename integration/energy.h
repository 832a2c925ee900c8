// The energy account of a reduced equation, per unit mass of the equation (per
// unit inductance for the circuit): the kinetic term z'^2/2, the potential term
// of its restoring force and what friction, drag or an active element has taken
// since a run began (E0 - E). Equations 14 and 15 have none. Computed in double
// from the float state; reads the parameters of `origin` unless they are given.
#pragma once

// False for the population equations 14 and 15 (and numbers outside 1..15).
bool equation_has_energy(int n_eq);

struct energy_terms {
    double kinetic = 0;   // z'^2 / 2
    double potential = 0; // c z^2/2 (1, 3, 5, 7, 13); + d z^3/3 (2, 4, 6, 8); c (1 - cos z) (9..12)
    double total() const { return kinetic + potential; }
};
// The terms at (x, y) with the parameters a..g in param[0..6]; zero without an energy.
energy_terms energy_at(int n_eq, float x, float y, const float param[7]);
energy_terms energy_at(int n_eq, float x, float y); // origin's parameters

// One run's account: the energy it started with and the terms of a point, with
// the parameters the run was started with.
struct energy_account {
    int n_eq = 0;
    bool defined = false; // the equation has an energy
    double start = 0;     // E0, the total at the run's first point
    float param[7] = {};
    struct row {
        double kinetic, potential, dissipated; // dissipated = E0 - E
    };
    row at(float x, float y) const;
};
// The account of a run of n_eq from (x0, y0) with origin's parameters.
energy_account energy_begin(int n_eq, float x0, float y0);
