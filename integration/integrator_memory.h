// The integrator's memory between the steps of an adaptive trajectory: the
// tolerances the start classification sets (start_state.h), the duration of the
// last level-following step and the saved continuation of a pendulum edge passage
// (step_control.h, which writes them and reads them back). The level-curve
// searches read p. Nothing else keeps state from step to step.
#pragma once

struct integrator_memory {
    float p;           // phase-plane length of one pixel in the finer direction
    float eps;         // pixel diagonal / k5
    float sup_delta_t; // duration of the last level-following step (kept from run to run)
    float mem_x, mem_y, mem_t, mem_h, mem_v_A; // saved continuation of an edge passage
    int mem_iz;
};

extern integrator_memory integrator;

// Back to the memory of a fresh program (every field 0): tests and benchmarks that
// need runs independent of the ones before.
void reset_integrator_memory();
