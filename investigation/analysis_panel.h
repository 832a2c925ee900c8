// "Об уравнении", the first action of the investigation frame: overlays in the phase
// window (direction field, nullclines, equilibria and rest zones), each on or off for
// the rest of the equation's investigation and redrawn under the trajectories; a text
// panel over the right part of the screen, put back on Esc; the view of the
// trajectories (investigation/plotting.h). The analysis and the overlays' strokes are
// kept for the equation, parameters and region they were made for. Texts from
// "analysis.dat" (error codes 120: cannot be opened, 121: damaged); help strip 22.
#pragma once

#include <string>
#include <vector>

// Reads the texts and defines help strip 22. 0, 120 or 121.
int LoadAnalysisTexts(const char* path);
// A text of the panel by key; empty when not loaded.
const std::string& analysis_text(const char* key);

void analysis_reset();  // a new investigation: nothing requested yet, all on, default view
void analysis_panel();  // the action, until Esc
void analysis_redraw(); // after the phase window was cleared: the overlays that are on
void analysis_parameters_changed(); // the overlays that are on drawn again for the new ones

struct overlay_switches {
    bool requested; // the panel was opened in this investigation
    bool field, nullclines, equilibria;
};
overlay_switches analysis_switches();
// Draws the overlays that are on into the phase window (no panel).
void analysis_draw_overlays();
// The rows of the text panel as plain text (a mark as two blanks), and how many
// characters and rows it shows.
std::vector<std::string> analysis_panel_rows();
extern const int analysis_panel_columns, analysis_panel_lines;

// Colours of the overlays.
constexpr int colour_field = 3;
constexpr int colour_nullcline_x = 6;  // where x' = 0
constexpr int colour_nullcline_y = 13; // where y' = 0
constexpr int colour_stable = 10;
constexpr int colour_unstable = 12;
constexpr int colour_centre = 11;
constexpr int colour_degenerate = 7;
