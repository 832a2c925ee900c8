// The animated model: see model_animation.h.
#include "investigation/model_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "integration/equation_records.h"
#include "investigation/plot_windows.h"
#include "investigation/view_texts.h"
#include "platform/graphics.h"
#include "toolkit/picture_parts.h"

using namespace pic;

namespace {

// ---- The inside of a time window ------------------------------------------

struct inside_box {
    int left, top, w, h;
};

// Inside the frame lines that window_bor draws (one row lower than the window).
inside_box inside_of(int num) {
    const window_frame& f = frame[num];
    return {f.startx + 1, f.starty + 2, f.endx - f.startx - 1, f.endy - f.starty - 1};
}

int clamp_px(double v, int lo, int hi) {
    if (!(v == v)) return lo; // NaN
    return int(std::clamp(v, double(lo), double(hi)));
}

// v / scale of n pixels, toward zero, within -limit..limit.
int scaled(float v, float scale, int n, int limit) {
    return clamp_px(std::trunc(double(v) / scale * n), -limit, limit);
}

bool leaves_out(const equation& rec, int k) {
    return rec.sign_param[k] == 0 ||
           (rec.minimum_param[k] == 0 && rec.maximum_param[k] == 0 && rec.current_param[k] == 0);
}

float largest(float a, float b) {
    const float m = std::max(std::fabs(a), std::fabs(b));
    return m > 0 && std::isfinite(m) ? m : 1;
}

// ---- The losses of the reduced equations ------------------------------------

bool eq_dry(int n) {
    return n == 1 || n == 2 || n == 3 || n == 4 || n == 9 || n == 10 || n == 13;
}
bool eq_viscous(int n) {
    return n == 3 || n == 4 || (n >= 5 && n <= 8) || n == 10 || n == 11 || n == 12 || n == 13;
}
bool eq_drag(int n) {
    return n == 7 || n == 8 || n == 12;
}

// The equations a model of each example can lead to (the code table's).
bool drawn_pair(int example, int n) {
    switch (example) {
    case 1:
        return n >= 1 && n <= 8;
    case 2:
        return n == 1 || n == 3 || n == 5 || n == 7 || (n >= 9 && n <= 12);
    case 3:
        return n == 1 || n == 3 || n == 13;
    case 4:
        return n == 5;
    case 5:
        return n >= 5 && n <= 8;
    case 6:
        return n == 14 || n == 15;
    default:
        return false;
    }
}

// ---- Drawing helpers -------------------------------------------------------

// A text of view.dat in the upper right corner of box b, clear of the wall on the
// left: on one line when it fits, broken into lines when not.
void corner_label(const inside_box& b, const char* key, int colour) {
    const std::string& s = view_text(key);
    const int room = b.w - 28, w = std::min(room, int(8 * s.size()));
    draw_view_text(b.left + b.w - 4 - w, b.top + 2, w, s, colour);
}

void plus_sign(double x, double y, int c) {
    seg(x - 2, y, x + 2, y, c);
    seg(x, y - 2, x, y + 2, c);
}

void minus_sign(double x, double y, int c) {
    seg(x - 2, y, x + 2, y, c);
}

// A spring from a to b that keeps its coils: they close up as it shortens, and
// fewer are drawn once they would touch.
void coil_spring(Pt a, Pt b, int teeth, double amp, bool stiffening) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double lead = std::min(4.0, len / 6);
    const int n = std::clamp(int((len - 2 * lead) / 3), 2, teeth);
    spring_zigzag(a, b, n, amp, BLACK, len < 60 ? 1 : 2, lead, stiffening ? 0.87 : 1);
}

// A damper between a fixed end and a moving one: its cylinder, cyl long, at the fixed
// end, the piston on a rod from the moving end, centred in the cylinder when the two
// ends are rest apart, and never outside it.
void moving_damper(Pt fixed, Pt moving, double rest, double cyl, double half, int fluid) {
    double dx = moving.x - fixed.x, dy = moving.y - fixed.y;
    const double len = std::hypot(dx, dy);
    if (len < 1) return;
    dx /= len, dy /= len;
    auto at = [&](double s, double t) {
        return Pt{fixed.x + dx * s - dy * t, fixed.y + dy * s + dx * t};
    };
    const double c0 = 2, c1 = c0 + cyl, rod = rest - (c0 + cyl / 2);
    const double piston = std::clamp(len - rod, c0 + 3, c1 - 2);
    fill_polygon({at(c0, -half), at(c1, -half), at(c1, half), at(c0, half)}, fluid);
    const Pt a0 = at(c0, -half), a1 = at(c0, half), b0 = at(c1, -half), b1 = at(c1, half);
    seg(fixed.x, fixed.y, at(c0, 0).x, at(c0, 0).y, BLACK, 2);
    seg(a0.x, a0.y, a1.x, a1.y, BLACK, 2);
    seg(a0.x, a0.y, b0.x, b0.y, BLACK, 2);
    seg(a1.x, a1.y, b1.x, b1.y, BLACK, 2);
    const Pt p0 = at(piston, -half + 2), p1 = at(piston, half - 2), r0 = at(piston, 0);
    seg(p0.x, p0.y, p1.x, p1.y, BLACK, 3);
    seg(r0.x, r0.y, moving.x, moving.y, BLACK, 2);
}

void speed_arrow(double x, double y, double dx, double dy, int c) {
    if (std::hypot(dx, dy) < 3) return;
    arrow(x, y, x + dx, y + dy, c, 5, 2);
}

// ---- Body on a spring (win_xt): v = {body centre, speed arrow} -------------

constexpr int body_half = 14;
constexpr int wall_x = 6;
constexpr int spring_min = 10; // the shortest spring drawn

// The column of z = 0 inside win_xt: the x(t) plot's (one left of the window's
// column, as the inside starts one column in).
int zero_column() {
    return frame[win_xt].middlex - 1;
}

// The column of z inside win_xt, as the x(t) plot puts it, kept clear of the wall.
int body_column(float x, int w) {
    const float scale = 265 / (origin.maxX - origin.minX);
    const int h = trunc16(x * scale) + zero_column();
    return std::clamp(h, wall_x + spring_min + body_half, w - 1 - body_half);
}

void draw_spring_model(const model_look& m, const model_pose& p, const inside_box& b) {
    const int W = b.w, S = 78; // surface row
    const int bx = p.v[0];
    fill_rect(0, 0, W - 1, b.h - 1, WHITE);
    if (m.drag) fill_rect(0, 0, W - 1, S - 1, LIGHTCYAN); // the resisting medium
    const int c0 = std::clamp(zero_column(), 0, W - 1);
    dashed(c0, 6, c0, S - 1, LIGHTGRAY);
    wall(wall_x, 18, S, -1);
    if (m.dry)
        rough_surface(0, W - 1, S);
    else
        smooth_surface(0, W - 1, S);
    coil_spring({double(wall_x), double(S - 9)}, {double(bx - body_half), double(S - 9)}, 8, 6,
                m.nonlinear);
    if (m.viscous)
        moving_damper({double(wall_x), double(S - 20)}, {double(bx - body_half), double(S - 20)},
                      c0 - body_half - wall_x, 44, 5, LIGHTCYAN);
    body(bx - body_half, S - 26, bx + body_half, S - 1, RED);
    speed_arrow(bx, S - 34, p.v[1], 0, BLUE);
    // The axis of z under the surface: the rest position and the arrow's end.
    arrow(2, 94, W - 6, 94, BLACK, 5);
    seg(c0, 91, c0, 97, BLACK);
    text(W - 24, 84, "z", BLACK);
}

// ---- Body on the belt (win_xt): v = {body centre, speed arrow, mark phase, contact} --

enum { contact_none = 0, contact_carried = 1, contact_sliding = 2 };
constexpr int mark_pitch = 16;

void draw_belt_model(const model_look& m, const model_pose& p, const inside_box& b) {
    const int W = b.w, R = 8, Y = 82, top = Y - R - 1, bottom = Y + R + 1;
    const int bx = p.v[0];
    fill_rect(0, 0, W - 1, b.h - 1, WHITE);
    const int c0 = std::clamp(zero_column(), 0, W - 1);
    dashed(c0, 6, c0, top - 2, LIGHTGRAY);
    wall(wall_x, 14, top + 1, -1);
    const double r1 = 30, r2 = W - 14;
    belt(r1, r2, Y, R, m.moving_belt ? (m.g >= 0 ? 1 : -1) : 0);
    // Marks on both strands, carried with the belt.
    for (int x = p.v[2] - mark_pitch; x < W; x += mark_pitch) {
        if (x > r1 && x < r2) seg(x, top - 1, x, top + 2, DARKGRAY, 1);
        const int xl = int(r1 + r2) - x; // the lower strand runs the other way
        if (xl > r1 && xl < r2) seg(xl, bottom - 2, xl, bottom + 1, DARKGRAY, 1);
    }
    const int body_bottom = top - 4;
    coil_spring({double(wall_x), double(body_bottom - 9)},
                {double(bx - body_half), double(body_bottom - 9)}, 8, 6, false);
    if (m.viscous)
        moving_damper({double(wall_x), double(body_bottom - 19)},
                      {double(bx - body_half), double(body_bottom - 19)}, c0 - body_half - wall_x,
                      44, 4, LIGHTCYAN);
    body(bx - body_half, body_bottom - 25, bx + body_half, body_bottom, RED);
    // The contact: held by the belt, or rubbing on it.
    if (p.v[3] == contact_carried)
        fill_rect(bx - body_half, body_bottom + 1, bx + body_half, top - 2, GREEN);
    else
        hatch_rect(bx - body_half, body_bottom + 1, bx + body_half, top - 2, BROWN, 2, 1);
    speed_arrow(bx, body_bottom - 33, p.v[1], 0, BLUE);
    if (p.v[3] == contact_carried) corner_label(b, "belt_carried", GREEN);
    if (p.v[3] == contact_sliding) corner_label(b, "belt_sliding", RED);
}

// ---- Pendulum (win_yt): v = {bob x, bob y, speed x, speed y} -------------------

struct pendulum_frame {
    double px, py, L;
};

pendulum_frame pendulum_geometry(const model_look& m, const inside_box& b) {
    if (m.any_angle) return {b.w / 2.0, b.h / 2.0 - 4, 56};
    return {b.w / 2.0, 20, 124};
}

void draw_pendulum_model(const model_look& m, const model_pose& p, const inside_box& b) {
    const pendulum_frame g = pendulum_geometry(m, b);
    const bool medium = m.viscous || m.drag; // swinging in a resisting medium
    fill_rect(0, 0, b.w - 1, b.h - 1, medium ? LIGHTCYAN : WHITE);
    const int path = medium ? WHITE : LIGHTGRAY;
    if (m.any_angle)
        circle(g.px, g.py, g.L, path);
    else
        arc(g.px, g.py, g.L, 270 - 28, 270 + 28, path);
    dashed(g.px, g.py, g.px, g.py + g.L + 12, DARKGRAY);
    if (m.any_angle)
        fill_polygon({{g.px - 7, g.py - 12}, {g.px + 7, g.py - 12}, {g.px, g.py}}, DARKGRAY);
    else
        pivot(g.px, g.py);
    const double bx = p.v[0], by = p.v[1];
    seg(g.px, g.py, bx, by, BLACK, 2);
    if (m.dry) { // the axle gripped by brake shoes
        disc(g.px, g.py, 6, LIGHTGRAY);
        circle(g.px, g.py, 6, BLACK);
        arc(g.px, g.py, 8, 130, 230, RED, 3);
        arc(g.px, g.py, 8, -50, 50, RED, 3);
    }
    hinge(g.px, g.py, 3);
    disc(bx, by, 8, BLUE);
    circle(bx, by, 8, BLACK, 2);
    disc(bx - 3, by - 3, 2, LIGHTBLUE);
    const double len = std::hypot(p.v[2], p.v[3]);
    if (len > 0) speed_arrow(bx + 9 * p.v[2] / len, by + 9 * p.v[3] / len, p.v[2], p.v[3], MAGENTA);
}

// ---- Circuit (win_yt): v = {charge marks, current arrow, moving dots' phase} ----

constexpr int charge_marks = 6;
constexpr int dot_pitch = 18;

void draw_circuit_model(const model_look& m, const model_pose& p, const inside_box& b) {
    const double xl = 28, xr = b.w - 26, yt = 40, yb = b.h - 36, mid = (xl + xr) / 2;
    const double p1 = b.h / 2.0 - 8, p2 = b.h / 2.0 + 8; // the plates
    fill_rect(0, 0, b.w - 1, b.h - 1, WHITE);
    // Wires, the coil on the right, the resistor (or what stands for it) below.
    seg(xl, yt, xr, yt, BLACK, 2);
    seg(xl, yt, xl, p1, BLACK, 2);
    seg(xl, p2, xl, yb, BLACK, 2);
    inductor({xr, yt}, {xr, yb}, 5, BLACK);
    if (m.resistor > 0) {
        resistor({xl, yb}, {xr, yb}, BLACK, WHITE);
    } else if (m.resistor < 0) {
        seg(xl, yb, mid - 13, yb, BLACK, 2);
        seg(mid + 13, yb, xr, yb, BLACK, 2);
        fill_rect(mid - 13, yb - 7, mid + 13, yb + 7, LIGHTGREEN);
        rect(mid - 13, yb - 7, mid + 13, yb + 7, BLACK, 2);
        text(mid - 8, yb - 3, "-R", BLACK);
    } else {
        seg(xl, yb, xr, yb, BLACK, 2);
    }
    // The plates, + on the charged one and - on the other, as many as the charge.
    const int q = p.v[0];
    const int upper = q > 0   ? RED
                      : q < 0 ? BLUE
                              : BLACK,
              lower = q > 0   ? BLUE
                      : q < 0 ? RED
                              : BLACK;
    seg(xl - 18, p1, xl + 18, p1, upper, 3);
    seg(xl - 18, p2, xl + 18, p2, lower, 3);
    for (int i = 0; i < std::abs(q); ++i) {
        const double x = xl - 15 + 6 * i;
        if (q > 0) {
            plus_sign(x, p1 - 6, RED);
            minus_sign(x, p2 + 6, BLUE);
        } else {
            minus_sign(x, p1 - 6, BLUE);
            plus_sign(x, p2 + 6, RED);
        }
    }
    text(xl + 22, b.h / 2.0 - 4, "C", BLACK);
    text(xr - 18, b.h / 2.0 - 4, "L", BLACK);
    // The current: charges moving along the upper wire and an arrow as long as it is
    // strong. A current z' > 0 charges the upper plate: it runs leftwards above.
    for (int x = int(xl) + 4 + p.v[2]; x < xr - 2; x += dot_pitch)
        disc(x, yt, 1.5, MAGENTA);
    speed_arrow(mid + p.v[1] / 2.0, yt - 12, -p.v[1], 0, MAGENTA);
}

// ---- Load on the suspension (win_yt): v = {load offset, speed arrow} ----------

void draw_suspension_model(const model_look& m, const model_pose& p, const inside_box& b) {
    const double rest = 96, left = 22, right = b.w - 22;
    const double top = rest + p.v[0];
    fill_rect(0, 0, b.w - 1, b.h - 1, WHITE);
    floor_line(8, b.w - 9, 12, -1);
    dashed(8, rest, b.w - 9, rest, LIGHTGRAY);
    coil_spring({left + 24, 12}, {left + 24, top}, 7, 9, m.nonlinear);
    moving_damper({right - 22, 12}, {right - 22, top}, rest - 12, 40, 8, m.drag ? CYAN : LIGHTCYAN);
    body(left, top, right, top + 28, RED);
    speed_arrow(b.w - 10, top + 14, 0, p.v[1], BLUE);
}

// ---- Predators and prey (win_yt): v = {prey bar, predators bar, refuge level} ----

constexpr int bar_top = 22, bar_bottom = 172;

void draw_population_bar(double x1, double x2, int h, int colour) {
    if (h > 0) fill_rect(x1, bar_bottom - h, x2, bar_bottom, colour);
    rect(x1, bar_top, x2, bar_bottom, BLACK);
    if (h >= bar_bottom - bar_top) // beyond the region
        arrow((x1 + x2) / 2, bar_top + 10, (x1 + x2) / 2, bar_top - 12, BLACK, 6, 2);
}

void draw_population_model(const model_look& m, const model_pose& p, const inside_box& b) {
    fill_rect(0, 0, b.w - 1, b.h - 1, LIGHTCYAN);
    fill_rect(0, bar_bottom + 4, b.w - 1, b.h - 1, GREEN);
    const double a1 = 16, a2 = 58, b1 = b.w - 58, b2 = b.w - 16;
    draw_population_bar(a1, a2, p.v[0], BROWN);
    draw_population_bar(b1, b2, p.v[1], DARKGRAY);
    if (m.refuge) { // the prey below g keep in the refuge
        const int lv = std::min(p.v[0], p.v[2]);
        if (lv > 0) hatch_rect(a1, bar_bottom - lv, a2, bar_bottom, BLACK, 3, 1);
        seg(a1 - 6, bar_bottom - p.v[2], a2 + 4, bar_bottom - p.v[2], BLACK, 1);
        text(2, bar_bottom - p.v[2] - 9, "g", BLACK);
    }
    hare((a1 + a2) / 2, b.h - 4, 22, 1, BROWN);
    wolf((b1 + b2) / 2, b.h - 3, 30, -1, DARKGRAY);
}

} // namespace

model_look model_look_of(int example, int n_eq, const equation& rec) {
    model_look m;
    if (!drawn_pair(example, n_eq)) return m;
    switch (example) {
    case 1:
        m.kind = model_kind::spring;
        break;
    case 2:
        m.kind = model_kind::pendulum;
        break;
    case 3:
        m.kind = model_kind::belt;
        break;
    case 4:
        m.kind = model_kind::circuit;
        break;
    case 5:
        m.kind = model_kind::suspension;
        break;
    default:
        m.kind = model_kind::populations;
        break;
    }
    m.window = example == 1 || example == 3 ? win_xt : win_yt;
    m.dry = eq_dry(n_eq);
    m.viscous = eq_viscous(n_eq) && !leaves_out(rec, 0);
    m.drag = eq_drag(n_eq);
    m.nonlinear = n_eq == 2 || n_eq == 4 || n_eq == 6 || n_eq == 8;
    m.any_angle = n_eq >= 9 && n_eq <= 12;
    m.moving_belt = n_eq == 13;
    m.refuge = n_eq == 15;
    m.g = rec.current_param[6];
    const float a = rec.current_param[0];
    m.resistor = leaves_out(rec, 0) ? 0 : a < 0 ? -1 : 1;
    m.z_max = largest(rec.minX, rec.maxX);
    m.v_max = largest(rec.minY, rec.maxY);
    m.prey_max = rec.maxX > 0 ? rec.maxX : 1;
    m.predators_max = rec.maxY > 0 ? rec.maxY : 1;
    return m;
}

model_pose model_pose_of(const model_look& m, float t, float x, float y) {
    model_pose p;
    const inside_box b = inside_of(m.window);
    switch (m.kind) {
    case model_kind::spring:
        p.v[0] = body_column(x, b.w);
        p.v[1] = scaled(y, m.v_max, 40, 60);
        break;
    case model_kind::belt: {
        p.v[0] = body_column(x, b.w);
        p.v[1] = scaled(y, m.v_max, 40, 60);
        // The belt's marks move g per unit of time at the phase window's scale.
        const double per_unit = 265.0 / (double(origin.maxX) - origin.minX);
        const double run = m.moving_belt ? double(m.g) * t * per_unit : 0;
        const double phase = std::isfinite(run) ? std::fmod(run, mark_pitch) : 0;
        p.v[2] = int(std::floor(phase < 0 ? phase + mark_pitch : phase));
        p.v[3] = m.moving_belt ? (y == m.g ? contact_carried : contact_sliding)
                               : (y == 0 ? contact_none : contact_sliding);
        break;
    }
    case model_kind::pendulum: {
        const pendulum_frame g = pendulum_geometry(m, b);
        const double s = std::sin(double(x)), c = std::cos(double(x));
        const bool ok = std::isfinite(s) && std::isfinite(c);
        p.v[0] = int(std::lround(g.px + (ok ? g.L * s : 0)));
        p.v[1] = int(std::lround(g.py + (ok ? g.L * c : g.L)));
        // The bob's speed L z' along the tangent, at the scale of the region's speeds.
        const int len = scaled(y, m.v_max, 30, 45);
        p.v[2] = ok ? int(std::lround(len * c)) : 0;
        p.v[3] = ok ? int(std::lround(-len * s)) : 0;
        break;
    }
    case model_kind::circuit: {
        p.v[0] = int(std::lround(std::clamp(double(x) / m.z_max, -1.0, 1.0) * charge_marks));
        p.v[1] = scaled(y, m.v_max, 50, 60);
        // The charges on the wire move by the charge that passed, z itself.
        const double run = double(x) / m.z_max * 60;
        const double phase = std::isfinite(run) ? std::fmod(-run, dot_pitch) : 0;
        p.v[2] = int(std::floor(phase < 0 ? phase + dot_pitch : phase));
        break;
    }
    case model_kind::suspension:
        p.v[0] = scaled(x, m.z_max, 64, 66);
        p.v[1] = scaled(y, m.v_max, 30, 40);
        break;
    case model_kind::populations: {
        const int span = bar_bottom - bar_top;
        p.v[0] = clamp_px(double(x) / m.prey_max * span, 0, span);
        p.v[1] = clamp_px(double(y) / m.predators_max * span, 0, span);
        p.v[2] = m.refuge ? clamp_px(double(m.g) / m.prey_max * span, 0, span) : 0;
        break;
    }
    case model_kind::none:
        break;
    }
    return p;
}

void draw_model(const model_look& m, const model_pose& p) {
    const inside_box b = inside_of(m.window);
    draw_box(b.left, b.top, b.w, b.h);
    switch (m.kind) {
    case model_kind::spring:
        draw_spring_model(m, p, b);
        break;
    case model_kind::belt:
        draw_belt_model(m, p, b);
        break;
    case model_kind::pendulum:
        draw_pendulum_model(m, p, b);
        break;
    case model_kind::circuit:
        draw_circuit_model(m, p, b);
        break;
    case model_kind::suspension:
        draw_suspension_model(m, p, b);
        break;
    case model_kind::populations:
        draw_population_model(m, p, b);
        break;
    case model_kind::none:
        fill_rect(0, 0, b.w - 1, b.h - 1, frame[m.window].cf);
        draw_box(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        draw_view_text(b.left + 4, b.top + 4, b.w - 8, view_text("no_drawing"),
                       frame[m.window].ctz);
        return;
    }
    draw_box(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}
