// Example selection: see examples.h.
#include "screens/examples.h"

#include "base/errors.h"
#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screens/model_building.h"
#include "toolkit/frames.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/windows.h"

namespace {

// The description under the pictures: that of the marked example (none when no
// item is marked).
void describe(int marked) {
    if (marked >= 1) WriteEqu(marked + 15, win_example_text);
}

} // namespace

int Kadr1() {
    for (;;) {
        frame_screen(1, 1);
        int r = UseMenu(2);
        if (r == 0) r = menu_out();
        if (r != 0) return frame_failed(r);
        NulStHelp();
        OutStHelp(strip_examples);
        int num = NumMarkGo(0);
        describe(num);
        bool redraw = false;
        while (!redraw) {
            const int key = key_up();
            switch (key) {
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
                NumFizPr = NumActiveGo(num);
                break;
            case SC_F1:
                if (num < 1) break;
                OutStHelpUntilEsc(strip_leave);
                if (quitting()) return 0;
                OutStHelp(strip_examples);
                break;
            case SC_F4:
                // The marked example is chosen, as Enter would, and its model built.
                if (num >= 1) NumFizPr = NumActiveGo(num);
                if (NumFizPr == 0) {
                    NulStHelp();
                    OutStHelpUntilEsc(strip_no_example);
                    if (quitting()) return 0;
                    // Back to this frame's own strip, so its keys work again.
                    OutStHelp(strip_examples);
                    break;
                }
                Kadr4();
                if (quitting()) return 0;
                redraw = true;
                break;
            case CH_ESC:
                return 0;
            default:
                return frame_failed(err_no_action);
            }
            if (key == SC_UP || key == SC_DOWN || key == SC_LEFT || key == SC_RIGHT) describe(num);
        }
    }
}
