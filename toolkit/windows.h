// The window table frame (46 windows, both the framed text windows and the
// investigation windows) and the current-window globals loaded by UseWind.
// Error codes 70-72. Draws with bar/rectangle and the fonts (toolkit/fonts.h).
#pragma once

struct window_frame {
    int startx;         // left column (0..638)
    int endx;           // right column (at most 639)
    int starty;         // top reference row (0..346); drawing begins at starty + 1
    int endy;           // bottom reference row (at most 347); drawing ends at endy + 1
    void* p;            // unused
    const char* header; // title or name, kept (not copied)
    int cf;             // fill colour
    int cr1;            // outer frame colour
    int cr2;            // inner frame colour (investigation windows: axes, cursors)
    int ctz;            // text colour of the title
    int dx;             // horizontal inset of the inner frame
    int dy;             // vertical inset of the inner frame
    int border;         // investigation windows: nonzero draws the frame lines
    int active;         // 1 after creation
    int oper_put;       // 0 after creation
    int middlex;        // investigation windows: axis column offset from startx
    int middley;        // investigation windows: axis row offset from starty
    int cursorx;        // investigation windows: cursor column offset from startx
    int cursory;        // investigation windows: cursor row offset from starty
};

// The windows of the table by what they show (docs/design.md maps them). 0 to 30 are
// the investigation frame's, 33 to 45 the framed text windows of the frames before it;
// 31, 32 and 41 to 43 are free.
enum window_id : int {
    win_screen = 0,        // the whole screen
    win_investigation = 1, // the investigation frame's border
    win_phase_panel = 2,   // frames round the phase plane, the x(t) and the y(t) plot
    win_xt_panel = 3,
    win_yt_panel = 4,
    win_equation = 5,   // the reduced equation's text, lower middle
    win_actions = 6,    // the action menu
    win_parameters = 7, // the parameter panel
    win_param_a = 8,    // the fields of parameters a..g: win_param_a + i
    win_param_g = 14,
    win_slider_min = 15, // the slider's lower bound, upper bound and current value
    win_slider_max = 16,
    win_slider_value = 17,
    win_slider = 18,       // the slider panel (over win_equation)
    win_param_mark = 19,   // the column of the parameter mark, left of the fields
    win_slider_track = 20, // the slider's track, which holds its mark
    win_slider_frame = 21,
    win_phase = 22,     // the phase plane
    win_xt = 23,        // x(t): x across, time downwards (lower left)
    win_yt = 24,        // y(t): time across, y upwards (upper middle)
    win_x_range = 25,   // the x range under the phase plane
    win_y_range = 26,   // the y range beside it
    win_xt_time = 27,   // the time span beside x(t)
    win_yt_time = 28,   // the time span under y(t)
    win_current_x = 29, // the current point's x and y
    win_current_y = 30,
    win_reduced = 33, // model building: the reduced equation and its label
    win_reduced_label = 34,
    win_element_line = 35, // the element line of the model (model building, element frame)
    win_model = 36,        // model building: the model and its label
    win_model_label = 37,
    win_example_text = 38,    // the description of the marked example
    win_law_text = 39,        // the text of a physical law
    win_example_picture = 40, // model building: the example's picture
    win_menu_picture = 44,    // the main menu's picture
    win_element_picture = 45, // the element frame's picture
};
constexpr int window_count = 46;
constexpr int investigation_window_count = 31; // windows 0..30

extern window_frame frame[window_count];

// Current window (UseWind).
extern int WindXmin, WindYmin, WindXlen, WindYlen;
extern int WindCf, WindCr1, WindCr2, WindCtz, WindDx, WindDy;
extern const char* WindName;

// Defines window num. 0, 70 (index outside 0..45), 71 (start outside 0..638 x 0..346),
// 72 (end beyond 639 x 347); a failed call leaves the record unchanged.
int wind_make(int num, const char* header, int startx, int starty, int endx, int endy, int border,
              int cf, int cr1, int cr2, int ctz, int dx, int dy);
// The investigation windows' creator: the same checks and effects as wind_make.
int make_window(int num, const char* header, int startx, int starty, int endx, int endy, int border,
                int cf, int cr1, int cr2, int ctz, int dx, int dy);
// Loads the current-window globals from window n. 0, or 70.
int UseWind(int n);
// Draws the current window: fill, outer and inner frame, title in font slot 1.
void out_wind();
