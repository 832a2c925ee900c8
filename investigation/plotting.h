// Trajectory points in the phase plane (win_phase), x(t) (win_xt) and y(t) (win_yt):
// one white pixel per point, `dly` milliseconds before each drawn pixel.
// The view: points or joined segments in the phase window, one colour or a new colour
// for each run from a new start point; the phase window's trajectory pixels are kept
// (cleared with the window) so that drawings under them can be redrawn.
#pragma once

void display_faza_window(int num, float xgr1, float ygr1); // phase point (x, y)
void display_XT_window(int num, float xgr1, float tgr1);   // x at time t
void display_YT_window(int num, float tgr1, float ygr1);   // y at time t (time first)
// The pixel (h, v) on which display_faza_window plots the phase point (x, y).
void phase_pixel(float x, float y, int* h, int* v);
// The phase point at the corner of pixel (h, v) nearest the axes' origin.
void phase_point(int h, int v, float* x, float* y);

struct plot_view {
    bool segments = false;       // join successive phase points of a run
    bool colour_per_run = false; // a new colour for a run from a new start point
};
void set_plot_view(plot_view v);
plot_view get_plot_view();
void plot_run_begin(float x0, float y0); // a run starts at (x0, y0): pen lifted, colour chosen
// A stored run from (x0, y0) is drawn again in colour (0..15), joined or not; the
// runs after it go on from its colour as after the run itself.
void plot_run_again(float x0, float y0, int colour, bool joined);
int plot_run_colour();      // colour of the current run's points
void phase_layer_clear();   // the phase window was cleared
void phase_layer_repaint(); // draws the kept trajectory pixels again
