// Every text drawn where the program draws it, in each language of the delivered data
// set: menus, the catalogue's windows, the model and element lines, the title page,
// the help strips and the equation panel. A text that runs past its window, box or the
// screen fails with the language, the thing drawn and where.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/language.h"
#include "catalogue/element_texts.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "integration/run_log.h"
#include "investigation/analysis_panel.h"
#include "investigation/row_records.h"
#include "investigation/task_panel.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "screens/title.h"
#include "shell/layout.h"
#include "shell/texts.h"
#include "support/screen_boxes.h"
#include "support/toolkit_helpers.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"

namespace {

constexpr int background = 8; // a colour no text or window of these frames uses

// Draws on a screen of the background colour; the first pixel the drawing changed
// outside every box, "" when there is none.
template <class Draw> std::string drawn_outside(const std::vector<Rect>& boxes, Draw draw) {
    graphics_reset();
    setfillstyle(FILL_SOLID, background);
    bar(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    draw();
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (pixel(x, y) == background) continue;
            bool in = false;
            for (const Rect& b : boxes)
                in = in || b.holds(x, y);
            if (!in) return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    return "";
}

// The data set of one language loaded as start-up loads it.
class Layout : public testing::TestWithParam<language> {
  protected:
    void SetUp() override {
        ASSERT_EQ(chdir(PHASELAB_DATA_DIR), 0);
        current_language = GetParam();
        ASSERT_EQ(LoadFont("8x8.fnt", 0), 0);
        ASSERT_EQ(LoadFont("8x14lab.fnt", 1), 0);
        std::string file;
        ASSERT_EQ(load_language_texts(&file), 0) << file;
        ASSERT_EQ(LoadKTab("kodtabl.dat"), 0);
        ASSERT_EQ(origin_conditions(15), 0);
        ASSERT_EQ(row_conditions(), 0);
        ASSERT_EQ(define_windows(), 0);
        define_help_strips();
        ASSERT_EQ(chdir(PHASELAB_TESTS_DIR), 0);
        pxmax = 639;
        pymax = 350;
    }
    void TearDown() override {
        release_language_texts();
        NullFont();
        current_language = language::ru;
        platform_clear_input();
    }
};

TEST_P(Layout, MenusStayInTheirBoxes) {
    for (int n = 1; n <= 37; ++n) {
        ASSERT_EQ(UseMenu(n), 0);
        const std::vector<Rect> boxes = menu_boxes(*still);
        EXPECT_EQ(drawn_outside(boxes, [] { menu_out(); }), "") << "menu " << n;
        // An item's text inside its own box, not only inside the menu's.
        for (int k = 0; k < still->num_item && still->type_item == 0; ++k)
            EXPECT_LE(int(std::strlen(still->item[k])) *
                          (X_Font[still->item_font] + still->item_dx),
                      still->x_lenth + still->dx_mark)
                << "menu " << n << " item " << k + 1 << " \"" << still->item[k] << "\"";
    }
}

// Each catalogue entry in every window it is shown in: the equations (and the texts
// of built models) in model building and in the investigation, the descriptions of
// the examples, the laws, the text of an incomplete model.
TEST_P(Layout, CatalogueTextsStayInTheirWindows) {
    for (int n = 1; n <= EQU_ENTRIES; ++n) {
        if (PrEq[n - 1].colStY == 0) continue;
        std::vector<int> windows;
        if (n <= 15 || n >= MODEL_TEXT_FIRST)
            windows = {win_reduced, win_equation};
        else if (n <= 21)
            windows = {win_example_text};
        else if (n <= 26)
            windows = {win_law_text};
        else
            windows = {win_reduced};
        for (int w : windows) {
            std::vector<Rect> boxes{window_box(w)};
            if (w == win_reduced) boxes.push_back(window_box(win_reduced_label));
            EXPECT_EQ(drawn_outside(boxes, [&] { WriteEqu(n, w); }), "")
                << "entry " << n << " in window " << w;
        }
    }
}

// Every model as the code table's rows build it, and every element line of the
// element frame.
TEST_P(Layout, ModelAndElementLinesStayInTheirWindows) {
    for (const KodTabl& row : SKT) {
        ASSERT_EQ(UseMo(row.n_fiz), 0);
        for (int k = 0; k < 5; ++k)
            if (row.el[k]) KorrMo(row.el[k], row.tip[k], row.mod[k]);
        EXPECT_EQ(
            drawn_outside({window_box(win_model), window_box(win_model_label)}, [] { WriteMod(); }),
            "")
            << "example " << row.n_fiz << " with equation " << row.n_equ;
    }
    for (int el = 1; el <= 9; ++el)
        for (int t = 1; t <= 4; ++t)
            for (int m = 1; m <= 3; ++m) {
                if (!ModEl[el - 1][t - 1].text[m - 1]) continue;
                UseWind(win_element_line);
                EXPECT_EQ(
                    drawn_outside({window_box(win_element_line)}, [&] { WriteModEl(el, t, m); }),
                    "")
                    << "element " << el << " type " << t << " mode " << m;
            }
}

// The title page: nothing in the grey band between its thick frame and its thin one.
// The page as it opens, and with the note of a link that could not be read (which is
// cut, not wrapped, where it is too long for the line).
TEST_P(Layout, TitlePageStaysInsideItsFrame) {
    const std::string& link_note = task_text("link_bad");
    EXPECT_LE(int(link_note.size()), title_note_columns) << link_note;
    for (const std::string& note : {std::string(), link_note}) {
        graphics_reset();
        platform_queue_key(KEY_F2); // the language key: the page stays drawn
        ASSERT_TRUE(Titl(note));
        const Rect inner{33, 22, 607, 328}, thin{15, 11, 625, 339};
        for (int y = thin.y0 + 2; y <= thin.y1 - 2; ++y)
            for (int x = thin.x0 + 2; x <= thin.x1 - 2; ++x) {
                // The thick frame's lines lie 2 pixels either side of (30, 19)-(610, 331).
                const bool on_thick = (std::abs(x - 30) <= 2 || std::abs(x - 610) <= 2 ||
                                       std::abs(y - 19) <= 2 || std::abs(y - 331) <= 2);
                if (inner.holds(x, y) || on_thick) continue;
                ASSERT_EQ(pixel(x, y), 7)
                    << "title page: a text at (" << x << "," << y << "), note \"" << note << "\"";
            }
    }
}

// A strip ends on the screen: with a pixel between its cells up to 71 characters,
// side by side up to 80. The archive's messages are composed of its texts.
TEST_P(Layout, StripsFitTheScreen) {
    for (int n = 0; n <= 29; ++n) {
        if (!StH[n].text) continue;
        EXPECT_LE(int(std::strlen(StH[n].text)) * X_Font[1], SCREEN_WIDTH)
            << "strip " << n << " \"" << StH[n].text << "\"";
    }
    std::map<std::string, std::string> archive;
    std::ifstream in(std::string(PHASELAB_DATA_DIR) + "/" + text_file("archive.dat"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            archive[line.substr(0, line.find(' '))] = line.substr(line.find(' ') + 1);
    for (const char* why : {"no_access", "disk_full", "write_error"})
        EXPECT_LE(
            int((archive["save_failed"] + " " + archive[why] + "   " + archive["go_on"]).size()),
            80)
            << why;
    for (const char* what : {"load_damaged", "delete_failed"})
        EXPECT_LE(int((archive[what] + "   " + archive["go_on"]).size()), 80) << what;
}

// The equation panel of every built model and of every equation's own record, after a
// closed run and after a run that came to rest: each row fits its width, the rows its
// height.
TEST_P(Layout, EquationPanelRowsFit) {
    auto check = [](const std::string& what) {
        for (bool closed : {true, false}) {
            run_log_clear();
            run_log_begin(NumPrEq);
            for (int i = 0; i < 2000; ++i) {
                const float t = i * 0.05f, r = closed ? 1 : std::exp(-t);
                run_log_point(t, r * std::cos(t), r * std::sin(t));
            }
            const std::vector<std::string> rows = analysis_panel_rows();
            EXPECT_LE(int(rows.size()), analysis_panel_lines) << what;
            for (const std::string& r : rows)
                EXPECT_LE(int(r.size()), analysis_panel_columns) << what << ": \"" << r << "\"";
        }
        run_log_clear();
    };
    for (int row = 1; row <= KODTABL_ROWS; ++row) {
        NumFizPr = SKT[row - 1].n_fiz;
        NumPrEq = SKT[row - 1].n_equ;
        init_current_conditions(NumPrEq - 1);
        apply_row_record(row);
        check("row " + std::to_string(row));
    }
    for (int n = 1; n <= 15; ++n) {
        NumPrEq = n;
        init_current_conditions(n - 1);
        check("equation " + std::to_string(n));
    }
    NumPrEq = 0;
    NumFizPr = 1;
}

INSTANTIATE_TEST_SUITE_P(Languages, Layout, testing::Values(language::ru, language::en),
                         [](const testing::TestParamInfo<language>& i) {
                             return std::string(i.param == language::en ? "English" : "Russian");
                         });

} // namespace
