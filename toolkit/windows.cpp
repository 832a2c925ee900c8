// The window table and framed windows: see windows.h.
#include "toolkit/windows.h"

#include "base/errors.h"
#include "platform/graphics.h"
#include "toolkit/fonts.h"

// Stores window records in a table and draws through a separate set of current-window globals.
// wind_make fills a record, UseWind copies it into the globals, and out_wind reads the globals
// alone. UseWind must therefore come before out_wind, and a record changed later shows only after
// another UseWind.
window_frame frame[window_count];

int WindXmin = 0, WindYmin = 0, WindXlen = 0, WindYlen = 0;
int WindCf = 0, WindCr1 = 0, WindCr2 = 0, WindCtz = 0, WindDx = 0, WindDy = 0;
const char* WindName = nullptr;

int wind_make(int num, const char* header, int startx, int starty, int endx, int endy, int border,
              int cf, int cr1, int cr2, int ctz, int dx, int dy) {
    if (num < 0 || num >= window_count) return err_window_number;
    // All checks come before the first write, so a refused call changes nothing.
    if (startx < 0 || startx > 638 || starty < 0 || starty > 346) return err_window_start;
    if (endx > 639 || endy > 347) return err_window_end;
    // p, middlex and middley are not set here and keep their former values when a window is
    // defined again.
    window_frame& w = frame[num];
    w.header = header;
    w.startx = startx;
    w.endx = endx;
    w.starty = starty;
    w.endy = endy;
    w.border = border;
    w.cf = cf;
    w.cr1 = cr1;
    w.cr2 = cr2;
    w.ctz = ctz;
    w.dx = dx;
    w.dy = dy;
    w.active = 1;
    w.oper_put = 0;
    w.cursorx = 0;
    w.cursory = 0;
    return 0;
}

int make_window(int num, const char* header, int startx, int starty, int endx, int endy, int border,
                int cf, int cr1, int cr2, int ctz, int dx, int dy) {
    return wind_make(num, header, startx, starty, endx, endy, border, cf, cr1, cr2, ctz, dx, dy);
}

int UseWind(int n) {
    if (n < 0 || n >= window_count) return err_window_number;
    const window_frame& w = frame[n];
    WindXmin = w.startx;
    // The whole window moves down one row: starty 10 and endy 50 give rows 11 to 51.
    WindYmin = w.starty + 1;
    WindXlen = w.endx - w.startx;
    WindYlen = w.endy - w.starty;
    WindName = w.header;
    WindCf = w.cf;
    WindCr1 = w.cr1;
    WindCr2 = w.cr2;
    WindCtz = w.ctz;
    WindDx = w.dx;
    WindDy = w.dy;
    return 0;
}

void out_wind() {
    // The fill comes first, since it would cover the frames and the title.
    setfillstyle(FILL_SOLID, WindCf);
    bar(WindXmin, WindYmin, WindXmin + WindXlen, WindYmin + WindYlen);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    setcolor(WindCr1);
    rectangle(WindXmin, WindYmin, WindXmin + WindXlen, WindYmin + WindYlen);
    setcolor(WindCr2);
    // The inset counts on both sides: length 100 and inset 4 span offsets 4 to 96.
    rectangle(WindXmin + WindDx, WindYmin + WindDy, WindXmin + WindXlen - WindDx,
              WindYmin + WindYlen - WindDy);
    if (UseFont(1, WindCtz) == 0)
        OutTextxy(WindXmin + WindDx + 6, WindYmin + WindDy + 17, WindName, 7);
}
