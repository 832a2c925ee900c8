// Start-up and frame loop: see startup.h.
#include "shell/startup.h"

int phaselab_main(int, char**) { return 0; }
