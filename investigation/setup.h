// An investigation set up from outside, by a task file (investigation/task.h) or a
// link of the page (investigation/link.h): the equation or the code-table row of a
// built model, parameter values (each shown, fixed or hidden), the region and time
// span, and start points whose trajectories are computed when the investigation
// opens. Checked against the loaded records before anything is drawn; applied by the
// investigation frame on its next entry. Owns the parameters' modes of the
// investigation under way.
#pragma once

#include <string>
#include <vector>

enum class param_mode { shown, fixed, hidden };

struct setup_param {
    bool given = false;
    param_mode mode = param_mode::shown;
    float value = 0;
    bool has_bounds = false; // else the record's bounds
    float lower = 0, upper = 0;
    int line = 0; // where it was given (0: not from a file)
};

struct setup_start {
    float x = 0, y = 0;
    float duration = -1; // of the run's own time; below 0: one time span TT; 0: no run
    int line = 0;
};

struct investigation_setup {
    int equation = 0; // 1..15; set from the row by setup_check when row is given
    int row = 0;      // code-table row 1..33 of a built model; 0: the equation's record
    int line = 0;     // of the equation or row
    setup_param params[7];
    bool has_region = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0, TT = 0;
    int region_line = 0;
    std::vector<setup_start> starts;
};

inline constexpr std::size_t setup_max_starts = 16;
inline constexpr float setup_max_spans = 1000; // a start's run lasts at most this many TT

struct setup_error {
    int line = 0; // 0: the whole file or link
    std::string reason;
};

// Checks s against the records: the row leads to an equation, every parameter given
// is one the equation has, every value lies within its bounds, every start point in
// the region. Sets s->equation from the row and resolves the starts' default
// durations. Needs the equation records, the code table and the row records; leaves
// origin as the investigation would open it.
bool setup_check(investigation_setup* s, setup_error* err);

// The set-up of the next entry of the investigation frame: NumFizPr, NumKodRow and
// NumPrEq are set for it (the example of the row, or of the first row leading to the
// equation).
void setup_prepare(const investigation_setup& s);
bool setup_pending();

// Called by the frame on entry, after the record was opened: the pending set-up's
// region and parameters over origin and its modes active (every parameter shown when
// none is pending).
void setup_apply();
// Called once the windows are drawn: the pending start points are run and drawn as
// stored runs are, the start point put at the last; the set-up is used up.
void setup_run_starts();

// The modes of the investigation under way.
param_mode param_mode_of(int k);
inline bool param_hidden(int k) {
    return param_mode_of(k) == param_mode::hidden;
}
inline bool param_locked(int k) { // fixed or hidden: the slider refuses it
    return param_mode_of(k) != param_mode::shown;
}
// The parameter's value as the screen and every saved file show it: "?" when hidden.
std::string param_shown(int k, const char* format);
