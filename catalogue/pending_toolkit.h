// Toolkit entry points the catalogue and its frames draw with (fonts, menus, framed
// windows, help strips, pictures, titles) and the investigation frame, declared here
// until their own headers are in place; weak stand-ins in placeholders_catalogue.cpp.
#pragma once

extern unsigned char* p_font;
extern int x_font, y_font, y05_font, cp;
int UseFont(int font_number, int c);
void OutTextxy(int x, int y, const char* ts, int xx);
int OutForxy(int x, int y, const char* ts);

extern int WindXmin, WindYmin, WindXlen, WindYlen, WindCtz;
int UseWind(int n);
void out_wind();

struct St_menu {
    int dx0, dy0, name_cf, name_c, name_lenth;
    char* name;
    int name_font, name_dx, item_font, item_dx;
    int x_name, y_name, xmin_name, ymin_name, xmax_name, ymax_name;
    int frame0, me_cf, me_c, xmin0, ymin0, xmax0, ymax0;
    int num_frame, pm_cf, pm_c, num_item, kr, type_item, x_lenth, y_lenth, dx_item, dy_item;
    int num_mark, dx_mark, dy_mark, num_active, act_cr, mark_active, iact_c, dx_act, dy_act;
    int x_frame[11], y_frame[11], item_lenth[11];
    char* item[11];
};
extern St_menu stn_menu[37];
extern St_menu* still;
extern int men_Vib_Mod[6], men_Tip_El[9], men_Mod_El[9][4];
int UseMenu(int num);
int menu_out();
int NumMarkStart(int num);
int NumActiveStart(int num);
int NumMarkGo(int step);
int NumActiveGo(int num);

void OutStHelp(int n);
void NulStHelp();
int key_up();

extern unsigned char *Gr0, *Gr4, *Gr7;
int LoadGraf(unsigned char* Gr, const char* NameFileGr, int ntk);
int OutGraf(const unsigned char* Gr, int numWind, int dx, int dy);

int UseNameKadr(int num_tip_kadr);
void OutNameKadr(int num_tip_kadr, int Xmin, int Ymin);

int Kadr5();
