// Trajectory plotting: see plotting.h.
#include "investigation/plotting.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/settings.h"
#include "investigation/plot_windows.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace {

// Colours of successive runs from new start points (the first is the white of one colour).
constexpr int run_colours[] = {15, 14, 10, 12, 11, 7, 9, 2};
constexpr int n_run_colours = int(sizeof run_colours / sizeof run_colours[0]);

plot_view view;
int run_index = 0;
int run_colour = -1;     // the colour of a run drawn again; -1: the view's
bool run_joined = false; // that run is joined
bool any_run = false;
float last_x0 = 0, last_y0 = 0;
bool pen_down = false; // the previous phase point of this run is (pen_h, pen_v)
int pen_h = 0, pen_v = 0;

// Trajectory pixels of the phase window: colour + 1, 0 where none was drawn.
constexpr int layer_w = 640, layer_h = 350;
unsigned char layer[layer_h][layer_w];
bool layer_used = false;

void layer_put(int num, int h, int v, int colour) {
    if (num != win_phase || h < 0 || h >= layer_w || v < 0 || v >= layer_h) return;
    layer[v][h] = static_cast<unsigned char>(colour + 1);
    layer_used = true;
}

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

int colour_now() {
    if (run_colour >= 0) return run_colour;
    return view.colour_per_run ? run_colours[run_index % n_run_colours] : 15;
}

bool joined_now() {
    return run_colour >= 0 ? run_joined : view.segments;
}

// The pixels of a segment inside window w, from (h0, v0) to (h1, v1), ends included.
void segment(int num, const window_frame& w, int h0, int v0, int h1, int v1, int colour) {
    const int dh = h1 - h0, dv = v1 - v0;
    const int n = std::max(std::abs(dh), std::abs(dv));
    for (int i = 0; i <= n; ++i) {
        const int h = h0 + (n ? (2 * dh * i + (dh >= 0 ? n : -n)) / (2 * n) : 0);
        const int v = v0 + (n ? (2 * dv * i + (dv >= 0 ? n : -n)) / (2 * n) : 0);
        if (inside(w, h, v)) {
            putpixel(h, v, colour);
            layer_put(num, h, v, colour);
        }
    }
}

// Draws (when inside) and records the point as the window's cursor; true if drawn.
bool plot(window_frame& w, int h, int v) {
    bool drawn = inside(w, h, v);
    const int num = int(&w - frame);
    if (drawn) {
        // No pause asked for: no call (kbhit keeps a window refreshed).
        if (const uint16_t pause = static_cast<uint16_t>(dly)) delay(pause);
        putpixel(h, v, colour_now());
        layer_put(num, h, v, colour_now());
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
    // Joined to the previous point of the run unless it jumped by half the window
    // or more (the pendulum's angle passing the edge of its strip).
    if (joined_now() && pen_down && std::abs(h - pen_h) < (w.endx - w.startx) / 2 &&
        std::abs(v - pen_v) < (w.endy - w.starty) / 2)
        segment(num, w, pen_h, pen_v, h, v, colour_now());
    pen_down = true;
    pen_h = h;
    pen_v = v;
    plot(w, h, v);
}

void phase_pixel(float x, float y, int* h, int* v) {
    const window_frame& w = frame[win_phase];
    *h = column(w, x);
    *v = row_of_y(w, y);
}

void phase_point(int h, int v, float* x, float* y) {
    const window_frame& w = frame[win_phase];
    *x = float(h - w.startx - w.middlex) * ((origin.maxX - origin.minX) / 265);
    *y = float(w.starty + w.middley + 1 - v) * ((origin.maxY - origin.minY) / 200);
}

void set_plot_view(plot_view v) {
    view = v;
}

plot_view get_plot_view() {
    return view;
}

void plot_run_begin(float x0, float y0) {
    if (any_run && (x0 != last_x0 || y0 != last_y0)) ++run_index;
    any_run = true;
    last_x0 = x0;
    last_y0 = y0;
    pen_down = false;
    run_colour = -1;
}

void plot_run_again(float x0, float y0, int colour, bool joined) {
    plot_run_begin(x0, y0);
    const int* at = std::find(run_colours, run_colours + n_run_colours, colour);
    if (at != run_colours + n_run_colours) run_index = int(at - run_colours);
    run_colour = colour;
    run_joined = joined;
}

int plot_run_colour() {
    return colour_now();
}

void phase_layer_clear() {
    if (layer_used) std::memset(layer, 0, sizeof layer);
    layer_used = false;
    pen_down = false;
}

void phase_layer_repaint() {
    if (!layer_used) return;
    for (int v = 0; v < layer_h; ++v)
        for (int h = 0; h < layer_w; ++h)
            if (layer[v][h]) putpixel(h, v, layer[v][h] - 1);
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
