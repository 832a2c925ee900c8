// Model building: see model_building.h.
#include "screens/model_building.h"

#include "base/errors.h"
#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "investigation/frame.h"
#include "investigation/row_records.h"
#include "platform/keyboard.h"
#include "screens/element_browser.h"
#include "screens/laws.h"
#include "toolkit/frames.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pictures.h"
#include "toolkit/titles.h"
#include "toolkit/windows.h"

namespace {

// Draws the frame around the current element menu; fill_left and fill_bottom give
// the grey background's left column and bottom row.
int draw_frame(int fill_left, int fill_right, int fill_bottom) {
    frame_screen(7, 1, fill_bottom, fill_left, fill_right);
    // Draws whichever menu was selected last, so the caller must select the element menu with
    // UseMenu first.
    int r = menu_out();
    if (r != 0) return r;
    NulStHelp();
    r = UseWind(win_example_picture);
    if (r != 0) return r;
    out_wind();
    OutGraf(Gr4, win_example_picture, 1, 1);
    return 0;
}

} // namespace

// Each pass of the main loop evaluates the model again with WriteMod, so a mode recorded by Kadr7
// shows up in the equation and help strip of the next pass. Gr4 is loaded once, before the first
// draw_frame, which shows it.
int Kadr4() {
    // NumFizPr - 1 indexes the picture names and the menu table below, so the range is checked
    // first.
    if (NumFizPr < 1 || NumFizPr > 6) return frame_failed(err_example);
    int r = LoadGraf(Gr4, NameGr4[NumFizPr - 1], 4);
    if (r != 0) return r;
    r = UseMo(NumFizPr);
    if (r != 0) return frame_failed(r);
    NumPrEq = 0;
    NumKodRow = 0;
    const int m = men_Vib_Mod[NumFizPr - 1];
    r = UseMenu(m);
    if (r != 0) return frame_failed(r);
    NumMarkStart(1);
    NumActiveStart(0);
    r = draw_frame(4, pxmax - 3, pymax - 17);
    if (r != 0) return frame_failed(r);
    int kkk = 0, np0 = 0;
    for (;;) {
        // The model as it stands, and its equation once it is complete.
        int w = WriteMod();
        // 1 means the model is still incomplete: both numbers go back to 0, so no equation from an
        // earlier pass survives. Other non-zero codes are failures.
        if (w == 1) {
            NumPrEq = 0;
            NumKodRow = 0;
        } else if (w != 0) {
            return frame_failed(w); // the model windows could not be drawn
        } else {
            NumKodRow = UseNumRow(NumFizPr);
            NumPrEq = UseNumEq(NumFizPr);
            if (NumPrEq == 0) return frame_failed(err_no_reduced_equation);
        }
        // kkk is 1 while win_reduced holds a current text, and np0 is the equation of the previous
        // pass. Going from equation 5 to 0 clears kkk, so text 27 replaces the old equation; on a
        // further incomplete pass np0 is 0 and the text is left as it stands.
        if (kkk == 1 && np0 != 0 && NumPrEq == 0) kkk = 0;
        if (kkk == 0 || NumPrEq != 0) {
            int np = NumPrEq != 0 ? model_text_entry() : 27;
            r = WriteEqu(np, win_reduced);
            if (r != 0) return frame_failed(r);
            kkk = 1;
        }
        np0 = NumPrEq;
        OutStHelp(NumPrEq == 0 ? strip_model_incomplete : strip_model);
        int n = NumMarkGo(0);
        bool next_pass = false;
        while (!next_pass) {
            const int last_key = menu_key(&n);
            switch (last_key) {
            case CH_ENTER:
                n = NumActiveGo(n);
                // Kadr7 reads NumEl, so the chosen menu item is turned into its element first; 0
                // means the item has none.
                NumEl = UseNumEl(n);
                if (NumEl == 0) return frame_failed(err_item_element);
                r = UseNameKadr(0);
                if (r != 0) return frame_failed(r);
                if (Kadr7() != 0) return 1;
                if (quitting()) return 0;
                // Kadr7 leaves one of its own menus selected but puts back the band it drew over,
                // so selecting this menu again is enough and draw_frame is not needed.
                UseMenu(m);
                next_pass = true;
                break;
            case SC_F1:
            case SC_F4: {
                int k = 0;
                if (last_key == SC_F1) {
                    k = Kadr2();
                } else {
                    // NumPrEq is 0 while the model is incomplete, so Kadr5 is entered only with an
                    // equation from 1 to 27.
                    if (NumPrEq <= 0 || NumPrEq > 27)
                        return frame_failed(err_investigated_equation);
                    k = Kadr5();
                }
                if (k != 0) return 1;
                if (quitting()) return 0;
                // Back from a frame that drew the whole screen: draw this one again.
                UseMenu(m);
                r = draw_frame(3, pxmax - 3, pymax - 16);
                if (r != 0) return frame_failed(r);
                // The redraw wiped win_reduced. Without this reset an incomplete model, with np0
                // and NumPrEq both 0, would skip writing text 27 and leave the window empty.
                kkk = 0;
                next_pass = true;
                break;
            }
            case CH_ESC:
                return 0;
            default:
                return frame_failed(err_no_action);
            }
        }
    }
}
