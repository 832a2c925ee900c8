// The energy account's view: see energy_view.h.
#include "investigation/energy_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "integration/equation_records.h"
#include "integration/rhs.h"
#include "investigation/view_texts.h"
#include "platform/graphics.h"
#include "toolkit/fonts.h"
#include "toolkit/windows.h"

namespace {

// Picked once by energy_view_begin from the equation. It decides whether the left or upper area
// holds four bars or text, whether the plot has one curve or two, and whether its scale can grow.
enum class shows { energy, integral, populations };

// Colours of the four bars (and of their negative values), of the plot's lines.
constexpr int bar_colour[4] = {12, 10, 14, 15};
// Indexed by row like bar_colour, each entry being that colour less 8, so a negative value keeps
// its row's hue in the darker shade and the bar's length can show the size alone.
constexpr int negative_colour[4] = {4, 2, 6, 7};
constexpr int colour_text = 15, colour_axes = 7, colour_level = 8;
constexpr int colour_prey = 14, colour_predators = 15;

// Each row has its label at the top and its bar 10 pixels lower. Two pixels of margin and four
// rows of 24 make the 98 pixel rows lay_out gives the bars in a tall window, so changing one means
// changing the other.
constexpr int rows = 4, row_pitch = 24, value_width = 48;
// NaN compares unequal even to itself, so empty columns have to be tested with std::isnan, not
// with ==.
constexpr float no_value = NAN;

struct rect_px {
    int x0, y0, x1, y1; // inclusive screen pixels
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};

// Keeps values rather than pixels, so the curve can be drawn again after the scale changes. lo and
// hi are the span the curve covers within one column; last_col is -1 until the sweep has its first
// point.
struct series {
    std::vector<float> lo, hi; // per plot column, no_value where none
    int last_col = -1;
    float last = no_value;
};

// The single view's state, shared by all the helpers below. energy_view_begin fills it, and until
// then active is false and the sweep and point calls do nothing.
struct view_state {
    bool active = false;
    int window = win_xt, n_eq = 0;
    shows what = shows::energy;
    energy_account account;
    energy_labels labels;
    rect_px inside{}, bars{}, plot{};
    int title_x = 0, title_y = 0;
    double top = 1, bottom = 0; // the plot's range (energy, V); the bars' scale is top
    bool below_zero = false;    // a plotted value was negative
    int text_rows = 0;          // rows of the line that says why there is no energy
    series s[2];                // E or V; for 15 the prey and the predators
    int drawn_len[rows] = {};
    bool drawn_negative[rows] = {};
    std::string drawn_value[rows];
} st;

// ---- Layout ----------------------------------------------------------------

void lay_out(int num) {
    const window_frame& f = frame[num];
    st.inside = {f.startx + 1, f.starty + 2, f.endx - 1, f.endy};
    const rect_px& in = st.inside;
    // The plot starts 134 pixels in, six past the bars' 128, which leaves room for the vertical
    // axis drawn one pixel left of the plot.
    if (in.w() > in.h()) { // wide: the bars on the left, the plot on the right
        st.bars = {in.x0, in.y0, in.x0 + 127, in.y1};
        st.title_x = in.x0 + 134;
        st.title_y = in.y0 + 1;
        st.plot = {in.x0 + 134, in.y0 + 12, in.x1 - 2, in.y1 - 3};
    } else { // tall: the bars above, the plot below
        st.bars = {in.x0, in.y0, in.x1, in.y0 + 97};
        st.title_x = in.x0 + 2;
        st.title_y = in.y0 + 100;
        st.plot = {in.x0 + 2, in.y0 + 112, in.x1 - 2, in.y1 - 3};
    }
}

void fill(const rect_px& r, int colour) {
    setfillstyle(FILL_SOLID, colour);
    bar(r.x0, r.y0, r.x1, r.y1);
}

int background() {
    return frame[st.window].cf;
}

// ---- Values ----------------------------------------------------------------

double account_value(int row, float x, float y) {
    // The row numbers follow the order of the colours and of the labels in draw_bars_labels. The
    // fourth row is the account's starting value, not a sum of the other three, so it stays
    // constant along a run.
    const energy_account::row e = st.account.at(x, y);
    switch (row) {
    case 0:
        return e.kinetic;
    case 1:
        return e.potential;
    case 2:
        return e.dissipated;
    default:
        return st.account.start;
    }
}

// The plotted value of series k at (x, y).
double plotted(int k, float x, float y) {
    switch (st.what) {
    case shows::energy:
        return energy_at(st.n_eq, x, y, st.account.param).total();
    case shows::integral:
        return rhs_table[14].v_lf(x, y, 1);
    default:
        return k == 0 ? x : y;
    }
}

// Series k's value as a row of the plot (the populations each at its region's scale).
int plot_row(int k, double v) {
    // With a range of 0 to 6 and a plot 101 pixels high, v = 3 gives f = 0.5 and a row 50 pixels
    // above the bottom. A non-finite f is replaced before the clamp, since NaN would pass through
    // it into lround.
    double lo = st.bottom, hi = st.top;
    if (st.what == shows::populations) {
        lo = 0;
        hi = k == 0 ? origin.maxX : origin.maxY;
        if (!(hi > 0)) hi = 1;
    }
    double f = (v - lo) / (hi - lo);
    if (!std::isfinite(f)) f = 0;
    f = std::clamp(f, 0.0, 1.0);
    return st.plot.y1 - int(std::lround(f * (st.plot.h() - 1)));
}

bool in_range(double v) {
    // Populations are drawn against the fixed region, so they never ask for a new scale; values
    // beyond it are clamped to the plot's edge by plot_row.
    return st.what == shows::populations || (v <= st.top && v >= st.bottom);
}

// Widens the scale so that v fits, by half as much again; a plotted value below
// zero opens the plot's range below zero as far as above.
void widen(double v, bool plotted_value) {
    // With top at 6, v = 8 raises it to 12, and a plotted -8 also sets bottom to -12. The scale
    // never shrinks, and below_zero stays set until the next energy_view_begin; the spare half
    // keeps a growing value from forcing a redraw at every point.
    st.top = std::max(st.top, std::fabs(v) * 1.5);
    if (plotted_value && v < 0) st.below_zero = true;
    st.bottom = st.below_zero ? -st.top : 0;
}

// ---- Drawing ---------------------------------------------------------------

void text_at(int x, int y_top, const std::string& s, int colour) {
    UseFont(0, colour);
    OutTextxy(x, y_top + 9, s.c_str(), 0);
}

// Paints a row only when its length, sign or text differs from what is on screen. In a bar area
// 128 pixels wide a full bar is 76 pixels, so v = -2 with top at 4 gives 38 pixels in the negative
// colour.
void draw_bar_row(int row, double v) {
    const int y = st.bars.y0 + 2 + row * row_pitch + 10;
    const int full = st.bars.w() - value_width - 4;
    double f = st.top > 0 ? std::fabs(v) / st.top : 0;
    // An infinite or NaN value shows as a full bar beside the text "---".
    if (!std::isfinite(f)) f = 1;
    const int len = int(std::lround(std::min(f, 1.0) * full));
    const bool negative = v < 0;
    const std::string value = energy_value_text(v);
    if (len == st.drawn_len[row] && negative == st.drawn_negative[row] &&
        value == st.drawn_value[row])
        return;
    st.drawn_len[row] = len;
    st.drawn_negative[row] = negative;
    st.drawn_value[row] = value;
    fill({st.bars.x0, y, st.bars.x1, y + 7}, background());
    if (len > 0)
        fill({st.bars.x0 + 1, y + 1, st.bars.x0 + len, y + 6},
             negative ? negative_colour[row] : bar_colour[row]);
    text_at(st.bars.x1 - value_width + 1, y, value, colour_text);
}

void draw_bars_labels() {
    const std::string* names[rows] = {&st.labels.kinetic, &st.labels.potential, &st.labels.loss,
                                      &st.labels.total};
    for (int r = 0; r < rows; ++r) {
        std::string s = *names[r];
        const size_t room = size_t(st.bars.w() / 8);
        if (s.size() > room) s.resize(room);
        text_at(st.bars.x0 + 1, st.bars.y0 + 2 + r * row_pitch, s, bar_colour[r]);
        // No computed length is -1, so the next draw_bar_row is certain to paint the row.
        st.drawn_len[r] = -1;
    }
}

// The population equations: the line that says why, then the values.
void draw_no_energy_text() {
    const std::string& why = view_text(st.n_eq == 14 ? "no_energy_14" : "no_energy_15");
    st.text_rows =
        draw_view_text(st.bars.x0 + 1, st.bars.y0 + 2, st.bars.w() - 2, why, colour_text);
}

void draw_population_values(float x, float y) {
    // Leaves one blank 10 pixel row under the explanation: three rows of text put the values 42
    // pixels below the top of the area. draw_no_energy_text must have set text_rows first.
    const int y0 = st.bars.y0 + 2 + 10 * (st.text_rows + 1);
    fill({st.bars.x0, y0, st.bars.x1, st.bars.y1}, background());
    if (st.what == shows::integral) {
        text_at(st.bars.x0 + 1, y0, "V = " + energy_value_text(plotted(0, x, y)), colour_text);
        return;
    }
    text_at(st.bars.x0 + 1, y0, view_text("prey") + " " + energy_value_text(x), colour_prey);
    text_at(st.bars.x0 + 1, y0 + 12, view_text("predators") + " " + energy_value_text(y),
            colour_predators);
}

void draw_plot_frame() {
    // Wipes the title and the curves along with the axes, so a caller that wants to keep the curve
    // has to draw its columns again afterwards.
    fill({std::min(st.title_x, st.plot.x0 - 1), st.title_y, st.plot.x1 + 2, st.plot.y1 + 2},
         background());
    const char* title = st.what == shows::integral ? "integral_plot" : "energy_plot";
    if (st.what != shows::populations)
        text_at(st.title_x, st.title_y, view_text(title), colour_text);
    setcolor(colour_axes);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    line(st.plot.x0 - 1, st.plot.y0, st.plot.x0 - 1, st.plot.y1 + 1);
    line(st.plot.x0 - 1, st.plot.y1 + 1, st.plot.x1, st.plot.y1 + 1);
    if (st.what == shows::energy) { // E0, and zero when the range goes below it
        const int r0 = plot_row(0, st.account.start);
        for (int x = st.plot.x0; x <= st.plot.x1; x += 3)
            putpixel(x, r0, colour_level);
        if (st.bottom < 0) {
            const int rz = plot_row(0, 0);
            for (int x = st.plot.x0; x <= st.plot.x1; x += 6)
                putpixel(x, rz, colour_axes);
        }
    }
}

int series_colour(int k) {
    if (st.what == shows::populations) return k == 0 ? colour_prey : colour_predators;
    return colour_text;
}

void draw_column(int k, int col) {
    const series& s = st.s[k];
    if (std::isnan(s.lo[col])) return;
    // Screen rows grow downwards, so hi gives the upper end of the line.
    int r0 = plot_row(k, s.hi[col]), r1 = plot_row(k, s.lo[col]);
    setcolor(series_colour(k));
    line(st.plot.x0 + col, r0, st.plot.x0 + col, r1);
}

void redraw_plot() {
    draw_plot_frame();
    const int n = st.what == shows::populations ? 2 : 1;
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < st.plot.w(); ++c)
            draw_column(k, c);
}

// Sizes the columns from st.plot, so lay_out must have run before. Resetting last_col keeps a new
// sweep from being joined to the end of the previous one.
void clear_series() {
    for (series& s : st.s) {
        s.lo.assign(size_t(st.plot.w()), no_value);
        s.hi.assign(size_t(st.plot.w()), no_value);
        s.last_col = -1;
        s.last = no_value;
    }
}

int column_of(float rest) {
    // With TT = 20 and 200 columns, rest = 5 falls in column 50. rest equal to TT would give
    // column 200, one past the end, so the clamp puts it in the last one.
    double f = double(rest) / origin.TT;
    if (!std::isfinite(f)) f = 0;
    return std::clamp(int(f * st.plot.w()), 0, st.plot.w() - 1);
}

void widen_column(series& s, int col, float v) {
    float& lo = s.lo[size_t(col)];
    float& hi = s.hi[size_t(col)];
    if (std::isnan(lo)) {
        lo = hi = v;
        return;
    }
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

// Adds v at column col, joined by a straight line to the series' last value of
// the sweep, so the curve has no gaps however far apart its points are.
void add_to_series(int k, int col, double v) {
    series& s = st.s[k];
    const float fv = float(v);
    // From value 2 in column 10 to value 6 in column 14, columns 11 to 13 receive 3, 4 and 5. A
    // point in the same column, or an earlier one, is added without joining.
    if (s.last_col >= 0 && s.last_col < col && !std::isnan(s.last)) {
        for (int c = s.last_col + 1; c < col; ++c) {
            const float f = float(c - s.last_col) / float(col - s.last_col);
            widen_column(s, c, s.last + f * (fv - s.last));
        }
        // Also enters the line's value half a column before the point, 5.5 in that example, so the
        // last column spans 5.5 to 6 and a steep curve stays connected.
        widen_column(s, col,
                     s.last + (fv - s.last) * (col - s.last_col - 0.5f) / (col - s.last_col));
    }
    widen_column(s, col, fv);
    s.last_col = col;
    s.last = fv;
}

} // namespace

std::string energy_value_text(double v) {
    char buf[32];
    // The limits sit where rounding would add a digit: 9.9996 would print as "10.000" with three
    // decimals, so it takes two and gives "10.00". Finite values below 99999.5 thus need at most
    // five characters and a sign, to fit value_width.
    const double a = std::fabs(v);
    if (!std::isfinite(v))
        std::snprintf(buf, sizeof buf, "%s", "---");
    else if (a < 9.9995)
        std::snprintf(buf, sizeof buf, "%.3f", v);
    else if (a < 99.995)
        std::snprintf(buf, sizeof buf, "%.2f", v);
    else if (a < 999.95)
        std::snprintf(buf, sizeof buf, "%.1f", v);
    else if (a < 99999.5)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.0e", v);
    // "-0.000" says no more than "0.000".
    if (std::string(buf) == "-0.000") return "0.000";
    return buf;
}

void energy_view_begin(int window, int n_eq, const energy_account& account,
                       const energy_labels& labels, float x0, float y0) {
    st.active = true;
    st.window = window;
    st.n_eq = n_eq;
    st.account = account;
    st.labels = labels;
    st.what = equation_has_energy(n_eq) ? shows::energy
              : n_eq == 14              ? shows::integral
                                        : shows::populations;
    // Needs st.window and st.what set above: the layout sizes the series, and background() reads
    // the window's colour.
    lay_out(window);
    fill(st.inside, background());
    st.bottom = 0;
    st.top = 0;
    st.below_zero = false;
    if (st.what == shows::energy) {
        for (int r = 0; r < rows; ++r)
            st.top = std::max(st.top, std::fabs(account_value(r, x0, y0)));
    } else if (st.what == shows::integral) {
        // Twice the starting value puts the start of the curve at half height, with room to move
        // both ways.
        st.top = 2 * std::fabs(plotted(0, x0, y0));
    }
    // plot_row and draw_bar_row divide by the scale, so a start at rest, where every value is
    // zero, still needs a positive one.
    if (!(st.top > 0) || !std::isfinite(st.top)) st.top = 1e-6;
    if (st.what == shows::energy && plotted(0, x0, y0) < 0) widen(plotted(0, x0, y0), true);
    clear_series();
    if (st.what == shows::energy) {
        draw_bars_labels();
        for (int r = 0; r < rows; ++r)
            draw_bar_row(r, account_value(r, x0, y0));
    } else {
        draw_no_energy_text();
        draw_population_values(x0, y0);
    }
    draw_plot_frame();
}

void energy_view_sweep() {
    if (!st.active) return;
    // The scale and the bars are left as they are, so successive sweeps can be compared by height.
    clear_series();
    draw_plot_frame();
}

void energy_view_point(float rest, float x, float y) {
    if (!st.active) return;
    const int n = st.what == shows::populations ? 2 : 1;
    const int col = column_of(rest);
    bool rescale = false;
    int first_new[2] = {col, col}; // the columns this point draws in
    for (int k = 0; k < n; ++k) {
        const double v = plotted(k, x, y);
        if (!std::isfinite(v)) continue;
        // Has to be read before add_to_series moves last_col: the joining line also fills the
        // columns between the two points, and those need drawing too.
        if (st.s[k].last_col >= 0 && st.s[k].last_col < col) first_new[k] = st.s[k].last_col + 1;
        if (!in_range(v)) {
            widen(v, true);
            rescale = true;
        }
        add_to_series(k, col, v);
    }
    if (st.what == shows::energy) {
        for (int r = 0; r < rows; ++r) {
            const double v = account_value(r, x, y);
            if (std::isfinite(v) && std::fabs(v) > st.top) {
                // A bar can outgrow the scale while the plotted energy still fits. Passing false
                // keeps a negative bar value from opening the plot below zero, because bars show
                // their sign by colour.
                widen(v, false);
                rescale = true;
            }
        }
        if (rescale)
            for (int r = 0; r < rows; ++r)
                st.drawn_len[r] = -1;
        for (int r = 0; r < rows; ++r)
            draw_bar_row(r, account_value(r, x, y));
    } else {
        draw_population_values(x, y);
    }
    // Columns already on screen were drawn to the old scale, so the whole curve is rebuilt from
    // the stored values. Otherwise just the columns this point touched are drawn, which keeps the
    // cost of a point small.
    if (rescale) {
        redraw_plot();
        return;
    }
    for (int k = 0; k < n; ++k)
        for (int c = std::max(0, first_new[k]); c <= col; ++c)
            draw_column(k, c);
}
