// Investigation frame: see frame.h.
#include "investigation/frame.h"

#include <algorithm>
#include <initializer_list>

#include "base/errors.h"
#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "investigation/analysis_panel.h"
#include "investigation/actions.h"
#include "investigation/archive.h"
#include "investigation/cursor.h"
#include "investigation/key_loop.h"
#include "investigation/link.h"
#include "investigation/overlays.h"
#include "investigation/parameters.h"
#include "investigation/plot_windows.h"
#include "investigation/pointer_areas.h"
#include "investigation/region.h"
#include "investigation/row_records.h"
#include "investigation/setup.h"
#include "investigation/task_panel.h"
#include "investigation/time_view.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/frames.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pointer.h"

namespace {

void draw_parameter_panel() {
    deactivate(win_equation);
    for (int i : {win_slider_min, win_slider_max, win_slider_value, win_slider, win_slider_frame})
        window_bor(i);
    frame[win_slider].middlex = window_x_middle(win_slider);
    frame[win_slider].middley = window_y_middle(win_slider);
    window_x_mid_line(win_slider);
    window_charac(win_slider, 16, frame[win_slider].middley - 5, "\x19");
    window_charac(win_slider, 216, frame[win_slider].middley - 5, "\x19");
}

// The plot windows drawn afresh for the region: the equation panel's overlays that
// are on, and the time windows as chosen.
void plots_afresh() {
    window_22_30();
    analysis_redraw();
    time_view_show();
}

// One action of menu 5; 0 to go on, 1 when the frame must end (error shown).
int run_action(int item) {
    switch (item) {
    case action_panel:
        analysis_panel();
        return 0;
    case action_parameters: {
        draw_parameter_panel();
        OutStHelp(strip_parameters);
        float before[7];
        std::copy(origin.current_param, origin.current_param + 7, before);
        parametrs();
        // What the equation panel drew belongs to the parameters it was drawn for.
        if (!std::equal(before, before + 7, origin.current_param)) analysis_parameters_changed();
        int e = WriteEqu(model_text_entry(), win_equation);
        if (e) return frame_failed(e);
        time_view_show(); // the account of the new parameters
        return 0;
    }
    case action_start_point:
        OutStHelp(strip_start_point);
        move_cursor(win_phase);
        time_view_show(); // the model at the chosen start
        return 0;
    case action_run: {
        OutStHelp(strip_run);
        archive_before_run();
        window_cross_cursor(win_phase);
        int e = integrate(NumPrEq);
        if (e) return frame_failed(e * 100 + NumPrEq);
        return 0;
    }
    case action_region:
        OutStHelp(strip_region);
        change_region();
        plots_afresh();
        return 0;
    case action_clear:
        plots_afresh();
        return 0;
    case action_archive:
        archive_frame();
        analysis_redraw(); // a loaded experiment cleared the windows
        return 0;
    default:
        return frame_failed(err_no_action);
    }
}

// Clicks while the action menu is read: one in the phase window starts a run
// from its pixel ("Начальная точка" there, then "Расчёт траектории"), one on a
// parameter's field opens its slider; the tools opened take the click. The wheel
// over the phase window zooms (KEY_POINTER).
std::vector<pointer_area> action_areas() {
    return {
        window_area(win_phase,
                    [](const PointerEvent& e, key_list& keys) {
                        if (!menu_takes_clicks()) return false; // an error shown, say
                        if (e.kind == pointer_kind::wheel) {
                            keys.push_back(KEY_POINTER);
                            return true;
                        }
                        if (e.kind != pointer_kind::press) return false;
                        menu_choose_keys(action_start_point, keys);
                        keys.push_back(KEY_POINTER_AGAIN);
                        return true;
                    }),
        parameters_area([](key_list& keys) {
            if (!menu_takes_clicks()) return;
            menu_choose_keys(action_parameters, keys);
            keys.push_back(KEY_POINTER_AGAIN);
        }),
    };
}

} // namespace

int draw_investigation_windows() {
    for (int i : {win_phase_panel, win_xt_panel, win_yt_panel})
        window_bor(i);
    for (int i = win_parameters; i <= win_param_g; ++i)
        window_bor(i);
    init_origin_conditions();
    window_22_30();
    return WriteEqu(model_text_entry(), win_equation);
}

int Kadr5() {
    // The equation table has fifteen records; any other number is refused
    // before the record is read.
    if (NumPrEq < 1 || NumPrEq > 15) {
        cleardevice();
        return frame_failed(err_investigated_equation);
    }
    // What a link of the page describes while the frame is under way.
    struct under_way {
        under_way() { link_investigation_open(true); }
        ~under_way() { link_investigation_open(false); }
    } guard;
    frame_screen(7, 1);
    analysis_reset();
    overlays_reset();
    time_view_reset();
    // The circuit's lowered bound of a holds while the frame is open.
    float unlowered = 0;
    const bool lowered = open_entry_record(&unlowered);
    setup_apply();
    int e = draw_investigation_windows();
    if (e) return frame_failed(e);
    setup_run_starts();
    e = UseMenu(5);
    if (e) return frame_failed(e);
    menu_out();
    NulStHelp();
    // A task opens with its text.
    if (task_current()) task_panel();
    OutStHelp(task_menu_strip());
    int mark = NumMarkGo(0);
    pointer_scope clicks(action_areas());
    for (;;) {
        int key = menu_key(&mark);
        if (key == CH_ESC) {
            if (!task_current() || quitting() || task_confirm_leave()) break;
        } else if (key == SC_F1 && task_current()) {
            task_panel();
        } else if (key == SC_POINTER) {
            const PointerEvent& p = pointer_event();
            // The wheel's zoom is the region change, which a task may take away.
            if (!task_hides(action_region) && zoom_region_at(p.x, p.y, p.clicks)) plots_afresh();
            continue;
        } else if (key == SC_F2) { // what the time windows show
            time_view_next();
            continue;
        } else if (key != CH_ENTER) {
            return frame_failed(err_no_action);
        } else if (const int item = NumActiveGo(mark); task_hides(item)) {
            task_tell("hidden_action");
        } else if (run_action(item)) {
            return 1;
        }
        OutStHelp(task_menu_strip());
    }
    if (lowered) origin.minimum_param[0] = unlowered;
    return 0;
}

int investigate_setup(const investigation_setup& s) {
    setup_prepare(s);
    return Kadr5();
}

int investigate_task(const task& t) {
    task_begin(t);
    setup_prepare(t.setup);
    const int r = Kadr5();
    task_end();
    return r;
}

int investigated_model_row() {
    return NumKodRow >= 1 && NumKodRow <= KODTABL_ROWS && SKT[NumKodRow - 1].n_equ == NumPrEq
               ? NumKodRow
               : 0;
}

bool open_entry_record(float* unlowered) {
    init_current_conditions(NumPrEq - 1);
    const int row = investigated_model_row();
    if (row) apply_row_record(row);
    if (unlowered) *unlowered = origin.minimum_param[0];
    if (NumFizPr != 4 || NumPrEq != 5 || (row && row_records[row - 1].has_param[0])) return false;
    origin.minimum_param[0] = -4.99f;
    return true;
}

int investigate_equation_directly(int n) {
    NumKodRow = 0; // the equation's own record
    NumFizPr = 1;
    for (const KodTabl& row : SKT) {
        if (row.n_equ == n) {
            NumFizPr = row.n_fiz;
            break;
        }
    }
    NumPrEq = n;
    return Kadr5();
}
