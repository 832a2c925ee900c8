// Archived experiments overlaid on the phase window beside what is drawn: up to four,
// each in a colour of its own, with a legend line (date and comment) at the foot of the
// phase window. Drawn again whenever the window is drawn again (region change,
// clearing, a load, the equation panel's overlays switched off); the list of the
// archive adds and clears them, a new investigation starts without any. Owns the
// overlays; draws straight into the framebuffer, never into the kept trajectories.
#pragma once

#include <string>
#include <vector>

#include "investigation/archive_store.h"

inline constexpr std::size_t overlay_max = 4;
// Colours of the overlays in order (light red, light green, light magenta, light cyan):
// none is the axes' yellow or the white of the runs in one colour.
inline constexpr int overlay_colours[overlay_max] = {12, 10, 13, 11};

struct overlay {
    std::string name; // file name in the archive
    std::string when; // its date and time in the legend's date form
    std::string comment;
    std::deque<logged_run> runs;
    int colour;
};

enum class overlay_result { added, other_equation, full, twice };
// Adds the experiment read from the archive under name (drawn at once), its legend
// dated in date_form (stamp_text); refused for another equation than the one under
// investigation, a fifth, or one shown already.
overlay_result overlay_add(const std::string& name, const experiment& e,
                           const std::string& date_form);
// Forgets every overlay and paints its pixels in the window's colour (the caller draws
// the window's contents again: analysis_repaint_phase).
void overlays_clear();
// A new investigation: none, nothing painted.
void overlays_reset();
const std::vector<overlay>& overlays();
// Draws the overlays and their legend into the phase window.
void overlays_draw();
// The legend line of an overlay, code page 866: its date and time, its comment.
std::string overlay_legend(const overlay& o);
