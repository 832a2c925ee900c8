// Element texts: see element_texts.h.
#include "catalogue/element_texts.h"

#include <cstring>

#include "base/errors.h"
#include "toolkit/fonts.h"
#include "toolkit/windows.h"

elem ElMod[9][4];
elem ModEl[9][4];
char TextElMod[ELEM_POOL_LINES][TEXT_LINE_SIZE];
char TextModEl[ELEM_POOL_LINES][TEXT_LINE_SIZE];

void read_text_line(FILE* f, char* line, bool skip_blanks) {
    if (skip_blanks && std::fscanf(f, " ") == EOF) {
        line[0] = '\0';
        return;
    }
    // A longer line is split: its rest is what the next read finds.
    if (!std::fgets(line, TEXT_LINE_SIZE - 1, f)) line[0] = '\0';
}

namespace {

// Reads two integers; a field that is not a number reads as 0, which every
// range check refuses.
void read_pair(FILE* f, int* a, int* b) {
    *a = 0;
    *b = 0;
    if (std::fscanf(f, "%d", a) == 1 && std::fscanf(f, "%d", b) != 1) *b = 0;
}

// Reads the element blocks and the end mark of an open file.
int read_element_blocks(FILE* f, elem table[9][4], char pool[][TEXT_LINE_SIZE]) {
    int line_count = 0;
    int c = std::fgetc(f);
    while (c == '%') {
        int el, kolTip;
        read_pair(f, &el, &kolTip);
        if (el < 1 || el > 9) return err_element_number;
        if (kolTip < 1 || kolTip > 4) return err_element_types;
        for (int t = 0; t < kolTip; ++t) {
            int tip, kolMod;
            read_pair(f, &tip, &kolMod);
            if (tip < 1 || tip > kolTip) return err_element_type;
            if (kolMod < 1 || kolMod > 3) return err_element_modes;
            for (int m = 0; m < kolMod; ++m) {
                // The pool holds 41 lines for the whole file: a file with more is
                // refused rather than written past the pool.
                if (line_count == ELEM_POOL_LINES) return err_element_pool;
                read_text_line(f, pool[line_count], m == 0);
                table[el - 1][tip - 1].text[m] = pool[line_count];
                ++line_count;
            }
        }
        c = std::fgetc(f);
    }
    return c == '@' ? 0 : err_element_texts_end;
}

// The one loader behind LoadElMod and LoadModEl.
int load_element_texts(const char* nameFile, elem table[9][4], char pool[][TEXT_LINE_SIZE]) {
    std::memset(table, 0, sizeof(elem) * 9 * 4);
    std::memset(pool, 0, sizeof(char) * ELEM_POOL_LINES * TEXT_LINE_SIZE);
    FILE* f = std::fopen(nameFile, "r");
    if (!f) return err_element_texts_open;
    int result = read_element_blocks(f, table, pool);
    std::fclose(f);
    return result;
}

} // namespace

int LoadElMod(const char* nameFile) {
    return load_element_texts(nameFile, ElMod, TextElMod);
}

int LoadModEl(const char* nameFile) {
    return load_element_texts(nameFile, ModEl, TextModEl);
}

int WriteModEl(int el, int tip, int mod) {
    int x = WindXmin;
    int y = WindYmin;
    int r = UseWind(win_element_line);
    if (r != 0) return r;
    out_wind();
    if (el == 0) return 0;
    r = UseFont(1, WindCtz);
    if (r != 0) return r;
    // The browser's menus may offer a combination the file left out.
    if (el < 1 || el > 9 || tip < 1 || tip > 4 || mod < 1 || mod > 3) return 0;
    const char* text = ModEl[el - 1][tip - 1].text[mod - 1];
    if (!text) return 0;
    return OutForxy(x + 3, y + 17, text);
}
