// Links: see link.h.
#include "investigation/link.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/float_text.h"
#include "base/globals.h"
#include "base/language.h"
#include "base/line_words.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "integration/run_log.h"
#include "investigation/row_records.h"

namespace {

// Turns the investigation's current state into a link query and reads such a query back into a
// checked set-up or task. Writing takes the source, parameters, region and run starts from the
// globals and the run log; reading splits the query into pairs, decodes each, gathers them in a
// local set-up and hands that to setup_check. The two directions must agree on keys and number
// order, or a written link will not open again. This flag is true only between the two
// link_investigation_open calls of a frame, and outside them the link is empty.
bool open_now = false;

// The fewest digits that read back to the same float.
std::string num(float v) {
    char b[float_text_max];
    return std::string(b, float_shortest(b, v));
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding ('+' is a blank); false for a broken escape.
bool decode(std::string_view s, std::string* out) {
    // The escape needs two more characters, so "%4" at the end fails, while "%41" gives 4 * 16 + 1
    // = 65, the letter A.
    out->clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%') {
            if (i + 2 >= s.size()) return false;
            const int h = hex(s[i + 1]), l = hex(s[i + 2]);
            if (h < 0 || l < 0) return false;
            *out += char(h * 16 + l);
            i += 2;
        } else {
            *out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return true;
}

// Comma-separated finite numbers, exactly n_min..n_max of them.
bool numbers(const std::string& s, std::size_t n_min, std::size_t n_max, std::vector<float>* out) {
    out->clear();
    // Each pass reads one piece and steps past its comma; the count is checked only after the last
    // piece, so "1,2,3" with limits 2..2 is read in full and then refused.
    std::size_t i = 0;
    for (;;) {
        const std::size_t comma = s.find(',', i);
        float f;
        // Up to the comma, or to the end (npos - i reaches past it).
        if (!word_float(std::string_view(s).substr(i, comma - i), &f)) return false;
        out->push_back(f);
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    return out->size() >= n_min && out->size() <= n_max;
}

// The name becomes part of a file path in link_parse; with neither '/' nor '.' admitted it cannot
// lead out of the tasks directory or bring its own extension.
bool task_name_ok(const std::string& s) {
    if (s.empty() || s.size() > 40) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

} // namespace

void link_investigation_open(bool open) {
    open_now = open;
}

std::string investigation_link() {
    return open_now ? link_query() : "";
}

std::string link_query() {
    if (NumPrEq < 1 || NumPrEq > 15) return "";
    std::string q;
    // A task under way takes precedence over the model row, and the row counts only while it leads
    // to NumPrEq; otherwise the bare equation is named. link_parse accepts exactly one of the
    // three.
    const task* t = task_current();
    if (t)
        q = "task=" + t->name;
    else if (NumKodRow >= 1 && NumKodRow <= KODTABL_ROWS && SKT[NumKodRow - 1].n_equ == NumPrEq)
        q = "model=" + std::to_string(NumKodRow);
    else
        q = "eq=" + std::to_string(NumPrEq);
    // Locked parameters are left out, since link_parse refuses a value for one the task fixes.
    for (int k = 0; k < 7; ++k)
        if (origin.sign_param[k] != 0 && !param_locked(k))
            q += std::string("&") + char('a' + k) + "=" + num(origin.current_param[k]);
    q += "&region=" + num(origin.minX) + "," + num(origin.maxX) + "," + num(origin.minY) + "," +
         num(origin.maxY) + "," + num(origin.TT);
    // The runs that still hold their start, the last ones a link can open.
    std::vector<const logged_run*> runs;
    // Once points have been dropped, the front of the list is no longer where the run began.
    for (const logged_run& r : run_log_runs())
        if (r.dropped == 0 && !r.points.empty()) runs.push_back(&r);
    const std::size_t first = runs.size() > setup_max_starts ? runs.size() - setup_max_starts : 0;
    for (std::size_t i = first; i < runs.size(); ++i) {
        // The time of the last point goes out as the third number, which link_parse reads back as
        // the run's duration.
        const logged_point& p0 = runs[i]->points.front();
        const logged_point& p1 = runs[i]->points.back();
        q += "&start=" + num(p0.x) + "," + num(p0.y) + "," + num(p1.t);
    }
    return q;
}

// *out is written only on success; a failure leaves it as it was and puts the reason in *err.
bool link_parse(std::string_view query, link_target* out, setup_error* err) {
    auto fail = [&](const std::string& why) {
        *err = setup_error{0, why};
        return false;
    };
    if (!query.empty() && query[0] == '?') query.remove_prefix(1);
    if (query.size() > 8192) return fail("the link is longer than 8192 characters");
    link_target l;
    investigation_setup s;
    bool source = false, region = false;
    std::string task_name;
    std::size_t i = 0;
    // With "eq=3&b=2" the pairs end at 4 and 8, so i becomes 5 and then 9, past the size of 8,
    // which ends the loop. Empty pairs, as from a trailing '&', are skipped.
    while (i <= query.size()) {
        std::size_t amp = query.find('&', i);
        if (amp == std::string_view::npos) amp = query.size();
        const std::string_view pair = query.substr(i, amp - i);
        i = amp + 1;
        if (pair.empty()) continue;
        // Splitting comes before decoding, so an escaped '&' or '=' stays part of its key or
        // value.
        const std::size_t eq = pair.find('=');
        std::string key, value;
        if (eq == std::string_view::npos || !decode(pair.substr(0, eq), &key) ||
            !decode(pair.substr(eq + 1), &value))
            return fail("\"" + std::string(pair) + "\" is not KEY=VALUE");
        std::vector<float> v;
        if (key == "eq" || key == "model" || key == "task") {
            if (source) return fail("a second equation, model or task");
            source = true;
            if (key == "task") {
                if (!task_name_ok(value)) return fail("no task named \"" + value + "\"");
                task_name = value;
                l.is_task = true;
                continue;
            }
            // Comparing with the floor refuses fractions such as 2.5 before the cast to int.
            if (!numbers(value, 1, 1, &v) || v[0] != std::floor(v[0]) || v[0] < 1 || v[0] > 99)
                return fail(key + " needs a whole number");
            (key == "eq" ? s.equation : s.row) = int(v[0]);
        } else if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'g') {
            // The letter gives the index: 'c' is parameter 2.
            setup_param& p = s.params[key[0] - 'a'];
            if (p.given) return fail("parameter " + key + " is given twice");
            if (!numbers(value, 1, 1, &v)) return fail("the value of " + key + " is not a number");
            p.given = true;
            p.value = v[0];
        } else if (key == "region") {
            if (region) return fail("a second region");
            region = true;
            if (!numbers(value, 5, 5, &v)) return fail("region needs five numbers");
            s.minX = v[0], s.maxX = v[1], s.minY = v[2], s.maxY = v[3], s.TT = v[4];
            // Equal bounds are refused too, as the region would have no width or height.
            if (!(s.minX < s.maxX && s.minY < s.maxY && s.TT > 0))
                return fail("the region is empty");
            s.has_region = true;
        } else if (key == "start") {
            if (s.starts.size() == setup_max_starts)
                return fail("more than " + std::to_string(setup_max_starts) + " start points");
            if (!numbers(value, 2, 3, &v)) return fail("start needs two or three numbers");
            setup_start st;
            st.x = v[0], st.y = v[1];
            if (v.size() == 3) {
                if (v[2] < 0) return fail("a start's time is negative");
                st.duration = v[2];
            }
            s.starts.push_back(st);
        } else if (key == "script") {
            continue; // the page's demonstration, not part of the set-up
        } else {
            return fail("unknown key \"" + key + "\"");
        }
    }
    if (!source) return fail("the link names no equation, model or task");
    // The task is loaded only after all pairs are read, so its place among the keys does not
    // matter.
    if (l.is_task) {
        // The delivered task of the language in use.
        if (!task_load(text_file(("tasks/" + task_name + ".task").c_str()), &l.t, err)) {
            // The line number belongs to the task's text, not to the link, so it is cleared.
            err->reason = "task " + task_name + ": " + err->reason;
            err->line = 0;
            return false;
        }
        investigation_setup& ts = l.t.setup;
        for (int k = 0; k < 7; ++k) {
            if (!s.params[k].given) continue;
            // A link may replace a value the task gives only where its mode is shown; a parameter
            // the task does not give is open to the link.
            if (ts.params[k].given && ts.params[k].mode != param_mode::shown)
                return fail(std::string("the task fixes parameter ") + char('a' + k));
            ts.params[k].given = true;
            ts.params[k].value = s.params[k].value;
            ts.params[k].line = 0;
        }
        if (s.has_region) {
            ts.has_region = true;
            ts.minX = s.minX, ts.maxX = s.maxX, ts.minY = s.minY, ts.maxY = s.maxY, ts.TT = s.TT;
            ts.region_line = 0;
        }
        // The link's starts replace the task's whole list rather than adding to it.
        if (!s.starts.empty()) ts.starts = s.starts;
        // Checked again because the link's values have changed the set-up since task_load.
        if (!setup_check(&ts, err)) return false;
    } else {
        if (!setup_check(&s, err)) return false;
        l.setup = s;
    }
    err->line = 0;
    *out = std::move(l);
    return true;
}
