// The investigation frame: draws its windows (0..30 of toolkit/windows.h) for the reduced equation
// `NumPrEq` of example `NumFizPr`, writes its text and runs the action menu
// (menu 5). Errors are shown with Errorg: code of WriteEqu or UseMenu, 2 for a
// key or action without meaning, e x 100 + NumPrEq for a failed integration,
// 102 for NumPrEq outside 1..15.
#pragma once

int Kadr5(); // 0 after Esc, 1 after a failure (already shown)

// The frame's windows for `origin`: panels 2..4 and 7..14, the parameter values,
// the plots (win_phase..win_current_y) and the equation's text; the code of WriteEqu.
int draw_investigation_windows();

struct investigation_setup;
struct task;
// A set-up checked by setup_check (a link): its example, row and equation, then
// Kadr5 opens with it. Returns Kadr5's result.
int investigate_setup(const investigation_setup& s);
// A task loaded by task_load: the task under way until Kadr5 returns.
int investigate_task(const task& t);

// origin := the record the investigation of NumPrEq opens with: the equation's
// record, the row of the model built last over it (investigated_model_row), and for
// the circuit (example 4) with equation 5 the lower bound -4.99 of a unless the row
// bounds a itself. True when it lowered the bound; *unlowered: the bound before.
bool open_entry_record(float* unlowered = nullptr);

// The code-table row of the built model whose equation is under investigation
// (NumKodRow when it leads to NumPrEq), 0 for none.
int investigated_model_row();

// --equation n: example := first code-table row leading to n (1 if none),
// equation := n, then Kadr5. Returns Kadr5's result.
int investigate_equation_directly(int n);
