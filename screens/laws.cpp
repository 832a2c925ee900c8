// Physical laws: see laws.h.
#include "screens/laws.h"

#include "base/errors.h"
#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "platform/keyboard.h"
#include "toolkit/frames.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/titles.h"
#include "toolkit/windows.h"

// Each outer pass draws the whole list again, and the inner loop then takes keys until a law has
// been opened or the list is left. The redraw is needed because Kadr6 draws its own full frame
// over the list.
int Kadr2() {
    for (;;) {
        frame_screen(7, 1);
        int r = UseMenu(3);
        if (r == 0) r = menu_out();
        if (r != 0) return frame_failed(r);
        NulStHelp();
        OutStHelp(strip_menu);
        int m = NumMarkGo(0);
        bool shown = false;
        while (!shown) {
            switch (menu_key(&m)) {
            case CH_ENTER:
                if (m < 1) break; // no item marked: nothing to open
                m = NumActiveGo(m);
                r = UseNameKadr(1);
                if (r != 0) return frame_failed(r);
                // Set before the call because Kadr6 takes no argument and picks its text from
                // NumFizZa.
                NumFizZa = m;
                if (Kadr6() != 0) return 1;
                if (quitting()) return 0;
                shown = true;
                break;
            case CH_ESC:
                return 0;
            default:
                return frame_failed(err_no_action);
            }
        }
    }
}

int Kadr6() {
    frame_screen(7, 3);
    OutNameKadr(1, 62, 6);
    NulStHelp();
    OutStHelp(strip_leave);
    // Law texts follow the six example texts, which end at 6 + 15 = 21, so law 1 is text 22.
    WriteEqu(NumFizZa + 21, win_law_text);
    while (key_up() != CH_ESC) {
    }
    return 0;
}
