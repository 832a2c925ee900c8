// The life of the program: options, start-up, the frame loop and the orderly end.
#pragma once

// Runs the program with its command line; returns the exit status
// (0 normal end, 1 start-up failed, 2 bad options).
int phaselab_main(int argc, char** argv);
