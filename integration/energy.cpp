// Energy account: see energy.h.
#include "integration/energy.h"

#include <cmath>

#include "integration/equation_records.h"

// Splits the energy at a point into kinetic and potential terms and measures what a run has lost
// since its start. energy_begin copies origin's parameters and stores the starting total; at()
// evaluates later points with those copies, so editing origin during a run does not shift its
// balance.
bool equation_has_energy(int n_eq) {
    return n_eq >= 1 && n_eq <= 13;
}

energy_terms energy_at(int n_eq, float x, float y, const float param[7]) {
    energy_terms e;
    if (!equation_has_energy(n_eq)) return e;
    const double z = x, v = y, c = param[2], d = param[3];
    e.kinetic = v * v / 2;
    switch (n_eq) {
    case 2:
    case 4:
    case 6:
    case 8:
        e.potential = c * z * z / 2 + d * z * z * z / 3;
        break;
    case 9:
    case 10:
    case 11:
    case 12:
        // Measured from z = 0, where it is 0; at z = pi it reaches 2c.
        e.potential = c * (1 - std::cos(z));
        break;
    default:
        e.potential = c * z * z / 2;
        break;
    }
    return e;
}

energy_terms energy_at(int n_eq, float x, float y) {
    return energy_at(n_eq, x, y, origin.current_param);
}

energy_account::row energy_account::at(float x, float y) const {
    const energy_terms e = energy_at(n_eq, x, y, param);
    return {e.kinetic, e.potential, start - e.total()};
}

energy_account energy_begin(int n_eq, float x0, float y0) {
    energy_account a;
    a.n_eq = n_eq;
    a.defined = equation_has_energy(n_eq);
    for (int k = 0; k < 7; ++k)
        a.param[k] = origin.current_param[k];
    a.start = energy_at(n_eq, x0, y0, a.param).total();
    return a;
}
