// The screen: a 640 x 350 framebuffer of 16 colours (standard EGA palette) and
// the drawing operations the program calls. Owns the framebuffer and the drawing
// state (colour, fill, line style, text settings, viewport), and which rows
// changed since the backend last took them. Presented by the active backend
// (platform/platform.h); nothing here blocks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 350;

// Result codes of initgraph / graphresult.
enum { graph_ok = 0, graph_no_screen = 1, graph_bad_mode = 2 };

// Fill, line and text settings (only the ones the program uses).
enum { FILL_NONE = 0, FILL_SOLID = 1 };
enum { LINE_SOLID = 0 };
enum { LINE_THIN = 1, LINE_THICK = 3 };
enum { JUSTIFY_LEFT = 0, JUSTIFY_CENTRE = 1, JUSTIFY_RIGHT = 2 };
enum { JUSTIFY_BOTTOM = 0, JUSTIFY_TOP = 2 };
enum { TEXT_ACROSS = 0, TEXT_UPWARDS = 1 };
enum { FONT_BUILTIN = 0 };
enum { COPY_PUT = 0 };

// Start and end. initgraph looks for the directory named by path (a bare word
// from the configuration); *driver 0 asks for detection. The mode used is 640 x 350.
void initgraph(int* driver, int* mode, const char* path);
int graphresult(); // result of the last initgraph, then reset to graph_ok
const char* grapherrormsg(int code);
void setgraphmode(int mode); // mode 1: 640 x 350, 16 colours; clears the screen
void closegraph();
int getmaxx(); // 639
int getmaxy(); // 349

// Clearing and filled areas. Rectangles are inclusive; coordinates are relative
// to the viewport and clipped to it when clipping is on (always to the screen).
void cleardevice(); // whole screen to colour 0, viewport reset
void setfillstyle(int pattern, int color);
void bar(int left, int top, int right, int bottom);

// Lines: width 1 or 3 (a thick line is 3 pixels wide, centred on the thin one).
void setlinestyle(int style, unsigned pattern, int thickness);
void setcolor(int color);
int getcolor();
void rectangle(int left, int top, int right, int bottom);
void line(int x1, int y1, int x2, int y2);
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);

// Saved images: two 16-bit little-endian words width-1, height-1, then per row
// one byte per colour plane (intensity, red, green, blue), bit 7 the leftmost
// pixel, rows padded to whole bytes. imagesize is 2 * ((w / 16 + 1) * 4 * h + 2).
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// Built-in 8 x 8 font (PC character set, code page 437).
void settextjustify(int horiz, int vert);
void settextstyle(int font, int direction, int charsize);
void outtextxy(int x, int y, const char* text);

// Every text drawn (here and by the program fonts, which note theirs), one a line in
// code page 866, since the log was last taken: what a text snapshot of a key script
// writes. Kept to its last 4 MiB.
void note_drawn_text(const char* text, std::size_t n);
std::string take_drawn_text();

// Viewport: drawing coordinates become relative to (left, top); clip != 0 clips to it.
void setviewport(int left, int top, int right, int bottom, int clip);
void clearviewport();

// Direct access for backends, snapshots and tests: 640 * 350 colour indices, row-major.
const uint8_t* framebuffer();
// Columns x0..x1 of a framebuffer row written since the changes were last
// taken; x0 > x1 when none was. Every drawing operation marks the pixels it writes.
struct RowChange {
    int x0 = 1, x1 = 0;
};
// Fills rows (one entry per screen row) with the changes since the last call
// and forgets them; false, leaving rows as they are, when nothing was written.
bool framebuffer_take_changes(RowChange rows[SCREEN_HEIGHT]);
bool framebuffer_changed();
// The 16 palette colours as 0xRRGGBB.
uint32_t palette_rgb(int color);
// Restores the drawing state and clears the framebuffer (tests).
void graphics_reset();
