// Pixels kept over the phase window: see phase_mask.h.
#include "investigation/phase_mask.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics.h"
#include "toolkit/windows.h"

namespace {
// The drawn area of the phase window (below its top frame line).
bool in_phase(int h, int v) {
    const window_frame& w = frame[win_phase];
    return w.startx <= h && h <= w.endx && w.starty + 1 <= v && v <= w.endy;
}
} // namespace

void phase_mask::dot(int h, int v, int colour) {
    if (!in_phase(h, v)) return;
    putpixel(h, v, colour);
    // Allocated at the first pixel that passes the clip, one byte per screen pixel, indexed by
    // screen position.
    if (kept_.empty()) kept_.assign(std::size_t(SCREEN_WIDTH) * SCREEN_HEIGHT, 0);
    kept_[std::size_t(v) * SCREEN_WIDTH + std::size_t(h)] = 1;
    used_ = true;
}

void phase_mask::segment(int h0, int v0, int h1, int v1, int colour) {
    const int dh = h1 - h0, dv = v1 - v0;
    // One dot per step along the longer axis; equal ends give n = 0, a single dot without
    // dividing.
    const int n = std::max(std::abs(dh), std::abs(dv));
    if (n > 2000) return; // ends far outside: nothing of it would show
    // Offsets round to nearest, halves away from zero: dv = -3 over n = 4 gives 0, -1, -2, -2, -3.
    for (int i = 0; i <= n; ++i)
        dot(h0 + (n ? (2 * dh * i + (dh >= 0 ? n : -n)) / (2 * n) : 0),
            v0 + (n ? (2 * dv * i + (dv >= 0 ? n : -n)) / (2 * n) : 0), colour);
}

// Corners are inclusive; reversed ones draw nothing.
void phase_mask::bar(int h0, int v0, int h1, int v1, int colour) {
    for (int v = v0; v <= v1; ++v)
        for (int h = h0; h <= h1; ++h)
            dot(h, v, colour);
}

void phase_mask::erase() {
    // kept_ may still be empty here, so it must not be indexed.
    if (!used_) return;
    const int bg = frame[win_phase].cf;
    for (int v = 0; v < SCREEN_HEIGHT; ++v)
        for (int h = 0; h < SCREEN_WIDTH; ++h)
            if (kept_[std::size_t(v) * SCREEN_WIDTH + std::size_t(h)]) putpixel(h, v, bg);
    forget();
}

// Keeps the buffer allocated; while used_ is false, kept_ is empty or all zero.
void phase_mask::forget() {
    if (used_) std::fill(kept_.begin(), kept_.end(), 0);
    used_ = false;
}
