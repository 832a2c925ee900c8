// Weak stand-in for the help strip until the toolkit lands; removed then.
#include "integration/ui_calls.h"

#define WEAK __attribute__((weak))
WEAK void OutStHelp(int) {}
