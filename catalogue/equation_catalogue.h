// Equation catalogue: the 27 text entries of "equ_priv.dat" (PrEq) and the models
// of "equation.dat" (Mod, models.h), both in the one line pool TextEqu; WriteEqu
// draws an entry into a framed window. Error codes 45-50, 53, 56 (pool full) and
// 59 (a model's element data out of range).
#pragma once

#include "catalogue/element_texts.h"

struct EquPriv {
    int colStY;     // lines of the entry, 1..17; 0 when the file gave none
    char* text[17]; // the lines in TextEqu
};

constexpr int EQU_POOL_LINES = 167; // text lines of both files together

extern EquPriv PrEq[27]; // entry n at index n - 1
extern char TextEqu[EQU_POOL_LINES][TEXT_LINE_SIZE];

// name1 "equation.dat", name2 "equ_priv.dat": 0, or 45-50, 56, 59.
int LoadEqu(const char* name1, const char* name2);
// Draws entry n_equ centred into framed window numWind (33 also draws its label 34):
// 0, 53 for a negative entry, or a toolkit code.
int WriteEqu(int n_equ, int numWind);
