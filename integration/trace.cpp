// CSV trace: see trace.h.
#include "integration/trace.h"

#include <cstdio>

namespace {
FILE* trace_file = nullptr;
}

bool trace_open(const char* path) {
    trace_close();
    trace_file = std::fopen(path, "w");
    if (!trace_file) return false;
    std::fputs("eq,t,x,y,zone\n", trace_file);
    return true;
}

void trace_close() {
    if (trace_file) std::fclose(trace_file);
    trace_file = nullptr;
}

bool trace_active() {
    return trace_file != nullptr;
}

void trace_point(int eq, float t, float x, float y, int zone) {
    if (trace_file) std::fprintf(trace_file, "%d,%.9g,%.9g,%.9g,%d\n", eq, t, x, y, zone);
}
