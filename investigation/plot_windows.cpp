// Investigation windows: see plot_windows.h.
#include "investigation/plot_windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "integration/run_log.h"
#include "investigation/plotting.h"
#include "investigation/setup.h"
#include "investigation/start_point.h"
#include "platform/graphics.h"

int array_bar[8];

namespace {

// Glyphs of the built-in 8 x 8 font used as marks.
const char kLeftArrow[] = "\x1B";
const char kRightArrow[] = "\x1A";

// Where the block under the visible bar cursor was saved, if it was.
struct SavedBar {
    bool saved = false;
    int x = 0, y = 0;
} saved_bar;

// The pixel an offset point stands for lies inside the window's drawn area.
// Cursors, crosses and axes whose point falls outside are not drawn at all, so
// a plot whose range leaves out 0 never paints over its neighbours.
bool offset_inside(const window_frame& w, int ox, int oy) {
    return ox >= 0 && ox <= w.endx - w.startx && oy >= 0 && oy <= w.endy - w.starty;
}

void set_phase_offsets() {
    window_frame& w = frame[win_phase];
    w.middlex = window_x_axis();
    w.middley = window_y_axis();
}

void show_time_ranges() {
    display_char_extrem(win_yt_time, 70, 7, 0, origin.TT);
    display_ver_extrem(win_xt_time, 7, 50, origin.TT, 0);
}

void show_phase_cursor() {
    window_bar_cursor(win_phase);
    display_digit(win_current_x, 50, 8, origin.currentX);
    display_digit(win_current_y, 50, 8, origin.currentY);
}

// "a<-  ->b" for the ends of a time range, both with the same decimals (-1:
// exponent form); more decimals, up to 3 and `most` characters an end, while
// the two read alike, so a sweep far on in time shows where it begins and ends.
std::string time_range_text(float a, float b, int decimals, int most) {
    auto end = [](float v, int d) {
        char s[64];
        if (d < 0)
            std::snprintf(s, sizeof s, "%.1e", v);
        else
            std::snprintf(s, sizeof s, "%.*f", d, v);
        return std::string(s);
    };
    std::string sa = end(a, decimals), sb = end(b, decimals);
    while (decimals >= 0 && decimals < 3 && sa == sb) {
        std::string ta = end(a, decimals + 1), tb = end(b, decimals + 1);
        if (int(std::max(ta.size(), tb.size())) > most) break;
        sa = ta, sb = tb, ++decimals;
    }
    return sa + kLeftArrow + "  " + kRightArrow + sb;
}

// What the time windows plot, in their upper left corners in the frame colour:
// the equation's own variables, z(t) and ż(t), or x(t) and y(t) for the populations.
void label_time_plots() {
    for (int num : {int(win_xt), int(win_yt)}) {
        const window_frame& w = frame[num];
        const std::string label = std::string(num == win_xt ? origin.nameX : origin.nameY) + "(t)";
        UseFont(1, w.cr2);
        OutTextxy(w.startx + 4, w.starty + 18, label.c_str(), 0);
    }
}

// The one-letter header of a strip in the gap between the arrows.
void strip_letter(const window_frame& w, int x, int y) {
    UseFont(1, w.ctz);
    OutTextxy(x, y, w.header, 0);
}

// The text of range strip num (win_x_range and win_yt_time across, win_y_range
// and win_xt_time upwards); empty for any other window.
std::string range_text(int num, float inval1, float inval2) {
    char buf[128];
    if (num == win_x_range) {
        std::snprintf(buf, sizeof buf, "%3.3f      %s     %s      %3.3f", inval1, kLeftArrow,
                      kRightArrow, inval2);
        return buf;
    }
    if (num == win_y_range) {
        std::snprintf(buf, sizeof buf, "%3.3f %s   %s %3.3f", inval1, kLeftArrow, kRightArrow,
                      inval2);
        return buf;
    }
    if (num == win_yt_time) {
        // Six characters an end; an end of ten million or more in exponent form.
        const int decimals = inval2 <= 99.0f     ? 3
                             : inval2 <= 999.0f  ? 2
                             : inval2 < 10000.0f ? 1
                             : inval2 < 1.0e7f   ? 0
                                                 : -1;
        return time_range_text(inval1, inval2, decimals, 7);
    }
    if (num == win_xt_time) {
        const int decimals = double(inval1) <= 0.999 ? 3 : double(inval2) <= 99.9 ? 1 : 0;
        return time_range_text(inval1, inval2, decimals, 5);
    }
    return "";
}

// The t ranges of win_yt_time and win_xt_time as show_sweep_ranges last drew them.
std::string ranges_shown[2];

bool number_char(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
           c == 'e';
}

// Draws again only the characters of a sweep's t range that differ from the
// last sweep's: the glyph cells of the built-in font abut, and the strip's
// letter lies in the gap, which does not change. A changed cell is made what
// window_bor leaves (fill inside the frame, the frame line on it; a text too
// wide for its strip keeps the ink outside, as each whole redraw adds to it)
// and its glyph drawn. False (nothing drawn) unless the two texts differ in
// digits only.
bool redraw_changed(int num, const std::string& now, bool upwards) {
    const std::string& was = ranges_shown[num == win_yt_time ? 0 : 1];
    if (now.empty() || was.size() != now.size()) return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != was[i] && !(number_char(now[i]) && number_char(was[i]))) return false;
    const window_frame& w = frame[num];
    if (!w.border || w.dx != 0 || w.dy != 0) return false;
    const int n = int(now.size());
    const int cx = w.startx + (upwards ? 7 : 70), cy = w.starty + (upwards ? 50 : 7) + 1;
    // The top-left corner of the centred text, as outtextxy places it, and
    // window_bor's area: the frame line around, the fill inside.
    const int x0 = cx - (upwards ? 8 : 8 * n) / 2, y0 = cy - (upwards ? 8 * n : 8) / 2;
    const int l = w.startx, t = w.starty + 1, r = w.endx, b = w.endy + 1;
    setfillstyle(FILL_SOLID, w.cf);
    setcolor(w.ctz);
    settextjustify(JUSTIFY_LEFT, JUSTIFY_TOP);
    settextstyle(FONT_BUILTIN, upwards ? TEXT_UPWARDS : TEXT_ACROSS, 1);
    for (int i = 0; i < n; ++i) {
        if (now[size_t(i)] == was[size_t(i)]) continue;
        const int x = upwards ? x0 : x0 + 8 * i, y = upwards ? y0 + 8 * (n - 1 - i) : y0;
        const int il = std::max(x, l + 1), it = std::max(y, t + 1);
        const int ir = std::min(x + 7, r - 1), ib = std::min(y + 7, b - 1);
        if (il <= ir && it <= ib) bar(il, it, ir, ib);
        for (int py = std::max(y, t); py <= std::min(y + 7, b); ++py)
            for (int px = std::max(x, l); px <= std::min(x + 7, r); ++px)
                if (px == l || px == r || py == t || py == b) putpixel(px, py, w.cr2);
        const char glyph[2] = {now[size_t(i)], 0};
        outtextxy(x, y, glyph);
    }
    return true;
}

} // namespace

int trunc16(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 32767.0f) return 32767;
    if (v <= -32768.0f) return -32768;
    return static_cast<int>(v);
}

void deactivate(int num) {
    const window_frame& w = frame[num];
    setfillstyle(FILL_SOLID, w.cf);
    bar(w.startx, w.starty + 1, w.endx, w.endy + 1);
}

void draw_border(int num) {
    const window_frame& w = frame[num];
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    setcolor(w.cr1);
    // An inner frame without inset covers the outer one: only it is drawn.
    if (w.dx != 0 || w.dy != 0) rectangle(w.startx, w.starty + 1, w.endx, w.endy + 1);
    setcolor(w.cr2);
    rectangle(w.startx + w.dx, w.starty + w.dy + 1, w.endx - w.dx, w.endy - w.dy + 1);
}

void window_bor(int num) {
    deactivate(num);
    if (frame[num].border) draw_border(num);
}

int window_x_middle(int num) {
    return (frame[num].endx - frame[num].startx) / 2;
}
int window_y_middle(int num) {
    return (frame[num].endy - frame[num].starty) / 2;
}

// The offsets keep their sign: a range that leaves out 0 puts its axis outside
// the window (negative, or past its far edge), where nothing draws it, and every
// point still lands at its own pixel.
int window_x_axis() {
    float v = origin.minX * 265 / (origin.maxX - origin.minX);
    return -trunc16(v);
}

int window_y_axis() {
    float v = origin.maxY * 200 / (origin.maxY - origin.minY);
    return trunc16(v);
}

void window_x_mid_line(int num) {
    const window_frame& w = frame[num];
    if (!offset_inside(w, 0, w.middley)) return;
    setcolor(w.cr2);
    line(w.startx, w.starty + w.middley + 1, w.endx, w.starty + w.middley + 1);
}

void window_y_mid_line(int num) {
    const window_frame& w = frame[num];
    if (!offset_inside(w, w.middlex, 0)) return;
    setcolor(w.cr2);
    line(w.startx + w.middlex, w.starty + 1, w.startx + w.middlex, w.endy + 1);
}

void window_22_30() {
    run_log_clear();
    phase_layer_clear();
    for (int i = win_phase; i <= win_current_y; ++i)
        window_bor(i);
    label_time_plots();
    frame[win_x_range].header = frame[win_current_x].header = origin.nameX;
    frame[win_y_range].header = frame[win_current_y].header = origin.nameY;
    display_char_extrem(win_x_range, 134, 7, origin.minX, origin.maxX);
    display_ver_extrem(win_y_range, 7, 100, origin.minY, origin.maxY);
    show_time_ranges();
    set_phase_offsets();
    window_x_mid_line(win_phase);
    window_y_mid_line(win_phase);
    frame[win_xt].middlex = window_x_axis();
    frame[win_yt].middley = window_y_axis();
    start_at_default();
    show_phase_cursor();
}

void window_23_24() {
    window_bor(win_xt);
    window_bor(win_yt);
    label_time_plots();
}

void window_22_25_30() {
    show_time_ranges();
    set_phase_offsets();
    start_at_default();
    show_phase_cursor();
}

namespace {

// Clears number window num and writes its name, if it has one.
void number_window(int num) {
    const window_frame& w = frame[num];
    window_bor(num);
    settextjustify(JUSTIFY_CENTRE, JUSTIFY_CENTRE);
    bool named = std::strcmp(w.header, " ") != 0;
    if (named) {
        setcolor(w.ctz);
        UseFont(1, w.ctz);
        OutTextxy(w.startx + 5, w.starty + 17, w.header, 0);
    } else {
        setcolor(w.cr2);
    }
}

// Pixels of built-in font text that fit centred at column x of number window w,
// clear of its name.
int value_room(const window_frame& w, int x) {
    const bool named = std::strcmp(w.header, " ") != 0;
    return 2 * std::min(x - (named ? 15 : 1), (w.endx - w.startx) - x - 1);
}

} // namespace

int field_chars(int num, int x) {
    return value_room(frame[num], x) / 8 - 1; // the cursor takes one cell
}

void display_field(int num, int x, int y, const char* text, bool cursor) {
    const window_frame& w = frame[num];
    number_window(num);
    const std::string shown = std::string(text) + (cursor ? "_" : "");
    outtextxy(w.startx + x, w.starty + y + 1, shown.c_str());
}

void display_digit(int num, int x, int y, float inval) {
    const window_frame& w = frame[num];
    number_window(num);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%2.3f", inval);
    // A value too wide for the field (a run that is blowing up) is written in
    // exponent form (8-pixel cells of the built-in font), with as many digits as
    // fit clear of the name, instead of running over the neighbouring windows.
    const int room = value_room(w, x);
    for (int digits = 3; digits >= 0 && 8 * int(std::strlen(buf)) > room; --digits)
        std::snprintf(buf, sizeof buf, "%.*e", digits, inval);
    outtextxy(w.startx + x, w.starty + y + 1, buf);
}

void display_char_extrem(int num, int x, int y, float inval1, float inval2) {
    const window_frame& w = frame[num];
    window_bor(num);
    settextjustify(JUSTIFY_CENTRE, JUSTIFY_CENTRE);
    setcolor(w.ctz);
    int cx = w.startx + x, cy = w.starty + y + 1;
    const std::string text = range_text(num, inval1, inval2);
    if (!text.empty()) outtextxy(cx, cy, text.c_str());
    strip_letter(w, cx - 4, cy + 9);
}

void display_ver_extrem(int num, int x, int y, float inval1, float inval2) {
    const window_frame& w = frame[num];
    window_bor(num);
    settextjustify(JUSTIFY_CENTRE, JUSTIFY_CENTRE);
    setcolor(w.ctz);
    int cx = w.startx + x, cy = w.starty + y + 1;
    const std::string text = range_text(num, inval1, inval2);
    settextstyle(FONT_BUILTIN, TEXT_UPWARDS, 1);
    if (!text.empty()) outtextxy(cx, cy, text.c_str());
    settextstyle(FONT_BUILTIN, TEXT_ACROSS, 1);
    strip_letter(w, cx - 4, cy + 8);
}

void show_sweep_ranges(float from, float to, bool whole) {
    const std::string across = range_text(win_yt_time, from, to);
    const std::string upwards = range_text(win_xt_time, to, from);
    if (whole || !redraw_changed(win_yt_time, across, false) ||
        !redraw_changed(win_xt_time, upwards, true)) {
        display_char_extrem(win_yt_time, 70, 7, from, to);
        display_ver_extrem(win_xt_time, 7, 50, to, from);
    } else {
        // The drawing state the whole strips leave.
        const window_frame& w = frame[win_xt_time];
        setfillstyle(FILL_SOLID, w.cf);
        setlinestyle(LINE_SOLID, 0, LINE_THIN);
        setcolor(w.ctz);
        settextjustify(JUSTIFY_CENTRE, JUSTIFY_CENTRE);
        settextstyle(FONT_BUILTIN, TEXT_ACROSS, 1);
        UseFont(1, w.ctz);
    }
    ranges_shown[0] = across;
    ranges_shown[1] = upwards;
}

void init_origin_conditions() {
    for (int i = 0; i < 7; ++i) {
        if (param_hidden(i))
            display_field(win_param_a + i, 54, 8, "?", false);
        else
            display_digit(win_param_a + i, 54, 8, origin.current_param[i]);
    }
}

void display_digit_win_18(int ii) {
    frame[win_slider_value].header = frame[win_param_a + ii].header;
    // A hidden value keeps its bounds to itself too.
    if (param_hidden(ii)) {
        display_field(win_slider_min, 50, 8, "?", false);
        display_field(win_slider_max, 50, 8, "?", false);
        display_field(win_slider_value, 70, 8, "?", false);
        return;
    }
    display_digit(win_slider_min, 50, 8, origin.minimum_param[ii]);
    display_digit(win_slider_max, 50, 8, origin.maximum_param[ii]);
    display_digit(win_slider_value, 70, 8, origin.current_param[ii]);
}

void draw_bar(int num) {
    const window_frame& w = frame[num];
    if (!offset_inside(w, w.cursorx, w.cursory)) return;
    int cx = w.startx + w.cursorx, cy = w.starty + w.cursory;
    setfillstyle(FILL_SOLID, w.cr2);
    bar(cx - 1, cy, cx + 1, cy + 2);
}

void window_bar_cursor(int num) {
    const window_frame& w = frame[num];
    saved_bar.saved = false;
    if (!offset_inside(w, w.cursorx, w.cursory)) return;
    int cx = w.startx + w.cursorx, cy = w.starty + w.cursory;
    getimage(cx - 1, cy, cx + 1, cy + 2, array_bar);
    saved_bar = {true, cx - 1, cy};
    draw_bar(num);
}

// Puts the block back where it was taken; nothing when no bar is up.
void deact_bar_cursor(int) {
    if (!saved_bar.saved) return;
    putimage(saved_bar.x, saved_bar.y, array_bar, COPY_PUT);
    saved_bar.saved = false;
}

void window_cross_cursor(int num) {
    deact_bar_cursor(num);
    const window_frame& w = frame[num];
    if (offset_inside(w, w.cursorx, w.cursory)) {
        int cx = w.startx + w.cursorx, cy = w.starty + w.cursory;
        setcolor(w.cr2);
        line(cx - 2, cy + 1, cx + 2, cy + 1);
        line(cx, cy - 1, cx, cy + 3);
    }
    draw_bar(win_xt);
    draw_bar(win_yt);
}

void window_charac(int num, int x, int y, const char* s) {
    const window_frame& w = frame[num];
    settextjustify(JUSTIFY_CENTRE, JUSTIFY_CENTRE);
    setcolor(w.cr2);
    outtextxy(w.startx + x, w.starty + y + 1, s);
}

void window_cursor(int num, const char* s) {
    window_bor(num);
    window_charac(num, frame[num].cursorx, frame[num].cursory, s);
}

int window_upline(int num, int ii, int uu) {
    window_frame& w = frame[num];
    if (!(w.cursory > 18 * uu)) return 0;
    w.cursory -= 18 * uu;
    window_cursor(num, "\x10");
    display_digit_win_18(ii);
    return 1;
}

int window_downline(int num, int ii, int uu) {
    window_frame& w = frame[num];
    if (!((w.endy - w.starty) - 18 * uu > w.cursory)) return 0;
    w.cursory += 18 * uu;
    window_cursor(num, "\x10");
    display_digit_win_18(ii);
    return 1;
}

void place_slider_mark(int jj) {
    frame[win_slider_track].cursorx = jj + 7;
    frame[win_slider_track].cursory = 6;
    window_cursor(win_slider_track, "\x1E");
}
