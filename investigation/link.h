// Links that open an experiment: the set-up of the investigation under way written as
// the query of a web address, and such a query read back. The query's keys:
//   eq=N | model=ROW | task=NAME     the equation, the built model's row, or a delivered task
//   a=V ... g=V                      parameter values (never a task's fixed or hidden ones)
//   region=MINX,MAXX,MINY,MAXY,TT
//   start=X,Y,T                      a start point and the time its run lasted (repeated)
// The points themselves are not in the link: they are computed again on opening.
#pragma once

#include <string>
#include <string_view>

#include "investigation/setup.h"
#include "investigation/task.h"

// The link's query of the investigation under way; empty outside one.
std::string investigation_link();
// The same for the equation, parameters, region and logged runs as they stand.
std::string link_query();

struct link_target {
    bool is_task = false; // t holds the task (its set-up with the link's over it)
    task t;
    investigation_setup setup;
};
// Reads a query (with or without its '?', percent-encoded or not) and checks the
// set-up against the records; a task is read from "tasks/NAME.task" of the data
// set of the language in use. False with the reason when it does not parse or does not fit.
bool link_parse(std::string_view query, link_target* out, setup_error* err);

// The investigation frame is under way (set and cleared by the frame).
void link_investigation_open(bool open);
