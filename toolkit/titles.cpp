// Frame titles: see titles.h.
#include "toolkit/titles.h"

#include "base/errors.h"
#include "base/globals.h"
#include "toolkit/fonts.h"
#include "toolkit/menus.h"
#include "toolkit/screen_text.h"

// Holds two titles between the menu that supplies them and the frame that draws them. UseNameKadr
// must fill a slot before OutNameKadr draws it, and the item's text must stay alive meanwhile.
NameKadrSt NameKadr[2];

int UseNameKadr(int num_tip_kadr) {
    if (num_tip_kadr < 0 || num_tip_kadr > 1) return err_help_strip;
    int a = still->num_active;
    if (a < 1 || a > still->num_item) return err_title_no_active;
    NameKadrSt& t = NameKadr[num_tip_kadr];
    t.text = still->item[a - 1];
    t.lenth = still->item_lenth[a - 1] - 1;
    t.color = still->pm_c;
    return 0;
}

void OutNameKadr(int num_tip_kadr, int, int Ymin) {
    if (num_tip_kadr < 0 || num_tip_kadr > 1) return;
    const NameKadrSt& t = NameKadr[num_tip_kadr];
    // Length 10 counts as 13 * 10 + 20 = 150 pixels; the text starts 10 inside that span.
    int x = (pxmax - 13 * t.lenth - 20) / 2 + 10;
    set_frame_title(t.text);
    if (UseFont(1, t.color) == 0) OutTextxy(x, Ymin + 17, t.text, 5);
}
