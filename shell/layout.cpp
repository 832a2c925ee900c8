// The screen layout tables: see layout.h.
#include "shell/layout.h"

#include "platform/keyboard.h"
#include "toolkit/layout_texts.h"
#include "toolkit/help.h"
#include "toolkit/windows.h"

namespace {

// A label of width w centred above window below, 23 rows higher.
void label_above(int num, const char* header, int below, int w) {
    // The edges are read from the window table, so the window below has to be defined before its
    // label.
    const window_frame& b = frame[below];
    // Half the width left over goes to each side. For win_model (26 to 327) and w = 105 that is
    // (301 - 105) / 2 = 98, so the label runs from 124 to 229; its rows are 155 to 175, just above
    // the window's top at 178.
    int x0 = (b.endx - b.startx - w) / 2 + b.startx;
    int y0 = b.starty - 23;
    wind_make(num, header, x0, y0, x0 + w, y0 + 20, 1, 1, 14, 7, 15, 1, 1);
}

// Holds only what differs from window to window; the colours and the other arguments are the same
// for all and stand in the make_window call.
struct Placed {
    const char* header;
    int startx, starty, endx, endy, border;
};

// Investigation windows, by number; the range and time strips (zeros here) are computed
// from the plots they belong to.
const Placed investigation[investigation_window_count] = {
    {"  ", 0, 0, 639, 347, 1},                             // win_screen
    {"        INVESTIGATION   MODEL ", 2, 2, 638, 333, 1}, // win_investigation
    {" 2 ", 6, 5, 276, 208, 1},                            // win_phase_panel
    {" 3 ", 6, 227, 276, 330, 1},                          // win_xt_panel
    {" 4 ", 293, 5, 434, 208, 1},                          // win_yt_panel
    {"  ", 293, 230, 525, 330, 1},                         // win_equation
    {" A C T I O N S ", 462, 10, 632, 176, 1},             // win_actions
    {" PARAMETRIES ", 528, 200, 639, 330, 1},              // win_parameters
    {"a", 538, 205, 638, 219, 1},                          // win_param_a
    {"b", 538, 223, 638, 237, 1},                          // win_param_a + 1
    {"c", 538, 241, 638, 255, 1},                          // win_param_a + 2
    {"d", 538, 259, 638, 273, 1},                          // win_param_a + 3
    {"e", 538, 277, 638, 291, 1},                          // win_param_a + 4
    {"f", 538, 295, 638, 309, 1},                          // win_param_a + 5
    {"g", 538, 313, 638, 327, 1},                          // win_param_g
    {" ", 295, 256, 404, 270, 1},                          // win_slider_min
    {" ", 413, 256, 523, 270, 1},                          // win_slider_max
    {"k", 328, 293, 490, 307, 1},                          // win_slider_value
    {" bord PARAMETR ", 293, 230, 525, 330, 1},            // win_slider
    {"cur PARAMETRIES", 529, 201, 537, 326, 0},            // win_param_mark
    {"cur PARAMETR", 302, 281, 516, 292, 0},               // win_slider_track
    {"bord cur PARAMETR", 301, 280, 517, 293, 1},          // win_slider_frame
    {" 2 ", 7, 6, 275, 207, 0},                            // win_phase
    {" 3 ", 7, 228, 275, 329, 1},                          // win_xt
    {" 4 ", 294, 6, 433, 207, 1},                          // win_yt
    {"Q", 0, 0, 0, 0, 1},                                  // win_x_range
    {"W", 0, 0, 0, 0, 1},                                  // win_y_range
    {"t", 0, 0, 0, 0, 1},                                  // win_xt_time
    {"t", 0, 0, 0, 0, 1},                                  // win_yt_time
    {"u", 436, 187, 526, 201, 1},                          // win_current_x
    {"v", 436, 205, 526, 219, 1},                          // win_current_y
};

} // namespace

// Each label is made after the window it stands above, because label_above takes its place from
// that window. The label texts come from layout_text, so the layout texts have to be loaded before
// this runs, and it has to run again for the labels to follow a change of language.
void define_framed_windows() {
    wind_make(win_element_line, " ", 5, 282, 450, 302, 1, 1, 15, 7, 1, 1, 1);
    wind_make(win_model, " ", 26, 178, 327, 326, 1, 1, 14, 7, 1, 1, 1);
    label_above(win_model_label, layout_text("label_model").c_str(), win_model, 105);
    // Shares its rows, 178 to 326, with win_model, so both labels come out at the same height.
    wind_make(win_reduced, " ", 333, 178, 622, 326, 1, 1, 14, 7, 1, 1, 1);
    // This label is nearly as wide as its window: (289 - 285) / 2 = 2 columns are left on the
    // left, which puts it at 335 to 620.
    label_above(win_reduced_label, layout_text("label_reduced").c_str(), win_reduced, 285);
    wind_make(win_example_picture, " ", 24, 18, 343, 143, 1, 1, 14, 15, 1, 1, 1);
    wind_make(win_example_text, " ", 9, 120, 631, 230, 1, 1, 1, 1, 3, 1, 1);
    wind_make(win_law_text, " ", 44, 30, 596, 313, 1, 1, 15, 15, 3, 1, 1);
    wind_make(win_menu_picture, " ", 39, 10, 314, 312, 1, 1, 14, 7, 1, 1, 1);
    wind_make(win_element_picture, " ", 460, 200, 630, 320, 0, 3, 3, 3, 3, 1, 1);
}

// Walks the table by window number. The four strips with zero corners get theirs from windows made
// on earlier turns, so the plots must keep lower numbers than their strips, and win_xt_time a
// lower one than win_yt_time.
void define_investigation_windows(int arr_err[investigation_window_count]) {
    for (int i = 0; i < investigation_window_count; ++i) {
        // A copy, since the table is constant; the computed cases replace the corners and border
        // but keep the row's header.
        Placed p = investigation[i];
        // References into the window table, so each turn sees what the earlier calls of
        // make_window put there. They are read only in the four computed cases below.
        const window_frame &phase = frame[win_phase], &xt = frame[win_xt], &yt = frame[win_yt],
                           &xt_time = frame[win_xt_time];
        switch (i) {
        case win_x_range:
            // Under the phase plot and as wide as it: with the plot at 7, 6 to 275, 207 the strip
            // is 7, 210 to 275, 225.
            p = {p.header, phase.startx, phase.endy + 3, phase.endx, phase.endy + 18, 1};
            break;
        case win_y_range:
            // An upright strip to the right of the phase plot and as high as it: columns 277 to
            // 292, rows 6 to 207.
            p = {p.header, phase.endx + 2, phase.starty, phase.endx + 17, phase.endy, 1};
            break;
        case win_xt_time:
            // The same columns as the strip above, 277 to 292, but beside the lower plot, rows 228
            // to 329.
            p = {p.header, xt.endx + 2, xt.starty, xt.endx + 17, xt.endy, 1};
            break;
        case win_yt_time:
            // The left edge follows the other time strip, not its own plot: 292 + 1 = 293, one
            // column left of the plot's 294. The rows are 210 to 225, level with the range strip
            // under the phase plot.
            p = {p.header, xt_time.endx + 1, yt.endy + 3, yt.endx, yt.endy + 18, 1};
            break;
        default:
            break;
        }
        // A nonzero result does not stop the loop: the remaining windows are still attempted, and
        // the caller finds each result under its window's number.
        arr_err[i] = make_window(i, p.header, p.startx, p.starty, p.endx, p.endy, p.border, 1, 14,
                                 14, 15, 0, 0);
    }
}

// Goes through the table once and looks up each text at the moment of the call. The layout texts
// must therefore be loaded first, and calling this again after a change of language defines the
// strips with the new texts.
void define_help_strips() {
    // Strip, its text in "layout.dat", colours and the key codes it lets through.
    struct Strip {
        int n;
        const char* key;
        // In a row that lists codes, k equals their number and has to be changed together with the
        // list: strip_menu has 4 and four codes. Entries of cod not listed are zero, so a row with
        // {} passes k = 1 and eight zeros. The array holds at most eight codes, which
        // strip_examples uses up.
        int cf, c, k, cod[8];
    };
    // Static because the rows hold only numbers and text keys, none of which depends on the
    // language.
    static const Strip strips[] = {
        {strip_error, "strip_error", 1, 5, 1, {CH_ESC}},
        {strip_menu, "strip_menu", 0, 14, 4, {SC_UP, SC_DOWN, CH_ENTER, CH_ESC}},
        {strip_leave, "strip_leave", 0, 14, 1, {CH_ESC}},
        {strip_examples,
         "strip_examples",
         0,
         15,
         8,
         {SC_UP, SC_DOWN, SC_LEFT, SC_RIGHT, SC_F1, SC_F4, CH_ENTER, CH_ESC}},
        {strip_model, "strip_model", 0, 15, 6, {SC_UP, SC_DOWN, CH_ENTER, SC_F1, SC_F4, CH_ESC}},
        {strip_no_model, "strip_no_model", 0, 15, 1, {CH_ESC}},
        {strip_element_frame,
         "strip_element_frame",
         0,
         13,
         6,
         {SC_UP, SC_DOWN, SC_LEFT, SC_RIGHT, CH_ENTER, CH_ESC}},
        {strip_parameters, "strip_parameters", 0, 14, 1, {}},
        {strip_slider, "strip_slider", 0, 15, 1, {}},
        {strip_start_point, "strip_start_point", 0, 14, 1, {}},
        {strip_no_example, "strip_no_example", 0, 15, 1, {CH_ESC}},
        {strip_run, "strip_run", 0, 14, 1, {}},
        {strip_region, "strip_region", 0, 14, 1, {}},
        {strip_running, "strip_running", 0, 14, 1, {}},
        {strip_window_exceeded, "strip_window_exceeded", 0, 14, 1, {}},
        {strip_model_incomplete,
         "strip_model_incomplete",
         0,
         15,
         5,
         {SC_UP, SC_DOWN, CH_ENTER, SC_F1, CH_ESC}},
        // The integrators' stops: no usable step length, values out of range.
        {strip_no_step, "strip_no_step", 0, 14, 1, {}},
        {strip_out_of_range, "strip_out_of_range", 0, 14, 1, {}},
    };
    for (const Strip& s : strips)
        LoadStHelp(s.n, layout_text(s.key).c_str(), -1, -1, -1, s.cf, s.c, s.k, s.cod[0], s.cod[1],
                   s.cod[2], s.cod[3], s.cod[4], s.cod[5], s.cod[6], s.cod[7]);
}
