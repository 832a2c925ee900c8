// Error reporters: see errors.h.
#include "base/errors.h"
#include "platform/charset.h"

#include <cstdio>
#include <string>

#include "base/globals.h"
#include "base/language.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

// Reports failures in three ways: Error prints a number and an optional detail on the console,
// startup_failure_text turns a code into a sentence without printing it, and Errorg draws a short
// line on the graphics screen. Error and Errorg hold the program until getch returns. Some
// start-up codes carry a second number, a window, a menu or a line, which startup_failure_text
// must split off before it can look up the rest. The detail is flushed before the wait so that it
// is visible while the program stands still.
void Error(int i, const std::string& detail) {
    console_printf("Error number: %d\n", i);
    // The detail holds file names as the system spells them: written unconverted.
    if (!detail.empty()) {
        std::fputs((detail + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    getch();
}

// Goes from the composed codes to the simple ones, and the order matters because their ranges
// overlap. A code that no branch knows still gets a general sentence at the end, so the result is
// never empty.
std::string startup_failure_text(int code, const std::string& file) {
    // UTF-8, as the console line is written: English or Russian by the current language.
    const bool en = current_language == language::en;
    const auto T = in_language;
    // Stands in for the file name inside sentences that need one; the closing lines test the
    // original file instead.
    const std::string f = file.empty() ? T("a data file", "файл данных") : file;
    // Integer division strips the added part: for 5037, n1000 is "5".
    const std::string n100 = std::to_string(code / 100), n1000 = std::to_string(code / 1000);
    // Window codes are 100 x code + window: 7112 is window 12 refused with code 71. They are above
    // 1000 too, so this test has to come first, or 7112 would be split as 7 and 112.
    if (code >= err_window_number * 100 && code <= err_window_end * 100 + 30 && code % 100 <= 30)
        return T("investigation window ", "окно исследования ") + std::to_string(code % 100) +
               T(" refused with code ", " отвергнуто с кодом ") + n100;
    if (code > 1000 && code % 1000 == err_row_records)
        return en ? "line " + n1000 + " of " + f + " is damaged"
                  : T("", "строка ") + n1000 + T("", " файла ") + f + T("", " повреждена");
    if (code > 1000) {
        const std::string menu =
            en ? "menu " + n1000 + " of " + f : T("", "меню ") + n1000 + T("", " файла ") + f;
        // The remainder names the fault: 5037 is menu 5 with more than 11 items. An unknown
        // remainder falls through to the next switch, where no case is above 1000, and so reaches
        // the general sentence.
        switch (code % 1000) {
        case err_menu_title_memory:
            return T("no memory for the title of ", "нет памяти для заголовка: ") + menu;
        case err_menu_item_memory:
            return T("no memory for an item text of ", "нет памяти для текста пункта: ") + menu;
        case err_menu_items:
            return menu + T(" has more than 11 items", ": больше 11 пунктов");
        case err_menu_damaged:
            return menu + T(" is damaged", " повреждено");
        // Spells out the number instead of using menu, because here the file name comes at the end
        // of the sentence.
        case err_menu_picture_record:
            return T("a picture item of menu ", "у картинки пункта меню ") + n1000 +
                   T(" has no complete record in ", " нет полной записи в файле ") + f;
        }
    }
    // Codes that differ only in the file concerned share one sentence, and f tells them apart. A
    // new code without a case here is reported only as a failed start-up.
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
    case err_layout_open:
        // The languages are built apart because the word order differs: the file name leads in
        // English and ends the sentence in Russian.
        return en ? f + " cannot be opened" : T("", "не открывается файл ") + f;
    case err_picture_memory:
        return T("no memory for the picture ", "нет памяти для картинки ") + f;
    case err_menu_number:
        return f + T(" holds more than 37 menus", ": больше 37 меню");
    case err_item_picture_memory:
        return T("no memory for an item picture of ", "нет памяти для картинки пункта: ") + f;
    case err_font_length:
        return en ? "the length of " + f + " cannot be had"
                  : T("", "не удаётся узнать длину файла ") + f;
    case err_font_memory:
        return T("no memory for the font ", "нет памяти для шрифта ") + f;
    case err_font_read:
        return en ? f + " cannot be read" : T("", "не читается файл ") + f;
    case err_font_header:
        return f + T(" is no font: bad height or width in its header, or shorter than it",
                     ": не шрифт: неверная высота или ширина в заголовке или файл короче его");
    case err_element_number:
        return f + T(": element number outside 1..9", ": номер элемента вне 1..9");
    case err_element_type:
        return f +
               T(": type number outside the element's types", ": номер типа вне типов элемента");
    case err_element_modes:
        return f + T(": number of modes outside 1..3", ": число режимов вне 1..3");
    case err_element_types:
        return f + T(": number of types outside 1..4", ": число типов вне 1..4");
    case err_model_header:
        return f + T(": a model header number out of range",
                     ": число в заголовке модели вне допустимого");
    case err_equation_end:
    case err_equ_priv_end:
    case err_element_texts_end:
        return f + T(" does not end with \"@\"", ": нет \"@\" в конце");
    case err_entry_header:
        return f + T(": entry number outside 1..40 or line count outside 1..17",
                     ": номер текста вне 1..40 или число строк вне 1..17");
    case err_element_pool:
        return f + T(" has more than 41 text lines", ": больше 41 строки текста");
    // The limit covers both catalogue files together, so they are named in the text and f is not
    // used.
    case err_equation_pool:
        return T("more than 240 text lines in equation.dat and equ_priv.dat together",
                 "больше 240 строк текста в equation.dat и equ_priv.dat вместе");
    case err_code_table_short:
        return f +
               T(" holds fewer than 33 rows of 17 integers", ": меньше 33 строк из 17 целых чисел");
    case err_code_table_row:
        return f + T(": a row out of range", ": строка вне допустимого");
    case err_model_elements:
        return f + T(": a model's element data out of range",
                     ": данные элемента модели вне допустимого");
    case err_records_short:
        return f + T(" holds fewer than 495 readable items", ": меньше 495 читаемых чисел");
    case err_archive_texts:
    case err_field_texts:
    case err_task_texts:
    case err_view_texts:
    case err_frame_texts:
        return en ? f + " cannot be opened or is damaged"
                  : T("", "не открывается или повреждён файл ") + f;
    case err_screen_buffer:
        return T("no memory for the screen-save buffer", "нет памяти для буфера экрана");
    case err_analysis_damaged:
    case err_layout_damaged:
        return en ? f + " is damaged: a text missing, unknown, repeated, without \"=\" or too long"
                  : T("", "повреждён файл ") + f +
                        T("", ": текст пропущен, неизвестен, повторён, без \"=\" или слишком "
                              "длинный");
    }
    // Without a file the sentence ends early rather than naming "a data file".
    if (en) return file.empty() ? "start-up failed" : "start-up failed reading " + file;
    return file.empty() ? T("", "запуск не удался") : T("", "запуск не удался при чтении ") + file;
}

// The small viewport serves only to clear the box. The full-screen one must be set again before
// drawing, since text coordinates count from the viewport's corner; it is also what the caller
// finds afterwards.
void Errorg(int i) {
    setviewport(290, 150, 450, 170, 0);
    clearviewport();
    setviewport(0, 0, pxmax, pymax, 0);
    // "Error: " and the closing null leave room for seven characters, so a composed code such as
    // 38038 fits; snprintf would cut a longer number.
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
