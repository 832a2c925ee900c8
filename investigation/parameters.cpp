// Parameter editor: see parameters.h.
#include "investigation/parameters.h"

#include "investigation/plot_windows.h"
#include "investigation/setup.h"
#include "investigation/task_panel.h"
#include "platform/keyboard.h"
#include "toolkit/help.h"

namespace {

void clear_panel() {
    deactivate(win_slider);
    deactivate(win_slider_value);
    deactivate(win_slider_max);
    deactivate(win_slider_min);
}

// One step of the slider of parameter ii: the mark moves dj of its 200 positions
// and the value, written here only, by the range over scale. A step past the end
// it moves towards is refused.
void slider_step(int ii, int* jj, int dj, int scale) {
    if (dj < 0 ? *jj + dj < 0 : *jj + dj > 200) return;
    *jj += dj;
    const float step = (origin.maximum_param[ii] - origin.minimum_param[ii]) / scale;
    origin.current_param[ii] += dj < 0 ? -step : step;
    place_slider_mark(*jj);
    display_digit(win_slider_value, 70, 8, origin.current_param[ii]);
    display_digit(win_param_a + ii, 50, 8, origin.current_param[ii]);
}

} // namespace

void parametrs() {
    int ii = 0;
    while (ii < 7 && origin.sign_param[ii] == 0)
        ++ii;
    // No parameter present: nothing to choose, the editor ends at once.
    if (ii == 7) {
        clear_panel();
        return;
    }
    window_bor(win_param_mark);
    frame[win_param_mark].cursorx = 4;
    frame[win_param_mark].cursory = 13 + 18 * ii;
    window_cursor(win_param_mark, "\x10");
    display_digit_win_18(ii);
    for (;;) {
        int key = get_che();
        int ch = key & 0xFF, scan = (key >> 8) & 0xFF;
        if (ch == CH_ESC) break;
        if (ch == CH_ENTER) {
            if (param_locked(ii)) {
                task_tell("locked");
                OutStHelp(strip_parameters);
            } else {
                parametr(ii);
            }
        } else if (scan == SC_UP && ii > 0) {
            for (int uu = 1; ii - uu >= 0; ++uu) {
                if (origin.sign_param[ii - uu] != 0) {
                    ii -= uu;
                    window_upline(win_param_mark, ii, uu);
                    break;
                }
            }
        } else if (scan == SC_DOWN && ii < 6) {
            for (int uu = 1; ii + uu <= 6; ++uu) {
                if (origin.sign_param[ii + uu] != 0) {
                    ii += uu;
                    window_downline(win_param_mark, ii, uu);
                    break;
                }
            }
        }
    }
    clear_panel();
}

void parametr(int ii) {
    float lo = origin.minimum_param[ii], hi = origin.maximum_param[ii];
    // Equal (or reversed) bounds give no scale: the mark rests at the left end
    // and every step is refused.
    bool fixed = !(hi - lo > 0);
    int jj = 0;
    if (!fixed) {
        float s = static_cast<float>(200.0 / double(hi - lo));
        float p = (origin.current_param[ii] - lo) * s;
        jj = trunc16(p);
    }
    window_bor(win_slider_track);
    place_slider_mark(jj);
    OutStHelp(strip_slider);
    for (;;) {
        int key = get_che();
        if ((key & 0xFF) == CH_ENTER) break;
        if (fixed) continue;
        switch ((key >> 8) & 0xFF) {
        case SC_LEFT:
            slider_step(ii, &jj, -2, 100);
            break;
        case SC_RIGHT:
            slider_step(ii, &jj, 2, 100);
            break;
        case SC_CTRL_LEFT:
            slider_step(ii, &jj, -20, 10);
            break;
        case SC_CTRL_RIGHT:
            slider_step(ii, &jj, 20, 10);
            break;
        }
    }
}
