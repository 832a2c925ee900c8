// Element browser: the element list (Kadr3, menu 4) and the element frame (Kadr7),
// which draws over the band of rows 150-348 after saving it in GW, shows the types
// and modes menus of element NumEl, the text of the choice in win_element_line and its
// picture "demETM.get" in win_element_picture, records chosen modes with KorrMo and puts the
// band back on Esc. Codes 59 (element or type outside the tables) and 110.
#pragma once

// 0 when left with Esc, 1 after a failure.
int Kadr3();
// 0 when left with Esc; 1 after a failure; the code of LoadGraf when a picture gets
// no memory (unshown).
int Kadr7();

// Builds the picture name of element-type menu nm, type nt, mode digit ntt into
// nam (11 bytes); mode_chosen tells that the mode was just chosen in the modes menu.
void element_picture_name(char nam[11], int nm, int nt, int ntt, bool mode_chosen);
