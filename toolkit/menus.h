// Menus: the table stn_menu (37 menus, numbered from 1), the current menu still
// and the menu-number tables of model building. Reads "menu.dat" and "menu_g.dat";
// error codes 20-27 and 37-39 (docs/error-codes.md). Draws with the fonts (toolkit/fonts.h).
#pragma once

struct St_menu {
    int dx0, dy0;           // offset added to every x (dx0) and y (dy0 + 1) read
    int name_cf, name_c;    // title box fill; title box outline and title text
    int name_lenth;         // size of the title buffer (length + 1)
    char* name;             // the title
    int name_font, name_dx; // title font slot and extra spacing
    int item_font, item_dx; // item font slot and extra spacing
    int x_name, y_name;     // place of the title text
    int xmin_name, ymin_name, xmax_name, ymax_name; // title box
    int frame0;                     // 1: background box drawn; 0: every item gets a bar
    int me_cf, me_c;                // background box fill and outline
    int xmin0, ymin0, xmax0, ymax0; // background box
    int num_frame;                  // with a background box: leading items with a bar
    int pm_cf, pm_c;                // item bar fill; item text and outline colour
    int num_item;                   // number of items (at most 11)
    int kr;                         // nonzero: outline around each item box
    int type_item;                  // 0: text items; otherwise pictures
    int x_lenth, y_lenth;           // size of an item box
    int dx_item, dy_item;           // offset of the content inside its box
    int num_mark;                   // marked item 1..num_item, 0 none
    int dx_mark, dy_mark;           // margin of the mark frame
    int num_active;                 // active item 1..num_item, 0 none
    int act_cr;                     // colour of the mark frame
    int mark_active;                // 1: the active item gets a bar at its left
    int iact_c;                     // colour of that bar
    int dx_act, dy_act;             // its width and its inset from top and bottom
    int x_frame[11], y_frame[11];   // top-left of each item box
    int item_lenth[11];             // text items: buffer size (length + 1)
    char* item[11];                 // item text, or picture in the saved-image layout
};

extern St_menu stn_menu[37];
extern St_menu* still;
extern int men_Vib_Mod[6], men_Tip_El[9], men_Mod_El[9][4];

// Reads every menu from the menu file and the picture file. 0, 20, 24, 26, 27,
// 1000 n + 21/22 (no memory, menu n), 1000 n + 37 (more than 11 items),
// 1000 n + 38 (damaged block), 1000 n + 39 (damaged picture record).
int Load_Menu(const char* FileMenu, const char* FileGraf);
// Makes menu num (1..37) current. 0, or 26.
int UseMenu(int num);
// Draws the current menu. 0, or the code of a failed UseFont.
int menu_out();
// Preset the mark / the active item without drawing (0 when num is not 0..num_item).
int NumMarkStart(int num);
int NumActiveStart(int num);
// Moves the mark by step (0: no change; 1000: to the active item; 2000: redraw).
int NumMarkGo(int step);
// Makes item num active; num, or 0 when it is not an item.
int NumActiveGo(int num);
// Fills men_Vib_Mod, men_Tip_El and men_Mod_El.
void UseNumberMenu();
// Releases every title, item text and item picture.
void NullMenu();
