#pragma once
#include "screens/title.h" // in a comment: #include "shell/startup.h"
