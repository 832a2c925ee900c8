// Phase-plane cursor: see cursor.h.
#include "investigation/cursor.h"

#include "integration/run_log.h"
#include "investigation/plot_windows.h"
#include "platform/keyboard.h"

namespace {

struct Move {
    int scan;
    int dx, dy; // pixels, screen rows grow downwards
};

constexpr Move kMoves[] = {
    {SC_LEFT, -1, 0},       {SC_RIGHT, 1, 0},         {SC_UP, 0, -1},
    {SC_DOWN, 0, 1},        {SC_HOME, -1, -1},        {SC_PGUP, 1, -1},
    {SC_END, -1, 1},        {SC_PGDN, 1, 1},          {SC_CTRL_LEFT, -10, 0},
    {SC_CTRL_RIGHT, 10, 0}, {SC_CTRL_HOME, -10, -10}, {SC_CTRL_PGUP, 10, -10},
    {SC_CTRL_END, -10, 10}, {SC_CTRL_PGDN, 10, 10},
};

} // namespace

void move_cursor(int num) {
    window_frame& w = frame[num];
    float x_step = (origin.maxX - origin.minX) / 265;
    float y_step = (origin.maxY - origin.minY) / 200;
    // An axis whose range gives no positive step does not move at all, so the
    // pixel and the point it stands for never drift apart.
    bool x_moves = x_step > 0, y_moves = y_step > 0;
    int cx = w.cursorx, cy = w.cursory;
    for (;;) {
        int key = get_che();
        deact_bar_cursor(num);
        int scan = (key >> 8) & 0xFF;
        int sx = 1, sy = 1;
        for (const Move& m : kMoves) {
            if (m.scan != scan) continue;
            if (m.dx != 0 && x_moves) {
                sx = m.dx < 0 ? -m.dx : m.dx;
                cx += m.dx;
                origin.currentX += m.dx * x_step;
            }
            if (m.dy != 0 && y_moves) {
                sy = m.dy < 0 ? -m.dy : m.dy;
                cy += m.dy;
                origin.currentY -= m.dy * y_step;
            }
        }
        if (cx < 0) {
            cx += sx;
            origin.currentX += sx * x_step;
        }
        if (w.startx + cx > w.endx - 1) {
            cx -= sx;
            origin.currentX -= sx * x_step;
        }
        if (cy < 0) {
            cy += sy;
            origin.currentY -= sy * y_step;
        }
        if (w.starty + cy > w.endy - 1) {
            cy -= sy;
            origin.currentY += sy * y_step;
        }
        w.cursorx = cx;
        w.cursory = cy;
        window_bar_cursor(num);
        if ((key & 0xFF) == CH_ENTER) break;
    }
    window_x_mid_line(num);
    window_y_mid_line(num);
    run_log_axes_drawn();
    frame[win_xt].cursorx = cx;
    frame[win_xt].cursory = 0;
    frame[win_yt].cursory = cy;
    frame[win_yt].cursorx = 0;
    display_digit(win_current_x, 50, 8, origin.currentX);
    display_digit(win_current_y, 50, 8, origin.currentY);
}
