// Pixel-level drawing of pictures: see drawing.h.
#include "toolkit/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/graphics.h"

namespace pic {

// ---- state ---------------------------------------------------------------

static int box_left = 0, box_top = 0, box_w = SCREEN_WIDTH, box_h = SCREEN_HEIGHT;
// Scale and shift shared by the public functions below. The shift is in device pixels and is added
// after scaling, so changing the scale does not change it.
static double tr_s = 1, tr_ox = 0, tr_oy = 0;

// Starts a new picture. The transform goes back to identity here, so a caller that wants its own
// must call draw_transform after draw_box, not before.
void draw_box(int left, int top, int w, int h) {
    box_left = left;
    box_top = top;
    box_w = w;
    box_h = h;
    draw_transform(1, 0, 0);
}

void draw_transform(double s, double ox, double oy) {
    tr_s = s;
    tr_ox = ox;
    tr_oy = oy;
}

double draw_scale() {
    return tr_s;
}

// ---- private helpers -----------------------------------------------------

// Design point to device coordinates (pixel i has its centre at i).
static double dev_x(double x) {
    // With box_left 100, tr_ox 10 and tr_s 0.5, design x 40 lands at 100 + 10 + 20 = 130.
    return box_left + tr_ox + tr_s * x;
}
static double dev_y(double y) {
    return box_top + tr_oy + tr_s * y;
}
static int dev_w(int width) {
    // Line widths follow the scale but never drop below one pixel: width 1 at scale 0.4 rounds to
    // 0 and is raised to 1, so thin lines survive shrinking.
    return std::max(1, (int)std::lround(width * tr_s));
}

static void pix(int i, int j, int c) {
    // The clip for everything drawn pixel by pixel. The right and bottom limits are exclusive: a
    // box at 0 of width 10 accepts columns 0 to 9.
    if (i < box_left || j < box_top || i >= box_left + box_w || j >= box_top + box_h) return;
    putpixel(i, j, c);
}

static void span(int i1, int i2, int j, int c) {
    for (int i = i1; i <= i2; i++)
        pix(i, j, c);
}

// A one-pixel line between device pixels: the graphics layer's line, clipped
// to the picture box.
static void dev_line(int x1, int y1, int x2, int y2, int c) {
    // The line's coordinates are relative to this viewport, hence the box origin subtracted below.
    // Afterwards the viewport is set to the full screen, whatever it was before, because pix
    // passes screen coordinates.
    setviewport(box_left, box_top, box_left + box_w - 1, box_top + box_h - 1, 1);
    setcolor(c);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    line(x1 - box_left, y1 - box_top, x2 - box_left, y2 - box_top);
    setviewport(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 1);
}

// Spans of a device polygon on row j (even-odd): calls f(i1, i2) per span.
template <class F> static void dev_spans(const std::vector<Pt>& p, int j, F f) {
    std::vector<double> xs;
    size_t n = p.size();
    for (size_t k = 0; k < n; k++) {
        Pt a = p[k], b = p[(k + 1) % n];
        // Each edge counts its upper end and leaves out its lower one, so a vertex shared by two
        // edges is not counted twice as the outline passes through it. Horizontal edges never
        // match, which also keeps the division by b.y - a.y away from zero.
        if ((a.y <= j && b.y > j) || (b.y <= j && a.y > j))
            xs.push_back(a.x + (j - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        // The left crossing is included and the right one left out: crossings at 2.0 and 5.0 fill
        // pixels 2 to 4. Polygons that share an edge therefore do not both paint the pixels on it.
        int i1 = (int)std::ceil(xs[k]), i2 = (int)std::ceil(xs[k + 1]) - 1;
        if (i1 <= i2) f(i1, i2);
    }
}

template <class F> static void dev_polygon_rows(const std::vector<Pt>& p, F f) {
    if (p.size() < 3) return;
    double y0 = p[0].y, y1 = p[0].y;
    for (const Pt& q : p) {
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // When the lowest vertex lies exactly on a row, that row yields no spans, since no edge goes
    // below it: a shape from y 10 to y 20 fills rows 10 to 19.
    for (int j = (int)std::ceil(y0); j <= (int)std::floor(y1); j++)
        dev_spans(p, j, [&](int i1, int i2) { f(i1, i2, j); });
}

static std::vector<Pt> to_dev(const std::vector<Pt>& p) {
    std::vector<Pt> d;
    d.reserve(p.size());
    for (const Pt& q : p)
        d.push_back({dev_x(q.x), dev_y(q.y)});
    return d;
}

static void dev_disc(double cx, double cy, double r, int c) {
    // The extra 0.35 rounds out small discs. Radius 1 on a pixel centre gives a limit of about
    // 1.82, so the four direct neighbours (1) are in and the diagonal ones (2) are out.
    double rr = (r + 0.35) * (r + 0.35);
    for (int j = (int)std::floor(cy - r - 1); j <= (int)std::ceil(cy + r + 1); j++)
        for (int i = (int)std::floor(cx - r - 1); i <= (int)std::ceil(cx + r + 1); i++)
            if ((i - cx) * (i - cx) + (j - cy) * (j - cy) <= rr) pix(i, j, c);
}

// Device segment of a given pixel width: a quad with round joints.
static void dev_thick(double x1, double y1, double x2, double y2, int c, int w) {
    if (w <= 1) {
        dev_line((int)std::lround(x1), (int)std::lround(y1), (int)std::lround(x2),
                 (int)std::lround(y2), c);
        return;
    }
    double len = std::hypot(x2 - x1, y2 - y1);
    double h = w / 2.0;
    // A segment of zero length has no direction to build the quad from; the two discs below still
    // draw it as a round point.
    if (len > 0) {
        // The normal scaled to half the width. For w = 3 on a horizontal line at y 10 the quad
        // runs from 8.5 to 11.5 and fills rows 9, 10 and 11.
        double nx = -(y2 - y1) / len * h, ny = (x2 - x1) / len * h;
        std::vector<Pt> q = {
            {x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}};
        dev_polygon_rows(q, [&](int i1, int i2, int j) { span(i1, i2, j, c); });
    }
    dev_disc(x1, y1, h - 0.5, c);
    dev_disc(x2, y2, h - 0.5, c);
}

// ---- public drawing ------------------------------------------------------

void dot(double x, double y, int c) {
    pix((int)std::lround(dev_x(x)), (int)std::lround(dev_y(y)), c);
}

void fill_rect(double x1, double y1, double x2, double y2, int c) {
    // Corners may come in either order. Both end pixels are painted, unlike in fill_polygon, so 0
    // to 10 at scale 1 covers 11 columns.
    int i1 = (int)std::lround(dev_x(std::min(x1, x2))),
        i2 = (int)std::lround(dev_x(std::max(x1, x2)));
    int j1 = (int)std::lround(dev_y(std::min(y1, y2))),
        j2 = (int)std::lround(dev_y(std::max(y1, y2)));
    for (int j = j1; j <= j2; j++)
        span(i1, i2, j, c);
}

void rect(double x1, double y1, double x2, double y2, int c, int width) {
    polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, c, width);
}

void seg(double x1, double y1, double x2, double y2, int c, int width) {
    dev_thick(dev_x(x1), dev_y(y1), dev_x(x2), dev_y(y2), c, dev_w(width));
}

void dashed(double x1, double y1, double x2, double y2, int c, int on, int off) {
    // The length is in device pixels, so dashes and gaps keep their pixel size at any scale.
    double len = std::hypot(x2 - x1, y2 - y1) * tr_s;
    if (len <= 0) return;
    double ux = (x2 - x1) / len, uy = (y2 - y1) / len; // design units per device pixel
    for (double t = 0; t < len; t += on + off) {
        // Both ends of a dash are drawn, hence the - 1: with on 4 and off 3 the dashes cover
        // pixels 0 to 3, 7 to 10 and so on, the last one cut at the line's end.
        double t2 = std::min(len, t + on - 1);
        seg(x1 + ux * t, y1 + uy * t, x1 + ux * t2, y1 + uy * t2, c);
    }
}

void polyline(const std::vector<Pt>& p, int c, int width) {
    for (size_t k = 0; k + 1 < p.size(); k++)
        seg(p[k].x, p[k].y, p[k + 1].x, p[k + 1].y, c, width);
}

void polygon(const std::vector<Pt>& p, int c, int width) {
    if (p.empty()) return;
    polyline(p, c, width);
    // The closing side. With a single point polyline draws nothing, and this call draws the point.
    seg(p.back().x, p.back().y, p[0].x, p[0].y, c, width);
}

void fill_polygon(const std::vector<Pt>& p, int c) {
    dev_polygon_rows(to_dev(p), [&](int i1, int i2, int j) { span(i1, i2, j, c); });
}

static std::vector<Pt> ellipse_points(double cx, double cy, double rx, double ry, double a0,
                                      double a1) {
    double r = std::max(rx, ry) * tr_s;
    double sweep = (a1 - a0) * M_PI / 180;
    // Chords of about 1.5 device pixels look smooth at any scale: a full circle of radius 30
    // pixels gets 125. Tiny arcs still get 8.
    int n = std::max(8, (int)(std::fabs(sweep) * r / 1.5));
    std::vector<Pt> p;
    for (int k = 0; k <= n; k++) {
        double a = a0 * M_PI / 180 + sweep * k / n;
        // The sine is subtracted because screen y grows downwards, which makes angles run
        // counter-clockwise.
        p.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return p;
}

void circle(double cx, double cy, double r, int c, int width) {
    ellipse(cx, cy, r, r, c, width);
}

void disc(double cx, double cy, double r, int c) {
    dev_disc(dev_x(cx), dev_y(cy), r * tr_s, c);
}

void ellipse(double cx, double cy, double rx, double ry, int c, int width) {
    polyline(ellipse_points(cx, cy, rx, ry, 0, 360), c, width);
}

void fill_ellipse(double cx, double cy, double rx, double ry, int c) {
    // The same 0.35 pixel margin as in dev_disc; it also keeps the divisions below from dividing
    // by zero when a radius is 0.
    double dcx = dev_x(cx), dcy = dev_y(cy), drx = rx * tr_s + 0.35, dry = ry * tr_s + 0.35;
    for (int j = (int)std::floor(dcy - dry); j <= (int)std::ceil(dcy + dry); j++)
        for (int i = (int)std::floor(dcx - drx); i <= (int)std::ceil(dcx + drx); i++) {
            double u = (i - dcx) / drx, v = (j - dcy) / dry;
            if (u * u + v * v <= 1) pix(i, j, c);
        }
}

void arc(double cx, double cy, double r, double a0, double a1, int c, int width) {
    polyline(ellipse_points(cx, cy, r, r, a0, a1), c, width);
}

void hatch(const std::vector<Pt>& region, int c, int step, int dir) {
    // The % operator gives a negative result for negative values, so the remainder is folded back:
    // -1 with step 4 becomes 3. The step must not be 0.
    auto mod = [step](int v) { return ((v % step) + step) % step; };
    dev_polygon_rows(to_dev(region), [&](int i1, int i2, int j) {
        for (int i = i1; i <= i2; i++) {
            // Counted from the box corner and not from the region, which is what makes
            // neighbouring hatches line up.
            int u = i - box_left, v = j - box_top;
            int k = dir == 1 ? u + v : dir == -1 ? u - v : dir == 0 ? v : u;
            if (mod(k) == 0) pix(i, j, c);
        }
    });
}

void hatch_rect(double x1, double y1, double x2, double y2, int c, int step, int dir) {
    hatch({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, c, step, dir);
}

void arrow(double x1, double y1, double x2, double y2, int c, double head, int width) {
    double len = std::hypot(x2 - x1, y2 - y1);
    if (len <= 0) return;
    double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    // The shaft stops at the base of the head, so a thick line's round end does not show beyond
    // the tip.
    double bx = x2 - ux * head, by = y2 - uy * head;
    seg(x1, y1, bx, by, c, width);
    // Half the head's base. The tip is also pushed out by 0.5 because the fill leaves out its
    // right end: at scale 1 an arrow ending at x 20 fills up to pixel 20 instead of 19.
    double w = head * 0.5;
    fill_polygon(
        {{x2 + ux * 0.5, y2 + uy * 0.5}, {bx - uy * w, by + ux * w}, {bx + uy * w, by - ux * w}},
        c);
}

// Glyphs drawn here rather than taken from the built-in font: the dotted letters of the
// reduced equations, approximately, square.
struct OwnGlyph {
    unsigned char code;
    uint8_t rows[8];
};
static const OwnGlyph own_glyphs[] = {
    {0x01, {0x18, 0x00, 0x7E, 0x4C, 0x18, 0x32, 0x7E, 0x00}}, // z with a dot
    {0x02, {0x66, 0x00, 0x7E, 0x4C, 0x18, 0x32, 0x7E, 0x00}}, // z with two dots
    {0x03, {0x30, 0x00, 0xC6, 0x6C, 0x38, 0x6C, 0xC6, 0x00}}, // x with a dot
    {0x04, {0x30, 0x00, 0xC6, 0xC6, 0xC6, 0x7E, 0x06, 0xFC}}, // y with a dot
    {0xF7, {0x00, 0x32, 0x4C, 0x00, 0x32, 0x4C, 0x00, 0x00}},
    {0xFD, {0x70, 0x08, 0x30, 0x40, 0x78, 0x00, 0x00, 0x00}},
};

void text(double x, double y, const char* s, int c) {
    if (tr_s < 0.8) return; // labels would crowd a shrunk picture
    setcolor(c);
    settextjustify(JUSTIFY_LEFT, JUSTIFY_TOP);
    settextstyle(FONT_BUILTIN, TEXT_ACROSS, 1);
    // Only the starting point is transformed; the characters then advance by a fixed 8 pixels.
    int i0 = (int)std::lround(dev_x(x)), j0 = (int)std::lround(dev_y(y));
    for (int k = 0; s[k]; k++) {
        int i = i0 + 8 * k;
        // Codes are compared as unsigned char, since 0xF7 would be negative in a signed char and
        // match nothing.
        const OwnGlyph* g = nullptr;
        for (const OwnGlyph& o : own_glyphs)
            if (o.code == (unsigned char)s[k]) g = &o;
        if (!g) {
            char one[2] = {s[k], 0};
            outtextxy(i, j0, one);
            continue;
        }
        // The high bit is the leftmost column, and clear bits leave the background as it is.
        for (int r = 0; r < 8; r++)
            for (int b = 0; b < 8; b++)
                if (g->rows[r] & (0x80 >> b)) pix(i + b, j0 + r, c);
    }
}

} // namespace pic
