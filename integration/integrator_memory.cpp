// The integrator's memory: see integrator_memory.h.
#include "integration/integrator_memory.h"

integrator_memory integrator{};

void reset_integrator_memory() {
    integrator = integrator_memory{};
}
