// The start point: see start_point.h.
#include "investigation/start_point.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/globals.h"
#include "integration/equation_records.h"
#include "investigation/plot_windows.h"
#include "toolkit/windows.h"

// The y offset is subtracted because rows grow downwards. The marks of the other two plots are not
// moved here; start_set calls start_marks_follow for that.
void start_at_default() {
    window_frame& w = frame[win_phase];
    int nx = 0, ny = 0;
    default_start(&origin.currentX, &origin.currentY, &nx, &ny);
    w.cursorx = w.middlex + nx;
    w.cursory = w.middley - ny;
}

namespace {

// Equation 14 (populations) is defined in the open quadrant x > 0, y > 0 only.
bool allowed(float x, float y) {
    return NumPrEq != 14 || (x > 0 && y > 0);
}

} // namespace

// Moves value and pixel together first, then undoes what went too far, so the two stay in step.
void start_move(int dx, int dy) {
    window_frame& w = frame[win_phase];
    const int cx = w.cursorx, cy = w.cursory;
    const float x0 = origin.currentX, y0 = origin.currentY;
    // The value of one pixel column: a range of 26.5 gives 0.1.
    const float x_step = (origin.maxX - origin.minX) / 265;
    const float y_step = (origin.maxY - origin.minY) / 200;
    // Without a positive step the pixel and the point it stands for would drift apart.
    const bool x_moves = x_step > 0, y_moves = y_step > 0;
    int sx = 1, sy = 1;
    if (dx != 0 && x_moves) {
        sx = std::abs(dx);
        w.cursorx += dx;
        origin.currentX += dx * x_step;
    }
    if (dy != 0 && y_moves) {
        sy = std::abs(dy);
        w.cursory += dy;
        origin.currentY -= dy * y_step;
    }
    // The whole move is undone, not cut at the edge: from column 3 a move of -10 reaches -7 and
    // returns to 3.
    if (w.cursorx < 0) {
        w.cursorx += sx;
        origin.currentX += sx * x_step;
    }
    if (w.startx + w.cursorx > w.endx - 1) {
        w.cursorx -= sx;
        origin.currentX -= sx * x_step;
    }
    if (w.cursory < 0) {
        w.cursory += sy;
        origin.currentY -= sy * y_step;
    }
    if (w.starty + w.cursory > w.endy - 1) {
        w.cursory -= sy;
        origin.currentY += sy * y_step;
    }
    // A move out of the equation's quadrant is taken back along that axis.
    if (!allowed(origin.currentX, y0)) w.cursorx = cx, origin.currentX = x0;
    // x is settled by now, so a failure here is due to y; a diagonal move can thus keep its
    // permitted half.
    if (!allowed(origin.currentX, origin.currentY)) w.cursory = cy, origin.currentY = y0;
}

// Only the pixel is clamped; the value is stored exactly as given, even when its pixel lies beyond
// the window.
void start_set(float x, float y, int cx, int cy) {
    const window_frame& w = frame[win_phase];
    if (!allowed(x, y)) {
        start_at_default();
        start_marks_follow();
        return;
    }
    origin.currentX = x;
    origin.currentY = y;
    start_mark_at(std::clamp(cx, 0, w.endx - w.startx - 1),
                  std::clamp(cy, 0, w.endy - w.starty - 1));
}

void start_at_value(float x, float y) {
    const window_frame& w = frame[win_phase];
    // The pixel is the axis plus the rounded offset: x = 2.6 with delta_x = 0.5 gives 5.2, so 5
    // columns right of middlex.
    start_set(x, y, w.middlex + trunc16(std::round(x / delta_x)),
              w.middley - trunc16(std::round(y / delta_y)));
}

void start_mark_at(int cx, int cy) {
    frame[win_phase].cursorx = cx;
    frame[win_phase].cursory = cy;
    start_marks_follow();
}

void start_marks_follow() {
    const window_frame& w = frame[win_phase];
    // The x(t) mark shares the phase cursor's column and the y(t) mark its row; the other
    // coordinate is 0.
    frame[win_xt].cursorx = w.cursorx, frame[win_xt].cursory = 0;
    frame[win_yt].cursorx = 0, frame[win_yt].cursory = w.cursory;
}
