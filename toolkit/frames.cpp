// Frame scaffolding: see frames.h.
#include "toolkit/frames.h"

#include "base/errors.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/screen_text.h"

// Draws the common background of a frame and handles its failures, refusals and menu keys. Both
// refuse and menu_key read through key_up, so the current help strip decides which codes arrive.
void frame_screen(int fill, int line, int bottom, int left, int right) {
    cleardevice();
    set_frame_title(nullptr);
    set_frame_keys({});
    setfillstyle(FILL_SOLID, fill);
    bar(left, 1, right, bottom);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    setcolor(line);
}

int frame_failed(int code) {
    Errorg(code);
    return 1;
}

void refuse(int strip) {
    OutStHelpUntilEsc(strip);
    if (!quitting()) OutStHelp(strip_menu);
}

// NumMarkGo wraps round: Up on item 1 of 5 gives 0, which becomes item 5.
int menu_key(int* mark) {
    for (;;) {
        const int key = key_up();
        if (key == SC_UP)
            *mark = NumMarkGo(-1);
        else if (key == SC_DOWN)
            *mark = NumMarkGo(+1);
        else
            return key;
    }
}
