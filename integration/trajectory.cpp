// Trajectories of any equation: see trajectory.h.
#include "integration/trajectory.h"

// Each branch fills next, state and point together, because next casts state to its own family's
// run. Both point into *run, so a started run must stay where it is.
int trajectory_start(trajectory_run* run, int n_eq, float x0, float y0) {
    switch (family_of(n_eq)) {
    case integrator_family::closed_form:
        run->next = closed_form_next;
        run->state = &run->cf;
        run->point = run->cf.point;
        return closed_form_start(&run->cf, n_eq, x0, y0);
    case integrator_family::equation15:
        run->next = eq15_next;
        run->state = &run->e15;
        run->point = run->e15.point;
        return eq15_start(&run->e15, x0, y0);
    case integrator_family::adaptive:
        break;
    }
    // No refusal can arise here, so the result is 0.
    run->next = adaptive_next;
    run->state = &run->ad;
    run->point = run->ad.point;
    adaptive_start(&run->ad, n_eq, x0, y0);
    return 0;
}
