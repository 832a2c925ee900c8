// Optional CSV trace of every trajectory point an integrator plots in the
// phase window (--trace FILE): header eq,t,x,y,zone,kinetic,potential,dissipated,
// the last three the run's energy account (integration/energy.h), empty for an
// equation without one. Every write and the close are checked; after the first
// failure nothing more is written.
#pragma once

struct energy_account;

// Opens the trace file (truncating it) and writes the header; false when the
// file cannot be opened or takes no header.
bool trace_open(const char* path);
// Closes the trace; false when the open, a write or the close failed.
bool trace_close();
// The reason of the failure trace_open or trace_close reported.
const char* trace_error();
bool trace_active();
// One row: equation number, the trajectory's own time, the point, the zone code or
// -1, and the energy terms of the point in the run's account.
void trace_point(int eq, float t, float x, float y, int zone, const energy_account& energy);
