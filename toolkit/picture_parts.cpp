// Picture parts: see picture_parts.h.
#include "toolkit/picture_parts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pic {

namespace {
// Draws the parts that pictures are assembled from, using the fill, line and hatch calls of the
// drawing layer and keeping no state between calls. Parts that join two points first build a local
// frame with axis(), then place each point through Axis::at as a distance along the line and an
// offset across it, so one set of numbers serves any direction. The other parts work straight in
// screen coordinates, where y grows downwards. Painting order matters throughout: fills come
// first, then outlines and details, because a later call covers an earlier one.
struct Axis {
    Pt a, u, n; // start, unit along, unit normal
    double len;
    Pt at(double s, double t) const { return {a.x + u.x * s + n.x * t, a.y + u.y * s + n.y * t}; }
};

// The normal is the direction turned by (-u.y, u.x): for a line running right it is (0, 1), so
// positive offsets lie below the line and negative ones above.
Axis axis(Pt a, Pt b) {
    double len = std::hypot(b.x - a.x, b.y - a.y);
    // Coinciding points would divide by zero. With len 1 both unit vectors become zero and every
    // point from at() falls on a.
    if (len <= 0) len = 1;
    Pt u{(b.x - a.x) / len, (b.y - a.y) / len};
    return {a, u, {-u.y, u.x}, len};
}
} // namespace

void spring_zigzag(Pt a, Pt b, int teeth, double amp, int c, int width, double lead, double pitch) {
    Axis ax = axis(a, b);
    double body = ax.len - 2 * lead;
    // Tooth k spans a share pitch^k of the coiled length.
    double total = 0, w = 1;
    // Summing the weights first lets each tooth be scaled so that together they fill the coiled
    // length exactly. With 3 teeth, pitch 0.5 and a body of 70, the weights 1, 0.5 and 0.25 sum to
    // 1.75 and give widths of 40, 20 and 10.
    for (int k = 0; k < teeth; k++, w *= pitch)
        total += w;
    std::vector<Pt> p{ax.at(0, 0), ax.at(lead, 0)};
    double s = lead;
    // The weight restarts at 1 so that this loop repeats the sequence that was summed above.
    w = 1;
    for (int k = 0; k < teeth; k++, w *= pitch) {
        double d = body * w / total;
        // Each tooth peaks at a quarter and three quarters of its width, on opposite sides, so the
        // line crosses the axis midway and where two teeth meet.
        p.push_back(ax.at(s + d * 0.25, amp));
        p.push_back(ax.at(s + d * 0.75, -amp));
        s += d;
    }
    p.push_back(ax.at(ax.len - lead, 0));
    p.push_back(ax.at(ax.len, 0));
    polyline(p, c, width);
}

void damper(Pt a, Pt b, double half, int c, int fluid) {
    Axis ax = axis(a, b);
    double L = ax.len;
    // Everything along the axis is a share of the length, so the dashpot stretches with its end
    // points: for a length of 100 the cylinder runs from 22 to 68 and the piston stands at 50.
    double c0 = L * 0.22, c1 = L * 0.68; // cylinder from c0 to c1
    double piston = L * 0.5;
    fill_polygon({ax.at(c0, -half), ax.at(c1, -half), ax.at(c1, half), ax.at(c0, half)}, fluid);
    seg(ax.at(0, 0).x, ax.at(0, 0).y, ax.at(c0, 0).x, ax.at(c0, 0).y, c, 2);
    Pt p1 = ax.at(c0, -half), p2 = ax.at(c0, half), q1 = ax.at(c1, -half), q2 = ax.at(c1, half);
    // Only the end at c0 and the two sides are outlined. The end at c1 stays open for the rod,
    // which runs from the piston to b.
    seg(p1.x, p1.y, p2.x, p2.y, c, 2);
    seg(p1.x, p1.y, q1.x, q1.y, c, 2);
    seg(p2.x, p2.y, q2.x, q2.y, c, 2);
    // The piston stops 2 short of each side so that it does not merge with the cylinder walls.
    Pt r1 = ax.at(piston, -half + 2), r2 = ax.at(piston, half - 2);
    seg(r1.x, r1.y, r2.x, r2.y, c, 3);
    Pt s1 = ax.at(piston, 0), s2 = ax.at(L, 0);
    seg(s1.x, s1.y, s2.x, s2.y, c, 2);
}

void body(double x1, double y1, double x2, double y2, int fill, int outline) {
    fill_rect(x1, y1, x2, y2, fill);
    // The light lines are inset by 2 so that the outline drawn last, 2 wide, does not cover them.
    seg(x1 + 2, y1 + 2, x2 - 2, y1 + 2, WHITE);
    seg(x1 + 2, y1 + 2, x1 + 2, y2 - 2, WHITE);
    rect(x1, y1, x2, y2, outline, 2);
}

void wall(double x, double y1, double y2, int side, int c) {
    double w = 8;
    // Each branch passes the smaller x first, and the surface line stays at x whichever side is
    // hatched. A side of 0 counts as right.
    if (side < 0)
        hatch_rect(x - w, y1, x, y2, c, 5, 1);
    else
        hatch_rect(x, y1, x + w, y2, c, 5, 1);
    seg(x, y1, x, y2, c, 2);
}

void floor_line(double x1, double x2, double y, int side, int c) {
    double w = 7;
    if (side < 0)
        hatch_rect(x1, y - w, x2, y, c, 5, 1);
    else
        hatch_rect(x1, y, x2, y + w, c, 5, 1);
    seg(x1, y, x2, y, c, 2);
}

void rough_surface(double x1, double x2, double y, int c) {
    fill_rect(x1, y, x2, y + 9, YELLOW);
    hatch_rect(x1, y, x2, y + 9, c, 3, 1);
    std::vector<Pt> teeth;
    // Each step of 4 adds a point on the surface and a peak 2 above it. From 0 to 10 the points
    // stand at x = 0, 2, 4, 6, 8 and 10, with peaks at 2, 6 and 10.
    for (double x = x1; x <= x2; x += 4) {
        teeth.push_back({x, y});
        teeth.push_back({x + 2, y - 2});
    }
    polyline(teeth, c);
    seg(x1, y, x2, y, c, 2);
}

void smooth_surface(double x1, double x2, double y, int c) {
    hatch_rect(x1, y, x2, y + 7, c, 6, 1);
    seg(x1, y, x2, y, c, 2);
}

void roller(double cx, double cy, double r, int fill) {
    disc(cx, cy, r, fill);
    circle(cx, cy, r, BLACK, 2);
    // The hub is a fifth of the radius but at least 1.5, so it stays visible on small rollers:
    // radius 5 gives 1.5, radius 20 gives 4.
    disc(cx, cy, std::max(1.5, r * 0.2), BLACK);
}

void belt(double x1, double x2, double y, double r, int dir, int c) {
    roller(x1, y, r);
    roller(x2, y, r);
    // The strands and end arcs lie at r + 1, just outside the rollers, so that they meet in one
    // closed loop: the left arc covers 90 to 270 degrees, the right one -90 to 90.
    seg(x1, y - r - 1, x2, y - r - 1, c, 2);
    seg(x1, y + r + 1, x2, y + r + 1, c, 2);
    arc(x1, y, r + 1, 90, 270, c, 2);
    arc(x2, y, r + 1, -90, 90, c, 2);
    // The run: upper strand moves towards dir, rollers turn with it; a belt at rest (dir 0) has
    // none.
    if (dir == 0) return;
    double mx = (x1 + x2) / 2, ay = y + 1;
    // Multiplying by dir swaps tail and head, so the arrow is 28 long and centred between the
    // rollers either way.
    arrow(mx - dir * 14, ay, mx + dir * 14, ay, RED, 7, 2);
}

void hinge(double cx, double cy, double r) {
    disc(cx, cy, r, WHITE);
    circle(cx, cy, r, BLACK, 1);
    disc(cx, cy, 1, BLACK);
}

void pivot(double cx, double cy, int c) {
    hatch_rect(cx - 22, cy - 14, cx + 22, cy - 7, c, 4, 1);
    seg(cx - 22, cy - 7, cx + 22, cy - 7, c, 2);
    // The triangle hangs from the ceiling line with its tip at (cx, cy); the hinge is drawn
    // afterwards so that its white disc covers the tip.
    fill_polygon({{cx - 6, cy - 7}, {cx + 6, cy - 7}, {cx, cy}}, DARKGRAY);
    hinge(cx, cy, 3.5);
}

void resistor(Pt a, Pt b, int c, int fill) {
    Axis ax = axis(a, b);
    // The half-length is capped at 13 but shrinks on short lines to leave room for the leads: a
    // length of 30 gives 9, so the box spans 6 to 24.
    double m = ax.len / 2, hl = std::min(13.0, ax.len * 0.3), hw = 5;
    Pt e1 = ax.at(m - hl, 0), e2 = ax.at(m + hl, 0);
    seg(a.x, a.y, e1.x, e1.y, c, 2);
    seg(e2.x, e2.y, b.x, b.y, c, 2);
    std::vector<Pt> q{ax.at(m - hl, -hw), ax.at(m + hl, -hw), ax.at(m + hl, hw), ax.at(m - hl, hw)};
    fill_polygon(q, fill);
    polygon(q, c, 2);
}

void capacitor(Pt a, Pt b, int c) {
    Axis ax = axis(a, b);
    // The leads end at the plates, which stand 3 either side of the middle and leave a gap of 6
    // whatever the length.
    double m = ax.len / 2, gap = 3, hw = 10;
    Pt e1 = ax.at(m - gap, 0), e2 = ax.at(m + gap, 0);
    seg(a.x, a.y, e1.x, e1.y, c, 2);
    seg(e2.x, e2.y, b.x, b.y, c, 2);
    Pt p1 = ax.at(m - gap, -hw), p2 = ax.at(m - gap, hw), q1 = ax.at(m + gap, -hw),
       q2 = ax.at(m + gap, hw);
    seg(p1.x, p1.y, p2.x, p2.y, c, 3);
    seg(q1.x, q1.y, q2.x, q2.y, c, 3);
}

void inductor(Pt a, Pt b, int humps, int c) {
    Axis ax = axis(a, b);
    // The coil takes the middle 70 % of the line. For a length of 100 and 4 humps it starts at 15,
    // and each hump is 17.5 wide with radius 8.75.
    double body = ax.len * 0.7, s0 = (ax.len - body) / 2, d = body / humps, r = d / 2;
    Pt e1 = ax.at(s0, 0), e2 = ax.at(s0 + body, 0);
    seg(a.x, a.y, e1.x, e1.y, c, 2);
    seg(e2.x, e2.y, b.x, b.y, c, 2);
    std::vector<Pt> p;
    for (int k = 0; k < humps; k++)
        for (int i = 0; i <= 16; i++) {
            double th = M_PI * i / 16;
            // As th goes from 0 to pi the point moves from one end of the hump to the other. The
            // last point of a hump coincides with the first of the next, so a single polyline
            // joins them all. The negative offset puts the humps above a line drawn from left to
            // right.
            p.push_back(ax.at(s0 + d * k + r - r * std::cos(th), -r * 1.2 * std::sin(th)));
        }
    polyline(p, c, 2);
}

void node(double x, double y, int c) {
    disc(x, y, 2.5, c);
}

void hare(double x, double y, double s, int dir, int c) {
    // (x, y): the point on the ground below the middle of the body.
    double k = s / 30.0, d = dir;
    fill_ellipse(x, y - 9 * k, 13 * k, 8 * k, c);                    // body
    fill_ellipse(x + d * 12 * k, y - 17 * k, 6 * k, 5 * k, c);       // head
    fill_ellipse(x + d * 10 * k, y - 29 * k, 2 * k, 8 * k, c);       // ear
    fill_ellipse(x + d * 14 * k, y - 28 * k, 2 * k, 8 * k, c);       // ear
    fill_ellipse(x - d * 8 * k, y - 2 * k, 8 * k, 2.5 * k, c);       // hind leg
    fill_ellipse(x + d * 7 * k, y - 1.5 * k, 3 * k, 2 * k, c);       // fore leg
    disc(x - d * 13 * k, y - 11 * k, 3 * k, WHITE);                  // tail
    disc(x + d * 14 * k, y - 18 * k, std::max(0.6, 1.0 * k), BLACK); // eye
}

void wolf(double x, double y, double s, int dir, int c) {
    // (x, y): the ground below the middle of the body; a trotting wolf, tail hanging.
    double k = s / 36.0, d = dir;
    // Maps a point of the wolf, drawn at size 36 facing right with negative v upwards, to the
    // screen.
    auto P = [&](double u, double v) { return Pt{x + d * u * k, y + v * k}; };
    int leg = std::max(2, (int)std::lround(2.6 * k));
    // Each pair holds the horizontal position of a leg at the body and at the ground. The legs
    // start 11 above the ground and are drawn before the body, which then hides their upper ends.
    for (auto [u0, u1] : {std::pair{8.0, 14.0}, {10.0, 5.0}, {-9.0, -14.0}, {-7.0, -2.0}}) {
        Pt a = P(u0, -11), b = P(u1, 0);
        seg(a.x, a.y, b.x, b.y, c, leg);
    }
    fill_ellipse(x, y - 15 * k, 14 * k, 6 * k, c);            // body
    fill_ellipse(x + d * 9 * k, y - 15 * k, 7 * k, 7 * k, c); // chest
    fill_polygon({P(11, -20), P(17, -25), P(22, -25), P(30, -21), P(31, -19), P(24, -17),
                  P(18, -13), P(12, -12)},
                 c);                                       // neck, head and snout
    fill_polygon({P(17, -24), P(18, -31), P(21, -25)}, c); // ears
    fill_polygon({P(20, -25), P(22, -31), P(24, -24)}, c);
    fill_polygon({P(-12, -19), P(-21, -14), P(-25, -6), P(-21, -6), P(-17, -11), P(-11, -14)},
                 c); // tail
    // The eye and the nose come last, over the head, with a minimum radius so that they survive at
    // small sizes.
    disc(x + d * 22 * k, y - 22 * k, std::max(0.6, 0.9 * k), YELLOW);
    disc(x + d * 30.5 * k, y - 20 * k, std::max(0.6, 0.9 * k), BLACK);
}

void mini_axes(double ox, double oy, double hx, double hy, int c) {
    // The positive ends run 4 further than the half-sizes, leaving the arrowheads beyond the range
    // of a curve.
    arrow(ox - hx, oy, ox + hx + 4, oy, c, 4);
    arrow(ox, oy + hy, ox, oy - hy - 4, c, 4);
}

} // namespace pic
