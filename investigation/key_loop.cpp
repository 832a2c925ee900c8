// Interactive integration: see key_loop.h.
#include "investigation/key_loop.h"

#include <cmath>

#include "base/errors.h"
#include "base/globals.h"
#include "integration/energy.h"
#include "integration/equation_records.h"
#include "integration/run_log.h"
#include "integration/trace.h"
#include "integration/trajectory.h"
#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "investigation/pointer_areas.h"
#include "investigation/time_view.h"
#include "platform/keyboard.h"
#include "toolkit/help.h"

bool far_out_of_window(int n_eq, float x, float y) {
    if (NumFizPr != 4 || n_eq != 5) return false;
    const window_frame& w = frame[win_phase];
    int h, v;
    phase_pixel(x, y, &h, &v);
    return h - w.startx >= 10 * (w.endx - w.startx) || v - w.starty >= 10 * (w.endy - w.starty);
}

void wait_for_escape(int strip) {
    OutStHelp(strip);
    pointer_scope only_escape({}); // the help line's Esc
    while ((get_che() & 0xFF) != CH_ESC) {
    }
}

namespace {
enum class pass_end { go_on, stop_window, stop_range };

// The fields of the current point are written again at most this often while a
// run goes (four times a second: fast enough to follow, slow enough to read).
constexpr uint64_t readout_ms = 250;

// The time sweep of a run: the index of the current one, and whether a sweep
// of this run drew the t ranges (the next then draws only what changed).
struct sweep_state {
    int index = 0;
    bool ranges_drawn = false;
};

// Plots one point and keeps the time sweep.
pass_end plot_pass(int n_eq, const plot_point& pt, sweep_state* sweep,
                   const energy_account& energy) {
    const float TT = origin.TT;
    const float q = pt.t / TT;
    // A sweep index beyond int range means the time has run away.
    if (!(std::fabs(q) < 2.0e9f)) return pass_end::stop_range;
    if (pt.phase) {
        display_faza_window(win_phase, pt.x, pt.y);
        trace_point(n_eq, pt.t, pt.x, pt.y, pt.zone, energy);
        run_log_point(pt.t, pt.x, pt.y);
        if (far_out_of_window(n_eq, pt.x, pt.y)) return pass_end::stop_window;
    }
    const int k = int(q);
    const float rest = pt.t - k * TT;
    if (k > sweep->index) {
        sweep->index = k;
        time_view_sweep();
        show_sweep_ranges(k * TT, (k + 1) * TT, !sweep->ranges_drawn);
        sweep->ranges_drawn = true;
    }
    time_view_point(pt.t, rest, pt.x, pt.y);
    return pass_end::go_on;
}

// The fields of the current point.
void show_point(float x, float y) {
    display_digit(win_current_x, 50, 8, x);
    display_digit(win_current_y, 50, 8, y);
}

// A run going: its sweep, whether the help line told it came to rest, when the
// fields of the current point were last written.
struct going {
    sweep_state sweep;
    bool rest_told = false;
    uint64_t shown_at = 0;
};

// Points of the run until a poll finds a key or a turn due (*poll, see
// poll_key) or the run stops; a loop free of anything that blocks, kept out of
// its caller (called twice there, and not inlined), which the browser build
// weaves with its unwinding. The fields of the current point follow the run
// (readout_ms apart at most), and the help line says when it has come to rest.
[[gnu::noinline]] pass_end run_points(int n_eq, trajectory_run& run, const energy_account& energy,
                                      going* g, int* poll) {
    pass_end end;
    do {
        plot_point pt;
        end = trajectory_next(&run, &pt) ? plot_pass(n_eq, pt, &g->sweep, energy)
                                         : pass_end::stop_range;
        if (end != pass_end::go_on) break;
        if (pt.rest && !g->rest_told) {
            OutStHelp(strip_at_rest);
            g->rest_told = true;
        }
        if (clock_ms() - g->shown_at >= readout_ms) {
            show_point(pt.x, pt.y);
            g->shown_at = clock_ms();
        }
    } while ((*poll = poll_key()) == 0);
    return end;
}
} // namespace

int integrate(int number_equation) {
    if (number_equation < 1 || number_equation > 15) {
        Error(err_equation_number);
        return err_equation_number;
    }
    trajectory_run run;
    const int code = trajectory_start(&run, number_equation, origin.currentX, origin.currentY);
    if (code == run_not_started) {
        wait_for_escape(strip_no_step);
        return 0;
    }
    if (code != 0) {
        Errorg(code);
        return code;
    }
    return run_key_loop(number_equation, run);
}

int run_key_loop(int n_eq, trajectory_run& run) {
    going g;
    plot_run_begin(run.point[1], run.point[2]);
    run_log_begin(n_eq, frame[win_phase].cursorx, frame[win_phase].cursory, plot_run_colour(),
                  get_plot_view().segments);
    const energy_account energy = energy_begin(n_eq, run.point[1], run.point[2]);
    time_view_run_begin(n_eq, energy, run.point[1], run.point[2]);
    // A press in the phase plane between passes ends this run and starts one from
    // there (the action menu takes the press once more).
    pointer_scope clicks({press_area(win_phase, keys_of({KEY_ESC, KEY_POINTER_AGAIN}))});
    for (;;) {
        const int ch = get_che() & 0xFF;
        if (ch == CH_ESC) break;
        if (ch != CH_ENTER) continue;
        OutStHelp(strip_running);
        // The point a run stands on is drawn before the first poll. A press
        // anywhere stops it as a key does.
        pointer_scope stop({pointer_anywhere(KEY_POINTER)});
        g.rest_told = false;
        g.shown_at = clock_ms();
        int poll = 0;
        pass_end end = run_points(n_eq, run, energy, &g, &poll);
        while (end == pass_end::go_on && poll < 0) {
            give_turn();
            end = run_points(n_eq, run, energy, &g, &poll);
        }
        if (quitting()) return 0; // left as it is
        if (end != pass_end::go_on) {
            wait_for_escape(end == pass_end::stop_window ? strip_window_exceeded
                                                         : strip_out_of_range);
            break;
        }
        bioskey(0);
        show_point(run.point[1], run.point[2]);
        OutStHelp(strip_run);
    }
    window_23_24();
    window_22_25_30();
    time_view_show();
    return 0;
}
