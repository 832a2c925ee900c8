// The pictures a save writes for a worksheet: the caption of an experiment (its model
// or equation, parameters, region, task, comment and date), the PNG of the screen
// enlarged by the picture scale with that caption under it, and the SVG of the phase
// portrait with the overlays and the equation panel's marks that are shown. Owns the
// picture scale (--picture-scale).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "investigation/archive_store.h"
#include "investigation/portrait_svg.h"

inline constexpr int picture_scale_default = 2;
inline constexpr int picture_scale_max = 8;
void set_picture_scale(int scale); // 1..picture_scale_max
int picture_scale();

// The words of a caption (code page 866, from "archive.dat").
struct caption_words {
    std::string equation, model, region, task;
    std::string date;       // the date form (stamp_text)
    std::string example[6]; // short names of the examples
};
// The caption's text in code page 866, broken into lines of at most width characters.
std::vector<std::string> caption_lines(const experiment& e, const caption_words& words, int width);
// The screen (framebuffer) scaled by the picture scale with the caption lines under it,
// black on white in the program's font, as the bytes of a palette PNG.
bool captioned_png(const std::vector<std::string>& caption, std::vector<uint8_t>* out);
// The phase portrait of e: its runs in the colours they were drawn in, and, when
// with_screen, the archive's overlays and the equation panel's marks shown now.
portrait portrait_of(const experiment& e, bool with_screen);
