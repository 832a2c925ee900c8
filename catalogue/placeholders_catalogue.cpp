// Weak stand-ins for the toolkit calls of the catalogue until the toolkit lands;
// removed then.
#include "catalogue/pending_toolkit.h"

#define WEAK __attribute__((weak))
WEAK int y_font = 14;
WEAK int WindXmin = 0, WindYmin = 0, WindXlen = 0, WindYlen = 0, WindCtz = 0;
WEAK int UseFont(int, int) {
    return 0;
}
WEAK int OutForxy(int, int, const char*) {
    return 0;
}
WEAK int UseWind(int) {
    return 0;
}
WEAK void out_wind() {}
