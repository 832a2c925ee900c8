// The main-menu picture and the six physical examples (also shrunk for the menu).
#include <cmath>

#include "pictures.h"
#include "toolkit/picture_parts.h"

using namespace pic;

// ---- the six examples, drawn in a 318 x 124 design box ---------------------

// 1: a body on a spring on a rough surface, in a resisting medium.
static void example1() {
    fill_rect(0, 0, 317, 123, WHITE);
    fill_rect(24, 14, 306, 97, LIGHTCYAN); // the medium
    for (double y : {26.0, 44.0})
        for (double x = 40; x < 290; x += 62) {
            std::vector<Pt> w;
            for (int k = 0; k <= 20; k++)
                w.push_back({x + k, y + 2 * std::sin(k * 0.63)});
            polyline(w, CYAN);
        }
    wall(22, 14, 98, -1);
    rough_surface(14, 306, 98);
    spring_zigzag({22, 80}, {148, 80}, 8, 8, BLACK, 2);
    body(148, 58, 198, 97, RED);
    text(169, 64, "m", WHITE);
    text(82, 62, "c", BLACK);
    arrow(204, 70, 246, 70, BLUE, 7, 2); // velocity
    text(250, 66, ZDOT, BLUE);
    arrow(146, 46, 116, 46, MAGENTA, 6, 2); // drag of the medium
    text(124, 34, "F", MAGENTA);
    arrow(20, 114, 304, 114, BLACK, 6);
    seg(173, 110, 173, 118, BLACK);
    text(288, 115, "z", BLACK);
}

// 2: a pendulum with friction in its pivot.
static void example2() {
    fill_rect(0, 0, 317, 123, WHITE);
    double px = 159, py = 22, L = 82, a = 32 * M_PI / 180;
    pivot(px, py);
    dashed(px, py, px, py + L + 14, DARKGRAY);
    double bx = px + L * std::sin(a), by = py + L * std::cos(a);
    double gx = px - L * std::sin(a), gy = py + L * std::cos(a);
    dashed(px, py, gx, gy, LIGHTGRAY);
    circle(gx, gy, 10, LIGHTGRAY);
    seg(px, py, bx, by, BLACK, 2);
    disc(bx, by, 10, BLUE);
    circle(bx, by, 10, BLACK, 2);
    disc(bx - 3, by - 3, 2, LIGHTBLUE);
    arc(px, py, 30, 270, 270 + 32, MAGENTA, 1);
    text(px + 4, py + 34, "z", MAGENTA);
    // The axle gripped by brake shoes: friction in the pivot.
    disc(px, py, 7, LIGHTGRAY);
    circle(px, py, 7, BLACK);
    arc(px, py, 9, 130, 230, RED, 3);
    arc(px, py, 9, -50, 50, RED, 3);
    hinge(px, py, 3);
    // The swing, and the friction moment turning against it.
    std::vector<Pt> sw;
    for (int k = 0; k <= 12; k++) {
        double t = (20 + k * 2.5) * M_PI / 180;
        sw.push_back({px + (L + 16) * std::sin(t), py + (L + 16) * std::cos(t)});
    }
    polyline(sw, BLUE, 2);
    arrow(sw[11].x, sw[11].y, sw[12].x + 4, sw[12].y - 3, BLUE, 7, 2);
    arc(px, py, 18, 214, 262, RED, 2);
    double h0 = 214 * M_PI / 180, h1 = 200 * M_PI / 180;
    arrow(px + 18 * std::cos(h0), py - 18 * std::sin(h0), px + 18 * std::cos(h1),
          py - 18 * std::sin(h1), RED, 6, 2);
    text(px - 42, py + 4, "M", RED);
}

// 3: a body on a spring on a moving belt.
static void example3() {
    fill_rect(0, 0, 317, 123, WHITE);
    wall(24, 30, 92, -1);
    belt(80, 270, 92, 13, 1);
    for (double x : {80.0, 270.0}) {
        fill_polygon({{x, 92}, {x - 9, 114}, {x + 9, 114}}, DARKGRAY);
        hinge(x, 92, 3);
    }
    floor_line(56, 296, 114, 1);
    spring_zigzag({24, 64}, {150, 64}, 8, 8, BLACK, 2);
    body(150, 44, 200, 78, RED);
    text(171, 52, "m", WHITE);
    text(84, 48, "c", BLACK);
    hatch_rect(150, 79, 200, 81, BROWN, 2, 1); // the rubbing contact
    text(194, 88, "g", RED);
}

// 4: an oscillatory circuit with a resistor or an element of negative resistance.
static void example4() {
    fill_rect(0, 0, 317, 123, WHITE);
    double x0 = 56, x1 = 186, x2 = 266, y0 = 26, y1 = 104;
    capacitor({x0, y1}, {x0, y0}, BLACK);
    inductor({x0, y0}, {x1, y0}, 5, BLACK);
    seg(x1, y0, x2, y0, BLACK, 2);
    seg(x0, y1, x1 - 18, y1, BLACK, 2);
    // Two branches, a resistor and an active element of negative resistance; a switch picks one.
    resistor({x1, y0}, {x1, 80}, BLACK, WHITE);
    seg(x2, y0, x2, 36, BLACK, 2);
    fill_rect(x2 - 12, 36, x2 + 12, 72, LIGHTGREEN);
    rect(x2 - 12, 36, x2 + 12, 72, BLACK, 2);
    fill_polygon({{x2 - 7, 42}, {x2 + 7, 42}, {x2, 54}}, BLACK); // a tunnel-diode mark
    seg(x2 - 7, 55, x2 + 7, 55, BLACK, 2);
    seg(x2 - 7, 55, x2 - 7, 52, BLACK, 2);
    seg(x2 + 7, 55, x2 + 7, 58, BLACK, 2);
    text(x2 - 8, 61, "-R", BLACK);
    seg(x2, 72, x2, 90, BLACK, 2);
    seg(x1, 80, x1, 90, BLACK, 2);
    node(x1, 90);
    node(x2, 90);
    node(x1 - 18, y1);
    seg(x1 - 18, y1, x1 + 1, 92, RED, 2); // the switch, on the resistor
    dashed(x1 - 18, y1, x2 - 3, 92, RED);
    node(x0, y0);
    node(x0, y1);
    text(x0 - 24, 60, "C", BLUE);
    text(116, 4, "L", BLUE);
    text(x1 + 10, 49, "R", BLUE);
    arrow(x0 + 30, y1 + 10, x0 + 70, y1 + 10, MAGENTA, 6, 1);
    text(x0 + 74, y1 + 6, ZDOT, MAGENTA);
}

// 5: a load hanging on a nonlinear elastic suspension, with a damper.
static void example5() {
    fill_rect(0, 0, 317, 123, WHITE);
    floor_line(80, 220, 12, -1);
    spring_zigzag({120, 12}, {120, 78}, 7, 9, BLACK, 2, 6, 0.87);
    damper({180, 12}, {180, 78}, 8, BLACK);
    body(96, 78, 204, 106, RED);
    text(146, 88, "m", WHITE);
    text(90, 40, "c", BLACK);
    text(194, 40, "a", BLACK);
    arrow(214, 84, 214, 114, BLUE, 6, 2);
    text(220, 104, "z", BLUE);
    // The force of the suspension, F = -c z - d z^2: not a straight line.
    mini_axes(278, 64, 30, 34);
    mini_curve(
        278, 64, 28, 32, [](double u) { return -0.55 * u - 0.5 * u * u; }, RED, 2);
    text(284, 24, "F", BLACK);
    text(306, 68, "z", BLACK);
}

// 6: predators and prey, with or without a refuge.
static void example6() {
    fill_rect(0, 0, 317, 123, LIGHTCYAN);
    fill_rect(0, 84, 317, 123, GREEN);
    for (double x = 6; x < 316; x += 11)
        seg(x, 92 + std::fmod(x * 7, 9), x + 3, 88 + std::fmod(x * 7, 9), LIGHTGREEN);
    disc(292, 20, 11, YELLOW);
    // The refuge: a hill with a burrow; one hare is slipping in.
    std::vector<Pt> hill;
    for (int k = 0; k <= 32; k++) {
        double a = M_PI * k / 32;
        hill.push_back({260 - 50 * std::cos(a), 86 - 36 * std::sin(a)});
    }
    fill_polygon(hill, BROWN);
    polyline(hill, BLACK);
    std::vector<Pt> hole;
    for (int k = 0; k <= 16; k++) {
        double a = M_PI * k / 16;
        hole.push_back({240 - 12 * std::cos(a), 86 - 13 * std::sin(a)});
    }
    fill_polygon(hole, BLACK);
    hare(218, 100, 22, 1, BROWN);
    // Prey in the open, predators after them.
    hare(160, 106, 26, 1, BROWN);
    hare(128, 118, 22, 1, BROWN);
    hare(182, 120, 20, -1, BROWN);
    wolf(56, 104, 48, 1, DARKGRAY);
    wolf(92, 121, 36, 1, DARKGRAY);
}

void draw_example(int e, int w, int h) {
    static void (*const scenes[6])() = {example1, example2, example3, example4, example5, example6};
    double s = std::min((double)w / EXAMPLE_W, (double)h / EXAMPLE_H);
    double ox = (w - EXAMPLE_W * s) / 2, oy = (h - EXAMPLE_H * s) / 2;
    fill_rect(0, 0, w - 1, h - 1, e == 6 ? LIGHTCYAN : WHITE);
    if (e == 6) fill_rect(0, oy + 84 * s, w - 1, h - 1, GREEN); // the meadow reaches the edge
    draw_transform(s, ox, oy);
    scenes[e - 1]();
    draw_transform(1, 0, 0);
}

// ---- the main-menu picture: model, phase portrait, time curve ---------------

static void main_menu_picture() {
    fill_rect(0, 0, GR0_W - 1, GR0_H - 1, WHITE);
    rect(0, 0, GR0_W - 1, GR0_H - 1, LIGHTGRAY);
    // A body on a spring between walls at the top.
    wall(14, 12, 58, -1);
    smooth_surface(8, 262, 58);
    spring_zigzag({14, 40}, {104, 40}, 7, 7, BLACK, 2);
    damper({14, 24}, {104, 24}, 6, BLACK);
    body(104, 16, 148, 57, RED);
    text(122, 30, "m", WHITE);
    arrow(154, 36, 190, 36, BLUE, 6, 2);
    text(194, 32, "z", BLUE);
    // Phase plane with a spiral into the rest point.
    double ox = 137, oy = 150;
    fill_rect(10, 72, 263, 228, LIGHTCYAN);
    rect(10, 72, 263, 228, BLUE);
    arrow(16, oy, 258, oy, BLACK, 6);
    arrow(ox, 224, ox, 76, BLACK, 6);
    text(248, oy + 4, "z", BLACK);
    text(ox + 8, 78, ZDOT, BLACK);
    std::vector<Pt> sp;
    for (int k = 0; k <= 900; k++) {
        double t = k * 0.025;
        double r = std::exp(-0.09 * t);
        sp.push_back({ox + 110 * r * std::cos(t), oy + 66 * r * std::sin(t)}); // clockwise
    }
    polyline(sp, RED, 2);
    for (int k : {80, 330, 600})
        arrow(sp[k].x, sp[k].y, sp[k + 6].x, sp[k + 6].y, RED, 7, 1);
    disc(ox, oy, 3, BLUE);
    // z(t) below.
    fill_rect(10, 236, 263, 292, LIGHTCYAN);
    rect(10, 236, 263, 292, BLUE);
    double ty = 264;
    arrow(16, ty, 258, ty, BLACK, 6);
    arrow(20, 290, 20, 240, BLACK, 6);
    text(248, ty + 4, "t", BLACK);
    text(8, 240, "z", BLACK);
    std::vector<Pt> xt;
    for (int k = 0; k <= 230; k++) {
        double t = k * 0.105;
        xt.push_back({20.0 + k, ty - 24 * std::exp(-0.09 * t) * std::cos(t)});
    }
    polyline(xt, MAGENTA, 2);
}

std::vector<Picture> example_pictures() {
    std::vector<Picture> v;
    v.push_back({"gr0.get", GR0_W, GR0_H, main_menu_picture});
    for (int e = 1; e <= 6; e++)
        v.push_back({"k" + std::to_string(e) + ".get", EXAMPLE_W, EXAMPLE_H,
                     [e]() { draw_example(e, EXAMPLE_W, EXAMPLE_H); }});
    return v;
}

std::vector<Picture> menu_pictures() {
    std::vector<Picture> v;
    for (int e = 1; e <= 6; e++)
        v.push_back({"menu item " + std::to_string(e), MENU_ITEM_W, MENU_ITEM_H,
                     [e]() { draw_example(e, MENU_ITEM_W, MENU_ITEM_H); }});
    return v;
}
