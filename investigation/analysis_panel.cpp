// The panel "Об уравнении": see analysis_panel.h. Every overlay pixel is kept in a
// mask, so switching an overlay off paints the mask in the window's colour and draws
// the axes, the overlays still on and the kept trajectory pixels again.
#include "investigation/analysis_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <vector>

#include "base/errors.h"
#include "base/globals.h"
#include "integration/equation_records.h"
#include "integration/run_log.h"
#include "analysis/phase_analysis.h"
#include "investigation/plot_windows.h"
#include "investigation/overlays.h"
#include "investigation/phase_mask.h"
#include "investigation/plotting.h"
#include "investigation/setup.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"
#include "toolkit/pointer.h"
#include "toolkit/text_tables.h"

namespace {

// ---- Texts ------------------------------------------------------------------

const char* const text_keys[] = {"strip",
                                 "title",
                                 "region",
                                 "params",
                                 "none",
                                 "equilibria",
                                 "equilibria_zones",
                                 "saddle",
                                 "stable_node",
                                 "unstable_node",
                                 "stable_focus",
                                 "unstable_focus",
                                 "centre",
                                 "degenerate",
                                 "eigen",
                                 "omega",
                                 "period",
                                 "decrement",
                                 "decrement_growth",
                                 "stable",
                                 "stable_centre",
                                 "unstable",
                                 "undecided",
                                 "zone",
                                 "zone_belt",
                                 "zone_repel",
                                 "zone_ends",
                                 "zone_osc",
                                 "zone_unstable",
                                 "zone_edge",
                                 "integral",
                                 "integral_5",
                                 "integral_6",
                                 "integral_11",
                                 "integral_14a",
                                 "integral_14b",
                                 "integral_value",
                                 "integral_undefined",
                                 "no_integral",
                                 "run",
                                 "run_none",
                                 "run_other",
                                 "run_rest",
                                 "run_settled",
                                 "run_settled_populations",
                                 "run_not_periodic",
                                 "run_period",
                                 "run_conditional_period",
                                 "run_crossings",
                                 "run_amplitude",
                                 "legend",
                                 "nullclines",
                                 "on",
                                 "off",
                                 "view_points",
                                 "view_segments",
                                 "colour_one",
                                 "colour_per_run",
                                 "key_field",
                                 "key_nullclines",
                                 "key_equilibria",
                                 "key_view",
                                 "key_colour",
                                 "more"};
constexpr size_t max_text = 100;

// The optional texts of a model, by example E (1..6) and parameter L (a..g): units_E,
// energy_E, param_E_L and param_E_L_negative.
bool model_key(const std::string& k) {
    // The lengths are tested before the fixed positions are read. In "param_3_b_negative" position
    // 6 holds the example, 7 the underscore and 8 the letter, and the rest must be exactly
    // "_negative" or nothing.
    auto example = [&](size_t i) { return i < k.size() && k[i] >= '1' && k[i] <= '6'; };
    if (k.size() == 7 && (k.rfind("units_", 0) == 0) && example(6)) return true;
    if (k.size() == 8 && (k.rfind("energy_", 0) == 0) && example(7)) return true;
    if (k.rfind("param_", 0) != 0 || !example(6) || k.size() < 9 || k[7] != '_' || k[8] < 'a' ||
        k[8] > 'g')
        return false;
    return k.size() == 9 || k.substr(9) == "_negative";
}

// Empty until LoadAnalysisTexts succeeds, and then replaced as a whole. References handed out by T
// and analysis_text point into this map, so none may be kept across a load.
std::map<std::string, std::string> texts;

const std::string& T(const char* key) {
    return analysis_text(key);
}

// ---- State ------------------------------------------------------------------

overlay_switches sw{false, true, true, true};

// Overlay pixels drawn in the phase window.
phase_mask mask;

// The overlays in the phase window draw through dot and seg, not with putpixel, so that the mask
// knows every pixel it has to erase later.
void dot(int h, int v, int colour) {
    mask.dot(h, v, colour);
}

void seg(int h0, int v0, int h1, int v1, int colour) {
    mask.segment(h0, v0, h1, v1, colour);
}

// Phase coordinates and pixels, as the plotting maps them.
double px_x() {
    // Width of one pixel in phase units. A region from -1 to 1 gives 2 / 265, about 0.0075.
    return (double(origin.maxX) - origin.minX) / 265;
}
double px_y() {
    return (double(origin.maxY) - origin.minY) / 200;
}
// Inverse of the mapping in pixel_of, up to its truncation: a pixel gives one exact coordinate,
// while all the coordinates that truncate to that pixel share it.
double x_of(double h) {
    const window_frame& w = frame[win_phase];
    return (h - w.startx - w.middlex) * px_x();
}
// The sign turns because pixel rows grow downwards and y grows upwards. The extra 1 must match the
// one in pixel_of, or the field and the markers would sit a row apart.
double y_of(double v) {
    const window_frame& w = frame[win_phase];
    return -(v - w.starty - w.middley - 1) * px_y();
}
// Maps a phase point to a pixel, truncating towards the centre: with 2 / 265 per pixel, x = 0.5 is
// 66.25 pixels and lands 66 right of the middle. It doesn't test whether the pixel lies inside the
// window.
bool pixel_of(double x, double y, int* h, int* v) {
    const window_frame& w = frame[win_phase];
    const double hh = x / px_x(), vv = y / px_y();
    // The limit has to come before the conversion to int, which is undefined for values an int
    // can't hold. On refusal *h and *v are left as they were.
    if (!std::isfinite(hh) || !std::isfinite(vv) || std::fabs(hh) > 30000 || std::fabs(vv) > 30000)
        return false;
    *h = int(std::trunc(hh)) + w.startx + w.middlex;
    *v = -int(std::trunc(vv)) + w.starty + w.middley + 1;
    return true;
}

// ---- Markers ----------------------------------------------------------------

enum marker { m_saddle, m_node, m_focus, m_centre, m_degenerate, m_zone };

// Stable and unstable nodes share a shape, as do the two foci; colour_of tells them apart by
// colour.
marker marker_of(eq_type t) {
    switch (t) {
    case eq_type::saddle:
        return m_saddle;
    case eq_type::stable_node:
    case eq_type::unstable_node:
        return m_node;
    case eq_type::stable_focus:
    case eq_type::unstable_focus:
        return m_focus;
    case eq_type::centre:
        return m_centre;
    default:
        return m_degenerate;
    }
}

// Saddles fall to the default and take the unstable colour, together with the unstable node and
// focus.
int colour_of(eq_type t) {
    switch (t) {
    case eq_type::stable_node:
    case eq_type::stable_focus:
        return colour_stable;
    case eq_type::centre:
        return colour_centre;
    case eq_type::degenerate:
        return colour_degenerate;
    default:
        return colour_unstable;
    }
}

// Draws marker m centred at (h, v) with put(h, v, colour).
template <class Put> void draw_marker(marker m, int h, int v, int colour, Put put) {
    // The shape is separate from the way it is plotted: draw_equilibria passes a put that records
    // in the mask, draw_panel one that writes straight to the screen, since the panel's pixels
    // must not enter the mask.
    switch (m) {
    case m_saddle: // diagonal cross
        for (int i = -3; i <= 3; ++i) {
            put(h + i, v + i, colour);
            put(h + i, v - i, colour);
        }
        break;
    case m_node: // filled square
        for (int i = -2; i <= 2; ++i)
            for (int k = -2; k <= 2; ++k)
                put(h + i, v + k, colour);
        break;
    case m_focus: // filled diamond
        for (int i = -3; i <= 3; ++i)
            for (int k = -3; k <= 3; ++k)
                if (std::abs(i) + std::abs(k) <= 3) put(h + i, v + k, colour);
        break;
    case m_centre: // ring
        for (int i = -3; i <= 3; ++i)
            for (int k = -3; k <= 3; ++k) {
                // The bounds on the squared radius leave the middle open: (3, 0) with 9 and (2, 2)
                // with 8 belong to the ring, (2, 1) with 5 and (3, 2) with 13 don't.
                const int r2 = i * i + k * k;
                if (r2 >= 6 && r2 <= 12) put(h + i, v + k, colour);
            }
        break;
    case m_degenerate: // hollow square
        for (int i = -2; i <= 2; ++i) {
            put(h + i, v - 2, colour);
            put(h + i, v + 2, colour);
            put(h - 2, v + i, colour);
            put(h + 2, v + i, colour);
        }
        break;
    case m_zone: // short thick bar
        for (int i = -4; i <= 4; ++i)
            for (int k = -1; k <= 1; ++k)
                put(h + i, v + k, colour);
        break;
    }
}

// ---- Analysis ---------------------------------------------------------------

// A stroke of an overlay between two pixels (one pixel when both are the same).
struct stroke {
    int h0, v0, h1, v1, colour;
};

// What the analysis finds for the equation, parameters and region it was made
// for, and the strokes of the direction field and the nullclines (made when first
// drawn): the overlays and the text panel ask for it at every switch and redraw.
struct analysis_result {
    // The fields made, n, params and region are the key of the cache; the vectors below hold only
    // for that key.
    bool made = false;
    int n = 0;
    float params[7] = {};
    float region[4] = {};
    std::vector<equilibrium> equilibria;
    std::vector<rest_zone> zones;
    // Kept apart from made, so that the panel's text can use the equilibria and zones without
    // computing strokes. It must be cleared whenever the key changes.
    bool strokes_made = false;
    std::vector<stroke> field, nullclines;
};
analysis_result cached;

// Compares the equation, its seven parameters and the region with those of the last analysis, and
// repeats the search only when one differs. Callers needn't announce a change. The reference is to
// the one cache, so a later call after a change alters what it shows.
const analysis_result& analysis_now() {
    const float region[4] = {origin.minX, origin.maxX, origin.minY, origin.maxY};
    // The comparison is exact on purpose of reuse: the stored values are copies of the same
    // floats, so unchanged settings compare equal without a tolerance.
    const bool same = cached.made && cached.n == NumPrEq &&
                      std::equal(cached.params, cached.params + 7, origin.current_param) &&
                      std::equal(cached.region, cached.region + 4, region);
    if (!same) {
        cached.made = true;
        cached.n = NumPrEq;
        std::copy(origin.current_param, origin.current_param + 7, cached.params);
        std::copy(region, region + 4, cached.region);
        cached.equilibria = find_equilibria(NumPrEq);
        cached.zones = find_rest_zones(NumPrEq);
        // The old strokes stay in their vectors but are out of date; with_strokes makes them again
        // when an overlay asks.
        cached.strokes_made = false;
    }
    return cached;
}

// ---- Overlays ---------------------------------------------------------------

// The direction field's strokes: 20 x 15 arrows (a dot where the field has no
// direction).
std::vector<stroke> field_strokes() {
    std::vector<stroke> out;
    const window_frame& w = frame[win_phase];
    // Cell sizes stay fractional, so the 20 columns spread evenly over the width: 265 pixels give
    // columns of 13.25, where whole pixels would leave a strip of 5 at the right.
    const double cw = (w.endx - w.startx + 1) / 20.0, ch = (w.endy - w.starty) / 15.0;
    for (int i = 0; i < 20; ++i)
        for (int k = 0; k < 15; ++k) {
            const double hc = w.startx + (i + 0.5) * cw, vc = w.starty + 1 + (k + 0.5) * ch;
            double fx, fy;
            const int h0 = int(hc), v0 = int(vc);
            // The field is taken at the whole pixel where the arrow is centred, not at the
            // fractional cell centre. A point where field_at fails gets neither an arrow nor a
            // dot.
            if (!field_at(NumPrEq, x_of(h0), y_of(v0), &fx, &fy)) continue;
            // The direction in pixels: y grows upwards.
            double dh = fx / px_x(), dv = -fy / px_y();
            // Only the direction survives: the length is measured in pixels and divided out, so
            // every arrow has the same size however strong the field is.
            const double len = std::hypot(dh, dv);
            // Written as a negation so that a NaN length also ends here; dividing by it, by zero
            // or by infinity would give no usable direction.
            if (!(len > 0) || !std::isfinite(len)) {
                out.push_back({h0, v0, h0, v0, colour_field});
                continue;
            }
            dh /= len;
            dv /= len;
            // Half the arrow's length, so the shaft is about 9 pixels centred on (h0, v0). With dh
            // = 1, dv = 0 at (100, 50) it runs from (96, 50) to (105, 50).
            const double L = 4.5;
            const int ht = int(std::lround(h0 - dh * L)), vt = int(std::lround(v0 - dv * L));
            const int hh = int(std::lround(h0 + dh * L)), vh = int(std::lround(v0 + dv * L));
            out.push_back({ht, vt, hh, vh, colour_field});
            // The head: two barbs turned back by 150 degrees.
            for (double s : {1.0, -1.0}) {
                // Rotates the unit direction by plus and minus 2.618 radians. For the arrow
                // pointing right with its tip at (105, 50), the 3-pixel barbs end at (102, 51) and
                // (102, 49).
                const double c = std::cos(2.618), sn = std::sin(2.618) * s;
                const double bh = dh * c - dv * sn, bv = dh * sn + dv * c;
                out.push_back({hh, vh, int(std::lround(hh + bh * 3)), int(std::lround(vh + bv * 3)),
                               colour_field});
            }
        }
    return out;
}

// Marching squares on a 2-pixel grid, each cell with the formula of the piece at its
// centre, so a jump of the field on a switching line is never taken for a zero.
std::vector<stroke> nullcline_strokes() {
    std::vector<stroke> out;
    const window_frame& w = frame[win_phase];
    const int h0 = w.startx, v0 = w.starty + 1;
    // Counts of grid nodes, not cells: the cell loops below stop one short in both directions,
    // since a cell takes its right and lower corners from the next node.
    const int nh = (w.endx - w.startx) / 2 + 1, nv = (w.endy - w.starty - 1) / 2 + 1;
    // With a switching line both formulas are evaluated over the whole grid, also beyond the line,
    // so a cell the line cuts still has four corner values of one smooth formula.
    const int pieces = switching_of(NumPrEq).kind == switching::none ? 1 : 2;
    std::vector<double> val[2][2]; // [piece][component]
    std::vector<char> ok[2];
    for (int p = 0; p < pieces; ++p) {
        val[p][0].assign(size_t(nh) * nv, 0);
        val[p][1].assign(size_t(nh) * nv, 0);
        ok[p].assign(size_t(nh) * nv, 0);
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nh; ++i) {
                double fx, fy;
                // Row by row index of a node; the cast comes first so that the product is formed
                // in size_t.
                const size_t at = size_t(j) * nh + i;
                ok[p][at] = field(NumPrEq, p, x_of(h0 + 2 * i), y_of(v0 + 2 * j), &fx, &fy);
                val[p][0][at] = fx;
                val[p][1][at] = fy;
            }
    }
    for (int j = 0; j + 1 < nv; ++j)
        for (int i = 0; i + 1 < nh; ++i) {
            // The odd offsets give the pixel in the middle of the 2-pixel cell. The piece in force
            // there decides which of the two grids the whole cell uses.
            const int p =
                pieces == 1 ? 0 : piece_at(NumPrEq, x_of(h0 + 2 * i + 1), y_of(v0 + 2 * j + 1));
            // Corners go round the cell: upper left, upper right, lower right, lower left. The
            // arrays ch and cv follow the same order, and the edge from k to (k + 1) % 4 relies on
            // it.
            const size_t c[4] = {size_t(j) * nh + i, size_t(j) * nh + i + 1,
                                 size_t(j + 1) * nh + i + 1, size_t(j + 1) * nh + i};
            // The crossing is interpolated from corner values, so a single corner without a field
            // value rules out the cell.
            if (!ok[p][c[0]] || !ok[p][c[1]] || !ok[p][c[2]] || !ok[p][c[3]]) continue;
            const double ch[4] = {double(h0 + 2 * i), double(h0 + 2 * i + 2),
                                  double(h0 + 2 * i + 2), double(h0 + 2 * i)};
            const double cv[4] = {double(v0 + 2 * j), double(v0 + 2 * j), double(v0 + 2 * j + 2),
                                  double(v0 + 2 * j + 2)};
            // Component 0 is the rate of x and component 1 the rate of y, each with its own
            // nullcline and colour.
            for (int comp = 0; comp < 2; ++comp) {
                double f[4];
                for (int k = 0; k < 4; ++k)
                    f[k] = val[p][comp][c[k]];
                double ph[4], pv[4];
                int n = 0;
                for (int k = 0; k < 4; ++k) {
                    const int m = (k + 1) % 4;
                    // Zero counts as positive, so a nullcline passing exactly through a corner is
                    // still found. A component that is zero at all four corners changes no sign
                    // and draws nothing.
                    if ((f[k] >= 0) != (f[m] >= 0)) {
                        // Linear interpolation along the edge. One value is non-negative and the
                        // other negative, so the divisor can't be zero. Values 1 and -3 give t =
                        // 0.25, half a pixel along the 2-pixel edge.
                        const double t = f[k] / (f[k] - f[m]);
                        ph[n] = ch[k] + t * (ch[m] - ch[k]);
                        pv[n] = cv[k] + t * (cv[m] - cv[k]);
                        ++n;
                    }
                }
                const int colour = comp == 0 ? colour_nullcline_x : colour_nullcline_y;
                // Going round a closed cell the sign changes an even number of times, so n is 0, 2
                // or 4 and the crossings pair up. With 4 they are joined in edge order, the first
                // with the second and the third with the fourth.
                for (int k = 0; k + 1 < n; k += 2)
                    out.push_back({int(std::lround(ph[k])), int(std::lround(pv[k])),
                                   int(std::lround(ph[k + 1])), int(std::lround(pv[k + 1])),
                                   colour});
            }
        }
    return out;
}

void draw_strokes(const std::vector<stroke>& strokes) {
    for (const stroke& k : strokes)
        seg(k.h0, k.v0, k.h1, k.v1, k.colour);
}

// The strokes of the field and the nullclines for the analysis in force.
const analysis_result& with_strokes() {
    // Called for its effect: it brings the cache up to date and clears strokes_made after a
    // change. Testing the flag first could return strokes of the previous parameters.
    analysis_now();
    if (!cached.strokes_made) {
        cached.field = field_strokes();
        cached.nullclines = nullcline_strokes();
        cached.strokes_made = true;
    }
    return cached;
}

// Zones go first and the equilibria over them, so a marker standing on a zone stays visible.
void draw_equilibria() {
    auto put = [](int h, int v, int c) { dot(h, v, c); };
    const analysis_result& found = analysis_now();
    for (const rest_zone& z : found.zones) {
        int ha, hb, v;
        // Both ends share z.y, so the second call writes the same v again. A zone with either end
        // too far out to map is left out whole.
        if (!pixel_of(z.x1, z.y, &ha, &v) || !pixel_of(z.x2, z.y, &hb, &v)) continue;
        const int colour = z.attracting ? colour_stable : colour_unstable;
        // Three rows make the zone a thick bar, which stands out from the one-pixel strokes of the
        // field and nullclines.
        for (int k = -1; k <= 1; ++k)
            seg(ha, v + k, hb, v + k, colour);
        // An end cap marks a real end of the zone. A clipped end gets none, and the panel says so
        // with its "zone_edge" line.
        if (!z.clipped1) seg(ha, v - 3, ha, v + 3, colour);
        if (!z.clipped2) seg(hb, v - 3, hb, v + 3, colour);
    }
    for (const equilibrium& e : found.equilibria) {
        int h, v;
        if (pixel_of(e.x, e.y, &h, &v))
            draw_marker(marker_of(e.type), h, v, colour_of(e.type), put);
    }
}

// The overlays that are on, under the kept trajectories, with the cursor put back.
void redraw_overlays() {
    deact_bar_cursor(win_phase);
    // Erasing has to precede all the drawing: the mask also takes out pixels of the axes and
    // trajectories that an overlay had covered, and the steps below put them back. Trajectories
    // come last so that they lie on top.
    mask.erase();
    window_x_mid_line(win_phase);
    window_y_mid_line(win_phase);
    analysis_draw_overlays();
    overlays_draw();
    phase_layer_repaint();
    window_bar_cursor(win_phase);
}

// ---- Text panel -------------------------------------------------------------

using text_panel::text_x;
constexpr int panel_x0 = text_panel::x0, panel_y0 = text_panel::y0, panel_x1 = text_panel::x1,
              panel_y1 = text_panel::y1, line_pitch = text_panel::pitch;
constexpr int max_chars = text_panel::columns, max_lines = text_panel::rows;

// A piece of a line in one colour. When mark is not negative it holds a marker code and text is
// ignored.
struct span {
    std::string text;
    int colour = 15;
    int mark = -1; // a marker drawn in place of text (10 pixels)
};
using text_line = std::vector<span>;

// Fixed width of fraction for the panel's columns: 0.25 becomes "0.250" and 12345.6 becomes
// "1.235e+04". Infinity and NaN show as a dash.
std::string fmt(double v) {
    if (!std::isfinite(v)) return "-";
    // Values that would round to zero are made zero, otherwise a tiny negative one would print as
    // "-0.000".
    if (std::fabs(v) < 5e-4) v = 0;
    char b[40];
    if (std::fabs(v) >= 1e4)
        std::snprintf(b, sizeof b, "%.3e", v);
    else
        std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

// A short number: four significant digits, no trailing zeros.
std::string fmt_short(double v) {
    if (!std::isfinite(v)) return "-";
    char b[40];
    // The test replaces a negative zero, which would print as "-0". A bound of 0.25 prints as
    // "0.25".
    std::snprintf(b, sizeof b, "%.4g", v == 0 ? 0.0 : v);
    return b;
}

text_line row(const std::string& s, int colour = 15) {
    return {span{s, colour}};
}

// Our glyph positions of the program fonts: less or equal, approximately equal, plus
// or minus.
const char le[] = " \xD4 ";
const char approx[] = " \xD3 ";
const char plus_minus[] = " \xB0 ";

std::string var_x() {
    return origin.nameX;
}
std::string var_y() {
    return origin.nameY;
}

const std::string& type_text(eq_type t) {
    return T(type_name(t));
}

// A text of the model under investigation (kind_E or kind_E_L for the example E
// selected and parameter letter L); empty when the data set gives none.
const std::string& model_text(const std::string& kind, char letter, bool negative = false) {
    // For example 3, kind "param" and letter b the key is "param_3_b". With negative set,
    // "param_3_b_negative" is tried first and the plain text serves when that one is missing. A
    // letter of 0 gives the short form, such as "units_3".
    std::string key = kind + "_" + std::to_string(NumFizPr);
    if (letter) key += std::string("_") + letter;
    if (negative) {
        const std::string& t = analysis_text((key + "_negative").c_str());
        if (!t.empty()) return t;
    }
    return analysis_text(key.c_str());
}

// The parameters the equation has, with their values and what they mean in the
// model, and the model's units.
void add_parameters(std::vector<text_line>& out) {
    // Collected apart from out, so that an equation without parameters gets no heading and no
    // units line either.
    std::vector<text_line> lines;
    for (int k = 0; k < 7; ++k) {
        // A zero in sign_param means the equation doesn't have this parameter.
        if (origin.sign_param[k] == 0) continue;
        const char letter = char('a' + k);
        const float v = origin.current_param[k];
        // A hidden value shows as "?", and its sign does not choose the meaning.
        const bool hidden = param_hidden(k);
        const std::string& meaning = model_text("param", letter, !hidden && v < 0);
        lines.push_back(row("  " + std::string(1, letter) + " = " + (hidden ? "?" : fmt(v)) +
                            (meaning.empty() ? "" : "  " + meaning)));
    }
    if (lines.empty()) return;
    out.push_back(row(T("params"), 14));
    out.insert(out.end(), lines.begin(), lines.end());
    const std::string& units = model_text("units", 0);
    if (!units.empty()) out.push_back(row(units, 7));
}

// Adds three to five rows: the point with its marker, the eigenvalues, the frequency and decrement
// where there is an oscillation, and the verdict on stability.
void add_equilibrium(std::vector<text_line>& out, const equilibrium& e) {
    out.push_back({span{"", 15, int(marker_of(e.type))},
                   span{"(" + fmt(e.x) + ", " + fmt(e.y) + ") ", 15},
                   span{type_text(e.type), colour_of(e.type)}});
    // A non-zero imaginary part means a conjugate pair, so one real part and the magnitude of one
    // imaginary part describe both eigenvalues; otherwise the two real ones are listed.
    if (e.im[0] != 0)
        out.push_back(
            row(T("eigen") + " " + fmt(e.re[0]) + plus_minus + fmt(std::fabs(e.im[0])) + "i"));
    else
        out.push_back(row(T("eigen") + " " + fmt(e.re[0]) + ", " + fmt(e.re[1])));
    if (e.omega > 0) {
        out.push_back(
            row(T("omega") + " " + fmt(e.omega) + ", " + T("period") + " " + fmt(e.period)));
        // A centre neither decays nor grows, so it gets no decrement. A negative decrement is
        // shown under the growth text with its sign removed: -0.2 reads as growth by 0.200.
        if (e.type != eq_type::centre)
            out.push_back(row(e.decrement < 0 ? T("decrement_growth") + " " + fmt(-e.decrement)
                                              : T("decrement") + " " + fmt(e.decrement)));
    }
    // The centre and the degenerate point are picked out before type_stable is asked, because they
    // have verdicts of their own rather than plain stable or unstable.
    const char* st = e.type == eq_type::centre       ? "stable_centre"
                     : e.type == eq_type::degenerate ? "undecided"
                     : type_stable(e.type)           ? "stable"
                                                     : "unstable";
    out.push_back(row(T(st), colour_of(e.type)));
}

void add_zone(std::vector<text_line>& out, const rest_zone& z) {
    // Repelling is tested first, so a zone that repels gets that title whether or not it moves.
    const char* title = !z.attracting ? "zone_repel" : z.moving ? "zone_belt" : "zone";
    const int colour = z.attracting ? colour_stable : colour_unstable;
    out.push_back({span{"", 15, int(m_zone)}, span{T(title), colour}});
    out.push_back(
        row("  " + fmt(z.x1) + le + var_x() + le + fmt(z.x2) + ", " + var_y() + " = " + fmt(z.y)));
    if (z.clipped1 || z.clipped2) out.push_back(row("  " + T("zone_edge")));
    if (z.attracting && !z.moving) out.push_back(row(T("zone_ends")));
    // An omega above zero brings the oscillation row. Without it, an attracting zone whose period
    // is exactly 0 gets the "zone_unstable" text; another period adds nothing.
    if (z.omega > 0)
        out.push_back(row(T("zone_osc") + " " + fmt(z.omega) + ", T = " + fmt(z.period)));
    else if (z.attracting && z.period == 0)
        out.push_back(row(T("zone_unstable")));
}

// Builds the whole text in three parts: head with the region and parameters, body with zones and
// equilibria, tail with the integral, the last run and the legend. They are kept apart because
// only the body may be shortened.
std::vector<text_line> panel_lines() {
    const int n = NumPrEq;
    std::vector<text_line> head, body, tail;
    head.push_back(row(T("title") + " " + std::to_string(n), 14));
    head.push_back(row(T("region") + " " + var_x() + " " + fmt_short(origin.minX) + ".." +
                       fmt_short(origin.maxX) + ", " + var_y() + " " + fmt_short(origin.minY) +
                       ".." + fmt_short(origin.maxY)));

    add_parameters(head);

    const analysis_result& found = analysis_now();
    const std::vector<equilibrium>& eqs = found.equilibria;
    const std::vector<rest_zone>& zones = found.zones;
    if (eqs.empty() && zones.empty())
        body.push_back(row(T("none"), 14));
    else
        body.push_back(row(T(zones.empty() ? "equilibria" : "equilibria_zones"), 14));
    for (const rest_zone& z : zones)
        add_zone(body, z);
    for (const equilibrium& e : eqs)
        add_equilibrium(body, e);

    // Evaluated at the current point, so the value row changes when that point moves while the
    // formula stays. An integral can exist and still be undefined at this point, which has its own
    // text.
    const first_integral fi = first_integral_at(n, origin.currentX, origin.currentY);
    if (fi.exists) {
        tail.push_back(row(T("integral"), 14));
        // The oscillators' integral, with what it is for the example (twice the energy
        // per unit mass, say).
        const char* formula = n == 5 ? "integral_5" : n == 6 ? "integral_6" : "integral_11";
        // Equations 11 and 12 share one formula text, while 14 and 15 get two rows below. Another
        // equation with an integral shows only the heading and the value.
        if (n == 5 || n == 6 || n == 11 || n == 12) {
            const std::string& energy = model_text("energy", 0);
            tail.push_back(row("  " + (energy.empty() ? "" : energy + " = ") + T(formula)));
        }
        if (n == 14 || n == 15) {
            tail.push_back(row(T("integral_14a")));
            tail.push_back(row(T("integral_14b")));
        }
        tail.push_back(
            row(fi.defined ? T("integral_value") + " " + fmt(fi.value) : T("integral_undefined")));
    } else {
        tail.push_back(row(T("no_integral"), 14));
    }

    tail.push_back(row(T("run"), 14));
    const auto& runs = run_log_runs();
    // Only the newest run counts. If it belongs to another equation or holds no points, the panel
    // reports no run, even when an older one would match.
    if (runs.empty() || runs.back().eq != n || runs.back().points.empty()) {
        tail.push_back(row(T("run_none")));
    } else if (!run_log_made_with_origin(runs.back())) {
        // A run of other parameters says nothing of these.
        tail.push_back(row(T("run_other")));
    } else {
        const std::vector<logged_point> pts(runs.back().points.begin(), runs.back().points.end());
        // The pixel sizes go along with the points, so the measurement depends on the region shown
        // as well as on the run.
        const run_measure m = measure_run(pts, zones, px_x(), px_y());
        if (m.kind == run_measure::at_rest) {
            tail.push_back(row(T("run_rest")));
        } else if (m.kind == run_measure::settled) {
            // For equations 14 and 15 the settled run is described in the words of the populations
            // model.
            tail.push_back(row(T(n >= 14 ? "run_settled_populations" : "run_settled")));
        } else if (m.kind == run_measure::periodic) {
            tail.push_back(row(T("run_period") + " " + fmt(m.period) + ", " + T("run_crossings") +
                               " " + std::to_string(m.crossings)));
            tail.push_back(row(T("run_amplitude") + " " + var_x() + " " + fmt(m.amplitude)));
        } else {
            tail.push_back(row(T("run_not_periodic")));
            // A run that isn't periodic still gets an approximate period, but only when it has at
            // least two crossings.
            if (m.crossings >= 2)
                tail.push_back(row(T("run_conditional_period") + approx + fmt(m.period)));
        }
    }

    tail.push_back(row(T("legend")));
    tail.push_back({span{T("nullclines") + " ", 15}, span{var_x() + "' = 0", colour_nullcline_x},
                    span{"  ", 15}, span{var_y() + "' = 0", colour_nullcline_y}});
    auto onoff = [](bool b) { return T(b ? "on" : "off"); };
    const plot_view view = get_plot_view();
    tail.push_back(row(T("key_field") + " " + onoff(sw.field) + "  " + T("key_nullclines") + " " +
                           onoff(sw.nullclines),
                       14));
    tail.push_back(row(T("key_equilibria") + " " + onoff(sw.equilibria) + "  " + T("key_view") +
                           " " + T(view.segments ? "view_segments" : "view_points"),
                       14));
    tail.push_back(
        row(T("key_colour") + " " + T(view.colour_per_run ? "colour_per_run" : "colour_one"), 14));

    // The body gives way when everything does not fit.
    const size_t room = max_lines > int(head.size() + tail.size() + 1)
                            ? size_t(max_lines) - head.size() - tail.size()
                            : 1;
    // The room is what head and tail leave of the panel, but at least 1. The body always has its
    // heading row, so it is never empty.
    std::vector<text_line> out = head;
    if (body.size() <= room) {
        out.insert(out.end(), body.begin(), body.end());
    } else {
        // One row of the room is given up for the notice. With room for 6 and a body of 9, five
        // rows are shown and the notice counts the other 4. The subtraction is in range because
        // room is at least 1.
        out.insert(out.end(), body.begin(), body.begin() + long(room - 1));
        out.push_back(row(T("more") + " " + std::to_string(body.size() - (room - 1)), 14));
    }
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// Characters of a code page 866 text as the panel draws them (one byte each).
void draw_panel() {
    text_panel::draw_box();
    // The lines are built anew at each drawing, so the legend shows the switches as they are now.
    const std::vector<text_line> lines = panel_lines();
    int y = text_panel::first_base;
    auto put = [](int h, int v, int c) { putpixel(h, v, c); };
    // If head and tail alone overfill the panel, the last rows of the tail are dropped here.
    for (size_t i = 0; i < lines.size() && int(i) < max_lines; ++i, y += line_pitch) {
        int x = text_x, used = 0;
        for (const span& s : lines[i]) {
            if (s.mark >= 0) {
                // y is the baseline of the text, so the marker is centred 5 pixels above it, level
                // with the letters.
                draw_marker(marker(s.mark), x + 3, y - 5, s.mark == m_zone ? colour_stable : 15,
                            put);
                x += 10;
                // The marker takes 10 pixels of the line and counts as one of its columns.
                used += 1;
                continue;
            }
            std::string t = s.text;
            // Cuts at the column limit over the whole line, not per span: after 40 columns with a
            // limit of 50, a span of 15 keeps 10 bytes. Cutting by bytes is right because a
            // character is one byte.
            if (used + int(t.size()) > max_chars) t.resize(size_t(std::max(0, max_chars - used)));
            UseFont(0, s.colour);
            OutTextxy(x, y, t.c_str(), 0);
            // Glyphs are 8 pixels wide, so the next span starts right behind this one.
            x += 8 * int(t.size());
            used += int(t.size());
        }
    }
}

} // namespace

const int analysis_panel_columns = max_chars, analysis_panel_lines = max_lines;

// Fills the area before drawing the frames, so calling it again wipes the old text and needs no
// separate clearing.
void text_panel::draw_box() {
    setfillstyle(FILL_SOLID, 1);
    bar(x0, y0, x1, y1);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    setcolor(15);
    rectangle(x0, y0, x1, y1);
    setcolor(14);
    rectangle(x0 + 2, y0 + 2, x1 - 2, y1 - 2);
}

// The same rows as panel_lines gives draw_panel, without colours and not cut at the column limit;
// a marker becomes two blanks.
std::vector<std::string> analysis_panel_rows() {
    std::vector<std::string> rows;
    for (const text_line& l : panel_lines()) {
        std::string r;
        for (const span& s : l)
            r += s.mark >= 0 ? std::string("  ") : s.text;
        rows.push_back(r);
    }
    return rows;
}

const std::string& analysis_text(const char* key) {
    // A missing key has to yield a reference that outlives the call, hence the static. Callers
    // test for an empty text to leave out optional rows.
    static const std::string empty;
    auto it = texts.find(key);
    return it == texts.end() ? empty : it->second;
}

int LoadAnalysisTexts(const char* path) {
    // Accepts the fixed keys and the model keys. Only the fixed ones are handed over as required,
    // since a data set may leave out any model text.
    auto known = [](const std::string& key) {
        for (const char* k : text_keys)
            if (key == k) return true;
        return model_key(key);
    };
    const std::vector<const char*> required(std::begin(text_keys), std::end(text_keys));
    // Read into a separate map, so that a file that can't be opened or is damaged leaves the texts
    // in force untouched.
    std::map<std::string, std::string> read;
    switch (read_text_table(path, known, required, max_text, &read)) {
    case text_table_read::cannot_open:
        return err_analysis_open;
    case text_table_read::damaged:
        return err_analysis_damaged;
    case text_table_read::ok:
        break;
    }
    // Must come before the help strip is loaded, which takes its text from the new map.
    texts = std::move(read);
    // F1..F5 come as 0 and their scan codes; Esc as 27.
    LoadStHelp(strip_equation_panel, texts["strip"].c_str(), -1, -1, -1, 0, 14, 7, 0, SC_F1, SC_F2,
               SC_F3, SC_F4, SC_F5, CH_ESC, 0);
    return 0;
}

// Back to the state before the panel was first opened: nothing is drawn until requested is set,
// and then everything but the field's arrows...
void analysis_reset() {
    sw = overlay_switches{false, true, true, true};
    set_plot_view(plot_view{});
    // Forgets the pixels without painting them over, so the window itself is left as it is.
    mask.forget();
}

overlay_switches analysis_switches() {
    return sw;
}

// Draws from back to front: the field, then the nullclines, then zones and equilibria. It neither
// erases nor repaints trajectories; redraw_overlays does that around it.
void analysis_draw_overlays() {
    if (!sw.requested) return;
    if (sw.field) draw_strokes(with_strokes().field);
    if (sw.nullclines) draw_strokes(with_strokes().nullclines);
    if (sw.equilibria) draw_equilibria();
}

void analysis_redraw() {
    // The window was cleared: the old overlay pixels are gone with it.
    mask.forget();
    // Before the panel has been opened there are no analysis overlays, so only those of
    // overlays_draw are put back.
    if (!sw.requested) {
        overlays_draw();
        return;
    }
    redraw_overlays();
}

void analysis_repaint_phase() {
    redraw_overlays();
}

// The overlays that are on, in phase coordinates instead of pixels. Strokes were computed as
// pixels and are mapped back, so they keep the pixel grid's precision; zones and equilibria keep
// their exact values.
portrait_marks analysis_marks() {
    portrait_marks m;
    // Without a request the marks are empty, just as analysis_draw_overlays draws nothing.
    if (!sw.requested) return m;
    auto keep = [&m](const std::vector<stroke>& strokes) {
        for (const stroke& k : strokes)
            m.segments.push_back({x_of(k.h0), y_of(k.v0), x_of(k.h1), y_of(k.v1), k.colour});
    };
    if (sw.field) keep(with_strokes().field);
    if (sw.nullclines) keep(with_strokes().nullclines);
    if (sw.equilibria) {
        const analysis_result& found = analysis_now();
        // The flags are turned round here: a mark says whether an end gets a cap, the zone whether
        // it was clipped.
        for (const rest_zone& z : found.zones)
            m.zones.push_back({z.x1, z.x2, z.y, z.attracting ? colour_stable : colour_unstable,
                               !z.clipped1, !z.clipped2});
        for (const equilibrium& e : found.equilibria)
            m.points.push_back({e.x, e.y, int(marker_of(e.type)), colour_of(e.type)});
    }
    return m;
}

void analysis_parameters_changed() {
    // No need to discard the cached analysis: the redraw reaches analysis_now, which sees the new
    // parameters itself. The mask still holds the old overlays' pixels and so can erase them
    // first.
    if (sw.requested) redraw_overlays();
}

// Shows the panel and handles its keys until Esc. The switches it changes stay in force after it
// closes.
void analysis_panel() {
    // Set once here and cleared only by analysis_reset, so from the first opening on the overlays
    // remain in the phase window.
    sw.requested = true;
    redraw_overlays();
    const unsigned size = imagesize(panel_x0, panel_y0, panel_x1, panel_y1);
    std::vector<unsigned char> under(size);
    // Has to be saved after the overlays are drawn and before the panel covers the area, so that
    // closing brings back the picture with the overlays.
    getimage(panel_x0, panel_y0, panel_x1, panel_y1, under.data());
    draw_panel();
    OutStHelp(strip_equation_panel);
    pointer_scope keys_only({}); // the help line's keys
    for (;;) {
        const int key = get_che();
        // The low byte is the character and the high byte the scan code. Function keys have a zero
        // character, so other keys with a character are passed over before the scan code is looked
        // at.
        if ((key & 0xFF) == CH_ESC) break;
        if ((key & 0xFF) != 0) continue;
        const int scan = key >> 8;
        plot_view view = get_plot_view();
        if (scan == SC_F1)
            sw.field = !sw.field;
        else if (scan == SC_F2)
            sw.nullclines = !sw.nullclines;
        else if (scan == SC_F3)
            sw.equilibria = !sw.equilibria;
        else if (scan == SC_F4)
            view.segments = !view.segments;
        else if (scan == SC_F5)
            view.colour_per_run = !view.colour_per_run;
        else
            continue;
        set_plot_view(view);
        // F1 to F3 have the scan codes 59 to 61 and switch overlays, which need the redraw. F4 and
        // F5 change only the plot view, so the overlays can stay.
        if (scan <= 61) redraw_overlays();
        // Drawn again for every accepted key, because the legend rows show the state just changed.
        draw_panel();
    }
    putimage(panel_x0, panel_y0, under.data(), COPY_PUT);
}
