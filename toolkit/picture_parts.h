// The parts the pictures are assembled from: springs, dampers, bodies, walls and
// surfaces, rollers and belts, pivots, circuit symbols, animals, small graphs.
// All in design coordinates of toolkit/drawing.h; widths in design pixels.
#pragma once
#include "toolkit/drawing.h"

namespace pic {

// Springs from a to b with straight leads of `lead` at both ends.
// pitch < 1 makes the teeth closer towards b (a stiffening spring), 1 keeps them even.
void spring_zigzag(Pt a, Pt b, int teeth, double amp, int c, int width = 1, double lead = 6,
                   double pitch = 1);
// Dashpot from a (cylinder side) to b (piston rod side).
void damper(Pt a, Pt b, double half, int c, int fluid = LIGHTCYAN);

// A block with a dark outline and a light upper edge.
void body(double x1, double y1, double x2, double y2, int fill, int outline = BLACK);
// Fixed supports: hatched strip behind a line; side -1 hatches left/above, 1 right/below.
void wall(double x, double y1, double y2, int side, int c = BLACK);
void floor_line(double x1, double x2, double y, int side, int c = BLACK);
// A rough surface: the surface line, a saw-tooth texture on it and dense hatching below.
void rough_surface(double x1, double x2, double y, int c = BROWN);
// A smooth surface: one line with sparse hatching below.
void smooth_surface(double x1, double x2, double y, int c = BLACK);

void roller(double cx, double cy, double r, int fill = LIGHTGRAY);
// Belt over two rollers of radius r centred at (x1, y) and (x2, y); an arrow shows its run
// towards dir (1 right, -1 left, 0 none: at rest).
void belt(double x1, double x2, double y, double r, int dir, int c = BLACK);

// A hinge on a hatched ceiling at (cx, cy).
void pivot(double cx, double cy, int c = BLACK);
void hinge(double cx, double cy, double r = 3);

// Circuit symbols between two points on one horizontal or vertical line.
void resistor(Pt a, Pt b, int c = BLACK, int fill = WHITE);
void capacitor(Pt a, Pt b, int c = BLACK);
void inductor(Pt a, Pt b, int humps, int c = BLACK);
void node(double x, double y, int c = BLACK);

// Animals facing right (dir 1) or left (-1), size s = body length.
void hare(double x, double y, double s, int dir, int c = BROWN);
void wolf(double x, double y, double s, int dir, int c = DARKGRAY);

// Axes of a small characteristic graph with origin (ox, oy) and half-sizes (hx, hy);
// curve(u) for u in -1..1 gives v in -1..1 (up), drawn in colour c.
void mini_axes(double ox, double oy, double hx, double hy, int c = BLACK);
template <class F>
void mini_curve(double ox, double oy, double hx, double hy, F curve, int c, int width = 1,
                double u0 = -1, double u1 = 1) {
    std::vector<Pt> p;
    for (int k = 0; k <= 60; k++) {
        double u = u0 + (u1 - u0) * k / 60.0;
        double v = curve(u);
        if (v > 1.05) v = 1.05;
        if (v < -1.05) v = -1.05;
        p.push_back({ox + hx * u, oy - hy * v});
    }
    polyline(p, c, width);
}

} // namespace pic
