// Example selection: see examples.h.
#include "screens/examples.h"

#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screens/model_building.h"
#include "toolkit/frames.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/windows.h"

int Kadr1() {
    for (;;) {
        frame_screen(1, 1);
        int r = UseMenu(2);
        if (r == 0) r = menu_out();
        if (r != 0) return frame_failed(r);
        int nText = 0;
        if (NumFizPr > 0) {
            nText = NumFizPr + 15;
            WriteEqu(nText, win_example_text);
        }
        NulStHelp();
        OutStHelp(strip_examples);
        int num = NumMarkGo(0);
        bool redraw = false;
        while (!redraw) {
            switch (key_up()) {
            case SC_UP:
                if (num >= 4) num = NumMarkGo(-3);
                break;
            case SC_DOWN:
                if (num <= 3) num = NumMarkGo(+3);
                break;
            case SC_LEFT:
                num = NumMarkGo(-1);
                break;
            case SC_RIGHT:
                num = NumMarkGo(+1);
                break;
            case CH_ENTER:
                if (num < 1) break; // no item marked: nothing to choose
                num = NumActiveGo(num);
                NumFizPr = num;
                nText = num + 15;
                WriteEqu(nText, win_example_text);
                break;
            case SC_F1: {
                if (num < 1) break;
                int nTextP = num + 15;
                WriteEqu(nTextP, win_example_text);
                OutStHelpUntilEsc(strip_leave);
                WriteEqu(nText, win_example_text);
                OutStHelp(strip_examples);
                break;
            }
            case SC_F4:
                if (NumFizPr == 0) {
                    NulStHelp();
                    OutStHelpUntilEsc(strip_no_example);
                    // Back to this frame's own strip, so its keys work again.
                    OutStHelp(strip_examples);
                    break;
                }
                Kadr4();
                redraw = true;
                break;
            case CH_ESC:
                return 0;
            default:
                return frame_failed(2);
            }
        }
    }
}
