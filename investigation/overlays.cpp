// Overlays of archived experiments: see overlays.h.
#include "investigation/overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/globals.h"
#include "investigation/analysis_panel.h"
#include "investigation/phase_mask.h"
#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "platform/graphics.h"
#include "toolkit/fonts.h"

namespace {

std::vector<overlay> shown;

// The pixels the overlays drew, so that clearing them puts the window's colour back.
phase_mask mask;

// A run as the phase window shows runs: points, or joined where the view joins them
// (not across a jump of half the window).
void draw_run(const logged_run& run, int colour) {
    const window_frame& w = frame[win_phase];
    const bool joined = get_plot_view().segments;
    bool pen = false;
    int ph = 0, pv = 0;
    for (const logged_point& p : run.points) {
        int h, v;
        phase_pixel(p.x, p.y, &h, &v);
        if (joined && pen && std::abs(h - ph) < (w.endx - w.startx) / 2 &&
            std::abs(v - pv) < (w.endy - w.starty) / 2)
            mask.segment(ph, pv, h, v, colour);
        else
            mask.dot(h, v, colour);
        pen = true;
        ph = h;
        pv = v;
    }
}

} // namespace

std::string overlay_legend(const overlay& o) {
    return o.comment.empty() ? o.when : o.when + " " + o.comment;
}

overlay_result overlay_add(const std::string& name, const experiment& e,
                           const std::string& date_form) {
    if (e.equation != NumPrEq) return overlay_result::other_equation;
    for (const overlay& o : shown)
        if (o.name == name) return overlay_result::twice;
    if (shown.size() == overlay_max) return overlay_result::full;
    // The first free colour: a cleared one is used again.
    int colour = overlay_colours[0];
    for (int c : overlay_colours)
        if (std::none_of(shown.begin(), shown.end(),
                         [c](const overlay& o) { return o.colour == c; })) {
            colour = c;
            break;
        }
    shown.push_back(overlay{name, stamp_text(e.saved, date_form), e.comment, e.runs, colour});
    overlays_draw();
    return overlay_result::added;
}

void overlays_clear() {
    shown.clear();
    mask.erase();
}

void overlays_reset() {
    shown.clear();
    mask.forget();
}

const std::vector<overlay>& overlays() {
    return shown;
}

void overlays_draw() {
    if (shown.empty()) return;
    for (const overlay& o : shown)
        for (const logged_run& run : o.runs)
            draw_run(run, o.colour);
    // The legend, one row an overlay at the foot of the window, on the window's colour
    // (one block for all rows: it covers the legend of fewer overlays drawn before).
    const window_frame& w = frame[win_phase];
    const std::size_t chars = std::size_t(w.endx - w.startx - 16) / 8;
    std::size_t widest = 0;
    for (const overlay& o : shown)
        widest = std::max(widest, std::min(chars, overlay_legend(o).size()));
    const int x1 = w.startx + 14 + 8 * int(widest);
    int y = w.endy - 3 - 10 * int(shown.size() - 1);
    mask.bar(w.startx + 2, y - 9, x1, w.endy - 1, w.cf);
    for (const overlay& o : shown) {
        const std::string text = overlay_legend(o).substr(0, chars);
        setfillstyle(FILL_SOLID, o.colour);
        bar(w.startx + 4, y - 6, w.startx + 10, y - 2);
        UseFont(0, o.colour);
        OutTextxy(w.startx + 14, y, text.c_str(), 0);
        y += 10;
    }
}
