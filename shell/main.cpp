/*
 * Hands the command line to phaselab_main and returns its exit status.
 */
#include "shell/startup.h"

int main(int argc, char** argv) {
    return phaselab_main(argc, argv);
}
