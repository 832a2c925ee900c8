// Example selection (Kadr1): menu 2, the six physical examples in two rows of three,
// the description of the marked one in win_example_text; sets NumFizPr (Enter) and
// opens model building of the marked example (F4, which chooses it as Enter does).
#pragma once

// 0 when left with Esc, 1 after a failure it has shown.
int Kadr1();
