// Test helper: commands and the built program run through the shell, with the exit
// status and what they printed.
#pragma once
#include <filesystem>
#include <string>

struct command_result {
    int status = -1; // the exit status; -1 when the command did not exit by itself
    std::string out; // its standard output
};

// Runs a shell command line; its standard output is captured.
command_result run_command(const std::string& cmd);

// Runs the built program headless on the built data set in directory dir (the scripts,
// traces and snapshots of args are taken relative to it), its output and errors going
// to dir/log.txt; env goes before the command (variables, `env -u NAME`). The exit status.
int run_headless(const std::filesystem::path& dir, const std::string& args,
                 const std::string& env = "");
