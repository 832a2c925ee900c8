// Error reporters: see errors.h.
#include "base/errors.h"

#include <cstdio>
#include <string>

#include "base/globals.h"
#include "base/language.h"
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
    // UTF-8, as the console line is written: English or Russian by the current language.
    const bool en = current_language == language::en;
    auto T = [en](const char* english, const char8_t* russian) {
        return std::string(en ? english : reinterpret_cast<const char*>(russian));
    };
    const std::string f = file.empty() ? T("a data file", u8"файл данных") : file;
    const std::string n100 = std::to_string(code / 100), n1000 = std::to_string(code / 1000);
    if (code >= 7000 && code <= 7230 && code % 100 <= 30)
        return T("investigation window ", u8"окно исследования ") + std::to_string(code % 100) +
               T(" refused with code ", u8" отвергнуто с кодом ") + n100;
    if (code > 1000 && code % 1000 == 62)
        return en ? "line " + n1000 + " of " + f + " is damaged"
                  : T("", u8"строка ") + n1000 + T("", u8" файла ") + f + T("", u8" повреждена");
    if (code > 1000) {
        const std::string menu =
            en ? "menu " + n1000 + " of " + f : T("", u8"меню ") + n1000 + T("", u8" файла ") + f;
        switch (code % 1000) {
        case 21:
            return T("no memory for the title of ", u8"нет памяти для заголовка: ") + menu;
        case 22:
            return T("no memory for an item text of ", u8"нет памяти для текста пункта: ") + menu;
        case 37:
            return menu + T(" has more than 11 items", u8": больше 11 пунктов");
        case 38:
            return menu + T(" is damaged", u8" повреждено");
        case 39:
            return T("a picture item of menu ", u8"у картинки пункта меню ") + n1000 +
                   T(" has no complete record in ", u8" нет полной записи в файле ") + f;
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
    case 122:
        return en ? f + " cannot be opened" : T("", u8"не открывается файл ") + f;
    case 7:
        return T("no memory for the picture ", u8"нет памяти для картинки ") + f;
    case 26:
        return f + T(" holds more than 37 menus", u8": больше 37 меню");
    case 27:
        return T("no memory for an item picture of ", u8"нет памяти для картинки пункта: ") + f;
    case 31:
        return en ? "the length of " + f + " cannot be had"
                  : T("", u8"не удаётся узнать длину файла ") + f;
    case 32:
        return T("no memory for the font ", u8"нет памяти для шрифта ") + f;
    case 33:
        return en ? f + " cannot be read" : T("", u8"не читается файл ") + f;
    case 36:
        return f + T(" is no font: bad height or width in its header, or shorter than it",
                     u8" — не шрифт: неверная высота или ширина в заголовке или файл короче его");
    case 41:
        return f + T(": element number outside 1..9", u8": номер элемента вне 1..9");
    case 42:
        return f +
               T(": type number outside the element's types", u8": номер типа вне типов элемента");
    case 43:
        return f + T(": number of modes outside 1..3", u8": число режимов вне 1..3");
    case 44:
        return f + T(": number of types outside 1..4", u8": число типов вне 1..4");
    case 46:
        return f + T(": a model header number out of range",
                     u8": число в заголовке модели вне допустимого");
    case 47:
    case 50:
    case 52:
        return f + T(" does not end with \"@\"", u8": нет \"@\" в конце");
    case 49:
        return f + T(": entry number outside 1..40 or line count outside 1..17",
                     u8": номер текста вне 1..40 или число строк вне 1..17");
    case 55:
        return f + T(" has more than 41 text lines", u8": больше 41 строки текста");
    case 56:
        return T("more than 240 text lines in equation.dat and equ_priv.dat together",
                 u8"больше 240 строк текста в equation.dat и equ_priv.dat вместе");
    case 57:
        return f + T(" holds fewer than 33 rows of 17 integers",
                     u8": меньше 33 строк из 17 целых чисел");
    case 58:
        return f + T(": a row out of range", u8": строка вне допустимого");
    case 59:
        return f + T(": a model's element data out of range",
                     u8": данные элемента модели вне допустимого");
    case 61:
        return f + T(" holds fewer than 495 readable items", u8": меньше 495 читаемых чисел");
    case 65:
        return en ? f + " cannot be opened or is damaged"
                  : T("", u8"не открывается или повреждён файл ") + f;
    case 103:
        return T("no memory for the screen-save buffer", u8"нет памяти для буфера экрана");
    case 121:
    case 123:
        return en ? f + " is damaged: a text missing, unknown, repeated, without \"=\" or too long"
                  : T("", u8"повреждён файл ") + f +
                        T("", u8": текст пропущен, неизвестен, повторён, без \"=\" или слишком "
                              u8"длинный");
    }
    if (en) return file.empty() ? "start-up failed" : "start-up failed reading " + file;
    return file.empty() ? T("", u8"запуск не удался")
                        : T("", u8"запуск не удался при чтении ") + file;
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
