// Example selection: see examples.h.
#include "screens/examples.h"

#include "base/errors.h"
#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "platform/graphics.h"
#include "screens/model_building.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"

int Kadr1() {
    for (;;) {
        cleardevice();
        setfillstyle(FILL_SOLID, 1);
        bar(0, 1, pxmax, pymax - 17);
        setlinestyle(LINE_SOLID, 0, LINE_THICK);
        setcolor(1);
        int r = UseMenu(2);
        if (r == 0) r = menu_out();
        if (r != 0) {
            Errorg(r);
            return 1;
        }
        int nText = 0;
        if (NumFizPr > 0) {
            nText = NumFizPr + 15;
            WriteEqu(nText, 38);
        }
        NulStHelp();
        OutStHelp(3);
        int num = NumMarkGo(0);
        bool redraw = false;
        while (!redraw) {
            switch (key_up()) {
            case 72:
                if (num >= 4) num = NumMarkGo(-3);
                break;
            case 80:
                if (num <= 3) num = NumMarkGo(+3);
                break;
            case 75:
                num = NumMarkGo(-1);
                break;
            case 77:
                num = NumMarkGo(+1);
                break;
            case 13:
                if (num < 1) break; // no item marked: nothing to choose
                num = NumActiveGo(num);
                NumFizPr = num;
                nText = num + 15;
                WriteEqu(nText, 38);
                break;
            case 59: {
                if (num < 1) break;
                int nTextP = num + 15;
                WriteEqu(nTextP, 38);
                OutStHelpUntilEsc(2);
                WriteEqu(nText, 38);
                OutStHelp(3);
                break;
            }
            case 62:
                if (NumFizPr == 0) {
                    NulStHelp();
                    OutStHelpUntilEsc(11);
                    // Back to this frame's own strip, so its keys work again.
                    OutStHelp(3);
                    break;
                }
                Kadr4();
                redraw = true;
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
