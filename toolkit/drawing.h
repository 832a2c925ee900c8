// Drawing of pictures on top of the platform's putpixel: lines of any width,
// dashes, circles, arcs, ellipses, filled polygons, hatching, arrows. Owns the
// current picture box (clip rectangle) and a scale-and-shift transform from
// design coordinates to screen pixels; toolkit/picture_parts.h builds on it. The
// stored pictures are drawn with it (tools/pictures), and so is the animated model.
#pragma once
#include <vector>

namespace pic {

struct Pt {
    double x, y;
};

// EGA colour numbers.
enum {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

// The picture being drawn: screen box (left, top, w, h), everything outside is clipped.
// The transform maps a design point p to (left + ox + s * p.x, top + oy + s * p.y).
void draw_box(int left, int top, int w, int h);
void draw_transform(double s, double ox, double oy);
double draw_scale();

void dot(double x, double y, int c); // one design point, one pixel
void fill_rect(double x1, double y1, double x2, double y2, int c);
void rect(double x1, double y1, double x2, double y2, int c, int width = 1);
void seg(double x1, double y1, double x2, double y2, int c, int width = 1);
void dashed(double x1, double y1, double x2, double y2, int c, int on = 4, int off = 3);
void polyline(const std::vector<Pt>& p, int c, int width = 1);
void polygon(const std::vector<Pt>& p, int c, int width = 1); // closed outline
void fill_polygon(const std::vector<Pt>& p, int c);           // even-odd, pixel centres
void circle(double cx, double cy, double r, int c, int width = 1);
void disc(double cx, double cy, double r, int c);
void ellipse(double cx, double cy, double rx, double ry, int c, int width = 1);
void fill_ellipse(double cx, double cy, double rx, double ry, int c);
// Arc from angle a0 to a1 in degrees, counter-clockwise as seen on the screen (0 = right).
void arc(double cx, double cy, double r, double a0, double a1, int c, int width = 1);
// Parallel lines one pixel wide, step pixels apart, inside a polygon: dir 1 "/", -1 "\",
// 0 horizontal, 2 vertical. The lines sit on fixed screen positions, so touching areas
// hatched alike join seamlessly.
void hatch(const std::vector<Pt>& region, int c, int step, int dir);
void hatch_rect(double x1, double y1, double x2, double y2, int c, int step, int dir);
// Line with a filled head at (x2, y2).
void arrow(double x1, double y1, double x2, double y2, int c, double head = 6, int width = 1);
// Text in the built-in 8 x 8 font (Latin only), top-left at the design point; unscaled.
// Our letters: \x01 z with a dot (velocity), \x02 z with two dots, \x03 x and \x04 y
// with a dot.
void text(double x, double y, const char* s, int c);
#define ZDOT "\x01"
#define ZDDOT "\x02"
#define XDOT "\x03"
#define YDOT "\x04"

} // namespace pic
