// Physical laws: the list (Kadr2, menu 3) and the view of one law (Kadr6, its text
// in win_law_text under the title recorded in title slot 1); sets NumFizZa.
#pragma once

// 0 when the list is left with Esc, 1 after a failure.
int Kadr2();
// Shows law NumFizZa until Esc; 0.
int Kadr6();
