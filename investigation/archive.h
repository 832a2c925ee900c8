// The archive of the investigation frame: a list window of the saved experiments
// of the current equation (save with a comment, load, delete) over the lower part
// of the screen, put back when it closes. Texts from "archive.dat" (error 65),
// help strips 25 to 28 (toolkit/help.h). Files through investigation/archive_store.h.
#pragma once

#include <string>

#include "investigation/archive_store.h"

// Reads the texts and defines strips 25 to 28. 0, or 65 (file missing, a text
// missing, unknown, repeated or longer than 100 bytes).
int LoadArchiveTexts(const char* name);

// Runs the list until Esc, or until an experiment is loaded.
void archive_frame();

// The text of an entry's row in the list: date and time, the model column (when
// the list has one: the example's short name and the code-table row), the comment;
// a damaged entry shows its file name.
std::string archive_row_text(const archive_entry& e, bool model_column);

// The current experiment of the investigation, saved at `saved` with `comment`.
experiment archive_current(const std::string& saved, const std::string& comment);
// Makes e the investigation's state: region, units, parameters and start point
// into `origin` (the equation table stays as it is), the plot windows redrawn,
// its trajectories drawn again and put back into the run log.
void archive_apply(const experiment& e);

// Before a run: the time plots of a loaded experiment give way to the new run's.
void archive_before_run();
