// Investigation frame: see frame.h.
#include "investigation/frame.h"

#include <initializer_list>

#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "investigation/analysis_panel.h"
#include "investigation/archive.h"
#include "investigation/cursor.h"
#include "investigation/parameters.h"
#include "integration/dispatch.h"
#include "investigation/equation_records.h"
#include "investigation/plot_windows.h"
#include "investigation/region.h"
#include "investigation/row_records.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/errors.h"
#include "shell/globals.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"

namespace {

enum : int { KEY_UP = 72, KEY_DOWN = 80, KEY_ENTER = 13, KEY_ESC = 27 };

void draw_parameter_panel() {
    deactivate(5);
    for (int i : {15, 16, 17, 18, 21})
        window_bor(i);
    frame[18].middlex = window_x_middle(18);
    frame[18].middley = window_y_middle(18);
    window_x_mid_line(18);
    window_charac(18, 16, frame[18].middley - 5, "\x19");
    window_charac(18, 216, frame[18].middley - 5, "\x19");
}

// One action of menu 5; 0 to go on, 1 when the frame must end (error shown).
int run_action(int item) {
    switch (item) {
    case 1:
        analysis_panel();
        return 0;
    case 2: {
        draw_parameter_panel();
        OutStHelp(8);
        parametrs();
        int e = WriteEqu(NumPrEq, 5);
        if (e) {
            Errorg(e);
            return 1;
        }
        return 0;
    }
    case 3:
        OutStHelp(10);
        move_cursor(22);
        return 0;
    case 4: {
        OutStHelp(12);
        archive_before_run();
        window_cross_cursor(22);
        int e = integrate(NumPrEq);
        if (e) {
            Errorg(e * 100 + NumPrEq);
            return 1;
        }
        return 0;
    }
    case 5:
        OutStHelp(13);
        change_region();
        window_22_30();
        analysis_redraw();
        return 0;
    case 6:
        window_22_30();
        analysis_redraw();
        return 0;
    case 7:
        archive_frame();
        analysis_redraw(); // a loaded experiment cleared the windows
        return 0;
    default:
        Errorg(2);
        return 1;
    }
}

} // namespace

int Kadr5() {
    cleardevice();
    // The equation table has fifteen records; any other number is refused
    // before the record is read.
    if (NumPrEq < 1 || NumPrEq > 15) {
        Errorg(102);
        return 1;
    }
    setfillstyle(FILL_SOLID, 7);
    bar(0, 1, pxmax, pymax - 17);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    setcolor(1);
    init_current_conditions(NumPrEq - 1);
    analysis_reset();
    // Entered with a built model: its row's region and parameters.
    const bool own_row =
        NumKodRow >= 1 && NumKodRow <= KODTABL_ROWS && SKT[NumKodRow - 1].n_equ == NumPrEq;
    if (own_row) apply_row_record(NumKodRow);
    // Example 4 with equation 5: the first parameter may go down to -4.99
    // while the frame is open, unless the built model's row bounds it.
    bool lowered =
        NumFizPr == 4 && NumPrEq == 5 && !(own_row && row_records[NumKodRow - 1].has_param[0]);
    float saved_minimum = origin.minimum_param[0];
    if (lowered) origin.minimum_param[0] = -4.99f;
    for (int i : {2, 3, 4})
        window_bor(i);
    for (int i = 7; i <= 14; ++i)
        window_bor(i);
    init_origin_conditions();
    window_22_30();
    int e = WriteEqu(NumPrEq, 5);
    if (e) {
        Errorg(e);
        return 1;
    }
    e = UseMenu(5);
    if (e) {
        Errorg(e);
        return 1;
    }
    menu_out();
    NulStHelp();
    OutStHelp(1);
    int mark = NumMarkGo(0);
    for (;;) {
        int key = key_up();
        if (key == KEY_UP) {
            mark = NumMarkGo(-1);
        } else if (key == KEY_DOWN) {
            mark = NumMarkGo(1);
        } else if (key == KEY_ESC) {
            break;
        } else if (key == KEY_ENTER) {
            if (run_action(NumActiveGo(mark))) return 1;
            OutStHelp(1);
        } else {
            Errorg(2);
            return 1;
        }
    }
    if (lowered) origin.minimum_param[0] = saved_minimum;
    return 0;
}

int investigate_equation_directly(int n) {
    NumKodRow = 0; // the equation's own record
    NumFizPr = 1;
    for (const KodTabl& row : SKT) {
        if (row.n_equ == n) {
            NumFizPr = row.n_fiz;
            break;
        }
    }
    NumPrEq = n;
    return Kadr5();
}
