// A platform header reaching up into the toolkit.
#pragma once
#include <cstdio>
#include "toolkit/menus.h"
