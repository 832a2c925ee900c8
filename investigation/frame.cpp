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
#include "investigation/parameters.h"
#include "investigation/plot_windows.h"
#include "investigation/pointer_areas.h"
#include "investigation/region.h"
#include "investigation/row_records.h"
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
    frame_screen(7, 1);
    init_current_conditions(NumPrEq - 1);
    analysis_reset();
    time_view_reset();
    // Entered with a built model: its row's region and parameters.
    const bool own_row = investigated_model_row() != 0;
    if (own_row) apply_row_record(NumKodRow);
    // Example 4 with equation 5: the first parameter may go down to -4.99
    // while the frame is open, unless the built model's row bounds it.
    bool lowered =
        NumFizPr == 4 && NumPrEq == 5 && !(own_row && row_records[NumKodRow - 1].has_param[0]);
    float saved_minimum = origin.minimum_param[0];
    if (lowered) origin.minimum_param[0] = -4.99f;
    int e = draw_investigation_windows();
    if (e) return frame_failed(e);
    e = UseMenu(5);
    if (e) return frame_failed(e);
    menu_out();
    NulStHelp();
    OutStHelp(strip_investigation);
    int mark = NumMarkGo(0);
    pointer_scope clicks(action_areas());
    for (;;) {
        int key = menu_key(&mark);
        if (key == CH_ESC) break;
        if (key == SC_POINTER) {
            const PointerEvent& p = pointer_event();
            if (zoom_region_at(p.x, p.y, p.clicks)) plots_afresh();
            continue;
        }
        if (key == SC_F2) { // what the time windows show
            time_view_next();
            continue;
        }
        if (key != CH_ENTER) return frame_failed(err_no_action);
        if (run_action(NumActiveGo(mark))) return 1;
        OutStHelp(strip_investigation);
    }
    if (lowered) origin.minimum_param[0] = saved_minimum;
    return 0;
}

int investigated_model_row() {
    return NumKodRow >= 1 && NumKodRow <= KODTABL_ROWS && SKT[NumKodRow - 1].n_equ == NumPrEq
               ? NumKodRow
               : 0;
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
