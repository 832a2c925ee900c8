// Saved experiments on disk: one plain-text file per experiment ("<name>.exp") in
// the archive directory, with a CSV of its trajectories and a PNG of the screen
// beside it under the same name. A file is read without trusting it: anything not
// exactly as written makes it damaged. Owns the choice of the directory.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "integration/run_log.h"

inline constexpr char archive_format[] = "phaselab-experiment"; // first word of a file
inline constexpr int archive_version = 1;                       // second word
inline constexpr std::size_t archive_comment_max = 40;          // characters of a comment

// One experiment: the equation, its working record as the investigation had it,
// and the trajectories plotted since the windows were last cleared.
struct experiment {
    int equation = 0;    // reduced equation, 1..15
    int example = 0;     // physical example, 0..6 (for the reader of the files)
    std::string saved;   // "YYYY-MM-DD HH:MM:SS", local time
    std::string comment; // code page 866: letters, digits, punctuation
    float minX = 0, maxX = 0, minY = 0, maxY = 0, TT = 0;
    float delta_x = 0, delta_y = 0, delta_t = 0; // the units of the frame's entry
    int sign_param[7] = {};
    float minimum_param[7] = {}, maximum_param[7] = {}, current_param[7] = {};
    float currentX = 0, currentY = 0; // start point
    int cursorx = 0, cursory = 0;     // its phase-window cursor offsets
    std::deque<logged_run> runs;      // oldest first, at most the run log's caps
};

std::string experiment_text(const experiment& e);                // the file's text
bool experiment_parse(const std::string& text, experiment* out); // false: damaged
std::string experiment_csv(const experiment& e);                 // run,t,x,y with a header

// A comment may hold this code page 866 byte (Latin and Cyrillic letters, digits,
// blank, punctuation).
bool comment_char(unsigned char c);

// The directory: set by --archive (kept as given), else $XDG_DATA_HOME/phaselab/archive,
// else $HOME/.local/share/phaselab/archive; empty when none can be named.
void archive_set_dir(const std::string& dir);
std::string archive_dir();

struct archive_entry {
    std::string name;    // file name in the directory
    bool damaged;        // cannot be read; listed for every equation
    std::string stamp;   // "YYYY-MM-DD HH:MM:SS": saved, or modified when damaged
    std::string comment; // code page 866
};
// The experiments of one equation and every damaged file, newest first; read
// afresh from the directory on every call.
std::vector<archive_entry> archive_list(int equation);

enum class save_result { ok, no_access, disk_full, write_error };
// Writes e (its file name from equation and saved time), its CSV and the current
// screen as PNG, each through a temporary file renamed into place; on failure
// nothing in the directory has changed. *name: the experiment's file name.
save_result archive_save(const experiment& e, std::string* name);
bool archive_read(const std::string& name, experiment* out); // false: missing or damaged
bool archive_delete(const std::string& name); // with its CSV and PNG; false when it stays
// Called after every save and delete that changed the directory (the browser
// build keeps its storage there).
void archive_persist();
