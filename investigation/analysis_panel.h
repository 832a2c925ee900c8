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
// The phase window's drawings again over what they left: the axes, the overlays that
// are on, the archive's overlays (investigation/overlays.h), the kept trajectories.
void analysis_repaint_phase();

struct overlay_switches {
    bool requested; // the panel was opened in this investigation
    bool field, nullclines, equilibria;
};
overlay_switches analysis_switches();
// Draws the overlays that are on into the phase window (no panel).
void analysis_draw_overlays();
// What the overlays that are on draw, in phase coordinates (for the SVG of a save):
// field strokes and nullclines as segments, equilibria with their marker
// (mark_saddle ...), rest zones with their ends' ticks.
enum portrait_mark : int { mark_saddle, mark_node, mark_focus, mark_centre, mark_degenerate };
struct portrait_marks {
    struct segment {
        double x0, y0, x1, y1;
        int colour;
    };
    struct point {
        double x, y;
        int mark, colour;
    };
    struct zone {
        double x1, x2, y;
        int colour;
        bool tick1, tick2;
    };
    std::vector<segment> segments;
    std::vector<point> points;
    std::vector<zone> zones;
};
portrait_marks analysis_marks();

// The box of the text panel over the right part of the screen, which the task's panel
// shares: its corners, where its rows of text go (8-pixel characters), and how many fit.
namespace text_panel {
constexpr int x0 = 293, y0 = 3, x1 = 637, y1 = 331;
constexpr int text_x = x0 + 6, pitch = 10, first_base = y0 + 4 + pitch;
constexpr int columns = (x1 - 4 - text_x) / 8, rows = (y1 - y0 - 8) / pitch;
void draw_box(); // the empty box: filled blue inside a white and a yellow frame line
} // namespace text_panel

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
