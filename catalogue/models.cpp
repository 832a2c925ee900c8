// Models and code table: see models.h.
#include "catalogue/models.h"

#include <cstdio>

#include "base/errors.h"
#include "catalogue/element_texts.h"
#include "toolkit/fonts.h"
#include "toolkit/windows.h"

model Mod[6];
model* MMM = nullptr;
Mo0 Mo[5];
KodTabl SKT[KODTABL_ROWS];

bool slot_complete(const Mo0& s) {
    return s.tip != 0 && (s.otip == 0 || s.tip == s.otip) && s.mod >= s.smod;
}

namespace {

bool in_range(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The row is one that a model can match: example, triples of elements that
// exist (or 0 0 0 for a missing slot) and one of the fifteen equations.
bool row_valid(const KodTabl& r) {
    if (!in_range(r.n_fiz, 1, 6) || !in_range(r.n_equ, 1, 15)) return false;
    for (int j = 0; j < 5; ++j)
        if (!in_range(r.el[j], 0, 9) || !in_range(r.tip[j], 0, 4) || !in_range(r.mod[j], 0, 3))
            return false;
    return true;
}

} // namespace

int UseMo(int n_fiz) {
    if (n_fiz < 1 || n_fiz > 6) return err_example;
    MMM = &Mod[n_fiz - 1];
    for (int i = 0; i < 5; ++i) {
        if (i < MMM->colStEl) {
            Mo[i].el = MMM->num_el[i];
            Mo[i].otip = MMM->num_tip[i];
            Mo[i].smod = MMM->num_sta[i];
        } else {
            Mo[i].el = 0;
        }
        Mo[i].tip = 0;
        Mo[i].mod = 0;
    }
    return 0;
}

void KorrMo(int el, int tip, int mod) {
    if (!MMM) return;
    for (int i = 0; i < MMM->colStEl; ++i) {
        if (Mo[i].el == el && (Mo[i].otip == 0 || Mo[i].otip == tip)) {
            Mo[i].tip = tip;
            Mo[i].mod = mod;
            return;
        }
    }
}

int WriteMod() {
    int r = UseWind(win_model_label);
    if (r != 0) return r;
    out_wind();
    r = UseWind(win_model);
    if (r != 0) return r;
    out_wind();
    if (!MMM) return 1;
    r = UseFont(1, WindCtz);
    if (r != 0) return r;
    const int H = y_font;
    const int del = (WindYlen - (MMM->colStEl + MMM->colStY) * 20) / 2;
    for (int i = 0; i < MMM->colStY; ++i) {
        if (!MMM->text[i]) continue;
        // A line with a control sequence that cannot be carried out stays undrawn.
        if (CheckForxy(MMM->text[i]) == 0)
            OutForxy(WindXmin + 8, WindYmin + del + (i + 1) * H + 6 * i, MMM->text[i]);
    }
    int incomplete = 0;
    for (int i = 0; i < MMM->colStEl; ++i) {
        const Mo0& s = Mo[i];
        if (!slot_complete(s)) {
            ++incomplete;
            continue;
        }
        // A choice the element texts do not cover (element, type or mode outside
        // the table, or a mode the file left out) leaves its row empty.
        if (!in_range(s.el, 1, 9) || !in_range(s.tip, 1, 4) || !in_range(s.mod, 1, 3)) continue;
        const char* text = ElMod[s.el - 1][s.tip - 1].text[s.mod - 1];
        if (!text) continue;
        r = UseFont(1, WindCtz);
        if (r != 0) return r;
        if (CheckForxy(text) == 0)
            OutForxy(WindXmin + 8, WindYmin + del + MMM->colStY * 20 + (i + 1) * H + 6 * i, text);
    }
    return incomplete == 0 ? 0 : 1;
}

int UseNumEl(int num_pun_men) {
    if (!MMM || num_pun_men < 1 || num_pun_men > 5) return 0;
    return MMM->elPunMen[num_pun_men - 1];
}

int LoadKTab(const char* nameFile) {
    FILE* f = std::fopen(nameFile, "r");
    if (!f) return err_code_table_open;
    int result = 0;
    for (int r = 0; r < KODTABL_ROWS && result == 0; ++r) {
        KodTabl row{};
        int* fields[17] = {&row.n_fiz};
        for (int j = 0; j < 5; ++j) {
            fields[1 + 3 * j] = &row.el[j];
            fields[2 + 3 * j] = &row.tip[j];
            fields[3 + 3 * j] = &row.mod[j];
        }
        fields[16] = &row.n_equ;
        int n = 0;
        while (n < 17 && std::fscanf(f, "%d", fields[n]) == 1)
            ++n;
        // A short or damaged table is refused rather than matched as garbage.
        if (n != 17)
            result = err_code_table_short;
        else if (!row_valid(row))
            result = err_code_table_row;
        else
            SKT[r] = row;
    }
    std::fclose(f);
    return result;
}

int UseNumRow(int n_fiz) {
    if (n_fiz < 1 || n_fiz > 6) return 0;
    for (int r = 0; r < KODTABL_ROWS; ++r) {
        const KodTabl& row = SKT[r];
        if (row.n_fiz != n_fiz) continue;
        bool match = true;
        for (int j = 0; j < 5 && match; ++j)
            match = row.el[j] == Mo[j].el && row.tip[j] == Mo[j].tip && row.mod[j] == Mo[j].mod;
        if (match) return r + 1;
    }
    return 0;
}

int UseNumEq(int n_fiz) {
    const int r = UseNumRow(n_fiz);
    return r ? SKT[r - 1].n_equ : 0;
}
