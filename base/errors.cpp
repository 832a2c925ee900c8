// Error reporters: see errors.h.
#include "base/errors.h"

#include <cstdio>
#include <string>

#include "base/globals.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

void Error(int i, const std::string& detail) {
    console_printf("Error number: %d\n", i);
    // The detail holds file names as the system spells them: written unconverted.
    if (!detail.empty()) {
        std::fputs((detail + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    getch();
}

std::string startup_failure_text(int code, const std::string& file) {
    const std::string f = file.empty() ? std::string("a data file") : file;
    if (code >= 7000 && code <= 7230 && code % 100 <= 30)
        return "investigation window " + std::to_string(code % 100) + " refused with code " +
               std::to_string(code / 100);
    if (code > 1000 && code % 1000 == 62)
        return "line " + std::to_string(code / 1000) + " of " + f + " is damaged";
    if (code > 1000) {
        const std::string menu = "menu " + std::to_string(code / 1000) + " of " + f;
        switch (code % 1000) {
        case 21:
            return "no memory for the title of " + menu;
        case 22:
            return "no memory for an item text of " + menu;
        case 37:
            return menu + " has more than 11 items";
        case 38:
            return menu + " is damaged";
        case 39:
            return "a picture item of menu " + std::to_string(code / 1000) +
                   " has no complete record in " + f;
        }
    }
    switch (code) {
    case 4:
    case 20:
    case 24:
    case 30:
    case 40:
    case 45:
    case 48:
    case 54:
    case 60:
    case 120:
        return f + " cannot be opened";
    case 7:
        return "no memory for the picture " + f;
    case 26:
        return f + " holds more than 37 menus";
    case 27:
        return "no memory for an item picture of " + f;
    case 31:
        return "the length of " + f + " cannot be had";
    case 32:
        return "no memory for the font " + f;
    case 33:
        return f + " cannot be read";
    case 36:
        return f + " is no font: bad height or width in its header, or shorter than it";
    case 41:
        return f + ": element number outside 1..9";
    case 42:
        return f + ": type number outside the element's types";
    case 43:
        return f + ": number of modes outside 1..3";
    case 44:
        return f + ": number of types outside 1..4";
    case 46:
        return f + ": a model header number out of range";
    case 47:
    case 50:
    case 52:
        return f + " does not end with \"@\"";
    case 49:
        return f + ": entry number outside 1..40 or line count outside 1..17";
    case 55:
        return f + " has more than 41 text lines";
    case 56:
        return "more than 240 text lines in equation.dat and equ_priv.dat together";
    case 57:
        return f + " holds fewer than 33 rows of 17 integers";
    case 58:
        return f + ": a row out of range";
    case 59:
        return f + ": a model's element data out of range";
    case 61:
        return f + " holds fewer than 495 readable items";
    case 65:
        return f + " cannot be opened or is damaged";
    case 103:
        return "no memory for the screen-save buffer";
    case 121:
        return f + " is damaged: a text missing, unknown, repeated, without \"=\" or too long";
    }
    return file.empty() ? "start-up failed" : "start-up failed reading " + file;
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
