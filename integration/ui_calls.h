// The workspace and toolkit entry points the interactive integrators call
// (plot windows, trajectory plotting, help strip).
#pragma once

#include "investigation/plot_windows.h"
#include "investigation/plotting.h"

#if __has_include("toolkit/help.h")
#include "toolkit/help.h"
#else
void OutStHelp(int n);
#endif
