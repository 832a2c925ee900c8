// Model building (Kadr4): the example's picture (Gr4, win_example_picture), the menu of
// its model's elements, the model (win_model_label, win_model) and its reduced equation
// (win_reduced_label, win_reduced). Sets NumPrEq and NumEl; opens the element frame, the
// laws and the investigation. Codes 13, 100, 102.
#pragma once

// 0 when left with Esc; 1 after a failure shown or a nonzero result of a frame it
// opened; the code of LoadGraf when the example's picture gets no memory (unshown).
int Kadr4();
