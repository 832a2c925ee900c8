// Title page and main menu: see title.h.
#include "screens/title.h"

#include <algorithm>
#include <cstring>

#include "base/errors.h"
#include "base/globals.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/fonts.h"
#include "toolkit/frames.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pictures.h"
#include "toolkit/pointer.h"
#include "toolkit/screen_text.h"
#include "toolkit/windows.h"

namespace {

struct TitleLine {
    int font, colour, x, y, spacing;
    const char* text;
};

// The title page of the open laboratory: who made the work, the series, the work.
// The version line stands where a telephone number would; the last line says how to
// go on.
const TitleLine title_lines[15] = {
    {1, 0, 85, 51, 2, "Открытая учебная лаборатория вычислительной"},
    {1, 0, 70, 71, 2, "физики и моделирования динамических систем"},
    {0, 0, 80, 91, 2, "Отделение математического моделирования в физике"},
    {0, 0, 110, 111, 2, "Секция теории колебаний и динамики систем"},
    {1, 0, 235, 141, 30, "СЕРИЯ"},
    {1, 0, 110, 161, 2, "компьютерных лабораторных работ по физике"},
    {1, 0, 220, 181, 2, "\"Открытый практикум\""},
    {1, 0, 145, 211, 2, "Раздел:"},
    {1, 5, 265, 211, 5, "ДИНАМИЧЕСКИЕ СИСТЕМЫ"},
    {1, 0, 205, 241, 2, "Лабораторная работа 1"},
    {1, 5, 41, 261, 5, "ПОСТРОЕНИЕ И ИССЛЕДОВАНИЕ МОДЕЛЕЙ КОЛЕБАНИЙ"},
    {0, 0, 65, 276, 1, "Составители: участники открытой лаборатории phaselab"},
    {0, 0, 215, 288, 2, "Версия программы " PHASELAB_VERSION},
    {1, 0, 200, 311, 2, "Всемирная сеть, 2026"},
    {0, 1, 215, 326, 2, "Нажмите любую клавишу"},
};

} // namespace

void Titl(const char* note) {
    frame_screen(7, 5, pymax - 1);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    rectangle(15, 11, 625, 339);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    setcolor(1);
    rectangle(30, 19, 610, 331);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    set_frame_title(title_lines[10].text);
    for (const TitleLine& l : title_lines) {
        UseFont(l.font, l.colour);
        OutTextxy(l.x, l.y, l.text, l.spacing);
    }
    if (note && *note) {
        const int n = int(std::strlen(note));
        UseFont(0, 4);
        OutTextxy(std::max(34, (640 - 8 * n) / 2), 300, note, 0);
    }
    pointer_scope click({pointer_anywhere(KEY_ENTER)}); // any key, and any click
    getch();
    cleardevice();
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
