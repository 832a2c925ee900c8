// Models of the six physical examples (Mod, filled by LoadEqu), the model being
// built (MMM, Mo) and the code table from built model to reduced equation (SKT,
// "kodtabl.dat"). Error codes 51, 54, 57, 58. Draws into win_model_label and win_model with
// the toolkit and the element texts.
#pragma once

struct model {
    int colStY;      // text lines of the model, 1..17
    int colStEl;     // element slots, 1..5
    int elPunMen[5]; // element opened by item 1..5 of the model's element menu, 0 none
    int num_el[5];   // per slot: element 1..9
    int num_tip[5];  // per slot: required type, 0 any
    int num_sta[5];  // per slot: smallest mode that completes it
    char* text[17];  // the model's lines in the pool TextEqu
};

struct Mo0 {
    int el;   // element
    int otip; // required type, 0 any
    int tip;  // chosen type, 0 none yet
    int smod; // smallest completing mode
    int mod;  // chosen mode, 0 none yet
};

struct KodTabl {
    int n_fiz; // physical example 1..6
    int el[5]; // per slot: element, type and mode it must hold (0 0 0: no slot)
    int tip[5];
    int mod[5];
    int n_equ; // the reduced equation 1..15
};

constexpr int KODTABL_ROWS = 33;

// A slot is complete when a type is chosen that its requirement accepts and the
// chosen mode reaches its smallest completing mode.
bool slot_complete(const Mo0& s);

extern model Mod[6]; // by physical example - 1
extern model* MMM;   // the model being built
extern Mo0 Mo[5];    // its slots
extern KodTabl SKT[KODTABL_ROWS];

int UseMo(int n_fiz);                  // starts the model of n_fiz: 0, or 51
void KorrMo(int el, int tip, int mod); // records a choice in the first slot that takes it
int WriteMod();                        // draws the model: 0 complete, 1 not, or a toolkit code
int UseNumEl(int num_pun_men);         // element of a menu item, 0 none
int LoadKTab(const char* nameFile);    // 0, 54, 57 (fewer than 33 rows), 58 (value out of range)
int UseNumEq(int n_fiz);               // reduced equation of the built model, 0 none
int UseNumRow(int n_fiz);              // its code-table row 1..33, 0 none
