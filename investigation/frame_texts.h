// The texts of the investigation frame's help line ("investigation.dat", in the
// format of toolkit/texts.h): why the plotting-region dialogue refused a key
// (strip 15) and a run at rest (strip 14). Error code 140 (the file cannot be
// opened or is damaged).
#pragma once

#include "investigation/region.h"

// Reads the texts and defines strips 14 and 15. 0 or 140.
int LoadFrameTexts(const char* path);
// Shows on the help line why the region dialogue refused a key (strip 15).
void show_region_refusal(region_refusal why);
