// The browser build's entry: the program, then the page's end screen.
#include <emscripten.h>

#include "shell/startup.h"

EM_JS(void, web_ended, (int status), { Module.phaselabPage.ended(status); });

int main(int argc, char** argv) {
    int status = phaselab_main(argc, argv);
    web_ended(status);
    return status;
}
