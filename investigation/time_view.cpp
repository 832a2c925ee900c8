// The view of the time windows: see time_view.h.
#include "investigation/time_view.h"

#include <cstdint>

#include "base/globals.h"
#include "base/settings.h"
#include "integration/energy.h"
#include "integration/equation_records.h"
#include "investigation/energy_view.h"
#include "investigation/model_animation.h"
#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "investigation/view_texts.h"
#include "platform/keyboard.h"

namespace {

time_view choice = time_view::plots;
// Set by time_view_run_begin, which must come before draw_animation and energy_window, as both
// read it.
model_look look;
model_pose drawn_pose;
// False makes the next pose be drawn even if it equals drawn_pose.
bool pose_drawn = false;

// What the bars of the model built are called.
energy_labels labels_of(const model_look& m, int example, int n_eq) {
    int e = example;
    // With no model of its own the set-up borrows the labels of an example: equation 10 lies in
    // 9..12 and gets "kinetic_2" and "potential_2", equation 5 gets those of 1.
    if (m.kind == model_kind::none) e = n_eq >= 9 && n_eq <= 12 ? 2 : 1;
    const std::string n = std::to_string(e);
    // The first case that fits names the loss, so the order counts: dry together with viscous
    // friction or drag must be tested before dry alone.
    const char* loss = "loss_none";
    if (e == 4)
        loss = m.resistor > 0 ? "loss_resistor" : m.resistor < 0 ? "loss_active" : "loss_none";
    else if (e == 5)
        loss = "loss_damper";
    else if (e == 3 && m.moving_belt)
        loss = "loss_belt";
    else if (m.dry && (m.viscous || m.drag))
        loss = "loss_dry_viscous";
    else if (m.dry)
        loss = e == 2 ? "loss_pivot" : "loss_dry";
    else if (m.viscous || m.drag)
        loss = "loss_viscous";
    return {view_text(("kinetic_" + n).c_str()), view_text(("potential_" + n).c_str()),
            view_text(loss), view_text("total")};
}

// The time window the model leaves free.
int energy_window() {
    return look.window == win_xt ? win_yt : win_xt;
}

void draw_animation(float t, float x, float y) {
    const model_pose p = model_pose_of(look, t, x, y);
    if (pose_drawn && p == drawn_pose) return; // rest stays rest: nothing to draw again
    draw_model(look, p);
    drawn_pose = p;
    pose_drawn = true;
}

} // namespace

void time_view_reset() {
    choice = time_view::plots;
}

time_view time_view_choice() {
    return choice;
}

// Draws nothing; look and the drawn pose stay as they were until time_view_run_begin.
void time_view_set(time_view v) {
    choice = v;
}

void time_view_choose(time_view v) {
    time_view_set(v);
    if (choice == time_view::plots)
        window_23_24();
    else
        time_view_show();
}

void time_view_next() {
    time_view_choose(choice == time_view::plots ? time_view::model : time_view::plots);
}

void time_view_show() {
    if (choice == time_view::plots) return;
    // The account is begun at the same current point that the model is then drawn at, so both
    // windows show one state.
    time_view_run_begin(NumPrEq, energy_begin(NumPrEq, origin.currentX, origin.currentY),
                        origin.currentX, origin.currentY);
}

void time_view_run_begin(int n_eq, const energy_account& account, float x0, float y0) {
    if (choice == time_view::plots) return;
    // Comes first because the pose, the energy window and the labels below all depend on it.
    look = model_look_of(NumFizPr, n_eq, origin);
    window_bor(win_xt);
    window_bor(win_yt);
    pose_drawn = false;
    draw_animation(0, x0, y0);
    energy_view_begin(energy_window(), n_eq, account, labels_of(look, NumFizPr, n_eq), x0, y0);
}

void time_view_sweep() {
    // In the model view only the energy plot starts again; the animation runs on across sweeps.
    if (choice == time_view::plots) {
        window_23_24();
        return;
    }
    energy_view_sweep();
}

void time_view_point(float t, float rest, float x, float y) {
    if (choice == time_view::plots) {
        // The argument order differs: x before time for win_xt, time before y for win_yt.
        display_XT_window(win_xt, x, rest);
        display_YT_window(win_yt, rest, y);
        return;
    }
    // The pace of the x(t) and y(t) plots: one wait per window and point.
    delay(static_cast<uint16_t>(dly));
    // The model takes the run's own time t, which does not start again with a sweep, while the
    // energy plot takes rest, its place within the sweep.
    draw_animation(t, x, y);
    delay(static_cast<uint16_t>(dly));
    energy_view_point(rest, x, y);
}
