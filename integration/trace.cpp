// CSV trace: see trace.h.
#include "integration/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "integration/energy.h"

namespace {
FILE* trace_file = nullptr;
int write_error = 0; // errno of the first failed write, 0 while all went well

void failed() {
    if (!write_error) write_error = errno ? errno : EIO;
}
} // namespace

bool trace_open(const char* path) {
    trace_close();
    write_error = 0;
    trace_file = std::fopen(path, "w");
    if (!trace_file) {
        failed();
        return false;
    }
    // The header goes out at once, so a file that takes nothing is refused here.
    if (std::fputs("eq,t,x,y,zone,kinetic,potential,dissipated\n", trace_file) < 0 ||
        std::fflush(trace_file) != 0) {
        failed();
        std::fclose(trace_file);
        trace_file = nullptr;
        return false;
    }
    return true;
}

bool trace_close() {
    if (trace_file && std::fclose(trace_file) != 0) failed();
    trace_file = nullptr;
    return write_error == 0;
}

const char* trace_error() {
    return std::strerror(write_error);
}

bool trace_active() {
    return trace_file != nullptr;
}

void trace_point(int eq, float t, float x, float y, int zone, const energy_account& energy) {
    if (!trace_file || write_error) return;
    int n = std::fprintf(trace_file, "%d,%.9g,%.9g,%.9g,%d,", eq, t, x, y, zone);
    if (n >= 0) {
        if (energy.defined) {
            const energy_account::row e = energy.at(x, y);
            n = std::fprintf(trace_file, "%.9g,%.9g,%.9g\n", e.kinetic, e.potential, e.dissipated);
        } else {
            n = std::fputs(",,\n", trace_file);
        }
    }
    if (n < 0) failed();
}
