// Includes from below and from its own folder.
#include "toolkit/menus.h"

#include "platform/keys.h"
  #  include "toolkit/windows.h"
#include "menus.h"
