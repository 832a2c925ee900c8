// Tasks: a title and a text, an investigation set-up (investigation/setup.h) whose
// parameters may be fixed or hidden, actions the task takes away, and questions with
// checked answers. Read from a UTF-8 task file (format at the top of task.cpp and in
// docs/formats.md); owns the task under way and the student's answers to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "investigation/actions.h"
#include "investigation/setup.h"

inline constexpr char task_format[] = "phaselab-task"; // first word of a task file
inline constexpr int task_version = 1;                 // second word

struct task_question {
    std::string text;                 // code page 866
    std::vector<std::string> options; // a choice's options (code page 866); empty: a number
    float value = 0;                  // a number's answer
    float tolerance = 0;              // absolute, or percent of |value| when relative
    bool relative = false;
    int correct = 0;          // a choice's answer, 1..options
    std::string right, wrong; // feedback (code page 866), may be empty
    int line = 0;
};

struct task {
    std::string name;              // the file's name without ".task" (links name it)
    std::string title;             // code page 866
    std::vector<std::string> text; // paragraphs, code page 866
    investigation_setup setup;
    bool hidden_action[8] = {}; // by menu item
    std::vector<task_question> questions;
};

inline constexpr std::size_t task_title_max = 40;  // characters
inline constexpr std::size_t task_line_max = 240;  // characters of a text, question or feedback
inline constexpr std::size_t task_option_max = 36; // characters of an option
inline constexpr std::size_t task_max_questions = 6;
inline constexpr std::size_t task_max_options = 6;
inline constexpr std::size_t task_max_paragraphs = 12;
inline constexpr std::size_t task_file_max = 64 * 1024; // bytes

// Parses a task file's text; false with the line and the reason when it is damaged
// (the check against the records is setup_check's, and the panel's room task_fits').
bool task_parse(std::string_view utf8, task* out, setup_error* err);
// Reads and parses a file, checks it against the records and that its text fits the
// task panel; false with the reason (line 0 when the file cannot be read).
bool task_load(const std::string& path, task* out, setup_error* err);

// The task under way: set once its investigation is prepared (setup_prepare), ended
// with the investigation.
void task_begin(const task& t);
void task_end();
const task* task_current(); // null when no task is under way

// The student's answer to a question.
struct task_answer {
    int attempts = 0; // answers checked
    bool solved = false;
    std::string last; // the last answer checked, as typed (code page 866)
};
const task_answer& task_answer_of(std::size_t question);
// Restores saved answers (the archive's load of an experiment of this task).
void task_set_answers(const std::vector<task_answer>& answers);
const std::vector<task_answer>& task_answers();

enum class answer_result { right, wrong, not_a_number, no_such_option };
// Checks an answer typed for a question of the task under way; right and wrong count
// as an attempt (a question already solved stays solved), the others are refused.
answer_result task_check_answer(std::size_t question, const std::string& typed);
// The number in typed (blanks around it, a decimal comma or point); false when
// typed is not wholly one finite number.
bool parse_answer(const std::string& typed, double* out);
// Whether the action (menu item) is taken away by the task under way.
bool task_hides(int item);
