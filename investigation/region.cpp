// Plotting-region change: see region.h.
#include "investigation/region.h"

#include <algorithm>

#include "investigation/frame_texts.h"
#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "investigation/pointer_areas.h"
#include "platform/keyboard.h"
#include "toolkit/help.h"

namespace {

constexpr double kUpper = 100.0;
constexpr double kLower = 0.001;

// Scales the range [lo, hi] by f (about 0); undone when the new range leaves
// the bounds: a doubling that takes an end to 100 or beyond, a halving that
// leaves the range no wider than 2 * 0.001 (a range on one side of 0, such as
// the populations' 0..8, halves as well).
region_refusal scale_range(float& lo, float& hi, float f) {
    lo *= f;
    hi *= f;
    region_refusal refused = region_refusal::none;
    if (f < 1 && !(double(hi) - lo > 2 * kLower))
        refused = region_refusal::range_too_narrow;
    else if (f > 1 && (hi >= kUpper || lo <= -kUpper))
        refused = region_refusal::range_too_wide;
    if (refused != region_refusal::none) {
        lo /= f;
        hi /= f;
    }
    return refused;
}

region_refusal scale_span(float& t, float f) {
    t *= f;
    region_refusal refused = region_refusal::none;
    if (f < 1 && t <= kLower)
        refused = region_refusal::span_too_short;
    else if (f > 1 && t >= kUpper)
        refused = region_refusal::span_too_long;
    if (refused != region_refusal::none) t /= f;
    return refused;
}

// The quantity of a key changed as it asks (or refused, everything unchanged).
region_refusal region_key(int scan, float* minX, float* maxX, float* minY, float* maxY,
                          float* maxT) {
    switch (scan) {
    case SC_LEFT:
    case SC_RIGHT:
        return scale_range(*minX, *maxX, scan == SC_RIGHT ? 2.0f : 0.5f);
    case SC_UP:
    case SC_DOWN:
        return scale_range(*minY, *maxY, scan == SC_UP ? 2.0f : 0.5f);
    case SC_PGUP:
    case SC_PGDN:
        return scale_span(*maxT, scan == SC_PGUP ? 2.0f : 0.5f);
    default:
        return region_refusal::none;
    }
}

// The range [lo, hi] scaled by f about p; false, leaving it, when the new range
// passes the bounds.
bool zoom_range(float& lo, float& hi, float p, float f) {
    const float a = p + (lo - p) * f, b = p + (hi - p) * f;
    // The bounds of scale_range: an end at 100 or beyond, a range no wider than 0.002.
    if (f > 1 ? (b >= kUpper || a <= -kUpper) : !(double(b) - a > 2 * kLower)) return false;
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
    bool telling = false; // the help line says why the last key was refused
    // A press in the phase plane applies the region, and the action menu takes it.
    pointer_scope clicks({press_area(win_phase, keys_of({KEY_ENTER, KEY_POINTER_AGAIN}))});
    for (;;) {
        int key = get_che();
        if ((key & 0xFF) == CH_ENTER || quitting()) break;
        if (telling) {
            OutStHelp(strip_region);
            telling = false;
        }
        const int scan = (key >> 8) & 0xFF;
        const region_refusal refused = region_key(scan, &minX, &maxX, &minY, &maxY, &maxT);
        if (refused != region_refusal::none) {
            show_region_refusal(refused);
            telling = true;
        } else if (scan == SC_LEFT || scan == SC_RIGHT) {
            display_char_extrem(win_x_range, 134, 7, minX, maxX);
        } else if (scan == SC_UP || scan == SC_DOWN) {
            display_ver_extrem(win_y_range, 7, 100, minY, maxY);
        } else if (scan == SC_PGUP || scan == SC_PGDN) {
            display_ver_extrem(win_xt_time, 7, 50, maxT, 0);
            display_char_extrem(win_yt_time, 70, 7, 0, maxT);
        }
    }
    if (telling && !quitting()) OutStHelp(strip_region);
    origin.minX = minX;
    origin.maxX = maxX;
    origin.minY = minY;
    origin.maxY = maxY;
    origin.TT = maxT;
}
