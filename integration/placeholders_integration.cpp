// Weak stand-ins for the workspace and toolkit entry points the integrators
// call, until their modules land; removed then.
#include "integration/ui_calls.h"
#include "platform/keyboard.h"

#define WEAK __attribute__((weak))
WEAK int get_che() {
    return bioskey(0);
}
WEAK void window_23_24() {}
WEAK void window_22_25_30() {}
WEAK void display_digit(int, int, int, float) {}
WEAK void display_char_extrem(int, int, int, float, float) {}
WEAK void display_ver_extrem(int, int, int, float, float) {}
WEAK int fl_max = 0;
WEAK void display_faza_window(int, float, float) {}
WEAK void display_XT_window(int, float, float) {}
WEAK void display_YT_window(int, float, float) {}
WEAK void OutStHelp(int) {}
