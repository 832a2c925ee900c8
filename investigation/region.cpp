// Plotting-region change: see region.h.
#include "investigation/region.h"

#include "investigation/plot_windows.h"
#include "platform/keyboard.h"

namespace {

constexpr double kUpper = 100.0;
constexpr double kLower = 0.001;

// Scales the range [lo, hi] by f; refused (and undone) when the new range
// reaches a bound. Returns true when refused.
bool scale_range(float& lo, float& hi, float f) {
    lo *= f;
    hi *= f;
    bool refused = f < 1 ? (hi <= kLower || lo >= -kLower) : (hi >= kUpper || lo <= -kUpper);
    if (refused) {
        lo /= f;
        hi /= f;
    }
    return refused;
}

bool scale_span(float& t, float f) {
    t *= f;
    bool refused = f < 1 ? t <= kLower : t >= kUpper;
    if (refused) t /= f;
    return refused;
}

} // namespace

void change_region() {
    float minX = origin.minX, maxX = origin.maxX, minY = origin.minY, maxY = origin.maxY;
    float maxT = origin.TT;
    for (;;) {
        int key = get_che();
        if ((key & 0xFF) == CH_ENTER) break;
        int scan = (key >> 8) & 0xFF;
        if (scan == SC_LEFT || scan == SC_RIGHT) {
            if (!scale_range(minX, maxX, scan == SC_RIGHT ? 2.0f : 0.5f))
                display_char_extrem(win_x_range, 134, 7, minX, maxX);
        } else if (scan == SC_UP || scan == SC_DOWN) {
            if (!scale_range(minY, maxY, scan == SC_UP ? 2.0f : 0.5f))
                display_ver_extrem(win_y_range, 7, 100, minY, maxY);
        } else if (scan == SC_PGUP || scan == SC_PGDN) {
            if (!scale_span(maxT, scan == SC_PGUP ? 2.0f : 0.5f)) {
                display_ver_extrem(win_xt_time, 7, 50, maxT, 0);
                display_char_extrem(win_yt_time, 70, 7, 0, maxT);
            }
        }
    }
    origin.minX = minX;
    origin.maxX = maxX;
    origin.minY = minY;
    origin.maxY = maxY;
    origin.TT = maxT;
}
