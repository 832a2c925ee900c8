// Model building: see model_building.h.
#include "screens/model_building.h"

#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "investigation/frame.h"
#include "investigation/row_records.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pictures.h"
#include "toolkit/titles.h"
#include "toolkit/windows.h"
#include "platform/graphics.h"
#include "screens/element_browser.h"
#include "screens/laws.h"
#include "shell/errors.h"
#include "shell/globals.h"

int NumEl = 0;

namespace {

// Draws the frame around the current element menu; fill_left and fill_bottom give
// the grey background's left column and bottom row.
int draw_frame(int fill_left, int fill_right, int fill_bottom) {
    cleardevice();
    setfillstyle(FILL_SOLID, 7);
    bar(fill_left, 1, fill_right, fill_bottom);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    setcolor(1);
    int r = menu_out();
    if (r != 0) return r;
    NulStHelp();
    r = UseWind(40);
    if (r != 0) return r;
    out_wind();
    OutGraf(Gr4, 40, 1, 1);
    return 0;
}

int fail(int code) {
    Errorg(code);
    return 1;
}

} // namespace

int Kadr4() {
    if (NumFizPr < 1 || NumFizPr > 6) return fail(51);
    int r = LoadGraf(Gr4, NameGr4[NumFizPr - 1], 4);
    if (r != 0) return r;
    r = UseMo(NumFizPr);
    if (r != 0) return fail(r);
    NumPrEq = 0;
    NumKodRow = 0;
    const int m = men_Vib_Mod[NumFizPr - 1];
    r = UseMenu(m);
    if (r != 0) return fail(r);
    NumMarkStart(1);
    NumActiveStart(0);
    r = draw_frame(4, pxmax - 3, pymax - 17);
    if (r != 0) return fail(r);
    int kkk = 0, np0 = 0;
    for (;;) {
        // The model as it stands, and its equation once it is complete.
        int w = WriteMod();
        if (w == 1) {
            NumPrEq = 0;
            NumKodRow = 0;
        } else if (w != 0) {
            return fail(w); // the model windows could not be drawn
        } else {
            NumKodRow = UseNumRow(NumFizPr);
            NumPrEq = UseNumEq(NumFizPr);
            if (NumPrEq == 0) return fail(100);
        }
        if (kkk == 1 && np0 != 0 && NumPrEq == 0) kkk = 0;
        if (kkk == 0 || NumPrEq != 0) {
            int np = NumPrEq != 0 ? NumPrEq : 27;
            r = WriteEqu(np, 33);
            if (r != 0) return fail(r);
            kkk = 1;
        }
        np0 = NumPrEq;
        OutStHelp(NumPrEq == 0 ? 18 : 4);
        int n = NumMarkGo(0);
        bool next_pass = false;
        while (!next_pass) {
            const int last_key = key_up();
            switch (last_key) {
            case 72:
                n = NumMarkGo(-1);
                break;
            case 80:
                n = NumMarkGo(+1);
                break;
            case 13:
                n = NumActiveGo(n);
                NumEl = UseNumEl(n);
                if (NumEl == 0) return fail(13);
                r = UseNameKadr(0);
                if (r != 0) return fail(r);
                if (Kadr7() != 0) return 1;
                UseMenu(m);
                next_pass = true;
                break;
            case 59:
            case 62: {
                int k = 0;
                if (last_key == 59) {
                    k = Kadr2();
                } else {
                    if (NumPrEq <= 0 || NumPrEq > 27) return fail(102);
                    k = Kadr5();
                }
                if (k != 0) return 1;
                // Back from a frame that drew the whole screen: draw this one again.
                UseMenu(m);
                r = draw_frame(3, pxmax - 3, pymax - 16);
                if (r != 0) return fail(r);
                kkk = 0;
                next_pass = true;
                break;
            }
            case 27:
                return 0;
            default:
                return fail(2);
            }
        }
    }
}
