// Help strips and the key filter: see help.h.
#include "toolkit/help.h"

#include <cstring>

#include "base/errors.h"
#include "base/globals.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/fonts.h"

StHelp StH[30];
StHelp* sss = &StH[0];

namespace {

// Fills the strip's rectangle, sized with the current font, in its background colour.
void place_and_fill(const StHelp& s, int* px, int* py) {
    int x, y;
    if (s.Xmin == -1 || s.Ymin == -1) {
        x = 0;
        y = pymax - 1;
    } else {
        x = s.Xmin;
        y = s.Ymin + 1;
    }
    int w = s.lenth_text_pic == -1 ? pxmax : s.lenth_text_pic;
    setfillstyle(FILL_SOLID, s.cf);
    bar(x, y - y_font - 2, x + w, y);
    *px = x;
    *py = y;
}

} // namespace

void LoadStHelp(int n, const char* t, int x, int y, int len, int cfp, int ctp, int k, int c0,
                int c1, int c2, int c3, int c4, int c5, int c6, int c7) {
    if (n < 0 || n > 29) {
        Error(err_help_strip);
        return;
    }
    StHelp& s = StH[n];
    s.text = t;
    s.Xmin = x;
    s.Ymin = y;
    s.lenth_text_pic = len;
    s.cf = cfp;
    s.c = ctp;
    s.k = k;
    const int codes[8] = {c0, c1, c2, c3, c4, c5, c6, c7};
    for (int i = 0; i < 8; ++i)
        s.cod[i] = codes[i];
    sss = &StH[0];
}

void OutStHelp(int n) {
    int x, y;
    place_and_fill(*sss, &x, &y);
    // A strip never defined has no text and no keys; the error strip stands for it.
    if (n < 0 || n > 29 || StH[n].text == nullptr) n = 0;
    sss = &StH[n];
    UseFont(1, sss->c);
    place_and_fill(*sss, &x, &y);
    // One pixel between the cells, unless the text would then run off the screen
    // (beyond 71 characters): it is drawn with the cells side by side.
    int n_chars = sss->text ? int(std::strlen(sss->text)) : 0;
    OutTextxy(x, y, sss->text, x + n_chars * (x_font + 1) > pxmax + 1 ? 0 : 1);
}

void NulStHelp() {
    sss = &StH[0];
}

int key_up() {
    // An extended key arrives as 0 and then its scan code; each code is filtered
    // on its own. A strip listing no key (never defined by start-up) takes any key
    // rather than waiting for ever; a count above 8 looks at the 8 codes there are.
    int k = sss->k > 8 ? 8 : sss->k;
    for (;;) {
        int code = getch();
        if (k <= 0) return code;
        for (int i = 0; i < k; ++i)
            if (code == sss->cod[i]) return code;
    }
}

void OutStHelpUntilEsc(int n) {
    OutStHelp(n);
    while (key_up() != CH_ESC) {
    }
}
