// The browser build's entry: the program, then the page's end screen.
#include <emscripten.h>

#include <string>

#include "investigation/link.h"
#include "shell/startup.h"

EM_JS(void, web_ended, (int status), { Module.phaselabPage.ended(status); });

// The query of a link to the investigation under way ("" outside one), for the
// page's link button; the text stays until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* phaselab_link() {
    static std::string query;
    query = investigation_link();
    return query.c_str();
}

int main(int argc, char** argv) {
    int status = phaselab_main(argc, argv);
    web_ended(status);
    return status;
}
