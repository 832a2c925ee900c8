// The framebuffer and the drawing operations: see graphics.h.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/builtin_font.h"

namespace {

// ---- Module state -------------------------------------------------------

uint8_t fb[SCREEN_HEIGHT][SCREEN_WIDTH];
uint64_t version = 0;

// Columns written per row since the changes were last taken (x0 > x1: none),
// and the band of rows holding any, so that taking them looks at no more.
RowChange dirty[SCREEN_HEIGHT];
int dirty_top = SCREEN_HEIGHT, dirty_bottom = -1;

inline void mark(int y, int l, int r) {
    RowChange& d = dirty[y];
    if (d.x0 > d.x1) {
        d.x0 = l;
        d.x1 = r;
    } else {
        d.x0 = std::min(d.x0, l);
        d.x1 = std::max(d.x1, r);
    }
    dirty_top = std::min(dirty_top, y);
    dirty_bottom = std::max(dirty_bottom, y);
}

void mark_all() {
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        dirty[y] = {0, SCREEN_WIDTH - 1};
    dirty_top = 0;
    dirty_bottom = SCREEN_HEIGHT - 1;
}
bool active = false;
int result = graph_ok;
std::string open_failure; // why the backend could not show the screen

struct State {
    int color = 15;
    int fill_color = 15;
    int fill_pattern = FILL_SOLID;
    int thickness = LINE_THIN;
    int horiz = JUSTIFY_LEFT, vert = JUSTIFY_TOP;
    int direction = TEXT_ACROSS;
    int charsize = 1;
    int vp_left = 0, vp_top = 0, vp_right = SCREEN_WIDTH - 1, vp_bottom = SCREEN_HEIGHT - 1;
    bool clip = true;
} st;

// The rectangle drawing may touch: the viewport when clipping, else the screen.
struct Clip {
    int x0, y0, x1, y1;
};

Clip clip_rect() {
    if (!st.clip) return {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};
    return {st.vp_left, st.vp_top, st.vp_right, st.vp_bottom};
}

// A caller's coordinate moved by the viewport offset, kept far from overflow.
inline int abs_x(int x) {
    return std::clamp(x, -(1 << 30), 1 << 30) + st.vp_left;
}
inline int abs_y(int y) {
    return std::clamp(y, -(1 << 30), 1 << 30) + st.vp_top;
}

// ---- Pixel helpers (absolute screen coordinates) ------------------------

inline void plot(const Clip& c, int x, int y, int color) {
    if (x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1) {
        fb[y][x] = uint8_t(color & 15);
        mark(y, x, x);
    }
}

void fill_abs(const Clip& c, int l, int t, int r, int b, int color) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    l = std::max(l, c.x0);
    t = std::max(t, c.y0);
    r = std::min(r, c.x1);
    b = std::min(b, c.y1);
    if (l > r) return; // wholly beside the clip area
    for (int y = t; y <= b; ++y) {
        std::memset(&fb[y][l], color & 15, size_t(r - l + 1));
        mark(y, l, r);
    }
}

// Thin Bresenham line, both ends included; thick lines add the neighbours
// across the main direction.
// Cuts a segment to the box |x|, |y| <= FAR (the part that can reach the
// screen), so that far-away ends cost no endless stepping; false when none of
// it is left. Segments inside the box are not touched.
constexpr int FAR = 16384;
bool cut_far(long& x1, long& y1, long& x2, long& y2) {
    auto inside = [](long v) { return v >= -FAR && v <= FAR; };
    if (inside(x1) && inside(y1) && inside(x2) && inside(y2)) return true;
    double t0 = 0, t1 = 1, dx = double(x2 - x1), dy = double(y2 - y1);
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(x1) + FAR, FAR - double(x1), double(y1) + FAR, FAR - double(y1)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
        } else {
            double r = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
        }
    }
    if (t0 > t1) return false;
    long nx1 = std::lround(double(x1) + t0 * dx), ny1 = std::lround(double(y1) + t0 * dy);
    long nx2 = std::lround(double(x1) + t1 * dx), ny2 = std::lround(double(y1) + t1 * dy);
    x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    return true;
}

void line_abs(const Clip& c, int ix1, int iy1, int ix2, int iy2, int color, bool thick) {
    long lx1 = ix1, ly1 = iy1, lx2 = ix2, ly2 = iy2;
    if (!cut_far(lx1, ly1, lx2, ly2)) return;
    int x1 = int(lx1), y1 = int(ly1), x2 = int(lx2), y2 = int(ly2);
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool flat = dx >= -dy;
    int err = dx + dy;
    for (;;) {
        plot(c, x1, y1, color);
        if (thick) {
            if (flat) {
                plot(c, x1, y1 - 1, color);
                plot(c, x1, y1 + 1, color);
            } else {
                plot(c, x1 - 1, y1, color);
                plot(c, x1 + 1, y1, color);
            }
        }
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void reset_state() {
    st = State{};
}

void changed() {
    ++version;
}

} // namespace

// ---- Start and end ------------------------------------------------------

uint64_t framebuffer_version() {
    return version;
}
bool graphics_active() {
    return active;
}

void initgraph(int* driver, int* mode, const char*) {
    // The directory word of bgi_way.dat is not used: this layer needs no files.
    // *driver reports the one screen it has.
    std::string error;
    if (!backend().open(&error)) {
        result = graph_no_screen;
        open_failure = "no screen to draw on" + (error.empty() ? "" : " (" + error + ")");
        return;
    }
    active = true;
    result = graph_ok;
    if (driver) *driver = 1;
    if (mode) *mode = 1;
    graphics_reset();
}

int graphresult() {
    int r = result;
    result = graph_ok;
    return r;
}

const char* grapherrormsg(int code) {
    switch (code) {
    case graph_ok:
        return "no error";
    case graph_no_screen:
        return open_failure.empty() ? "no screen to draw on" : open_failure.c_str();
    case graph_bad_mode:
        return "only mode 1 (640 x 350, 16 colours) is available";
    default:
        return "graphics error";
    }
}

void setgraphmode(int mode) {
    if (mode != 1) result = graph_bad_mode;
    graphics_reset();
}

void closegraph() {
    if (active) backend().close();
    active = false;
}

int getmaxx() {
    return SCREEN_WIDTH - 1;
}
int getmaxy() {
    return SCREEN_HEIGHT - 1;
}

// ---- Clearing and filled areas ------------------------------------------

void cleardevice() {
    std::memset(fb, 0, sizeof fb);
    mark_all();
    st.vp_left = st.vp_top = 0;
    st.vp_right = SCREEN_WIDTH - 1;
    st.vp_bottom = SCREEN_HEIGHT - 1;
    st.clip = true;
    changed();
}

void setfillstyle(int pattern, int color) {
    st.fill_pattern = pattern;
    st.fill_color = color & 15;
}

void bar(int left, int top, int right, int bottom) {
    // Only solid fills are drawn; the empty pattern fills with the background.
    int color = st.fill_pattern == FILL_NONE ? 0 : st.fill_color;
    fill_abs(clip_rect(), abs_x(left), abs_y(top), abs_x(right), abs_y(bottom), color);
    changed();
}

// ---- Lines --------------------------------------------------------------

void setlinestyle(int, unsigned, int thickness) {
    st.thickness = thickness == LINE_THICK ? LINE_THICK : LINE_THIN;
}

void setcolor(int color) {
    st.color = color & 15;
}
int getcolor() {
    return st.color;
}

void rectangle(int left, int top, int right, int bottom) {
    Clip c = clip_rect();
    int l = abs_x(std::min(left, right)), r = abs_x(std::max(left, right));
    int t = abs_y(std::min(top, bottom)), b = abs_y(std::max(top, bottom));
    if (st.thickness == LINE_THICK) {
        // Each side 3 pixels wide, centred on the thin side; corners filled square.
        fill_abs(c, l - 1, t - 1, r + 1, t + 1, st.color);
        fill_abs(c, l - 1, b - 1, r + 1, b + 1, st.color);
        fill_abs(c, l - 1, t - 1, l + 1, b + 1, st.color);
        fill_abs(c, r - 1, t - 1, r + 1, b + 1, st.color);
    } else {
        fill_abs(c, l, t, r, t, st.color);
        fill_abs(c, l, b, r, b, st.color);
        fill_abs(c, l, t, l, b, st.color);
        fill_abs(c, r, t, r, b, st.color);
    }
    changed();
}

void line(int x1, int y1, int x2, int y2) {
    line_abs(clip_rect(), abs_x(x1), abs_y(y1), abs_x(x2), abs_y(y2), st.color,
             st.thickness == LINE_THICK);
    changed();
}

void putpixel(int x, int y, int color) {
    plot(clip_rect(), abs_x(x), abs_y(y), color);
    changed();
}

unsigned getpixel(int x, int y) {
    x = abs_x(x);
    y = abs_y(y);
    if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) return 0;
    return fb[y][x];
}

// ---- Saved images -------------------------------------------------------

unsigned imagesize(int left, int top, int right, int bottom) {
    unsigned long w = unsigned(std::abs(right - left)) + 1,
                  h = unsigned(std::abs(bottom - top)) + 1;
    // The size formula of the stored pictures. Every size that fits a 16-bit
    // block is the same in 16-bit arithmetic; a region too large for one block
    // gives 0xFFFF instead of a wrapped-around size no buffer could hold it in.
    unsigned long size = 2 * ((w / 16 + 1) * 4 * h + 2);
    return size > 0xFFFFu ? 0xFFFFu : unsigned(size);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    int l = std::min(left, right) + st.vp_left, t = std::min(top, bottom) + st.vp_top;
    int w = std::abs(right - left) + 1, h = std::abs(bottom - top) + 1;
    auto* p = static_cast<uint8_t*>(bitmap);
    p[0] = uint8_t(w - 1);
    p[1] = uint8_t((w - 1) >> 8);
    p[2] = uint8_t(h - 1);
    p[3] = uint8_t((h - 1) >> 8);
    p += 4;
    int row_bytes = (w + 7) / 8;
    for (int y = 0; y < h; ++y, p += 4 * row_bytes) {
        int sy = t + y;
        bool row_on_screen = sy >= 0 && sy < SCREEN_HEIGHT;
        for (int xb = 0; xb < row_bytes; ++xb) {
            // Eight pixels at a time: one byte of each plane, intensity (bit 3
            // of the colour), red, green, blue (bit 0), bit 7 the leftmost pixel.
            uint8_t planes[4] = {};
            for (int i = 0; i < 8 && xb * 8 + i < w; ++i) {
                int sx = l + xb * 8 + i;
                int c = (row_on_screen && sx >= 0 && sx < SCREEN_WIDTH) ? fb[sy][sx] : 0;
                uint8_t bit = uint8_t(0x80 >> i);
                if (c & 8) planes[0] |= bit;
                if (c & 4) planes[1] |= bit;
                if (c & 2) planes[2] |= bit;
                if (c & 1) planes[3] |= bit;
            }
            for (int plane = 0; plane < 4; ++plane)
                p[plane * row_bytes + xb] = planes[plane];
        }
    }
}

void putimage(int left, int top, const void* bitmap, int op) {
    const auto* p = static_cast<const uint8_t*>(bitmap);
    int w = (p[0] | p[1] << 8) + 1, h = (p[2] | p[3] << 8) + 1;
    p += 4;
    int row_bytes = (w + 7) / 8;
    Clip c = clip_rect();
    int l = abs_x(left), t = abs_y(top);
    for (int y = 0; y < h; ++y, p += 4 * row_bytes) {
        int sy = t + y;
        if (sy < c.y0 || sy > c.y1) continue;
        int first = std::max(l, c.x0), last = std::min(l + w - 1, c.x1);
        if (first > last) continue;
        mark(sy, first, last);
        for (int x = 0; x < w; ++x) {
            int sx = l + x;
            if (sx < c.x0 || sx > c.x1) continue;
            int byte = x / 8, shift = 7 - (x & 7);
            int v = ((p[byte] >> shift) & 1) << 3 | ((p[row_bytes + byte] >> shift) & 1) << 2 |
                    ((p[2 * row_bytes + byte] >> shift) & 1) << 1 |
                    ((p[3 * row_bytes + byte] >> shift) & 1);
            uint8_t& d = fb[sy][sx];
            switch (op) {
            case 1:
                d = uint8_t(d ^ v);
                break; // XOR
            case 2:
                d = uint8_t(d | v);
                break; // OR
            case 3:
                d = uint8_t(d & v);
                break; // AND
            case 4:
                d = uint8_t(~v & 15);
                break; // NOT
            default:
                d = uint8_t(v);
                break; // COPY
            }
        }
    }
    changed();
}

// ---- Text in the built-in font ------------------------------------------

void settextjustify(int horiz, int vert) {
    st.horiz = horiz;
    st.vert = vert;
}

void settextstyle(int, int direction, int charsize) {
    st.direction = direction == TEXT_UPWARDS ? TEXT_UPWARDS : TEXT_ACROSS;
    st.charsize = std::clamp(charsize, 1, 10);
}

// (x, y) is the reference point of the justification: for LEFT/TOP the text's
// top-left pixel, for CENTER its middle, for RIGHT/BOTTOM its last column/row.
// Horizontal text runs to the right; vertical text is turned a quarter left and
// reads upwards, its first character at the bottom. Only ink pixels are drawn.
namespace {
std::string drawn_text;
constexpr std::size_t drawn_text_cap = std::size_t(4) << 20;
} // namespace

void note_drawn_text(const char* text, std::size_t n) {
    if (n == 0) return;
    drawn_text.append(text, n);
    drawn_text += '\n';
    if (drawn_text.size() > drawn_text_cap)
        drawn_text.erase(0, drawn_text.size() - drawn_text_cap / 2);
}

std::string take_drawn_text() {
    std::string t;
    t.swap(drawn_text);
    return t;
}

void outtextxy(int x, int y, const char* text) {
    int n = int(std::strlen(text));
    note_drawn_text(text, std::size_t(n));
    int s = st.charsize, cell = 8 * s;
    bool vertical = st.direction == TEXT_UPWARDS;
    int width = vertical ? cell : cell * n, height = vertical ? cell * n : cell;
    int x0 = abs_x(x), y0 = abs_y(y);
    if (st.horiz == JUSTIFY_CENTRE)
        x0 -= width / 2;
    else if (st.horiz == JUSTIFY_RIGHT)
        x0 -= width - 1;
    if (st.vert == JUSTIFY_CENTRE)
        y0 -= height / 2;
    else if (st.vert == JUSTIFY_BOTTOM)
        y0 -= height - 1;
    Clip c = clip_rect();
    for (int i = 0; i < n; ++i) {
        const uint8_t* g = builtin_font_8x8[uint8_t(text[i])];
        for (int gy = 0; gy < 8; ++gy) {
            for (int gx = 0; gx < 8; ++gx) {
                if (!(g[gy] & (0x80 >> gx))) continue;
                // Top-left pixel of this glyph pixel's s x s block.
                int px, py;
                if (vertical) {
                    px = x0 + gy * s;
                    py = y0 + height - cell * (i + 1) + (7 - gx) * s;
                } else {
                    px = x0 + cell * i + gx * s;
                    py = y0 + gy * s;
                }
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s; ++dx)
                        plot(c, px + dx, py + dy, st.color);
            }
        }
    }
    changed();
}

// ---- Viewport -----------------------------------------------------------

void setviewport(int left, int top, int right, int bottom, int clip) {
    st.vp_left = std::clamp(std::min(left, right), 0, SCREEN_WIDTH - 1);
    st.vp_top = std::clamp(std::min(top, bottom), 0, SCREEN_HEIGHT - 1);
    st.vp_right = std::clamp(std::max(left, right), 0, SCREEN_WIDTH - 1);
    st.vp_bottom = std::clamp(std::max(top, bottom), 0, SCREEN_HEIGHT - 1);
    st.clip = clip != 0;
}

void clearviewport() {
    fill_abs({0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}, st.vp_left, st.vp_top, st.vp_right,
             st.vp_bottom, 0);
    changed();
}

// ---- Access for backends and tests --------------------------------------

const uint8_t* framebuffer() {
    return &fb[0][0];
}

bool framebuffer_take_changes(RowChange rows[SCREEN_HEIGHT]) {
    if (dirty_top > dirty_bottom) return false;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        rows[y] = {1, 0};
    for (int y = dirty_top; y <= dirty_bottom; ++y) {
        rows[y] = dirty[y];
        dirty[y] = {1, 0};
    }
    dirty_top = SCREEN_HEIGHT;
    dirty_bottom = -1;
    return true;
}

bool framebuffer_changed() {
    return dirty_top <= dirty_bottom;
}

uint32_t palette_rgb(int color) {
    // The standard 16 colours of the EGA: 0xAA for a set colour bit, 0x55 for
    // intensity, and brown (6) with its green halved.
    static const uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    return rgb[color & 15];
}

void graphics_reset() {
    reset_state();
    std::memset(fb, 0, sizeof fb);
    mark_all();
    changed();
}
