// Optional CSV trace of every trajectory point an integrator plots in the
// phase window (--trace FILE): header eq,t,x,y,zone. Every write and the close
// are checked; after the first failure nothing more is written.
#pragma once

// Opens the trace file (truncating it) and writes the header; false when the
// file cannot be opened or takes no header.
bool trace_open(const char* path);
// Closes the trace; false when the open, a write or the close failed.
bool trace_close();
// The reason of the failure trace_open or trace_close reported.
const char* trace_error();
bool trace_active();
// One row: equation number, the trajectory's own time, the point, the zone code or -1.
void trace_point(int eq, float t, float x, float y, int zone);
