// Entry points of neighbouring modules that this module calls: their own
// headers where they are in the tree, otherwise declarations with the same
// signatures (this file goes away once all of them are in).
#pragma once

#if __has_include("toolkit/windows.h")
#include "toolkit/windows.h"
#else
struct window_frame {
    int startx, endx, starty, endy;
    void* p;
    const char* header;
    int cf, cr1, cr2, ctz, dx, dy, border, active, oper_put;
    int middlex, middley, cursorx, cursory;
};
extern window_frame frame[46];
int make_window(int num, const char* header, int startx, int starty, int endx, int endy,
                int border, int cf, int cr1, int cr2, int ctz, int dx, int dy);
#endif

#if __has_include("toolkit/fonts.h")
#include "toolkit/fonts.h"
#else
int UseFont(int font_number, int c);
void OutTextxy(int x, int y, const char* ts, int xx);
#endif

#if __has_include("toolkit/menus.h")
#include "toolkit/menus.h"
#else
int UseMenu(int num);
int menu_out();
int NumMarkGo(int step);
int NumActiveGo(int num);
#endif

#if __has_include("toolkit/help.h")
#include "toolkit/help.h"
#else
void OutStHelp(int n);
void NulStHelp();
int key_up();
#endif

#include "integration/dispatch.h"
#include "investigation/equation_records.h"
