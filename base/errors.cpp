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
    if (code >= err_window_number * 100 && code <= err_window_end * 100 + 30 && code % 100 <= 30)
        return "investigation window " + std::to_string(code % 100) + " refused with code " +
               std::to_string(code / 100);
    if (code > 1000 && code % 1000 == err_row_records)
        return "line " + std::to_string(code / 1000) + " of " + f + " is damaged";
    if (code > 1000) {
        const std::string menu = "menu " + std::to_string(code / 1000) + " of " + f;
        switch (code % 1000) {
        case err_menu_title_memory:
            return "no memory for the title of " + menu;
        case err_menu_item_memory:
            return "no memory for an item text of " + menu;
        case err_menu_items:
            return menu + " has more than 11 items";
        case err_menu_damaged:
            return menu + " is damaged";
        case err_menu_picture_record:
            return "a picture item of menu " + std::to_string(code / 1000) +
                   " has no complete record in " + f;
        }
    }
    switch (code) {
    case err_bgi_way:
    case err_menu_open:
    case err_menu_pictures_open:
    case err_font_open:
    case err_element_texts_open:
    case err_equation_open:
    case err_equ_priv_open:
    case err_code_table_open:
    case err_records_open:
    case err_analysis_open:
        return f + " cannot be opened";
    case err_picture_memory:
        return "no memory for the picture " + f;
    case err_menu_number:
        return f + " holds more than 37 menus";
    case err_item_picture_memory:
        return "no memory for an item picture of " + f;
    case err_font_length:
        return "the length of " + f + " cannot be had";
    case err_font_memory:
        return "no memory for the font " + f;
    case err_font_read:
        return f + " cannot be read";
    case err_font_header:
        return f + " is no font: bad height or width in its header, or shorter than it";
    case err_element_number:
        return f + ": element number outside 1..9";
    case err_element_type:
        return f + ": type number outside the element's types";
    case err_element_modes:
        return f + ": number of modes outside 1..3";
    case err_element_types:
        return f + ": number of types outside 1..4";
    case err_model_header:
        return f + ": a model header number out of range";
    case err_equation_end:
    case err_equ_priv_end:
    case err_element_texts_end:
        return f + " does not end with \"@\"";
    case err_entry_header:
        return f + ": entry number outside 1..40 or line count outside 1..17";
    case err_element_pool:
        return f + " has more than 41 text lines";
    case err_equation_pool:
        return "more than 240 text lines in equation.dat and equ_priv.dat together";
    case err_code_table_short:
        return f + " holds fewer than 33 rows of 17 integers";
    case err_code_table_row:
        return f + ": a row out of range";
    case err_model_elements:
        return f + ": a model's element data out of range";
    case err_records_short:
        return f + " holds fewer than 495 readable items";
    case err_archive_texts:
    case err_field_texts:
    case err_task_texts:
    case err_view_texts:
    case err_frame_texts:
        return f + " cannot be opened or is damaged";
    case err_screen_buffer:
        return "no memory for the screen-save buffer";
    case err_analysis_damaged:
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
