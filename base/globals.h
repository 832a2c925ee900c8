// Program-wide selections and screen globals set by start-up and the frames:
// screen size, the selected physical example, reduced equation, element and law,
// the screen-save buffer GW with its band, and the example picture names.
#pragma once

extern int pxmax;    // right-most pixel column (639)
extern int pymax;    // screen height (350)
extern int NumFizPr; // selected physical example 1..6 (1 after start-up)
extern int NumPrEq;  // reduced equation of the model built last, 0 while incomplete
extern int NumEl;    // the element opened in the element frame, 1..9
extern int NumFizZa; // the physical law chosen last

extern unsigned char* GW; // screen-save buffer of the element frame's band
constexpr int DXGW = 640; // band width
constexpr int DYGW = 198; // band height - 1 (rows WYGW .. WYGW + DYGW)
constexpr int WXGW = 0;   // band left
constexpr int WYGW = 150; // band top

extern const char* NameGr4[6]; // "k1.get" .. "k6.get"
