// A folder outside the layer order.
#include "platform/keys.h"
