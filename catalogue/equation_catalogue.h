// Equation catalogue: the text entries of "equ_priv.dat" (PrEq) and the models
// of "equation.dat" (Mod, models.h), both in the one line pool TextEqu; WriteEqu
// draws an entry into a framed window. Error codes 45-50, 53, 56 (pool full) and
// 59 (a model's element data out of range).
#pragma once

#include "catalogue/element_texts.h"

struct EquPriv {
    int colStY;     // lines of the entry, 1..17; 0 when the file gave none
    char* text[17]; // the lines in TextEqu
};

// Entries 1..15 describe the reduced equations, 16..21 the examples, 22..26 the laws,
// 27 an incomplete model; from MODEL_TEXT_FIRST on, texts of built models that say
// more than their equation's entry (named by row_eq.dat).
constexpr int EQU_ENTRIES = 40;
constexpr int MODEL_TEXT_FIRST = 28;
constexpr int EQU_POOL_LINES = 240; // text lines of both files together

extern EquPriv PrEq[EQU_ENTRIES]; // entry n at index n - 1
extern char TextEqu[EQU_POOL_LINES][TEXT_LINE_SIZE];

// name1 "equation.dat", name2 "equ_priv.dat": 0, or 45-50, 56, 59.
int LoadEqu(const char* name1, const char* name2);
// Draws entry n_equ centred into framed window numWind (33 also draws its label 34):
// 0, 53 for a negative entry, or a toolkit code.
int WriteEqu(int n_equ, int numWind);
