// Physical laws: see laws.h.
#include "screens/laws.h"

#include "base/errors.h"
#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "platform/graphics.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/titles.h"

namespace {

void clear_grey(int colour) {
    cleardevice();
    setfillstyle(FILL_SOLID, 7);
    bar(0, 1, pxmax, pymax - 17);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    setcolor(colour);
}

} // namespace

int Kadr2() {
    for (;;) {
        clear_grey(1);
        int r = UseMenu(3);
        if (r == 0) r = menu_out();
        if (r != 0) {
            Errorg(r);
            return 1;
        }
        NulStHelp();
        OutStHelp(1);
        int m = NumMarkGo(0);
        bool shown = false;
        while (!shown) {
            switch (key_up()) {
            case 72:
                m = NumMarkGo(-1);
                break;
            case 80:
                m = NumMarkGo(+1);
                break;
            case 13:
                if (m < 1) break; // no item marked: nothing to open
                m = NumActiveGo(m);
                r = UseNameKadr(1);
                if (r != 0) {
                    Errorg(r);
                    return 1;
                }
                NumFizZa = m;
                if (Kadr6() != 0) return 1;
                shown = true;
                break;
            case 27:
                return 0;
            default:
                Errorg(2);
                return 1;
            }
        }
    }
}

int Kadr6() {
    clear_grey(3);
    OutNameKadr(1, 62, 6);
    NulStHelp();
    OutStHelp(2);
    WriteEqu(NumFizZa + 21, 39);
    while (key_up() != 27) {
    }
    return 0;
}
