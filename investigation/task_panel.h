// The task panel of an investigation opened with a task: the task's title, text and
// questions with the state of each answer over the right part of the screen (put back
// when it closes), the answer field and the feedback. F1 in the action menu shows and
// hides it. Texts from "task.dat" (error 67); help strips 7 and 29.
#pragma once

#include <string>
#include <vector>

#include "investigation/task.h"

// Reads the texts and defines the task's strips. 0, or 67 (file missing, a text
// missing, unknown, repeated or longer than 100 bytes).
int LoadTaskTexts(const char* name);
// A text of "task.dat" by key; empty when not loaded.
const std::string& task_text(const char* key);

// Code page 866 text broken at blanks into lines of at most width characters, each after
// indent blanks; a relation sign standing alone (=, ≈, <, >, ≤, ≥) stays on the line of
// both its sides where a blank before allows, a word longer than a line is cut.
std::vector<std::string> task_wrap(const std::string& s, int width, int indent = 0);
// The panel of the task under way until F1 or Esc.
void task_panel();
// The rows of the panel as plain text (code page 866), as they are drawn now.
std::vector<std::string> task_panel_rows();
// Whether the task's text, questions and feedback fit the panel; *need: the rows
// they take (of task_panel_lines).
bool task_fits(const task& t, int* need);
extern const int task_panel_columns, task_panel_lines;

// Shows a text of "task.dat" on the help line until a key.
void task_tell(const char* key);
// The help strip of the action menu: with F1 while a task is under way.
int task_menu_strip();
// Esc in the action menu of a task: true when the student confirms leaving it.
bool task_confirm_leave();
