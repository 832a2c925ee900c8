// Element browser: see element_browser.h.
#include "screens/element_browser.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/errors.h"
#include "base/globals.h"
#include "catalogue/element_texts.h"
#include "catalogue/models.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/frames.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pictures.h"
#include "toolkit/pointer.h"
#include "toolkit/screen_text.h"
#include "toolkit/titles.h"
#include "toolkit/windows.h"

namespace {

constexpr int dlm = 11; // types menu of element e is menu e + dlm

// The frame's state between its steps.
struct ElementFrame {
    int nm = 0;  // types menu
    int nt = 0;  // chosen type
    int nmm = 0; // modes menu of nt
    int mod = 0; // chosen mode
    int ntt = 1; // mode digit of the picture name
    int men = 1; // menu in focus: 1 types, 2 modes
    // The screen under the picture window and its margin; freed however the frame ends.
    std::unique_ptr<unsigned char, decltype(&std::free)> Ref{nullptr, &std::free};
    int Wxd = 0, Wyd = 0;
    char nam[11] = "dem   .get";
};

// The modes menu of type nt, or 0 when the tables hold none for it.
int modes_menu(int nt) {
    if (nt < 1 || nt > 4) return 0;
    return men_Mod_El[NumEl - 1][nt - 1];
}

// Selects the modes menu of the chosen type with mode 1 active and no mark, draws
// it, writes the text of the choice into win_element_line and selects the types menu again.
int show_modes(ElementFrame& k) {
    k.nmm = modes_menu(k.nt);
    if (k.nmm == 0) return err_model_elements;
    int r = UseMenu(k.nmm);
    if (r != 0) return r;
    k.mod = NumActiveStart(1);
    NumMarkStart(0);
    r = menu_out();
    if (r != 0) return r;
    r = UseWind(win_element_line);
    if (r == 0) r = WriteModEl(NumEl, k.nt, k.mod);
    if (r == 0) r = UseMenu(k.nm);
    return r;
}

// Loads and shows the picture of the current choice: 0 when it is shown (or
// missing), else the code of LoadGraf.
int show_picture(ElementFrame& k) {
    element_picture_name(k.nam, k.nm, k.nt, k.ntt, k.men == 2);
    int r = LoadGraf(Gr7, k.nam, 7);
    if (r != 0) return r;
    UseWind(win_element_picture);
    out_wind();
    if (OutGraf(Gr7, win_element_picture, 1, 1)) {
        setlinestyle(LINE_SOLID, 0, LINE_THICK);
        setcolor(1);
        rectangle(WindXmin - 1, WindYmin - 1, WindXmin + WindXlen, WindYmin + WindYlen);
        setcolor(15);
        rectangle(WindXmin - 4, WindYmin - 4, WindXmin + WindXlen + 3, WindYmin + WindYlen + 3);
    }
    return 0;
}

} // namespace

void element_picture_name(char nam[11], int nm, int nt, int ntt, bool mode_chosen) {
    std::memcpy(nam, "dem   .get", 11);
    nam[3] = char('0' + nm - dlm);
    nam[4] = char('0' + nt);
    nam[5] = char('0' + ntt);
    // Element 8, type 1, mode 1 has its own picture when the mode was chosen.
    if (mode_chosen && nam[3] == '8' && nam[4] == '1' && nam[5] == '1') nam[5] = '3';
}

int Kadr3() {
    frame_screen(7, 1, pymax - 1);
    int r = UseMenu(4);
    if (r == 0) r = menu_out();
    if (r != 0) return frame_failed(r);
    NulStHelp();
    OutStHelp(strip_menu);
    for (;;) {
        int m = NumMarkGo(0);
        bool again = false;
        while (!again) {
            switch (menu_key(&m)) {
            case CH_ENTER:
                if (m < 1) break; // no item marked: nothing to open
                m = NumActiveGo(m);
                r = UseNameKadr(0);
                if (r != 0) return frame_failed(r);
                NumEl = m;
                if (Kadr7() != 0) return 1;
                UseMenu(4);
                OutStHelp(strip_menu);
                again = true;
                break;
            case CH_ESC:
                return 0;
            default:
                return frame_failed(err_no_action);
            }
        }
    }
}

int Kadr7() {
    // The element indexes the menu tables: an element they do not hold is refused
    // before anything is drawn.
    if (NumEl < 1 || NumEl > 9) return frame_failed(err_model_elements);
    if (!GW) {
        Error(err_background_memory);
        return 1;
    }
    ElementFrame k;
    // The frame below keeps its title once this one closes.
    struct title_kept {
        const char* text = frame_title();
        ~title_kept() { set_frame_title(text); }
    } title_kept;
    getimage(WXGW, WYGW, WXGW + DXGW - 1, WYGW + DYGW, GW);
    setfillstyle(FILL_SOLID, 3);
    bar(0, 151, 640, 332);
    bar(0, pymax - 17, pxmax, pymax - 1);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    setcolor(1);
    OutNameKadr(0, (pxmax - 206) / 2, 153);

    k.nm = men_Tip_El[NumEl - 1];
    int r = UseMenu(k.nm);
    if (r != 0) return frame_failed(r);
    k.nt = still->num_active;
    // A types menu without an active item opens on type 1.
    if (k.nt == 0) k.nt = NumActiveStart(1);
    r = menu_out();
    if (r != 0) return frame_failed(r);
    r = show_modes(k);
    if (r != 0) return frame_failed(r);

    NulStHelp();
    OutStHelp(strip_element_frame);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    setcolor(0);
    rectangle(0, 151, 640, 347);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    setcolor(1);

    r = UseWind(win_element_picture);
    if (r != 0) return frame_failed(r);
    const int left = WindXmin - 5, top = WindYmin - 5;
    const int right = WindXmin + WindXlen + 5, bottom = WindYmin + WindYlen + 5;
    k.Ref.reset(static_cast<unsigned char*>(std::malloc(imagesize(left, top, right, bottom))));
    if (!k.Ref) {
        // The menus stay loaded: the main menu is drawn once more before the end.
        Error(err_background_memory);
        return 1;
    }
    getimage(left, top, right, bottom, k.Ref.get());
    k.Wxd = left;
    k.Wyd = top;

    k.ntt = 1;
    r = show_picture(k);
    if (r != 0) return r;

    k.men = 1;
    int n = NumMarkGo(0); // the types menu's mark
    // A click on the menu not in focus brings it into focus first, as Up and Down do.
    pointer_scope clicks({menu_focus_area(&k.nm, KEY_UP), menu_focus_area(&k.nmm, KEY_DOWN)});
    for (bool done = false; !done;) {
        switch (key_up()) {
        case SC_UP:
            if (k.men == 1) break;
            NumMarkGo(1000);
            UseMenu(k.nm);
            n = NumMarkGo(2000);
            k.men = 1;
            break;
        case SC_DOWN: {
            if (k.men == 2) break;
            NumMarkGo(1000);
            k.nt = still->num_active;
            k.nmm = modes_menu(k.nt);
            if (k.nmm == 0) return frame_failed(err_model_elements);
            r = UseMenu(k.nmm);
            if (r != 0) return frame_failed(r);
            NumActiveStart(1);
            NumMarkStart(1);
            n = NumMarkGo(2000);
            k.men = 2;
            break;
        }
        case SC_LEFT:
            n = NumMarkGo(-1);
            break;
        case SC_RIGHT:
            n = NumMarkGo(+1);
            break;
        case CH_ENTER:
            if (n < 1) break; // no item marked: nothing to choose
            n = NumActiveGo(n);
            putimage(k.Wxd, k.Wyd, k.Ref.get(), COPY_PUT);
            if (k.men == 1) {
                k.nt = n;
                r = show_modes(k);
                if (r != 0) return frame_failed(r);
                k.ntt = 1;
            } else {
                k.mod = n;
                r = UseWind(win_element_line);
                if (r == 0) r = WriteModEl(NumEl, k.nt, k.mod);
                if (r != 0) return frame_failed(r);
                KorrMo(NumEl, k.nt, k.mod);
                k.ntt = n;
            }
            r = show_picture(k);
            if (r != 0) return r;
            break;
        case CH_ESC:
            done = true;
            break;
        default:
            return frame_failed(err_no_action);
        }
    }
    // Left because the program ends: nothing more is drawn.
    if (!quitting()) {
        putimage(k.Wxd, k.Wyd, k.Ref.get(), COPY_PUT);
        putimage(WXGW, WYGW, GW, COPY_PUT);
    }
    k.Ref.reset();
    std::free(Gr7);
    Gr7 = nullptr;
    return 0;
}
