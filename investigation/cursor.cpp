// Phase-plane cursor: see cursor.h.
#include "investigation/cursor.h"

#include "integration/run_log.h"
#include "investigation/plot_windows.h"
#include "investigation/start_point.h"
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
    for (;;) {
        int key = get_che();
        deact_bar_cursor(num);
        int scan = (key >> 8) & 0xFF;
        int dx = 0, dy = 0;
        for (const Move& m : kMoves)
            if (m.scan == scan) dx = m.dx, dy = m.dy;
        // Any other key moves nothing but is checked like a move.
        start_move(dx, dy);
        window_bar_cursor(num);
        if ((key & 0xFF) == CH_ENTER) break;
    }
    window_x_mid_line(num);
    window_y_mid_line(num);
    run_log_axes_drawn();
    start_marks_follow();
    display_digit(win_current_x, 50, 8, origin.currentX);
    display_digit(win_current_y, 50, 8, origin.currentY);
}
