// Help strips: the table StH (30 strips, strip 0 the error strip) and the current
// strip sss, drawn along the bottom line in font slot 1; key_up returns only the
// keys the current strip lists. The keys a strip's text names, and where they lie
// on the screen (a click there is that key). Reports error 3 with Error (base/errors.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The strips the program defines (shell/layout.cpp, the archive its own), by what they show.
enum help_strip : int {
    strip_error = 0,            // the error strip: a strip that does not exist
    strip_menu = 1,             // Up/Down, Enter, Esc: the menus of the frames
    strip_leave = 2,            // Esc only: a text shown until Esc
    strip_examples = 3,         // example selection
    strip_model = 4,            // model building with a complete model
    strip_no_model = 5,         // refusal: no model built
    strip_element_frame = 6,    // element frame
    strip_task_menu = 7,        // the action menu of a task, with F1 (investigation/task_panel.cpp)
    strip_parameters = 8,       // choice of a parameter
    strip_slider = 9,           // a parameter's slider
    strip_start_point = 10,     // start point on the phase plane
    strip_no_example = 11,      // refusal: no example chosen
    strip_run = 12,             // a trajectory stopped or not started
    strip_region = 13,          // region change
    strip_at_rest = 14,         // a trajectory being computed that has come to rest
    strip_region_refused = 15,  // why the region change refused a key
    strip_running = 16,         // a trajectory being computed
    strip_window_exceeded = 17, // stop: far outside the window
    strip_model_incomplete = 18, // model building before the model is complete
    strip_no_step = 19,          // stop: no step length
    strip_out_of_range = 20,     // stop: values out of range
    strip_investigation = 21,    // the investigation's action menu (investigation/view_texts.cpp)
    strip_equation_panel = 22,   // the equation panel (investigation/analysis_panel.cpp)
    strip_field = 23,            // a typed value (investigation/typed_field.cpp)
    strip_field_refused = 24,    // why a typed value is refused
    strip_archive_list = 25,     // the archive's list (investigation/archive.cpp)
    strip_archive_comment = 26,  // the comment of an experiment being saved
    strip_archive_delete = 27,   // the question before a deletion
    strip_archive_message = 28,  // a message of the archive
    strip_task_line = 29,        // the task panel's keys, its answer field's and its messages
};

struct StHelp {
    const char* text;   // the help text (kept, not copied)
    int lenth_text_pic; // width in pixels; -1: the screen width pxmax
    int cf;             // background colour
    int c;              // text colour
    int Xmin;           // left edge; -1: the bottom line of the screen
    int Ymin;           // bottom row - 1; -1: the bottom line of the screen
    int k;              // number of accepted key codes (0..8)
    int cod[8];         // the accepted key codes
};

extern StHelp StH[30];
extern StHelp* sss;

// Defines strip n (0..29) and makes strip 0 current; another n reports error 3.
void LoadStHelp(int n, const char* t, int x, int y, int len, int cfp, int ctp, int k, int c0,
                int c1, int c2, int c3, int c4, int c5, int c6, int c7);
// Wipes the current strip and shows strip n (strip 0 for a number outside the table
// or a strip never defined).
void OutStHelp(int n);
// Makes strip 0 current without drawing.
void NulStHelp();
// Waits for a key code that the current strip lists and returns it; SC_POINTER
// for KEY_POINTER (platform/pointer.h), which a reader's pointer area typed.
int key_up();
// Shows strip n and reads keys with key_up until Esc.
void OutStHelpUntilEsc(int n);

// A key that a help text names ("F4-Исследование", "ESC - Выход", the arrow
// pictograms): its characters first..last, and the label after its dash. The
// pictograms of two keys give one entry for each half of the glyph (half 1 the
// left, 2 the right); a whole key has half 0.
struct help_key {
    int first, last;
    int half;
    uint16_t word;
    std::string label; // code page 866, empty when the key has none
};
std::vector<help_key> help_keys(const char* text);
// The key of the shown strip at screen pixel x, y; false when there is none (or
// no strip is shown).
bool help_key_at(int x, int y, uint16_t* word);
// Whether the shown strip takes the key code (key_up's filter).
bool strip_takes(int code);
// Whether a strip is on the screen (shown since the last NulStHelp).
bool strip_shown();
