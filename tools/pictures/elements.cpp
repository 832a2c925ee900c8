// One picture per element, type and mode of the element frame, 168 x 118 each.
// Where modes of a type differ by a law, a small graph of that law shows which one.
// Labels use the letters of the reduced equations (draw.h: ZDOT and the others) and the
// built-in font's own characters \xF7 approximately and \xFD square.
#include <cmath>

#include "pictures.h"
#include "toolkit/picture_parts.h"

using namespace pic;

namespace {

// Draws the element pictures from simple shapes and hands them out as a list of named drawing
// functions. Nothing is drawn while the list is built: element_pictures only copies the function
// pointers from the entries table, and the caller runs them later. Each function first fills its
// whole frame, through background or meadow, and so does not depend on what was on the screen
// before. After that the order of calls is the stacking order, later shapes covering earlier ones.
// Most mechanical and electrical scenes end with a law graph, which has a fixed place in the
// frame.
constexpr double W = ELEMENT_W - 1, H = ELEMENT_H - 1;

void background() {
    fill_rect(0, 0, W, H, WHITE);
    rect(0, 0, W, H, LIGHTGRAY);
}

// The law graph in the lower right: axes with their names, then curves on them.
constexpr double LX = 122, LY = 84, LHX = 36, LHY = 24;

void law_axes(const char* u, const char* v) {
    // The panel spans x 82 to 166 and y 52 to 112, just inside the frame line at 167 and 117. It
    // paints over what is already there, so a second curve must be added with law_curve, not with
    // another law.
    fill_rect(LX - LHX - 4, LY - LHY - 8, LX + LHX + 8, LY + LHY + 4, LIGHTCYAN);
    mini_axes(LX, LY, LHX, LHY);
    text(LX + LHX - 2, LY + 3, u, BLACK);
    text(LX + 4, LY - LHY - 6, v, BLACK);
}

template <class F>
void law_curve(F curve, int c = RED, int width = 2, double u0 = -1, double u1 = 1) {
    // The half axes are shortened by 2 to keep the curve's ends off the ends of the axes. u0 and
    // u1 can narrow the range to redraw a part of a curve in another colour.
    mini_curve(LX, LY, LHX - 2, LHY - 2, curve, c, width, u0, u1);
}

template <class F> void law(F curve, const char* u, const char* v, int c = RED) {
    law_axes(u, v);
    law_curve(curve, c);
}

double sgn(double u) {
    // Zero gives 0, so a friction law built on it has no force at rest and jumps to either side.
    return u > 0 ? 1 : u < 0 ? -1 : 0;
}

// ---- 1 body ----------------------------------------------------------------

void body_block() { // 1-1-1: a block on a support, taken as a point mass
    background();
    rough_surface(14, 154, 86);
    // The lower edge at 85 is one pixel above the surface line at 86, so the block stands on it
    // without hiding it. The two forces are drawn at different x, 84 and 70, because on one line
    // they would cover each other.
    body(58, 40, 110, 85, RED);
    disc(84, 62, 3, WHITE);
    text(90, 50, "m", WHITE);
    arrow(84, 64, 84, 108, BLUE, 6, 2);
    text(90, 98, "P", BLUE);
    arrow(70, 86, 70, 20, MAGENTA, 6, 2);
    text(56, 10, "N", MAGENTA);
}

void body_hanging() { // 1-2-1: a load hanging on a suspension, a point mass
    background();
    floor_line(44, 124, 14, -1);
    seg(84, 14, 84, 40, BLACK, 2);
    circle(84, 44, 4, BLACK, 2);
    fill_polygon({{66, 50}, {102, 50}, {112, 88}, {56, 88}}, RED);
    polygon({{66, 50}, {102, 50}, {112, 88}, {56, 88}}, BLACK, 2);
    disc(84, 70, 3, WHITE);
    text(92, 60, "m", WHITE);
    arrow(84, 72, 84, 112, BLUE, 6, 2);
    text(90, 102, "P", BLUE);
}

// ---- 2 spring --------------------------------------------------------------

void spring_scene(double pitch) {
    wall(12, 10, 46, -1);
    // The spring ends at x = 104, the left face of the body; move both together. The pitch is the
    // one thing that differs between the linear and the nonlinear scene.
    spring_zigzag({12, 28}, {104, 28}, 8, 8, BLACK, 2, 6, pitch);
    body(104, 14, 124, 42, RED);
    arrow(128, 28, 152, 28, BLUE, 6, 2);
    text(150, 32, "z", BLUE);
}

void spring_linear() { // 2-1-1: Hooke's law
    background();
    spring_scene(1);
    text(8, 62, "F/m=-cz", BLACK);
    law([](double u) { return -u; }, "z", "F");
}

void spring_nonlinear() { // 2-2-1: Hooke's law with a quadratic term
    background();
    spring_scene(0.86);
    text(8, 62, "F/m=-cz", BLACK);
    text(8, 74, "    -dz\xFD", BLACK);
    // The square does not change sign with u, so the law is lopsided: u = 1 gives -1.05, but u =
    // -1 only 0.05.
    law([](double u) { return -0.55 * u - 0.5 * u * u; }, "z", "F");
}

// ---- 3 friction and resistance --------------------------------------------

// A block moving right over a surface, the resisting force drawn against it.
void moving_block(bool rough, bool medium) {
    // The medium goes first, or it would cover the block and the arrows. The resisting forces are
    // left to the callers, since they differ from mode to mode.
    if (medium) fill_rect(4, 4, 163, 41, LIGHTCYAN);
    if (rough)
        rough_surface(4, 163, 42);
    else {
        fill_rect(4, 42, 163, 46, LIGHTCYAN);
        seg(4, 42, 163, 42, BLUE, 2);
    }
    body(20, 10, 56, 41, RED);
    arrow(60, 20, 88, 20, BLUE, 6, 2);
    text(92, 16, ZDOT, BLUE);
}

void dry_only() { // 3-1-1
    background();
    moving_block(true, false);
    // Friction acts at the contact, so its arrow runs near the block's lower edge, pointing left
    // against the velocity.
    arrow(56, 37, 26, 37, MAGENTA, 6, 2);
    text(6, 60, "F/m=", BLACK);
    text(6, 72, "-sign " ZDOT, BLACK);
    law([](double u) { return -sgn(u) * 0.6; }, ZDOT, "F");
}

void dry_and_viscous() { // 3-1-2
    background();
    moving_block(true, true);
    arrow(18, 26, 4, 26, MAGENTA, 5, 2);
    arrow(56, 37, 26, 37, MAGENTA, 6, 2);
    text(6, 60, "F/m=", BLACK);
    text(6, 72, "-sign " ZDOT, BLACK);
    text(6, 84, "-a" ZDOT, BLACK);
    // The jump at zero stays, 0.4 to each side, and the viscous part tilts the branches: u = 0.5
    // gives -0.7 and u = 1 gives -1.
    law([](double u) { return -sgn(u) * 0.4 - 0.6 * u; }, ZDOT, "F");
}

// A dashpot holding the block back, in a medium.
void dashpot_scene(bool swirls) {
    fill_rect(4, 6, 160, 50, LIGHTCYAN);
    wall(10, 8, 48, -1);
    damper({10, 30}, {86, 30}, 8, BLACK, CYAN);
    body(86, 14, 114, 46, RED);
    arrow(118, 22, 146, 22, BLUE, 6, 2);
    text(150, 18, ZDOT, BLUE);
    // The swirls stand to the right of the block, on the side it is moving toward.
    if (swirls)
        for (double y : {32.0, 42.0}) {
            arc(124, y, 4, 90, 360, BLUE);
            arc(136, y - 3, 3, 90, 360, BLUE);
        }
}

void viscous() { // 3-2-1
    background();
    dashpot_scene(false);
    text(6, 64, "F/m=-a" ZDOT, BLACK);
    law([](double u) { return -0.8 * u; }, ZDOT, "F");
}

void viscous_quadratic() { // 3-2-2
    background();
    dashpot_scene(true);
    text(6, 64, "F/m=-a" ZDOT, BLACK);
    text(6, 74, "    -" ZDOT "|" ZDOT "|", BLACK);
    // u * |u| keeps the sign of u, so the drag opposes motion both ways; a plain u * u would push
    // the same way for either direction. At u = 1 the two parts add up to -1.
    law([](double u) { return -0.35 * u - 0.65 * u * std::fabs(u); }, ZDOT, "F");
}

void lossless() { // 3-3-1
    background();
    moving_block(false, false);
    text(6, 60, "F=0", BLACK);
    law([](double) { return 0.0; }, ZDOT, "F");
}

// ---- 4 pendulum ------------------------------------------------------------

void pendulum(double amp_deg, bool small) {
    background();
    // With a swing of 150 degrees the bob can rise above the pivot, so there the rod is short and
    // the pivot lower: the arc of radius 42 around y = 50 reaches up to y = 8, still in the frame.
    double px = small ? 50 : 48, py = small ? 20 : 50, L = small ? 66 : 32;
    if (small) {
        pivot(px, py);
    } else { // a hinge on a post, so that the rod can go over the top
        fill_polygon({{px, py}, {px - 8, py + 44}, {px + 8, py + 44}}, LIGHTGRAY);
        floor_line(px - 18, px + 18, py + 44, 1);
    }
    dashed(px, py, px, py + L + 10, DARKGRAY);
    for (double s : {-1.0, 1.0}) {
        // This angle is measured from the downward vertical, hence sin for x and cos for y, with y
        // growing down the screen.
        double a = s * amp_deg * M_PI / 180;
        double gx = px + L * std::sin(a), gy = py + L * std::cos(a);
        dashed(px, py, gx, gy, LIGHTGRAY);
        circle(gx, gy, 6, LIGHTGRAY);
    }
    // The swing the mode allows, both ways.
    double r = L + 10, a0 = -90 - amp_deg, a1 = -90 + amp_deg;
    arc(px, py, r, a0, a1, BLUE);
    for (double e : {a0, a1}) {
        // Each arrow starts 10 degrees inside the arc and points outward to its end. The exact
        // comparison holds because e is a copy of a0 or a1.
        double d = e == a0 ? 10 : -10;
        double t0 = (e + d) * M_PI / 180, t1 = e * M_PI / 180;
        arrow(px + r * std::cos(t0), py - r * std::sin(t0), px + r * std::cos(t1),
              py - r * std::sin(t1), BLUE, 5);
    }
    double a = amp_deg * 0.7 * M_PI / 180;
    double bx = px + L * std::sin(a), by = py + L * std::cos(a);
    // Rod, bob, then hinge: each hides the end of the rod beneath it.
    seg(px, py, bx, by, BLACK, 2);
    disc(bx, by, 6, BLUE);
    circle(bx, by, 6, BLACK);
    hinge(px, py, 3);
    if (small) {
        text(100, 14, "sin z\xF7z", BLACK);
        law_axes("z", "");
        law_curve([](double u) { return u; }, BLUE);
        // Dividing by sin 0.6 makes the sine meet the straight line at u = 1 and -1; between them
        // it departs only a little, 0.523 against 0.5 at u = 0.5.
        law_curve([](double u) { return std::sin(u * 0.6) / std::sin(0.6); }, RED);
    } else {
        text(100, 14, "sin z", BLACK);
        law_axes("z", "");
        law_curve([](double u) { return u * 1.6; }, BLUE, 1);
        // Here u = 1 stands for half a turn, so the sine peaks at u = 0.5 and is back at zero at
        // the ends.
        law_curve([](double u) { return std::sin(u * M_PI); }, RED);
    }
}

void pendulum_small() {
    pendulum(12, true);
} // 4-1-1
void pendulum_any() {
    pendulum(150, false);
} // 4-1-2

// ---- 5 support -------------------------------------------------------------

void belt_scene(bool moving) {
    background();
    floor_line(6, 162, 108, 1);
    belt(34, 134, 82, 11, 1);
    if (!moving) { // no run: cross the arrow out
        // Has to follow belt(), which is called alike for both modes; the white box covers the
        // middle of what it drew.
        fill_rect(60, 74, 108, 90, WHITE);
        text(68, 78, "g=0", RED);
    }
    for (double x : {34.0, 134.0}) {
        fill_polygon({{x, 82}, {x - 8, 108}, {x + 8, 108}}, DARKGRAY);
        hinge(x, 82, 3);
    }
    body(62, 40, 104, 70, RED);
    if (moving) {
        arrow(104, 26, 150, 26, RED, 7, 2);
        text(126, 12, "g", RED);
    }
}

void belt_at_rest() {
    belt_scene(false);
} // 5-1-1
void belt_moving() {
    belt_scene(true);
} // 5-2-1

// ---- 6 capacitor, 7 inductor, 8 resistor ----------------------------------

void capacitor_ideal() { // 6-1-1: two plates holding charges +z and -z
    background();
    double l = 36, r = 48, y0 = 14, y1 = 58, ym = 36;
    seg(10, ym, l, ym, BLACK, 2);
    seg(r, ym, 82, ym, BLACK, 2);
    fill_rect(l - 2, y0, l + 1, y1, BLACK);
    fill_rect(r - 1, y0, r + 2, y1, BLACK);
    // y takes the values 18, 27, 36, 45 and 54; the one at 36 is skipped, which leaves four signs
    // on each plate.
    for (double y = y0 + 4; y < y1 - 2; y += 9) {
        if (std::fabs(y - ym) < 4) continue; // the wire
        seg(l - 9, y, l - 5, y, RED);        // + along the left plate
        seg(l - 7, y - 2, l - 7, y + 2, RED);
        seg(r + 5, y, r + 9, y, BLUE); // - along the right plate
    }
    node(10, ym);
    node(82, ym);
    text(16, 4, "+z", RED);
    text(52, 4, "-z", BLUE);
    arrow(12, 70, 74, 70, MAGENTA, 6);
    text(38, 74, "U", MAGENTA);
    text(96, 26, "z=CU", BLACK);
    law([](double u) { return u; }, "U", "z", RED);
}

void inductor_ideal() { // 7-1-1
    background();
    inductor({8, 40}, {92, 40}, 4);
    node(8, 40);
    node(92, 40);
    arrow(20, 56, 50, 56, MAGENTA, 6, 2);
    text(54, 52, ZDOT, MAGENTA);
    text(44, 14, "L", BLUE);
    text(6, 70, "U=L" ZDDOT, BLACK);
    text(6, 84, "R=0", BLACK);
}

void resistor_negligible() { // 8-1-1 (and 8-1-3)
    background();
    resistor({10, 34}, {90, 34});
    // The blue wire joins both ends of the resistor, a short circuit, which is why the law below
    // is a flat zero.
    seg(22, 34, 22, 60, BLUE, 2);
    seg(78, 34, 78, 60, BLUE, 2);
    seg(22, 60, 78, 60, BLUE, 2);
    node(10, 34);
    node(90, 34);
    text(40, 16, "R", BLACK);
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, \xF70 would be a single escape, too big for a char.
    text(8, 74,
         "R\xF7"
         "0",
         RED);
    text(8, 86,
         "U\xF7"
         "0",
         RED);
    law([](double) { return 0.0; }, ZDOT, "U", RED);
}

void resistor_ohm() { // 8-1-2
    background();
    resistor({10, 34}, {90, 34});
    node(10, 34);
    node(90, 34);
    text(46, 16, "R", BLACK);
    arrow(16, 50, 46, 50, MAGENTA, 6, 2);
    text(50, 46, ZDOT, MAGENTA);
    text(8, 70, "U=R" ZDOT, BLACK);
    law([](double u) { return 0.8 * u; }, ZDOT, "U", RED);
}

void active_element() { // 8-2-1: negative resistance
    background();
    seg(10, 34, 34, 34, BLACK, 2);
    seg(62, 34, 90, 34, BLACK, 2);
    fill_rect(34, 22, 62, 46, LIGHTGREEN);
    rect(34, 22, 62, 46, BLACK, 2);
    fill_polygon({{41, 27}, {41, 41}, {53, 34}}, BLACK);
    seg(54, 27, 54, 41, BLACK, 2);
    seg(54, 27, 57, 27, BLACK, 2);
    seg(54, 41, 51, 41, BLACK, 2);
    node(10, 34);
    node(90, 34);
    text(8, 64, "-R", RED);
    text(8, 76, "dU/d" ZDOT "<0", BLACK);
    // An N-shaped characteristic; on its falling part the element feeds the circuit.
    auto n_shape = [](double u) { return -0.9 * u + 1.6 * u * u * u; };
    law(n_shape, "U", ZDOT, RED);
    // Drawn after law, which would otherwise clear it away, and wider, so that it hides the red
    // line beneath.
    law_curve(n_shape, MAGENTA, 3, -0.4, 0.4);
}

// ---- 9 population ----------------------------------------------------------

void meadow() {
    // Takes the place of background() in the population scenes; the frame line comes last because
    // the two fills reach the edges.
    fill_rect(0, 0, W, H, LIGHTCYAN);
    fill_rect(0, 74, W, H, GREEN);
    for (double x = 4; x < W; x += 9)
        seg(x, 80 + std::fmod(x * 7, 7), x + 2, 77 + std::fmod(x * 7, 7), LIGHTGREEN);
    rect(0, 0, W, H, LIGHTGRAY);
}

void prey_growth() { // 9-1-1: prey multiply without limit
    meadow();
    hare(30, 96, 30, 1, BROWN);
    hare(64, 104, 16, 1, BROWN);
    hare(82, 98, 14, -1, BROWN);
    hare(50, 112, 14, 1, BROWN);
    // the growth curve, in the sky
    fill_rect(96, 6, 160, 56, WHITE);
    rect(96, 6, 160, 56, BLACK);
    std::vector<Pt> c;
    // The exponential is scaled to start at y = 52 for k = 0 and end at y = 12 for k = 30.
    // Halfway, at k = 15, it has risen only about 7 of the 40 pixels.
    for (int k = 0; k <= 30; k++)
        c.push_back({100.0 + 2 * k, 52 - 40 * (std::exp(k / 10.0) - 1) / (std::exp(3.0) - 1)});
    polyline(c, RED, 2);
    text(140, 40, "x", RED);
    text(6, 8, XDOT "=ax", BLACK);
}

void predators() { // 9-2-1: predators feed on prey
    meadow();
    wolf(50, 100, 60, 1, DARKGRAY);
    hare(118, 104, 28, 1, BROWN);
    arrow(86, 86, 100, 86, RED, 6, 2);
    text(6, 8, YDOT "=-cy+exy", BLACK);
}

// A hill with a burrow; hidden prey in its chamber.
void refuge_scene(bool refuge) {
    meadow();
    if (refuge) {
        std::vector<Pt> hill;
        // Half an ellipse from (64, 76) over the top at (112, 42) to (160, 76). Its foot lies
        // below the meadow's edge at 74, so no sky shows under the hill.
        for (int k = 0; k <= 24; k++) {
            double a = M_PI * k / 24;
            hill.push_back({112 - 48 * std::cos(a), 76 - 34 * std::sin(a)});
        }
        fill_polygon(hill, BROWN);
        fill_ellipse(112, 66, 34, 13, BLACK); // the chamber
        // The hidden hares are light gray and drawn after the chamber, as they must show against
        // black.
        hare(100, 76, 14, 1, LIGHTGRAY);
        hare(122, 76, 14, -1, LIGHTGRAY);
        hare(112, 66, 12, 1, LIGHTGRAY);
        text(108, 44, "g", WHITE);
        hare(40, 106, 22, 1, BROWN);
        wolf(20, 84, 28, 1, DARKGRAY);
    } else {
        hare(96, 104, 22, 1, BROWN);
        hare(130, 98, 22, 1, BROWN);
        hare(120, 112, 16, -1, BROWN);
        wolf(40, 96, 46, 1, DARKGRAY);
        text(84, 10, "g=0", RED);
    }
}

void refuge_none() {
    refuge_scene(false);
} // 9-3-1
void refuge_hides() {
    refuge_scene(true);
} // 9-3-2

// draw takes no arguments, so a scene with parameters needs a small wrapper for each mode, such as
// belt_at_rest for belt_scene(false).
struct Entry {
    int el, type, mode;
    void (*draw)();
};

// The order here is the order of the finished list. The three numbers become the file name, so
// each triple must be unique, while one function may serve several triples.
const Entry entries[] = {
    {1, 1, 1, body_block},
    {1, 2, 1, body_hanging},
    {2, 1, 1, spring_linear},
    {2, 2, 1, spring_nonlinear},
    {3, 1, 1, dry_only},
    {3, 1, 2, dry_and_viscous},
    {3, 2, 1, viscous},
    {3, 2, 2, viscous_quadratic},
    {3, 3, 1, lossless},
    {4, 1, 1, pendulum_small},
    {4, 1, 2, pendulum_any},
    {5, 1, 1, belt_at_rest},
    {5, 2, 1, belt_moving},
    {6, 1, 1, capacitor_ideal},
    {7, 1, 1, inductor_ideal},
    {8, 1, 1, resistor_negligible},
    {8, 1, 2, resistor_ohm},
    {8, 2, 1, active_element},
    {9, 1, 1, prey_growth},
    {9, 2, 1, predators},
    {9, 3, 1, refuge_none},
    {9, 3, 2, refuge_hides},
    // Mode 1 of the resistor chosen in the modes menu is shown under the digits 8, 1, 3.
    {8, 1, 3, resistor_negligible},
};

} // namespace

std::vector<Picture> element_pictures() {
    std::vector<Picture> v;
    for (const Entry& e : entries) {
        // {4, 1, 2} becomes dem412.get. The numbers are joined without a separator, so they must
        // stay single digits: 1, 11, 1 and 11, 1, 1 would both give 1111.
        std::string name =
            "dem" + std::to_string(e.el) + std::to_string(e.type) + std::to_string(e.mode) + ".get";
        v.push_back({name, ELEMENT_W, ELEMENT_H, e.draw});
    }
    return v;
}
