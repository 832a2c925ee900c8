// Parameter editor: see parameters.h.
#include "investigation/parameters.h"

#include "investigation/plot_windows.h"
#include "platform/keyboard.h"
#include "toolkit/help.h"

namespace {

void clear_panel() {
    deactivate(win_slider);
    deactivate(win_slider_value);
    deactivate(win_slider_max);
    deactivate(win_slider_min);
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
            parametr(ii);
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
    frame[win_slider_track].cursorx = jj + 7;
    frame[win_slider_track].cursory = 6;
    window_cursor(win_slider_track, "\x1E");
    OutStHelp(strip_slider);
    for (;;) {
        int key = get_che();
        if ((key & 0xFF) == CH_ENTER) break;
        if (fixed) continue;
        switch ((key >> 8) & 0xFF) {
        case SC_LEFT:
            if (jj >= 2) {
                jj -= 2;
                window_leftline(win_slider_track, ii, 100);
            }
            break;
        case SC_RIGHT:
            if (jj <= 198) {
                jj += 2;
                window_rightline(win_slider_track, ii, 100);
            }
            break;
        case SC_CTRL_LEFT:
            if (jj >= 20) {
                jj -= 20;
                window_leftline(win_slider_track, ii, 10);
            }
            break;
        case SC_CTRL_RIGHT:
            if (jj <= 180) {
                jj += 20;
                window_rightline(win_slider_track, ii, 10);
            }
            break;
        }
    }
}
