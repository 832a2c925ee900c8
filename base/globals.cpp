// Program-wide globals: see globals.h.
#include "base/globals.h"

// Initial values, kept until other code assigns them; GW starts without a buffer.
int pxmax = 639;
int pymax = 350;
int NumFizPr = 1;
int NumPrEq = 0;
int NumEl = 0;
int NumFizZa = 0;
unsigned char* GW = nullptr;
const char* NameGr4[6] = {"k1.get", "k2.get", "k3.get", "k4.get", "k5.get", "k6.get"};
