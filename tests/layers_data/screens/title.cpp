// A screen including the start-up above it and a test helper.
#include "shell/startup.h"
#include "tests/support/x_server.h"
