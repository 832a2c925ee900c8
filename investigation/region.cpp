// Plotting-region change: see region.h.
#include "investigation/region.h"

#include <algorithm>

#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "investigation/pointer_areas.h"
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

// The range [lo, hi] scaled by f about p, 0 kept inside; false, leaving it, when
// the new range passes the bounds.
bool zoom_range(float& lo, float& hi, float p, float f) {
    const float a = std::min(p + (lo - p) * f, 0.0f), b = std::max(p + (hi - p) * f, 0.0f);
    if (f > 1 ? (b >= kUpper || a <= -kUpper) : (b - a < 2 * kLower)) return false;
    if (a == lo && b == hi) return false;
    lo = a;
    hi = b;
    return true;
}

} // namespace

bool zoom_region_at(int h, int v, int notches) {
    bool changed = false;
    for (int n = 0; n < (notches < 0 ? -notches : notches); ++n) {
        float x, y;
        phase_point(h, v, &x, &y);
        const float f = notches > 0 ? 0.5f : 2.0f;
        // Both ranges about the same point; the pixel units of the integrators stay
        // those of the entry, as after the dialogue.
        const bool cx = zoom_range(origin.minX, origin.maxX, x, f);
        const bool cy = zoom_range(origin.minY, origin.maxY, y, f);
        if (!cx && !cy) break;
        changed = true;
        frame[win_phase].middlex = window_x_axis();
        frame[win_phase].middley = window_y_axis();
    }
    return changed;
}

void change_region() {
    float minX = origin.minX, maxX = origin.maxX, minY = origin.minY, maxY = origin.maxY;
    float maxT = origin.TT;
    // A press in the phase plane applies the region, and the action menu takes it.
    pointer_scope clicks({press_area(win_phase, keys_of({KEY_ENTER, KEY_POINTER_AGAIN}))});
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
