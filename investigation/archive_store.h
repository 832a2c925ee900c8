// Saved experiments on disk: one plain-text file per experiment ("<name>.exp") in
// the archive directory, with a CSV of its trajectories, a PNG of the screen and an
// SVG of the phase portrait beside it under the same name. A file is read without trusting it:
// anything not exactly as written makes it damaged. A save claims its four names without ever
// replacing a file, so programs sharing one directory keep every save; every file
// is created new. Owns the choice of the directory and the file format (described
// at the top of archive_store.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "integration/run_log.h"
#include "investigation/plotting.h"
#include "investigation/portrait_svg.h"

inline constexpr char archive_format[] = "phaselab-experiment"; // first word of a file
inline constexpr int archive_version = 2;                       // second word (1 still read)
inline constexpr std::size_t archive_comment_max = 40;          // characters of a comment

// An answer given to a question of a task, as the experiment keeps it.
struct saved_answer {
    int attempts = 0;
    bool solved = false;
    std::string last; // the last answer checked (code page 866)
};
inline constexpr std::size_t archive_max_answers = 6;

// One experiment: the equation, its working record as the investigation had it,
// and the trajectories plotted since the windows were last cleared.
struct experiment {
    int equation = 0;    // reduced equation, 1..15
    int example = 0;     // physical example, 0..6
    int model = 0;       // code-table row of the model built, 1..33; 0: none
    std::string saved;   // "YYYY-MM-DD HH:MM:SS", local time
    std::string comment; // code page 866: letters, digits, punctuation
    float minX = 0, maxX = 0, minY = 0, maxY = 0, TT = 0;
    float delta_x = 0, delta_y = 0, delta_t = 0; // the units of the frame's entry
    int sign_param[7] = {};
    float minimum_param[7] = {}, maximum_param[7] = {}, current_param[7] = {};
    float currentX = 0, currentY = 0; // start point
    int cursorx = 0, cursory = 0;     // its phase-window cursor offsets
    bool has_view = false;            // view holds the phase window's view at the save
    plot_view view;
    bool has_time_windows = false; // model_view says what the time windows showed
    bool model_view = false;       // the model and its energy account (time_view.h), not x(t), y(t)
    char name_x = 'x', name_y = 'y'; // the phase variables' names (code page 866), for the CSV
    std::string task;    // title of the task it was made in (code page 866); empty: none
    bool hidden[7] = {}; // a parameter the task hides: its bounds and value are not kept
    std::vector<saved_answer> answers; // the task's questions in order
    std::deque<logged_run> runs;       // oldest first, at most the run log's caps
};

// A stamp "YYYY-MM-DD HH:MM:SS" in a data set's date form: YYYY, YY, MM, DD, hh, mm
// and ss of the form replaced by the stamp's fields ("DD.MM.YYYY hh:mm:ss" gives
// "22.12.2026 10:20:30"); any other text as it is.
std::string stamp_text(const std::string& stamp, const std::string& form);

std::string experiment_text(const experiment& e);                // the file's text
bool experiment_parse(const std::string& text, experiment* out); // false: damaged
// The CSV: '#' lines on the experiment, then run,t,X,Y with the variables' ASCII names.
std::string experiment_csv(const experiment& e);
// The words of the CSV's comment lines, in UTF-8 (English until archive.dat gives its own).
struct csv_words {
    std::string experiment = "phaselab experiment", equation = "equation", example = "example",
                saved = "saved", comment = "comment", parameters = "parameters", region = "region",
                start = "start", task = "task", answer = "answer", right = "right", wrong = "wrong",
                none = "none", attempts = "attempts";
};
void archive_set_csv_words(const csv_words& w);
// ASCII spelling of a phase variable's name in the CSV ("z", "z_dot", "phi", ...).
std::string csv_name(char cp866);

// A comment may hold this code page 866 byte (Latin and Cyrillic letters, digits,
// blank, punctuation).
bool comment_char(unsigned char c);

// The directory: set by --archive, else $XDG_DATA_HOME/phaselab/archive, else
// $HOME/.local/share/phaselab/archive (a relative XDG_DATA_HOME is ignored); empty
// when none can be named. archive_default_dir() is that choice without --archive,
// for the caller to make absolute before the working directory changes.
void archive_set_dir(const std::string& dir);
std::string archive_dir();
std::string archive_default_dir();

struct archive_entry {
    std::string name;    // file name in the directory
    bool damaged;        // cannot be read; listed for every equation
    std::string stamp;   // "YYYY-MM-DD HH:MM:SS": saved, or modified when damaged
    std::string comment; // code page 866
    int example = 0, model = 0;
};
// The experiments of one equation and every damaged file, newest first, as the
// directory holds them now (the storage beyond it included: platform.h). Reads what
// the list shows (the lines before the runs, and that the file ends as written);
// files unchanged since the last call are not read again. Removes the temporary
// files of saves cut short that are older than a minute.
std::vector<archive_entry> archive_list(int equation);

enum class save_result { ok, no_access, disk_full, write_error };
// The pictures beside a saved experiment: a PNG's bytes and the portrait its SVG
// draws (written out as the file is written; its runs must outlive the save).
struct save_pictures {
    std::vector<uint8_t> png;
    portrait svg;
};
// Writes e (its file name from equation and saved time), its CSV, the PNG and the SVG
// of pictures (without them: the current screen, and the portrait of e's runs), each
// into a new temporary file, then claims the first free name for all four without
// replacing anything, in the directory and in the storage beyond it; on failure
// nothing in either has changed. *name: the experiment's file name.
save_result archive_save(const experiment& e, std::string* name,
                         const save_pictures* pictures = nullptr);
// Names are claimed with hard links where the file system has them; false claims
// them as where it has none (an empty file created exclusively, renamed over).
void archive_use_hard_links(bool use);
bool archive_read(const std::string& name, experiment* out); // false: missing or damaged
// Deletes the experiment file; its CSV, PNG and SVG go with it only when it is an intact
// experiment under the name a save gives it. False when the file stays.
bool archive_delete(const std::string& name);
