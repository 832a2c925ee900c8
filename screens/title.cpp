// Title page and main menu: see title.h.
#include "screens/title.h"

#include <algorithm>
#include <string>

#include "base/errors.h"
#include "base/globals.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/fonts.h"
#include "toolkit/layout_texts.h"
#include "toolkit/frames.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pictures.h"
#include "toolkit/pointer.h"
#include "toolkit/screen_text.h"
#include "toolkit/windows.h"

namespace {

// The roles of the title page's lines ("layout.dat" gives each its left edge and
// text): who made the work, the series, the work; the version line stands where a
// telephone number would; the last line says how to go on and which key changes the
// language.
struct TitleLine {
    int font, colour, y, spacing;
};
const TitleLine title_lines[15] = {
    {1, 0, 51, 2},  {1, 0, 71, 2},  {0, 0, 91, 2},  {0, 0, 111, 2}, {1, 0, 141, 30},
    {1, 0, 161, 2}, {1, 0, 181, 2}, {1, 0, 211, 2}, {1, 5, 211, 5}, {1, 0, 241, 2},
    {1, 5, 261, 5}, {0, 0, 276, 1}, {0, 0, 288, 2}, {1, 0, 311, 2}, {0, 1, 326, 2},
};

// The language key that the last line names ("F2 — English"), for the keys beside
// the picture: read as a help line reads, its long dashes taken as dashes.
void offer_language_key(std::string line) {
    std::replace(line.begin(), line.end(), '\xB1', '-'); // "—" in code page 866
    for (const help_key& k : help_keys(line.c_str()))
        if (k.word == KEY_F2) set_frame_keys({{"F2-" + k.label, KEY_F2}});
}

} // namespace

bool Titl(const std::string& note) {
    frame_screen(7, 5, pymax - 1);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    rectangle(15, 11, 625, 339);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    setcolor(1);
    rectangle(30, 19, 610, 331);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    // The work's title names the page for what a backend shows beside the picture.
    static std::string work;
    int x_work;
    if (!title_line(11, &x_work, &work)) work.clear();
    set_frame_title(work.c_str());
    for (int n = 1; n <= 15; ++n) {
        const TitleLine& l = title_lines[n - 1];
        int x;
        std::string text;
        if (!title_line(n, &x, &text)) continue;
        if (n == 13) text += " " PHASELAB_VERSION;
        if (n == 15) offer_language_key(text);
        int spacing = l.spacing, colour = l.colour;
        if (n == 15 && !note.empty()) { // in red, cells side by side, inside the frame
            text = note.substr(0, title_note_columns);
            x = std::max(36, (640 - 8 * int(text.size())) / 2);
            spacing = 0;
            colour = 4;
        }
        UseFont(l.font, colour);
        OutTextxy(x, l.y, text.c_str(), spacing);
    }
    // The language key is taken whole; any other extended key leaves its scan code
    // waiting, as every key of this page does. A click is any key.
    pointer_scope click({pointer_anywhere(KEY_ENTER)});
    if (getch() == 0 && pending_scan_code() == SC_F2) {
        getch();
        return true;
    }
    cleardevice();
    return false;
}

int Kadr0() {
    frame_screen(7, 1);
    int r = UseWind(win_menu_picture);
    if (r != 0) return r;
    out_wind();
    OutGraf(Gr0, win_menu_picture, 1, 1);
    r = UseMenu(1);
    if (r == 0) r = menu_out();
    if (r != 0) {
        Errorg(r);
        return 0;
    }
    NulStHelp();
    OutStHelp(strip_menu);
    int m = NumMarkGo(0);
    for (;;) {
        switch (menu_key(&m)) {
        case CH_ENTER:
            if (m < 1) break; // no item marked: nothing to choose
            m = NumActiveGo(m);
            if (m == 4 && NumFizPr == 0)
                refuse(strip_no_example);
            else if (m == 5 && NumPrEq == 0)
                refuse(strip_no_model);
            else
                return m;
            break;
        case CH_ESC:
            return 0;
        case SC_F1:
            break;
        default:
            Errorg(err_no_action);
            return 0;
        }
    }
}
