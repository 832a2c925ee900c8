// What the time windows win_xt and win_yt show: x(t) and y(t), the default, or the built
// model animated (investigation/model_animation.h) in the window whose shape suits
// it beside its energy account (investigation/energy_view.h) in the other. Owns the
// choice, which stays for the rest of an investigation. The key loop and the
// archive draw the time windows through here; in the default view every call is
// exactly the drawing of x(t) and y(t).
#pragma once

struct energy_account;

enum class time_view { plots = 0, model = 1 };

void time_view_reset();             // a new investigation: x(t) and y(t)
time_view time_view_choice();       //
void time_view_set(time_view v);    // the choice, for windows about to be drawn afresh
void time_view_choose(time_view v); // the choice; the windows drawn for it
void time_view_next();              // F2: the next choice, the windows drawn for it

// Between runs: the model at the start point of the next run and its account
// (nothing in the default view, whose plots stay as they are).
void time_view_show();
// A run of n_eq starts (or is replayed) from (x0, y0) with this account.
void time_view_run_begin(int n_eq, const energy_account& account, float x0, float y0);
// A new time sweep begins: the x(t) and y(t) plots cleared, or E(t) started again.
void time_view_sweep();
// A point of the run at its own time t, rest within the sweep.
void time_view_point(float t, float rest, float x, float y);
