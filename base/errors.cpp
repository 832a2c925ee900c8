// Error reporters: see errors.h.
#include "base/errors.h"

#include <cstdio>

#include "base/globals.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

void Error(int i) {
    console_printf("Error number: %d\n", i);
    getch();
}

void Errorg(int i) {
    setviewport(290, 150, 450, 170, 0);
    clearviewport();
    setviewport(0, 0, pxmax, pymax, 0);
    char buf[15];
    std::snprintf(buf, sizeof buf, "Error: %d", i);
    outtextxy(300, 160, buf);
    getch();
    getch();
}
