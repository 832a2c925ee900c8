// Trajectories of any equation: see trajectory.h.
#include "integration/trajectory.h"

int trajectory_start(trajectory_run* run, int n_eq, float x0, float y0) {
    if (n_eq == 1 || n_eq == 3 || n_eq == 5 || n_eq == 13) {
        run->next = closed_form_next;
        run->state = &run->cf;
        return closed_form_start(&run->cf, n_eq, x0, y0);
    }
    if (n_eq == 15) {
        run->next = eq15_next;
        run->state = &run->e15;
        return eq15_start(&run->e15, x0, y0);
    }
    run->next = adaptive_next;
    run->state = &run->ad;
    adaptive_start(&run->ad, n_eq, x0, y0);
    return 0;
}
