// The workspace and toolkit entry points the interactive integrators call
// (plot windows, trajectory plotting, help strip).
#pragma once

#include "investigation/plot_windows.h"
#include "investigation/plotting.h"

#include "toolkit/help.h"
