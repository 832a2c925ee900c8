// Error reporters: see errors.h.
#include "shell/errors.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shell/globals.h"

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
    // From its top-left corner across, whatever text settings the frame left: the
    // text stays inside the cleared box.
    settextjustify(JUSTIFY_LEFT, JUSTIFY_TOP);
    settextstyle(FONT_BUILTIN, TEXT_ACROSS, 1);
    outtextxy(300, 160, buf);
    getch();
    getch();
}
