// The window table frame (46 windows, both the framed text windows and the
// investigation windows) and the current-window globals loaded by UseWind.
// Error codes 70-72. Draws with bar/rectangle and the fonts (toolkit/fonts.h).
#pragma once

struct window_frame {
    int startx;         // left column (0..638)
    int endx;           // right column (at most 639)
    int starty;         // top reference row (0..346); drawing begins at starty + 1
    int endy;           // bottom reference row (at most 347); drawing ends at endy + 1
    void* p;            // unused
    const char* header; // title or name, kept (not copied)
    int cf;             // fill colour
    int cr1;            // outer frame colour
    int cr2;            // inner frame colour (investigation windows: axes, cursors)
    int ctz;            // text colour of the title
    int dx;             // horizontal inset of the inner frame
    int dy;             // vertical inset of the inner frame
    int border;         // investigation windows: nonzero draws the frame lines
    int active;         // 1 after creation
    int oper_put;       // 0 after creation
    int middlex;        // investigation windows: axis column offset from startx
    int middley;        // investigation windows: axis row offset from starty
    int cursorx;        // investigation windows: cursor column offset from startx
    int cursory;        // investigation windows: cursor row offset from starty
};

extern window_frame frame[46];

// Current window (UseWind).
extern int WindXmin, WindYmin, WindXlen, WindYlen;
extern int WindCf, WindCr1, WindCr2, WindCtz, WindDx, WindDy;
extern const char* WindName;

// Defines window num. 0, 70 (index outside 0..45), 71 (start outside 0..638 x 0..346),
// 72 (end beyond 639 x 347); a failed call leaves the record unchanged.
int wind_make(int num, const char* header, int startx, int starty, int endx, int endy, int border,
              int cf, int cr1, int cr2, int ctz, int dx, int dy);
// The investigation windows' creator: the same checks and effects as wind_make.
int make_window(int num, const char* header, int startx, int starty, int endx, int endy, int border,
                int cf, int cr1, int cr2, int ctz, int dx, int dy);
// Loads the current-window globals from window n. 0, or 70.
int UseWind(int n);
// Draws the current window: fill, outer and inner frame, title in font slot 1.
void out_wind();
