// Example selection (Kadr1): menu 2, the six physical examples in two rows of three,
// the description of the selected one in win_example_text; sets NumFizPr and opens model
// building with F4.
#pragma once

// 0 when left with Esc, 1 after a failure it has shown.
int Kadr1();
