// Frame titles: the table NameKadr of two titles (slot 0 the element frame, slot 1
// the physical-law view), recorded from the current menu's active item and drawn
// centred on the screen in font slot 1. Error codes 3 and 29.
#pragma once

struct NameKadrSt {
    const char* text; // the menu item's text (kept, not copied)
    int lenth;        // length used for centring: item_lenth - 1
    int color;        // the menu's pm_c
};

extern NameKadrSt NameKadr[2];

// Records the active item of the current menu as title num_tip_kadr. 0, 3 (slot
// outside 0..1) or 29 (the menu has no active item).
int UseNameKadr(int num_tip_kadr);
// Draws title num_tip_kadr centred on the screen, base line at Ymin + 17.
void OutNameKadr(int num_tip_kadr, int Xmin, int Ymin);
