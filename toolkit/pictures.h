// Stored pictures: the slots Gr0 (main menu), Gr4 (physical example) and Gr7
// (element), each a malloc'd buffer in the saved-image layout or null. Reads the
// ".get" files; error code 7 (no memory). Draws with putimage.
#pragma once

extern unsigned char *Gr0, *Gr4, *Gr7;

// Bytes of a saved image of w x h pixels, 2 * ((w / 16 + 1) * 4 * h + 2); 0 when the
// product in the parentheses does not fit in 16 signed bits.
unsigned picture_buffer_size(unsigned w, unsigned h);
// Empties the three slots.
void StartGraf();
// Loads picture file NameFileGr into slot ntk (0, 4 or 7; another number stores it
// nowhere), reusing Gr when it is the slot's buffer and large enough. A missing file,
// or one whose header is damaged, empties the slot. 0 or 7.
int LoadGraf(unsigned char* Gr, const char* NameFileGr, int ntk);
// Draws Gr at (WindXmin + dx, WindYmin + dy) of the window selected last. 1 when it
// drew, 0 for an empty slot.
int OutGraf(const unsigned char* Gr, int numWind, int dx, int dy);
// Frees the buffers of the non-empty slots and empties them.
void NullGraf();
