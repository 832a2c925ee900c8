// Weak stand-ins for entry points of neighbouring modules that are not in the
// tree yet; each is replaced by the real definition when it lands.
#include "investigation/pending.h"

#define WEAK __attribute__((weak))

WEAK window_frame frame[46];
WEAK int make_window(int, const char*, int, int, int, int, int, int, int, int, int, int, int) {
    return 0;
}
WEAK int UseFont(int, int) {
    return 0;
}
WEAK void OutTextxy(int, int, const char*, int) {}
WEAK int UseMenu(int) {
    return 0;
}
WEAK int menu_out() {
    return 0;
}
WEAK int NumMarkGo(int) {
    return 1;
}
WEAK int NumActiveGo(int num) {
    return num;
}
WEAK void OutStHelp(int) {}
WEAK void NulStHelp() {}
WEAK int key_up() {
    return 27;
}
