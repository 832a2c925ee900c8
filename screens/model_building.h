// Model building (Kadr4): the example's picture (Gr4, window 40), the menu of its
// model's elements, the model (windows 37, 36) and its reduced equation (windows
// 34, 33). Sets NumPrEq and NumEl; opens the element frame, the laws and the
// investigation. Codes 13, 100, 102.
#pragma once

// 0 when left with Esc; 1 after a failure shown or a nonzero result of a frame it
// opened; the code of LoadGraf when the example's picture gets no memory (unshown).
int Kadr4();
