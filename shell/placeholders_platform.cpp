// Weak stand-ins for entry points whose modules are not in place yet; each
// goes as soon as the real definition lands.
#include "shell/pending_entry_points.h"

#include "platform/keyboard.h"

#define WEAK __attribute__((weak))
WEAK int LoadFont(const char*, int) {
    return 0;
}
WEAK void NullFont() {}
WEAK int Load_Menu(const char*, const char*) {
    return 0;
}
WEAK void UseNumberMenu() {}
WEAK int UseMenu(int) {
    return 0;
}
WEAK void NullMenu() {}
WEAK void NulStHelp() {}
WEAK void OutStHelp(int) {}
WEAK int key_up() {
    return 27;
}
WEAK unsigned char* Gr0 = nullptr;
WEAK void StartGraf() {}
WEAK int LoadGraf(unsigned char*, const char*, int) {
    return 0;
}
WEAK void NullGraf() {}
WEAK void define_framed_windows() {}
WEAK void define_investigation_windows(int*) {}
WEAK void define_help_strips() {}
WEAK int origin_conditions(int) {
    return 0;
}
WEAK void Titl() {
    getch();
} // the title waits for a key
WEAK int Kadr0() { // the main menu: Esc ends
    while (getch() != 27) {
    }
    return 0;
}
WEAK int Kadr1() {
    return 0;
}
WEAK int Kadr2() {
    return 0;
}
WEAK int Kadr3() {
    return 0;
}
WEAK int Kadr4() {
    return 0;
}
WEAK int Kadr5() {
    return 0;
}
WEAK int investigate_equation_directly(int) {
    return 0;
}
