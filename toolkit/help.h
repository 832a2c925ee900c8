// Help strips: the table StH (30 strips, strip 0 the error strip) and the current
// strip sss, drawn along the bottom line in font slot 1; key_up returns only the
// keys the current strip lists. Reports error 3 with Error (base/errors.h).
#pragma once

struct StHelp {
    const char* text;   // the help text (kept, not copied)
    int lenth_text_pic; // width in pixels; -1: the screen width pxmax
    int cf;             // background colour
    int c;              // text colour
    int Xmin;           // left edge; -1: the bottom line of the screen
    int Ymin;           // bottom row - 1; -1: the bottom line of the screen
    int k;              // number of accepted key codes (0..8)
    int cod[8];         // the accepted key codes
};

extern StHelp StH[30];
extern StHelp* sss;

// Defines strip n (0..29) and makes strip 0 current; another n reports error 3.
void LoadStHelp(int n, const char* t, int x, int y, int len, int cfp, int ctp, int k, int c0,
                int c1, int c2, int c3, int c4, int c5, int c6, int c7);
// Wipes the current strip and shows strip n (strip 0 for a number outside the table
// or a strip never defined).
void OutStHelp(int n);
// Makes strip 0 current without drawing.
void NulStHelp();
// Waits for a key code that the current strip lists and returns it.
int key_up();
// Shows strip n and reads keys with key_up until Esc.
void OutStHelpUntilEsc(int n);
