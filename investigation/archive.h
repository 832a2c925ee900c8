// The archive of the investigation frame: a list window of the saved experiments
// of the current equation (save with a comment, load, delete) over the lower part
// of the screen, put back when it closes. Texts from "archive.dat" (error 65),
// help strips 25 to 28. Files through investigation/archive_store.h.
#pragma once

#include <string>

#include "investigation/archive_store.h"

// Help strips of the archive.
constexpr int strip_archive_list = 25;
constexpr int strip_archive_comment = 26;
constexpr int strip_archive_delete = 27;
constexpr int strip_archive_message = 28;

// Reads the texts and defines strips 25 to 28. 0, or 65 (file missing, a text
// missing, unknown, repeated or longer than 100 bytes).
int LoadArchiveTexts(const char* name);

// Runs the list until Esc, or until an experiment is loaded.
void archive_frame();

// The current experiment of the investigation, saved at `saved` with `comment`.
experiment archive_current(const std::string& saved, const std::string& comment);
// Makes e the investigation's state: region, units, parameters and start point
// into `origin` (the equation table stays as it is), the plot windows redrawn,
// its trajectories drawn again and put back into the run log.
void archive_apply(const experiment& e);

// Before a run: the time plots of a loaded experiment give way to the new run's.
void archive_before_run();
