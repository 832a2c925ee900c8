// Phase-plane cursor: see cursor.h.
#include "investigation/cursor.h"

#include <algorithm>
#include <cstdio>

#include "integration/run_log.h"
#include "investigation/actions.h"
#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "investigation/pointer_areas.h"
#include "investigation/start_point.h"
#include "investigation/typed_field.h"
#include "platform/keyboard.h"
#include "toolkit/help.h"
#include "toolkit/screen_text.h"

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

// Where a press at (x, y) puts the cursor: the point it stands for is plotted on
// that pixel (the bar's middle row), inside the window the cursor may stand in.
void cursor_for_pixel(int x, int y, int* cx, int* cy) {
    const window_frame& w = frame[win_phase];
    *cx = std::clamp(x - w.startx, 0, w.endx - w.startx - 1);
    *cy = std::clamp(y - w.starty - 1, 0, w.endy - w.starty - 1);
}

// Writes the fields of the start point and says it for the page.
void show_point() {
    display_digit(win_current_x, 50, 8, origin.currentX);
    display_digit(win_current_y, 50, 8, origin.currentY);
    char said[96];
    std::snprintf(said, sizeof said, "%s = %g, %s = %g", origin.nameX, double(origin.currentX),
                  origin.nameY, double(origin.currentY));
    set_screen_status(said, true);
}

// The start point typed into its fields z and ż, the first key `first`; an empty
// field keeps its value. True when the point was taken, its cursor at its pixel.
bool type_point(int first) {
    number_field f[2] = {{win_current_x, 50, 8, ""}, {win_current_y, 50, 8, ""}};
    const float kept[2] = {origin.currentX, origin.currentY};
    for (int at = 0;; first = 0) {
        const number_field& other = f[1 - at];
        if (other.text.empty())
            display_digit(other.window, other.x, other.y, kept[1 - at]);
        else
            display_field(other.window, other.x, other.y, other.text.c_str(), false);
        const field_end end =
            edit_field(f[at], first, at == 0 ? field_keys::first : field_keys::second);
        if (end == field_end::esc) return false;
        if (end == field_end::tab || at == 0) {
            at = 1 - at;
            continue;
        }
        float v[2];
        int bad = -1;
        for (int k = 1; k >= 0; --k)
            if (f[k].text.empty())
                v[k] = kept[k];
            else if (!field_number(f[k].text, &v[k]))
                bad = k;
        if (bad >= 0) {
            at = bad;
            refuse_field(field_not_number(f[bad].text));
            continue;
        }
        // The pixel it is plotted on must be one the cursor may stand on.
        int h, row, cx, cy;
        phase_pixel(v[0], v[1], &h, &row);
        cursor_for_pixel(h, row, &cx, &cy);
        const window_frame& w = frame[win_phase];
        if (cx != h - w.startx || cy != row - w.starty - 1) {
            refuse_field(field_off_plane());
            continue;
        }
        start_set(v[0], v[1], cx, cy);
        return true;
    }
}

} // namespace

void move_cursor(int num) {
    // A press in the phase plane puts the point there, takes it and starts the run.
    pointer_scope clicks({window_area(num, [](const PointerEvent& e, key_list& keys) {
        if (e.kind != pointer_kind::press) return false;
        keys.push_back(KEY_POINTER);
        keys.push_back(KEY_ENTER);
        menu_choose_keys(action_run, keys);
        keys.push_back(KEY_ENTER);
        return true;
    })});
    show_point();
    for (;;) {
        int key = get_che();
        if (quitting()) return;
        deact_bar_cursor(num);
        int scan = (key >> 8) & 0xFF;
        int dx = 0, dy = 0;
        for (const Move& m : kMoves)
            if (m.scan == scan) dx = m.dx, dy = m.dy;
        if (key == KEY_POINTER) {
            int cx, cy;
            cursor_for_pixel(pointer_event().x, pointer_event().y, &cx, &cy);
            dx = cx - frame[num].cursorx;
            dy = cy - frame[num].cursory;
        }
        bool taken = false;
        if (opens_field(key)) {
            taken = type_point(key);
            OutStHelp(strip_start_point);
        } else {
            // Any other key moves nothing but is checked like a move.
            start_move(dx, dy);
        }
        window_bar_cursor(num);
        show_point();
        if (taken || (key & 0xFF) == CH_ENTER) break;
    }
    window_x_mid_line(num);
    window_y_mid_line(num);
    run_log_axes_drawn();
    start_marks_follow();
    display_digit(win_current_x, 50, 8, origin.currentX);
    display_digit(win_current_y, 50, 8, origin.currentY);
}
