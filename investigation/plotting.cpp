// Trajectory plotting: see plotting.h.
#include "investigation/plotting.h"

#include <cmath>
#include <cstdint>

#include "base/globals.h"
#include "base/settings.h"
#include "investigation/plot_windows.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

int fl_max = 0;

namespace {

// Scaled offsets are clamped to 16 bits before the window offsets are added,
// so a point however far away stays outside the window (a value that is not a
// number counts as far to the right and below).
int far_trunc(float v) {
    if (std::isnan(v)) return 32767;
    return trunc16(v);
}

bool inside(const window_frame& w, int h, int v) {
    return w.startx <= h && h <= w.endx && w.starty <= v && v <= w.endy;
}

// Draws (when inside) and records the point as the window's cursor; true if drawn.
bool plot(window_frame& w, int h, int v) {
    bool drawn = inside(w, h, v);
    if (drawn) {
        delay(static_cast<uint16_t>(dly));
        putpixel(h, v, 15);
    }
    w.cursorx = h;
    w.cursory = v;
    return drawn;
}

int column(const window_frame& w, float x) {
    float scale = 265 / (origin.maxX - origin.minX);
    return far_trunc(x * scale) + w.startx + w.middlex;
}

int row_of_y(const window_frame& w, float y) {
    float s = y * 200 / (origin.maxY - origin.minY);
    int up = std::isnan(s) ? -32767 : trunc16(s);
    return -up + w.starty + w.middley + 1;
}

} // namespace

void display_faza_window(int num, float xgr1, float ygr1) {
    window_frame& w = frame[num];
    int h = column(w, xgr1);
    int v = row_of_y(w, ygr1);
    fl_max = 0;
    if (!inside(w, h, v) && NumFizPr == 4 && NumPrEq == 5) {
        if (h - w.startx >= 10 * (w.endx - w.startx) || v - w.starty >= 10 * (w.endy - w.starty))
            fl_max = 1;
    }
    plot(w, h, v);
}

void display_XT_window(int num, float xgr1, float tgr1) {
    window_frame& w = frame[num];
    int h = column(w, xgr1);
    int v = far_trunc(tgr1 * 100 / origin.TT) + w.starty + w.middley + 1;
    plot(w, h, v);
}

void display_YT_window(int num, float tgr1, float ygr1) {
    window_frame& w = frame[num];
    float scale = 138 / origin.TT;
    int h = far_trunc(tgr1 * scale) + w.startx + w.middlex;
    int v = row_of_y(w, ygr1);
    plot(w, h, v);
}
