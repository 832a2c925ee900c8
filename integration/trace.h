// Optional CSV trace of every trajectory point an integrator plots in the
// phase window (--trace FILE): header eq,t,x,y,zone.
#pragma once

// Opens the trace file (truncating it) and writes the header; false on failure.
bool trace_open(const char* path);
void trace_close();
bool trace_active();
// One row: equation number, the trajectory's own time, the point, the zone code or -1.
void trace_point(int eq, float t, float x, float y, int zone);
