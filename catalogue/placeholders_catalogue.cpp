// Weak stand-ins for the toolkit calls of the catalogue and its frames, and for the
// investigation frame, until those land; removed then.
#include "catalogue/pending_toolkit.h"

// Every definition here is weak, so a strong one of the same name linked into the program replaces
// it without a duplicate-symbol error. Drawing calls do nothing, the loaders report 0 without
// filling a buffer, and the mark and active-item calls hand back their argument without touching
// the menu tables.
#define WEAK __attribute__((weak))
WEAK unsigned char* p_font = nullptr;
WEAK int x_font = 8, y_font = 14, y05_font = 7, cp = 0;
WEAK int UseFont(int, int) {
    return 0;
}
WEAK void OutTextxy(int, int, const char*, int) {}
WEAK int OutForxy(int, int, const char*) {
    return 0;
}
WEAK int WindXmin = 0, WindYmin = 0, WindXlen = 0, WindYlen = 0, WindCtz = 0;
WEAK int UseWind(int) {
    return 0;
}
WEAK void out_wind() {}
WEAK St_menu stn_menu[37];
// Starts at the first menu rather than null, so reading through it is valid before a menu is
// chosen.
WEAK St_menu* still = stn_menu;
WEAK int men_Vib_Mod[6], men_Tip_El[9], men_Mod_El[9][4];
WEAK int UseMenu(int) {
    return 0;
}
WEAK int menu_out() {
    return 0;
}
WEAK int NumMarkStart(int num) {
    return num;
}
WEAK int NumActiveStart(int num) {
    return num;
}
WEAK int NumMarkGo(int step) {
    return step;
}
WEAK int NumActiveGo(int num) {
    return num;
}
WEAK void OutStHelp(int) {}
WEAK void NulStHelp() {}
WEAK int key_up() {
    return 27;
}
WEAK unsigned char *Gr0 = nullptr, *Gr4 = nullptr, *Gr7 = nullptr;
WEAK int LoadGraf(unsigned char*, const char*, int) {
    return 0;
}
WEAK int OutGraf(const unsigned char*, int, int, int) {
    return 0;
}
WEAK int UseNameKadr(int) {
    return 0;
}
WEAK void OutNameKadr(int, int, int) {}
WEAK int Kadr5() {
    return 0;
}
