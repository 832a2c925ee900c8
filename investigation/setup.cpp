// Investigation set-ups: see setup.h.
#include "investigation/setup.h"

#include <cmath>
#include <cstdio>

#include "base/globals.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "investigation/archive.h"
#include "investigation/computed_run.h"
#include "investigation/frame.h"
#include "investigation/row_records.h"
#include "investigation/start_point.h"
#include "toolkit/windows.h"

namespace {

// Written by setup_prepare, laid over origin by setup_apply and read a last time by
// setup_run_starts. That last step clears has_pending but leaves the contents here, so has_pending
// alone tells whether they count.
investigation_setup pending;
bool has_pending = false;
// Indexed 0..6 for the parameters a..g. Kept apart from pending because the modes must still
// answer param_mode_of after the set-up is used up.
param_mode modes[7] = {};

std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", double(v));
    return b;
}

// The region and parameters of s over origin.
void put_over_origin(const investigation_setup& s) {
    // All five values are in place before set_units recomputes the units from origin.
    if (s.has_region) {
        origin.minX = s.minX, origin.maxX = s.maxX;
        origin.minY = s.minY, origin.maxY = s.maxY;
        origin.TT = s.TT;
        set_units();
    }
    // A parameter given without bounds keeps the record's bounds; only its current value is
    // replaced.
    for (int k = 0; k < 7; ++k) {
        const setup_param& p = s.params[k];
        if (!p.given) continue;
        if (p.has_bounds) {
            origin.minimum_param[k] = p.lower;
            origin.maximum_param[k] = p.upper;
        }
        origin.current_param[k] = p.value;
    }
}

// The example and row of s's entry.
void set_selection(const investigation_setup& s) {
    NumPrEq = s.equation;
    NumKodRow = s.row;
    // Without a row NumKodRow becomes 0, which makes model_text_entry fall back to the equation's
    // own entry.
    if (s.row) {
        NumFizPr = SKT[s.row - 1].n_fiz;
        return;
    }
    // Example 1 stands when no row leads to the equation; otherwise the first matching row
    // decides.
    NumFizPr = 1;
    for (const KodTabl& row : SKT) {
        if (row.n_equ == s.equation) {
            NumFizPr = row.n_fiz;
            break;
        }
    }
}

} // namespace

// Works on the live globals: once the row or equation is accepted, the selection and origin are
// overwritten, and a failure further down does not restore them.
bool setup_check(investigation_setup* s, setup_error* err) {
    auto fail = [&](int line, const std::string& why) {
        *err = setup_error{line, why};
        return false;
    };
    // A row takes precedence over an equation number. Its range is tested before it indexes SKT.
    if (s->row) {
        if (s->row < 1 || s->row > KODTABL_ROWS)
            return fail(s->line, "no model row " + std::to_string(s->row) + " (rows 1 to 33)");
        s->equation = SKT[s->row - 1].n_equ;
        if (s->equation < 1 || s->equation > 15)
            return fail(s->line, "model row " + std::to_string(s->row) + " leads to no equation");
    } else if (s->equation < 1 || s->equation > 15) {
        return fail(s->line, "no equation " + std::to_string(s->equation) + " (equations 1 to 15)");
    }
    // The checks below read origin, so the selection is set and the record opened first.
    set_selection(*s);
    open_entry_record();
    for (int k = 0; k < 7; ++k) {
        const setup_param& p = s->params[k];
        if (!p.given) continue;
        const std::string name(1, char('a' + k));
        if (origin.sign_param[k] == 0)
            return fail(p.line,
                        "equation " + std::to_string(s->equation) + " has no parameter " + name);
        // With record bounds 0..2, a value of 3 given alone is refused, while 3 given with bounds
        // 0..5 passes.
        const float lo = p.has_bounds ? p.lower : origin.minimum_param[k];
        const float hi = p.has_bounds ? p.upper : origin.maximum_param[k];
        if (!(lo <= hi)) return fail(p.line, "the bounds of " + name + " are reversed");
        if (!(lo <= p.value && p.value <= hi))
            return fail(p.line, "the value " + num(p.value) + " of " + name +
                                    " lies outside its bounds " + num(lo) + " .. " + num(hi));
    }
    // Done before the tests below, so that region and start points are judged by the region that
    // will hold, whether given or the record's.
    put_over_origin(*s);
    if (!(origin.minX < origin.maxX && origin.minY < origin.maxY && origin.TT > 0))
        return fail(s->region_line, "the region is empty");
    if (s->starts.size() > setup_max_starts)
        return fail(s->starts[setup_max_starts].line,
                    "more than " + std::to_string(setup_max_starts) + " start points");
    // The left and upper edges belong to the region, the right and lower ones do not: in 0..10 by
    // 0..10 the point (0, 10) passes and (10, 0) fails.
    for (setup_start& st : s->starts) {
        if (!(origin.minX <= st.x && st.x < origin.maxX && origin.minY < st.y &&
              st.y <= origin.maxY))
            return fail(st.line, "the start point (" + num(st.x) + ", " + num(st.y) +
                                     ") lies outside the region");
        // Resolved before the limit is tested; with TT = 20 a run may last up to 20000.
        if (st.duration < 0) st.duration = origin.TT;
        if (!(st.duration <= setup_max_spans * origin.TT))
            return fail(st.line, "a start point's run may last at most " + num(setup_max_spans) +
                                     " time spans");
    }
    return true;
}

// Expects a set-up that setup_check accepted: set_selection indexes SKT by its row without a range
// test.
void setup_prepare(const investigation_setup& s) {
    pending = s;
    has_pending = true;
    set_selection(s);
}

bool setup_pending() {
    return has_pending;
}

void setup_apply() {
    // Reset even when nothing is pending, or a parameter hidden in the last investigation would
    // stay hidden in this one.
    for (param_mode& m : modes)
        m = param_mode::shown;
    if (!has_pending) return;
    put_over_origin(pending);
    for (int k = 0; k < 7; ++k)
        if (pending.params[k].given) modes[k] = pending.params[k].mode;
}

void setup_run_starts() {
    if (!has_pending) return;
    // Cleared before the starts are looked at, so a set-up without start points is used up as
    // well.
    has_pending = false;
    if (pending.starts.empty()) return;
    experiment e = archive_current("", "");
    e.runs.clear();
    for (const setup_start& st : pending.starts) {
        // Comes before the run is computed, because the run's mark is taken from the cursor placed
        // here.
        start_at_value(st.x, st.y);
        logged_run run;
        if (st.duration > 0 && compute_run(NumPrEq, st.x, st.y, st.duration, &run)) {
            run.mark_x = frame[win_phase].cursorx;
            run.mark_y = frame[win_phase].cursory;
            e.runs.push_back(std::move(run));
        }
        // Overwritten on each pass, so the last start point remains, even when its duration is 0
        // or its run failed.
        e.currentX = origin.currentX, e.currentY = origin.currentY;
        e.cursorx = frame[win_phase].cursorx, e.cursory = frame[win_phase].cursory;
    }
    archive_apply(e);
}

param_mode param_mode_of(int k) {
    return k >= 0 && k < 7 ? modes[k] : param_mode::shown;
}

// The format must take exactly one double; the result is cut to 63 characters.
std::string param_shown(int k, const char* format) {
    if (param_hidden(k)) return "?";
    char b[64];
    std::snprintf(b, sizeof b, format, double(origin.current_param[k]));
    return b;
}
