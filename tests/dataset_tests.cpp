// The delivered data set (build/data) read through the program's own loaders:
// cross-references between menus, element texts, models and the code table, the
// equation records, and the screen layout of menus and texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "catalogue/element_texts.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "integration/trajectory.h"
#include "base/language.h"
#include "investigation/analysis_panel.h"
#include "investigation/archive.h"
#include "investigation/row_records.h"
#include "shell/layout.h"
#include "support/screen_boxes.h"
#include "toolkit/fonts.h"
#include "toolkit/layout_texts.h"
#include "toolkit/menus.h"
#include "toolkit/windows.h"
#include "support/run_program.h"

namespace {

// Width in pixels of an OutForxy text up to its end mark; false when it does not
// open with a control sequence or has no end mark.
bool markup_width(const char* t, int* width) {
    if (t[0] != '#') return false;
    int w = 0, spacing = 0, font = 1;
    for (int i = 0; t[i]; ++i) {
        if (t[i] == '@') {
            *width = w;
            return true;
        }
        if (t[i] == '#') {
            if (!t[i + 1] || !t[i + 2] || !t[i + 3] || !t[i + 4]) return false;
            font = t[i + 1] - '0';
            spacing = t[i + 2] - '0';
            i += 4;
            continue;
        }
        w += X_Font[font] + spacing;
    }
    return false;
}

// Characters of a text, other than blanks, whose glyph in font slot 1 has no ink.
std::string blank_glyphs(const char* t, bool markup) {
    std::string out;
    for (int i = 0; t[i] && !(markup && t[i] == '@'); ++i) {
        if (markup && t[i] == '#') {
            i += 4;
            continue;
        }
        auto c = static_cast<unsigned char>(t[i]);
        if (c == ' ' || c == '\n') continue;
        const unsigned char* g = p_mem_font[1] + c * Y_Font[1];
        if (std::all_of(g, g + Y_Font[1], [](unsigned char b) { return b == 0; }))
            out += std::to_string(c) + " ";
    }
    return out;
}

int types_of(int el) {
    int n = 0;
    while (n < 4 && ElMod[el - 1][n].text[0])
        ++n;
    return n;
}
int modes_of(int el, int tip) {
    int n = 0;
    while (n < 3 && ElMod[el - 1][tip - 1].text[n])
        ++n;
    return n;
}

class DeliveredData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(chdir(PHASELAB_DATA_DIR), 0);
        // The texts of the language the suite runs in (PHASELAB_TEST_LANG, Russian
        // when unset), the other files shared.
        const char* lang = std::getenv("PHASELAB_TEST_LANG");
        ASSERT_TRUE(parse_language(lang ? lang : "ru", &current_language));
        auto t = [](const char* name) { return text_file(name); };
        codes = {{"8x8.fnt", LoadFont("8x8.fnt", 0)},
                 {"8x14lab.fnt", LoadFont("8x14lab.fnt", 1)},
                 {t("el_mod.dat"), LoadElMod(t("el_mod.dat").c_str())},
                 {t("mod_el.dat"), LoadModEl(t("mod_el.dat").c_str())},
                 {t("equation.dat"), LoadEqu(t("equation.dat").c_str(), t("equ_priv.dat").c_str())},
                 {"kodtabl.dat", LoadKTab("kodtabl.dat")},
                 {t("menu.dat"), Load_Menu(t("menu.dat").c_str(), "menu_g.dat")},
                 {"data_eq.dat", origin_conditions(15)},
                 {"row_eq.dat", row_conditions()},
                 {t("analysis.dat"), LoadAnalysisTexts(t("analysis.dat").c_str())},
                 {t("layout.dat"), LoadLayoutTexts(t("layout.dat").c_str())},
                 {t("archive.dat"), LoadArchiveTexts(t("archive.dat").c_str())}};
        UseNumberMenu();
        define_framed_windows();
        int arr_err[31];
        define_investigation_windows(arr_err);
        ASSERT_EQ(chdir(PHASELAB_TESTS_DIR), 0);
    }
    static inline std::vector<std::pair<std::string, int>> codes;
};

TEST_F(DeliveredData, EveryLoaderAcceptsItsFile) {
    for (auto& [file, code] : codes)
        EXPECT_EQ(code, 0) << file;
}

TEST_F(DeliveredData, CodeTableRowsHoldSlotsOfTheirExamplesModel) {
    for (int r = 0; r < KODTABL_ROWS; ++r) {
        const KodTabl& row = SKT[r];
        ASSERT_TRUE(row.n_fiz >= 1 && row.n_fiz <= 6) << "row " << r + 1;
        EXPECT_TRUE(row.n_equ >= 1 && row.n_equ <= 15) << "row " << r + 1;
        const model& m = Mod[row.n_fiz - 1];
        for (int j = 0; j < 5; ++j) {
            if (j >= m.colStEl) {
                EXPECT_TRUE(row.el[j] == 0 && row.tip[j] == 0 && row.mod[j] == 0)
                    << "row " << r + 1 << " slot " << j + 1 << " is not in the model";
                continue;
            }
            EXPECT_EQ(row.el[j], m.num_el[j]) << "row " << r + 1 << " slot " << j + 1;
            EXPECT_TRUE(m.num_tip[j] == 0 || m.num_tip[j] == row.tip[j])
                << "row " << r + 1 << " slot " << j + 1 << " type the slot refuses";
            EXPECT_GE(row.mod[j], m.num_sta[j]) << "row " << r + 1 << " slot " << j + 1;
            ASSERT_TRUE(row.tip[j] >= 1 && row.tip[j] <= types_of(row.el[j]))
                << "row " << r + 1 << " slot " << j + 1;
            EXPECT_TRUE(row.mod[j] >= 1 && row.mod[j] <= modes_of(row.el[j], row.tip[j]))
                << "row " << r + 1 << " slot " << j + 1;
        }
    }
}

// Builds every complete model of every example the way the element frame does
// (one chosen mode per slot, through KorrMo): each must find a row of its own,
// together they must use every row, and every reduced equation must be reached.
TEST_F(DeliveredData, EveryCompleteModelHasItsOwnRowAndEveryEquationIsReached) {
    std::set<int> rows_used, equations;
    for (int e = 1; e <= 6; ++e) {
        ASSERT_EQ(UseMo(e), 0);
        const model& m = Mod[e - 1];
        // The element menu of the example opens the slots' elements.
        ASSERT_EQ(UseMenu(men_Vib_Mod[e - 1]), 0);
        std::set<int> opened;
        for (int k = 1; k <= still->num_item; ++k) {
            EXPECT_NE(UseNumEl(k), 0) << "example " << e << " menu item " << k;
            opened.insert(UseNumEl(k));
        }
        // Choices per slot: (type, mode) pairs the slot accepts.
        std::vector<std::vector<std::pair<int, int>>> choices(m.colStEl);
        for (int j = 0; j < m.colStEl; ++j) {
            int el = m.num_el[j];
            EXPECT_TRUE(opened.count(el))
                << "example " << e << ": no menu item opens element " << el;
            for (int t = 1; t <= types_of(el); ++t)
                for (int md = 1; md <= modes_of(el, t); ++md)
                    if ((m.num_tip[j] == 0 || m.num_tip[j] == t) && md >= m.num_sta[j])
                        choices[j].push_back({t, md});
            ASSERT_FALSE(choices[j].empty()) << "example " << e << " slot " << j + 1;
        }
        std::vector<size_t> pick(m.colStEl, 0);
        for (;;) {
            UseMo(e);
            for (int j = 0; j < m.colStEl; ++j)
                KorrMo(m.num_el[j], choices[j][pick[j]].first, choices[j][pick[j]].second);
            std::string what = "example " + std::to_string(e) + ":";
            for (int j = 0; j < m.colStEl; ++j)
                what += " " + std::to_string(m.num_el[j]) + "/" +
                        std::to_string(choices[j][pick[j]].first) + "/" +
                        std::to_string(choices[j][pick[j]].second);
            bool complete = true;
            for (int j = 0; j < m.colStEl; ++j)
                complete = complete && slot_complete(Mo[j]);
            EXPECT_TRUE(complete) << what << " leaves a slot open";
            int eq = UseNumEq(e);
            EXPECT_NE(eq, 0) << what << " has no row";
            for (int r = 0; r < KODTABL_ROWS; ++r) {
                const KodTabl& row = SKT[r];
                bool match = row.n_fiz == e;
                for (int j = 0; j < 5 && match; ++j)
                    match =
                        row.el[j] == Mo[j].el && row.tip[j] == Mo[j].tip && row.mod[j] == Mo[j].mod;
                if (match) {
                    EXPECT_TRUE(rows_used.insert(r).second) << what << " shares row " << r + 1;
                    break;
                }
            }
            equations.insert(eq);
            int j = 0;
            while (j < m.colStEl && ++pick[j] == choices[j].size())
                pick[j++] = 0;
            if (j == m.colStEl) break;
        }
    }
    EXPECT_EQ(rows_used.size(), size_t(KODTABL_ROWS)) << "rows no choice reaches";
    for (int n = 1; n <= 15; ++n)
        EXPECT_TRUE(equations.count(n)) << "equation " << n << " is never reached";
}

TEST_F(DeliveredData, MenusMatchTheElementTables) {
    const int fixed_items[] = {5, 6, 5, 9, 7}; // main, examples, laws, elements, actions
    for (int n = 1; n <= 5; ++n) {
        UseMenu(n);
        EXPECT_EQ(still->num_item, fixed_items[n - 1]) << "menu " << n;
    }
    UseMenu(5);
    EXPECT_EQ(still->num_mark, 1) << "the action menu opens on item 1";
    int next = 21;
    for (int el = 1; el <= 9; ++el) {
        ASSERT_EQ(men_Tip_El[el - 1], 11 + el);
        UseMenu(men_Tip_El[el - 1]);
        EXPECT_EQ(still->num_item, types_of(el)) << "types menu of element " << el;
        EXPECT_TRUE(still->num_active >= 1 && still->num_active <= still->num_item)
            << "types menu of element " << el << " has no initial type";
        int types = still->num_item;
        for (int t = 1; t <= types; ++t) {
            EXPECT_EQ(men_Mod_El[el - 1][t - 1], next) << "element " << el << " type " << t;
            ASSERT_EQ(UseMenu(men_Mod_El[el - 1][t - 1]), 0);
            EXPECT_EQ(still->num_item, modes_of(el, t)) << "modes menu " << next;
            for (int md = 1; md <= 3; ++md)
                EXPECT_EQ(ModEl[el - 1][t - 1].text[md - 1] != nullptr,
                          ElMod[el - 1][t - 1].text[md - 1] != nullptr)
                    << "element " << el << " type " << t << " mode " << md;
            ++next;
        }
    }
    EXPECT_EQ(next, 38) << "the modes menus must fill menus 21 to 37";
}

TEST_F(DeliveredData, MenuTextsAreWholeLinesInTheProgramFont) {
    for (int n = 1; n <= 37; ++n) {
        UseMenu(n);
        std::vector<const char*> texts{still->name};
        if (still->type_item == 0)
            for (int k = 0; k < still->num_item; ++k)
                texts.push_back(still->item[k]);
        for (const char* t : texts) {
            ASSERT_NE(t, nullptr) << "menu " << n;
            std::string s(t);
            EXPECT_FALSE(s.empty()) << "menu " << n;
            EXPECT_TRUE(
                std::none_of(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }))
                << "menu " << n << " \"" << s << "\": its length in the file is too large";
            EXPECT_EQ(blank_glyphs(t, false), "") << "menu " << n;
        }
        // Laws and elements become frame titles, centred at 13 pixels a character.
        if (n == 3 || n == 4 || (n >= 6 && n <= 11)) {
            for (int k = 0; k < still->num_item; ++k)
                EXPECT_LE(13 * (still->item_lenth[k] - 1) + 20, 640)
                    << "menu " << n << " item " << k + 1;
        }
        for (int k = 0; k < still->num_item && still->type_item != 0; ++k) {
            ASSERT_NE(still->item[k], nullptr) << "menu " << n << " picture " << k + 1;
            auto* w = reinterpret_cast<const unsigned char*>(still->item[k]);
            EXPECT_LE(w[0] + 256 * w[1], still->x_lenth) << "menu " << n << " picture " << k + 1;
            EXPECT_LE(w[2] + 256 * w[3], still->y_lenth) << "menu " << n << " picture " << k + 1;
        }
        for (int k = 0; k < still->num_item && still->type_item == 0; ++k)
            EXPECT_LE(int(std::string(still->item[k]).size()) * X_Font[still->item_font],
                      still->x_lenth + still->dx_mark)
                << "menu " << n << " item " << k + 1 << " runs out of its box";
    }
}

// The screen areas each frame leaves its menus.
TEST_F(DeliveredData, MenusStayClearOfTheWindowsOfTheirFrames) {
    const Rect screen{0, 0, 639, 332}; // the help strip takes the rows below
    const Rect band{0, 172, 639, 332}; // element frame, below its title
    const Rect picture{455, 196, 635, 326};
    struct Case {
        int first, last;
        std::vector<int> windows;
        Rect area;
    };
    const Case cases[] = {
        {1, 1, {44}, screen},      {2, 2, {38}, screen},
        {3, 3, {}, screen},        {4, 4, {}, {0, 0, 639, 149}},
        {5, 5, {}, window_box(6)}, {6, 11, {40, 36, 37, 33, 34}, screen},
        {12, 37, {35, 45}, band},
    };
    for (const Case& c : cases) {
        for (int n = c.first; n <= c.last; ++n) {
            UseMenu(n);
            for (const Rect& r : menu_boxes(*still)) {
                EXPECT_TRUE(r.inside(c.area)) << "menu " << n << " " << show(r);
                for (int w : c.windows)
                    EXPECT_FALSE(r.overlaps(window_box(w)))
                        << "menu " << n << " " << show(r) << " window " << w;
                if (n >= 12) {
                    EXPECT_FALSE(r.overlaps(picture)) << "menu " << n << " " << show(r);
                }
            }
        }
    }
    // A modes (types) menu is drawn over the one shown before: they share one background box.
    for (int first : {12, 21}) {
        UseMenu(first);
        Rect box{still->xmin0, still->ymin0, still->xmax0, still->ymax0};
        for (int n = first; n <= (first == 12 ? 20 : 37); ++n) {
            UseMenu(n);
            EXPECT_EQ(still->frame0, 1) << "menu " << n;
            EXPECT_EQ(show({still->xmin0, still->ymin0, still->xmax0, still->ymax0}), show(box))
                << "menu " << n;
        }
    }
    UseMenu(12);
    Rect types{still->xmin0, still->ymin0, still->xmax0, still->ymax0};
    UseMenu(21);
    EXPECT_FALSE(types.overlaps({still->xmin0, still->ymin0, still->xmax0, still->ymax0}));
}

// Every catalogue text drawn where the frames draw it: opens with a control
// sequence, ends with "@", fits the window's width and its lines its height.
TEST_F(DeliveredData, CatalogueTextsFitTheirWindows) {
    // Lines go centred on a pitch of q pixels, p pixels between cells of height H.
    auto check = [](const std::string& what, char* const* text, int lines, int window, int left,
                    int p, int q) {
        UseWind(window);
        if (q > 0) {
            int h = Y_Font[1], del = (WindYlen - lines * q) / 2;
            int top = del - 1, bottom = del + lines * h + p * (lines - 1) - 2;
            EXPECT_TRUE(top >= 1 && bottom <= WindYlen - 1)
                << what << ": " << lines << " lines run over the frame of window " << window;
        }
        for (int i = 0; i < lines; ++i) {
            int w = 0;
            ASSERT_TRUE(markup_width(text[i], &w)) << what << " line " << i + 1;
            EXPECT_LT(left + w, WindXlen)
                << what << " line " << i + 1 << " overruns window " << window;
            EXPECT_EQ(blank_glyphs(text[i], true), "") << what << " line " << i + 1;
        }
    };
    for (int n = 1; n <= EQU_ENTRIES; ++n) {
        const EquPriv& e = PrEq[n - 1];
        if (n >= MODEL_TEXT_FIRST && e.colStY == 0) continue; // not given
        ASSERT_GT(e.colStY, 0) << "entry " << n;
        std::string what = "entry " + std::to_string(n);
        if (n <= 15 || n >= MODEL_TEXT_FIRST) {
            check(what, e.text, e.colStY, 33, 8, 6, 20);
            check(what, e.text, e.colStY, 5, 8, 6, 20);
        } else if (n <= 21) {
            check(what, e.text, e.colStY, 38, 8, 6, 20);
        } else if (n <= 26) {
            check(what, e.text, e.colStY, 39, 8, 2, 16);
        } else {
            check(what, e.text, e.colStY, 33, 8, 6, 20);
        }
    }
    for (int e = 1; e <= 6; ++e) {
        const model& m = Mod[e - 1];
        // The model's lines and then one line per slot.
        std::vector<char*> all(m.text, m.text + m.colStY);
        for (int j = 0; j < m.colStEl; ++j)
            all.push_back(ElMod[m.num_el[j] - 1][0].text[0]);
        check("model " + std::to_string(e), all.data(), int(all.size()), 36, 8, 6, 20);
    }
    for (int el = 1; el <= 9; ++el)
        for (int t = 1; t <= types_of(el); ++t) {
            std::string what = "element " + std::to_string(el) + " type " + std::to_string(t);
            check(what + " (model line)", ElMod[el - 1][t - 1].text, modes_of(el, t), 36, 8, 0, 0);
            check(what + " (browser line)", ModEl[el - 1][t - 1].text, modes_of(el, t), 35, 3, 0,
                  0);
        }
}

// Parameters each equation's right-hand side reads (a..g); the closed-form
// integrators read a and g as well, so absent ones must be 0 there.
TEST_F(DeliveredData, EquationRecordsSuitTheirEquations) {
    const char* reads[15] = {"c",  "cd",  "ac", "acd", "ac",  "acd",  "ac",   "acd",
                             "cf", "acf", "ac", "abc", "acg", "abce", "abceg"};
    for (int n = 1; n <= 15; ++n) {
        const equation& q = origins[n - 1];
        std::string what = "equation " + std::to_string(n);
        EXPECT_LT(q.minX, q.maxX) << what;
        EXPECT_LT(q.minY, q.maxY) << what;
        EXPECT_GT(q.TT, 0) << what;
        if (n <= 13) {
            EXPECT_TRUE(q.minX < 0 && q.maxX > 0 && q.minY < 0 && q.maxY > 0)
                << what << ": an oscillator's ranges hold 0, so the region change can halve them";
        } else {
            EXPECT_TRUE(q.minX >= 0 && q.minY >= 0) << what << ": populations are not negative";
        }
        for (int k = 0; k < 7; ++k) {
            char letter = char('a' + k);
            bool present = std::string(reads[n - 1]).find(letter) != std::string::npos;
            EXPECT_EQ(q.sign_param[k] != 0, present) << what << " parameter " << letter;
            if (present) {
                EXPECT_LT(q.minimum_param[k], q.maximum_param[k])
                    << what << " parameter " << letter;
                EXPECT_GE(q.current_param[k], q.minimum_param[k])
                    << what << " parameter " << letter;
                EXPECT_LE(q.current_param[k], q.maximum_param[k])
                    << what << " parameter " << letter;
            } else {
                EXPECT_EQ(q.current_param[k], 0.0f) << what << " absent parameter " << letter;
            }
        }
        // The closed-form integrators refuse c <= 0, equation 15 c = 0; populations need
        // positive rates for their first integral.
        if (family_of(n) != integrator_family::adaptive || n >= 14) {
            EXPECT_GT(q.minimum_param[2], 0) << what << ": c must stay positive";
        }
        if (n >= 14) {
            for (int k : {0, 1, 4})
                EXPECT_GT(q.minimum_param[k], 0) << what << " parameter " << char('a' + k);
        }
    }
}

// The working record the investigation opens with for a built model's row.
equation opening_record(int row) {
    init_current_conditions(SKT[row - 1].n_equ - 1);
    apply_row_record(row);
    return origin;
}

// What each built model says of its terms: left out (0 and fixed), positive or
// negative at the opening; small: angles of the small-angle pendulum. (The
// quadratic spring term d may have either sign.)
TEST_F(DeliveredData, EveryRowOpensWithWhatItsModelSays) {
    const struct {
        const char *left_out, *positive, *negative;
        bool small;
    } rows[KODTABL_ROWS] = {
        {"", "c", "", false},     // 1 body, dry friction
        {"", "ac", "", false},    // 2 dry and viscous
        {"", "ac", "", false},    // 3 viscous
        {"", "ac", "", false},    // 4 viscous and quadratic
        {"a", "c", "", false},    // 5 no resistance
        {"", "c", "", false},     // 6 nonlinear spring, dry
        {"", "ac", "", false},    // 7 dry and viscous
        {"", "ac", "", false},    // 8 viscous
        {"", "ac", "", false},    // 9 viscous and quadratic
        {"a", "c", "", false},    // 10 no resistance
        {"", "c", "", true},      // 11 small angles, dry
        {"", "ac", "", true},     // 12 dry and viscous
        {"", "ac", "", true},     // 13 viscous
        {"", "ac", "", true},     // 14 viscous and quadratic
        {"a", "c", "", true},     // 15 no resistance
        {"", "cf", "", false},    // 16 any angle, dry
        {"", "acf", "", false},   // 17 dry and viscous
        {"", "ac", "", false},    // 18 viscous
        {"", "abc", "", false},   // 19 viscous and quadratic
        {"a", "c", "", false},    // 20 no resistance
        {"", "c", "", false},     // 21 belt at rest, dry
        {"", "ac", "", false},    // 22 dry and viscous
        {"a", "cg", "", false},   // 23 moving belt, dry only
        {"", "acg", "", false},   // 24 dry and viscous
        {"a", "c", "", false},    // 25 circuit, R = 0
        {"", "ac", "", false},    // 26 resistor
        {"", "c", "a", false},    // 27 active element R < 0
        {"", "ac", "", false},    // 28 load, linear damper
        {"", "ac", "", false},    // 29 quadratic damper
        {"", "ac", "", false},    // 30 nonlinear suspension, linear damper
        {"", "ac", "", false},    // 31 quadratic damper
        {"", "abce", "", false},  // 32 prey and predators
        {"", "abceg", "", false}, // 33 with a refuge
    };
    for (int r = 1; r <= KODTABL_ROWS; ++r) {
        const auto& want = rows[r - 1];
        const equation q = opening_record(r);
        const std::string what = "row " + std::to_string(r);
        EXPECT_LT(q.minX, q.maxX) << what;
        EXPECT_LT(q.minY, q.maxY) << what;
        EXPECT_GT(q.TT, 0) << what;
        for (int k = 0; k < 7; ++k) {
            const char letter = char('a' + k);
            const std::string p = what + " parameter " + letter;
            auto has = [&](const char* set) { return std::strchr(set, letter) != nullptr; };
            if (has(want.left_out)) {
                ASSERT_NE(q.sign_param[k], 0) << p;
                EXPECT_EQ(q.current_param[k], 0.0f) << p << " is left out";
                EXPECT_EQ(q.minimum_param[k], 0.0f) << p << " is left out: fixed";
                EXPECT_EQ(q.maximum_param[k], 0.0f) << p << " is left out: fixed";
            }
            if (has(want.positive)) {
                ASSERT_NE(q.sign_param[k], 0) << p;
                EXPECT_GT(q.current_param[k], 0) << p;
                EXPECT_GE(q.minimum_param[k], 0) << p << " may not change its sign";
                // The circuit's equation 5 lets a go below 0 unless the row bounds it.
                if (letter == 'a' && SKT[r - 1].n_fiz == 4 && SKT[r - 1].n_equ == 5) {
                    EXPECT_TRUE(row_records[r - 1].has_param[0]) << p << " may not go below 0";
                }
            }
            if (has(want.negative)) {
                ASSERT_NE(q.sign_param[k], 0) << p;
                EXPECT_LT(q.current_param[k], 0) << p;
                EXPECT_LT(q.maximum_param[k], 0) << p << " may not change its sign";
            }
            if (q.sign_param[k]) {
                EXPECT_LE(q.minimum_param[k], q.current_param[k]) << p;
                EXPECT_LE(q.current_param[k], q.maximum_param[k]) << p;
            }
        }
        // c divides by itself in the closed-form integrators and is a rate of the
        // populations: it stays positive.
        EXPECT_GT(q.minimum_param[2], 0) << what;
        if (want.small) {
            EXPECT_TRUE(q.minX >= -0.6f && q.maxX <= 0.6f)
                << what << ": the small-angle pendulum's window shows small angles";
        }
    }
}

// Every built model says what it is: the text its row names is in the catalogue,
// and the equation panel has, for the row's example, the meaning of every parameter
// of the row's equation, the units and, for an oscillator's first integral, what it is.
TEST_F(DeliveredData, EveryModelExplainsItsParameters) {
    for (int r = 1; r <= KODTABL_ROWS; ++r) {
        const int ex = SKT[r - 1].n_fiz, n = SKT[r - 1].n_equ;
        const std::string what = "row " + std::to_string(r), e = std::to_string(ex);
        if (const int t = row_records[r - 1].text) {
            EXPECT_GT(PrEq[t - 1].colStY, 0) << what;
        }
        EXPECT_FALSE(analysis_text(("units_" + e).c_str()).empty()) << what;
        if (n == 5 || n == 6 || n == 11 || n == 12) {
            EXPECT_FALSE(analysis_text(("energy_" + e).c_str()).empty()) << what;
        }
        for (int k = 0; k < 7; ++k) {
            if (!origins[n - 1].sign_param[k]) continue;
            EXPECT_FALSE(analysis_text(("param_" + e + "_" + char('a' + k)).c_str()).empty())
                << what << " parameter " << char('a' + k);
        }
    }
}

// The small-angle pendulum is the pendulum of the any-angle rows: the same c where the
// equation has no dry friction; with it (friction fixed at 1) the same c / f.
TEST_F(DeliveredData, PendulumIsTheSameAtSmallAndAnyAngles) {
    const equation any = opening_record(16); // dry friction f, any angle
    const float c = any.current_param[2], f = any.current_param[5];
    for (int r : {13, 14, 15})
        EXPECT_EQ(opening_record(r).current_param[2], c) << "row " << r;
    for (int r : {11, 12})
        EXPECT_FLOAT_EQ(opening_record(r).current_param[2], c / f) << "row " << r;
    for (int r : {18, 19, 20})
        EXPECT_EQ(opening_record(r).current_param[2], c) << "row " << r;
}

// ---- Walkthroughs: the program run headless on the key scripts of dataset_data/ ----

namespace fs = std::filesystem;

struct TracePoint {
    int eq;
    float t, x, y;
};

// Runs the program on a key script in a fresh folder under the build tree (the
// snapshots stay there to be looked at); returns its exit status.
int run_program(const std::string& name, const std::string& script, const std::string& args,
                fs::path* dir) {
    // Each language's snapshots in a folder of their own.
    const bool en = current_language == language::en;
    *dir = fs::path(PHASELAB_DATA_DIR).parent_path() / "walkthrough" / (en ? name + "-en" : name);
    fs::remove_all(*dir);
    fs::create_directories(*dir);
    return run_headless(*dir, "--script '" PHASELAB_TESTS_DIR "/dataset_data/" + script +
                                  "' --trace trace.csv --archive archive --lang " +
                                  language_code(current_language) + " " + args);
}

std::vector<TracePoint> read_trace(const fs::path& file) {
    std::vector<TracePoint> points;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        TracePoint p;
        if (s >> p.eq >> p.t >> p.x >> p.y) points.push_back(p);
    }
    return points;
}

std::vector<std::string> snapshots_named(const std::string& script) {
    std::ifstream in(std::string(PHASELAB_TESTS_DIR) + "/dataset_data/" + script);
    std::vector<std::string> names;
    std::string tok;
    while (in >> tok) {
        if (tok == "#") {
            std::getline(in, tok);
            continue;
        }
        if (tok == "snap" && in >> tok) names.push_back(tok);
    }
    return names;
}

TEST_F(DeliveredData, TourReachesEveryFrameElementTypeAndMode) {
    fs::path dir;
    ASSERT_EQ(run_program("tour", "tour.keys", "", &dir), 0);
    for (const std::string& png : snapshots_named("tour.keys"))
        EXPECT_TRUE(fs::exists(dir / png)) << png << " not written: the tour went astray before it";
}

// Every row of the code table built through the element frames and integrated:
// the runs, in the script's order (by example, then file order), integrate the
// rows' equations.
TEST_F(DeliveredData, EveryCodeTableRowIsBuiltAndIntegrated) {
    fs::path dir;
    ASSERT_EQ(run_program("models", "models.keys", "", &dir), 0);
    std::vector<int> expected, runs;
    for (int e = 1; e <= 6; ++e)
        for (int r = 0; r < KODTABL_ROWS; ++r)
            if (SKT[r].n_fiz == e) expected.push_back(SKT[r].n_equ);
    std::vector<std::vector<TracePoint>> run_points;
    for (const TracePoint& p : read_trace(dir / "trace.csv")) {
        if (p.t == 0.0f) {
            runs.push_back(p.eq);
            run_points.emplace_back();
        }
        if (!run_points.empty()) run_points.back().push_back(p);
    }
    EXPECT_EQ(runs, expected);
    // Each run, from its row's default start, stays inside the row's phase window.
    size_t run = 0;
    for (int e = 1; e <= 6; ++e) {
        for (int r = 1; r <= KODTABL_ROWS && run < run_points.size(); ++r) {
            if (SKT[r - 1].n_fiz != e) continue;
            const equation q = opening_record(r);
            int outside = 0;
            for (const TracePoint& p : run_points[run])
                if (p.x < q.minX || p.x > q.maxX || p.y < q.minY || p.y > q.maxY) ++outside;
            EXPECT_EQ(outside, 0) << "row " << r << ": points outside the phase window";
            EXPECT_GE(run_points[run].size(), size_t(100)) << "row " << r;
            ++run;
        }
    }
    for (const std::string& png : snapshots_named("models.keys"))
        EXPECT_TRUE(fs::exists(dir / png)) << png;
}

// Main-menu item 5 investigates the model built last with its row's region.
TEST_F(DeliveredData, MainMenuInvestigatesTheModelBuiltLast) {
    fs::path dir;
    ASSERT_EQ(run_program("main_menu_model", "main_menu_model.keys", "", &dir), 0);
    const equation q = opening_record(15);
    ASSERT_EQ(SKT[14].n_equ, 5);
    const std::vector<TracePoint> points = read_trace(dir / "trace.csv");
    ASSERT_EQ(points.size(), 301u);
    for (const TracePoint& p : points) {
        EXPECT_EQ(p.eq, 5);
        EXPECT_TRUE(p.x >= q.minX && p.x <= q.maxX && p.y >= q.minY && p.y <= q.maxY)
            << p.x << " " << p.y;
    }
    // Lossless: the swing keeps its size.
    auto energy = [&](const TracePoint& p) { return q.current_param[2] * p.x * p.x + p.y * p.y; };
    EXPECT_NEAR(energy(points.back()), energy(points.front()), 1e-3 * energy(points.front()));
}

// From the default start point every equation's trajectory stays in the phase
// window for the whole scripted run.
TEST_F(DeliveredData, EveryEquationRunsInsideItsPhaseWindow) {
    for (int n = 1; n <= 15; ++n) {
        fs::path dir;
        ASSERT_EQ(run_program("equation" + std::to_string(n), "equation.keys",
                              "--equation " + std::to_string(n), &dir),
                  0);
        const equation& q = origins[n - 1];
        std::vector<TracePoint> points = read_trace(dir / "trace.csv");
        EXPECT_GE(points.size(), size_t(100)) << "equation " << n;
        int outside = 0;
        for (const TracePoint& p : points) {
            EXPECT_EQ(p.eq, n);
            if (p.x < q.minX || p.x > q.maxX || p.y < q.minY || p.y > q.maxY) ++outside;
        }
        EXPECT_EQ(outside, 0) << "equation " << n << ": points outside the phase window";
    }
}

} // namespace
