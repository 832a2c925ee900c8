// Equation catalogue: see equation_catalogue.h.
#include "catalogue/equation_catalogue.h"

#include <cstring>

#include "base/errors.h"
#include "catalogue/models.h"
#include "toolkit/fonts.h"
#include "toolkit/windows.h"

EquPriv PrEq[EQU_ENTRIES];
char TextEqu[EQU_POOL_LINES][TEXT_LINE_SIZE];

namespace {

// Pool lines used so far, one count for both files.
int pool_count = 0;

// Reads count lines into the pool, the first from its first non-blank character.
// The pool holds EQU_POOL_LINES lines for both files: more are refused rather
// than written past it.
int read_lines(FILE* f, int count, char* text[17]) {
    for (int i = 0; i < count; ++i) {
        if (pool_count == EQU_POOL_LINES) return err_equation_pool;
        read_text_line(f, TextEqu[pool_count], i == 0);
        text[i] = TextEqu[pool_count];
        ++pool_count;
    }
    return 0;
}

int read_int(FILE* f, int fallback) {
    int v;
    return std::fscanf(f, "%d", &v) == 1 ? v : fallback;
}

bool in_range(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// One model block behind its "%": header, element numbers, text lines.
int read_model(FILE* f) {
    int NFizPr = read_int(f, 0), KStY = read_int(f, 0), KStEl = read_int(f, 0),
        KpMe = read_int(f, 0);
    if (!in_range(NFizPr, 1, 6) || !in_range(KStY, 1, 17) || !in_range(KStEl, 1, 5) ||
        !in_range(KpMe, 1, 5))
        return err_model_header;
    model m{};
    m.colStY = KStY;
    m.colStEl = KStEl;
    // The element data index the element tables later: anything outside them
    // (or unreadable, -1) is refused here.
    bool ok = true;
    for (int i = 0; i < KpMe; ++i)
        ok &= in_range(m.elPunMen[i] = read_int(f, -1), 0, 9);
    for (int i = 0; i < KStEl; ++i)
        ok &= in_range(m.num_el[i] = read_int(f, -1), 1, 9);
    for (int i = 0; i < KStEl; ++i)
        ok &= in_range(m.num_tip[i] = read_int(f, -1), 0, 4);
    for (int i = 0; i < KStEl; ++i)
        ok &= in_range(m.num_sta[i] = read_int(f, -1), 0, 3);
    if (!ok) return err_model_elements;
    int r = read_lines(f, KStY, m.text);
    Mod[NFizPr - 1] = m;
    return r;
}

// One entry block behind its "%".
int read_entry(FILE* f) {
    int NEqu = read_int(f, 0), KStY = read_int(f, 0);
    if (!in_range(NEqu, 1, EQU_ENTRIES) || !in_range(KStY, 1, 17)) return err_entry_header;
    EquPriv e{};
    e.colStY = KStY;
    int r = read_lines(f, KStY, e.text);
    PrEq[NEqu - 1] = e;
    return r;
}

// Reads the blocks of one file and its end mark; bad_end when the mark is missing.
int read_blocks(const char* name, int cannot_open, int bad_end, int (*read_block)(FILE*)) {
    FILE* f = std::fopen(name, "r");
    if (!f) return cannot_open;
    int r = 0;
    int c = std::fgetc(f);
    while (c == '%' && r == 0) {
        r = read_block(f);
        if (r == 0) c = std::fgetc(f);
    }
    std::fclose(f);
    if (r != 0) return r;
    return c == '@' ? 0 : bad_end;
}

} // namespace

int LoadEqu(const char* name1, const char* name2) {
    std::memset(Mod, 0, sizeof Mod);
    std::memset(PrEq, 0, sizeof PrEq);
    std::memset(TextEqu, 0, sizeof TextEqu);
    pool_count = 0;
    int r = read_blocks(name1, err_equation_open, err_equation_end, read_model);
    if (r != 0) return r;
    return read_blocks(name2, err_equ_priv_open, err_equ_priv_end, read_entry);
}

int WriteEqu(int n_equ, int numWind) {
    const int P = numWind == win_law_text ? 2 : 6;   // line pitch beyond the cell height
    const int Q = numWind == win_law_text ? 16 : 20; // centring pitch
    int r;
    if (numWind == win_reduced) {
        r = UseWind(win_reduced_label);
        if (r != 0) return r;
        out_wind();
    }
    r = UseWind(numWind);
    if (r != 0) return r;
    out_wind();
    if (n_equ == 0 || n_equ > EQU_ENTRIES) return 0;
    if (n_equ < 0) return err_entry_negative;
    r = UseFont(1, WindCtz);
    if (r != 0) return r;
    const int H = y_font;
    const EquPriv& E = PrEq[n_equ - 1];
    const int del = (WindYlen - E.colStY * Q) / 2;
    for (int i = 0; i < E.colStY; ++i) {
        r = UseFont(1, WindCtz);
        if (r != 0) return r;
        // A line with a control sequence that cannot be carried out stays undrawn.
        if (CheckForxy(E.text[i]) == 0)
            OutForxy(WindXmin + 8, WindYmin + del + (i + 1) * H + P * i, E.text[i]);
    }
    return 0;
}
