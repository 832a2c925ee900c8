// Parameter editor: see parameters.h.
#include "investigation/parameters.h"

#include <algorithm>
#include <cstdio>

#include "investigation/plot_windows.h"
#include "investigation/pointer_areas.h"
#include "investigation/setup.h"
#include "investigation/task_panel.h"
#include "investigation/typed_field.h"
#include "platform/keyboard.h"
#include "toolkit/help.h"
#include "toolkit/screen_text.h"

namespace {

void clear_panel() {
    deactivate(win_slider);
    deactivate(win_slider_value);
    deactivate(win_slider_max);
    deactivate(win_slider_min);
}

// The mark of parameter ii's slider at position jj, its value in the fields (and
// said for the page, which then offers digits to type a value).
void say_value(int ii) {
    char said[64];
    std::snprintf(said, sizeof said, "%s = %g", frame[win_param_a + ii].header,
                  double(origin.current_param[ii]));
    set_screen_status(said, true);
}

void show_value(int ii, int jj) {
    place_slider_mark(jj);
    display_digit(win_slider_value, 70, 8, origin.current_param[ii]);
    display_digit(win_param_a + ii, 50, 8, origin.current_param[ii]);
    say_value(ii);
}

// One step of the slider of parameter ii: the mark moves dj of its 200 positions
// and the value, written here only, by the range over scale. A step past the end
// it moves towards is refused.
void slider_step(int ii, int* jj, int dj, int scale) {
    if (dj < 0 ? *jj + dj < 0 : *jj + dj > 200) return;
    *jj += dj;
    const float step = (origin.maximum_param[ii] - origin.minimum_param[ii]) / scale;
    origin.current_param[ii] += dj < 0 ? -step : step;
    show_value(ii, *jj);
}

// The value of parameter ii set to v (a click on the slider, a typed number), its
// mark at position jj.
void slider_set(int ii, int* jj, float v, int position) {
    origin.current_param[ii] = v;
    *jj = position;
    show_value(ii, *jj);
}

// The slider's position (0..200) of value v of parameter ii; 0 for equal bounds.
int slider_position(int ii, float v) {
    const float lo = origin.minimum_param[ii], hi = origin.maximum_param[ii];
    if (!(hi - lo > 0)) return 0;
    float s = static_cast<float>(200.0 / double(hi - lo));
    float p = (v - lo) * s;
    return trunc16(p);
}

// The slider's position under screen column x.
int position_at(int x) {
    return std::clamp(x - frame[win_slider_track].startx - 7, 0, 200);
}

// A number typed for parameter ii, the first key `first`: taken within the bounds.
void type_value(int ii, int* jj, int first) {
    const float lo = origin.minimum_param[ii], hi = origin.maximum_param[ii];
    number_field f{win_slider_value, 70, 8, ""};
    for (;; first = 0) {
        if (edit_field(f, first, field_keys::single) == field_end::esc) break;
        float v;
        if (!field_number(f.text, &v)) {
            refuse_field(field_not_number(f.text));
        } else if (!(v >= lo && v <= hi)) {
            refuse_field(field_out_of_range(lo, hi));
        } else {
            slider_set(ii, jj, v, slider_position(ii, v));
            break;
        }
    }
    show_value(ii, *jj);
    OutStHelp(strip_slider);
}

// The slider of parameter ii, unless a task fixes or hides it (then the help line
// says so).
void open_slider(int ii) {
    if (!param_locked(ii)) {
        parametr(ii);
        return;
    }
    task_tell("locked");
    OutStHelp(strip_parameters);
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
    // A press on a parameter's field marks it and opens its slider; one in the
    // phase plane ends the editing, and the action menu takes it.
    pointer_scope clicks({parameters_area(keys_of({KEY_POINTER})),
                          press_area(win_phase, keys_of({KEY_ESC, KEY_POINTER_AGAIN}))});
    for (;;) {
        int key = get_che();
        int ch = key & 0xFF, scan = (key >> 8) & 0xFF;
        if (ch == CH_ESC) break;
        if (key == KEY_POINTER) {
            const int to = parameter_at(pointer_event().x, pointer_event().y);
            if (to < 0) continue;
            if (to < ii) window_upline(win_param_mark, to, ii - to);
            if (to > ii) window_downline(win_param_mark, to, to - ii);
            ii = to;
            open_slider(ii);
        } else if (ch == CH_ENTER) {
            open_slider(ii);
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
    int jj = slider_position(ii, origin.current_param[ii]);
    window_bor(win_slider_track);
    place_slider_mark(jj);
    OutStHelp(strip_slider);
    // A press or drag on the track sets the value there; one on a parameter's field
    // or in the phase plane closes the slider, and the editor takes it.
    const window_frame& track = frame[win_slider_track];
    pointer_scope clicks({{track.startx, track.starty - 7, track.endx, track.endy + 1,
                           [](const PointerEvent& e, key_list& keys) {
                               if (e.kind != pointer_kind::press && e.kind != pointer_kind::drag)
                                   return false;
                               keys.push_back(KEY_POINTER);
                               return true;
                           }},
                          parameters_area(keys_of({KEY_ENTER, KEY_POINTER_AGAIN})),
                          press_area(win_phase, keys_of({KEY_ENTER, KEY_POINTER_AGAIN}))});
    say_value(ii);
    for (;;) {
        int key = get_che();
        if ((key & 0xFF) == CH_ENTER || quitting()) break;
        if (opens_field(key)) {
            type_value(ii, &jj, key);
            continue;
        }
        if (fixed) continue;
        if (key == KEY_POINTER) {
            const int to = position_at(pointer_event().x);
            slider_set(ii, &jj, lo + (hi - lo) * float(to) / 200, to);
            continue;
        }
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
