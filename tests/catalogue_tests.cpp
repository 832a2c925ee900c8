// The catalogue: the element texts and their line pool, the equation catalogue
// and its shared pool, the model slots and the code table that leads a built model
// to its reduced equation.
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/element_texts.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"

namespace {

// The path comes back as a temporary string, so callers take c_str() inside the load call itself.
// The temporary lives until that full expression ends, which is as long as the loader needs it.
std::string fixture(const char* name) {
    return std::string(PHASELAB_TESTS_DIR) + "/catalogue_data/" + name;
}

// The file is closed before the path is returned, so a loader started next reads the whole text. A
// name used again replaces the earlier file.
std::string write_temp(const std::string& name, const std::string& text) {
    std::string path = testing::TempDir() + "catalogue_" + name;
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

// An element file of `lines` text lines: elements 1.., four types of three modes each.
std::string element_file_with_lines(int lines) {
    std::string s;
    for (int el = 1; lines > 0; ++el) {
        // Lines divided by three, rounded up and capped at four. For 41 lines, elements 1 to 3
        // take 12 each; the 5 left give element 4 two types, of 3 and 2 modes.
        int types = (lines + 2) / 3 < 4 ? (lines + 2) / 3 : 4;
        s += "%" + std::to_string(el) + " " + std::to_string(types) + "\n";
        for (int t = 1; t <= types; ++t) {
            int modes = lines < 3 ? lines : 3;
            s += std::to_string(t) + " " + std::to_string(modes) + "\n";
            for (int m = 0; m < modes; ++m)
                s += "#1014x@\n";
            // This counts down the outer loop's own variable, so the next type, and then the next
            // element, sees only what is still to be written.
            lines -= modes;
        }
    }
    return s + "@";
}

// Looks only at the mode pointers of ElMod. Lines left in the pool TextElMod do not count, nor
// does anything in ModEl.
bool tables_empty() {
    for (auto& row : ElMod)
        for (auto& e : row)
            for (char* t : e.text)
                if (t) return false;
    return true;
}

struct LoadCase {
    const char* fixture;
    int code;
};

class ElementLoader : public testing::TestWithParam<LoadCase> {};

TEST_P(ElementLoader, ReturnsItsCode) {
    EXPECT_EQ(LoadElMod(fixture(GetParam().fixture).c_str()), GetParam().code);
}

// Code 0 is a successful load. Three fixtures share code 52, so that code alone does not tell
// which of those faults was met.
INSTANTIATE_TEST_SUITE_P(
    Files, ElementLoader,
    testing::Values(LoadCase{"only_end.dat", 0}, LoadCase{"element2_three_modes.dat", 0},
                    LoadCase{"missing.dat", 40}, LoadCase{"element10.dat", 41},
                    LoadCase{"type3_of_two.dat", 42}, LoadCase{"four_modes.dat", 43},
                    LoadCase{"five_types.dat", 44}, LoadCase{"leading_blank.dat", 52},
                    LoadCase{"blank_before_end.dat", 52}, LoadCase{"no_end_mark.dat", 52}),
    [](const auto& info) {
        std::string n = info.param.fixture;
        // The case is named by the fixture up to its dot, because GoogleTest accepts only letters,
        // digits and underscores in a parameter name.
        return n.substr(0, n.find('.'));
    });

TEST(ElementTexts, FileOfOnlyEndMarkLeavesTablesEmpty) {
    // Fills the tables first. Without this load the check would also pass if the second load
    // cleared nothing.
    ASSERT_EQ(LoadElMod(fixture("element2_three_modes.dat").c_str()), 0);
    ASSERT_EQ(LoadElMod(fixture("only_end.dat").c_str()), 0);
    EXPECT_TRUE(tables_empty());
}

TEST(ElementTexts, ModesFillPoolLinesInOrderFromFirstNonBlank) {
    ASSERT_EQ(LoadElMod(fixture("element2_three_modes.dat").c_str()), 0);
    // EXPECT_EQ on char pointers compares addresses, so this proves that each mode points into the
    // pool rather than to a copy. Indexes start at zero: ElMod[1][0] is element 2, type 1.
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(ElMod[1][0].text[m], TextElMod[m]);
    EXPECT_STREQ(TextElMod[0], "#1014A@\n");
    EXPECT_STREQ(TextElMod[2], " #1014C@\n"); // later lines are taken whole
    EXPECT_EQ(ElMod[1][1].text[0], nullptr);
}

TEST(ElementTexts, TwinLoaderFillsItsOwnTables) {
    // Empties ElMod, so that a write by the second loader into the wrong tables would show in the
    // last check.
    ASSERT_EQ(LoadElMod(fixture("only_end.dat").c_str()), 0);
    ASSERT_EQ(LoadModEl(fixture("element2_three_modes.dat").c_str()), 0);
    EXPECT_EQ(ModEl[1][0].text[2], TextModEl[2]);
    EXPECT_TRUE(tables_empty());
}

TEST(ElementTexts, LaterBlockOverwritesOnlyTheModesItGives) {
    ASSERT_EQ(LoadElMod(fixture("element4_twice.dat").c_str()), 0);
    // Only the pointers of modes given again move to new pool lines. Mode 1 of type 1 was
    // replaced, while mode 2 still has the text of the earlier block.
    EXPECT_STREQ(ElMod[3][1].text[0], "#1014again@\n");
    EXPECT_STREQ(ElMod[3][0].text[0], "#1014t1new@\n");
    EXPECT_STREQ(ElMod[3][0].text[1], "#1014t1m2@\n");
    EXPECT_STREQ(TextElMod[0], "#1014first@\n"); // still in the pool, unreferenced
}

TEST(ElementTexts, PoolOfFortyOneLinesIsTheLimit) {
    // Both files have four elements and differ only in the last type, which has 2 or 3 modes, so
    // the pool is the only limit that the extra line can exceed.
    EXPECT_EQ(LoadElMod(write_temp("41.dat", element_file_with_lines(41)).c_str()), 0);
    EXPECT_EQ(LoadElMod(write_temp("42.dat", element_file_with_lines(42)).c_str()), 55);
}

TEST(ElementTexts, LongLineIsSplitWithinItsRow) {
    std::string body(120, 'A');
    // The header promises two modes although one line follows, so the overflow has a mode to go
    // to. The first row holds "#1014" and 93 letters, 98 characters; the other 27 letters and
    // "@\n" go to the second.
    std::string text = "%1 1\n1 2\n#1014" + body + "@\n@";
    ASSERT_EQ(LoadElMod(write_temp("long.dat", text).c_str()), 0);
    EXPECT_EQ(std::strlen(TextElMod[0]), 98u);
    EXPECT_EQ(std::string(TextElMod[1]), std::string(120 + 5 - 98, 'A') + "@\n");
    // With one mode the rest is taken for the next block character.
    EXPECT_EQ(LoadElMod(write_temp("long1.dat", "%1 1\n1 1\n#1014" + body + "@\n@").c_str()), 52);
}

struct EquCase {
    const char* models;
    const char* entries;
    int code;
};

class EquationLoader : public testing::TestWithParam<EquCase> {};

TEST_P(EquationLoader, ReturnsItsCode) {
    EXPECT_EQ(LoadEqu(fixture(GetParam().models).c_str(), fixture(GetParam().entries).c_str()),
              GetParam().code);
}

// Every failing row changes just one file of the good pair in the first row, so its code can be
// put down to that file.
INSTANTIATE_TEST_SUITE_P(Files, EquationLoader,
                         testing::Values(EquCase{"equation.dat", "equ_priv.dat", 0},
                                         EquCase{"missing.dat", "equ_priv.dat", 45},
                                         EquCase{"six_slots.dat", "equ_priv.dat", 46},
                                         EquCase{"equation_no_end.dat", "equ_priv.dat", 47},
                                         EquCase{"equation.dat", "missing.dat", 48},
                                         EquCase{"equation.dat", "entry41.dat", 49},
                                         EquCase{"equation.dat", "entry_18_lines.dat", 49},
                                         EquCase{"equation.dat", "equ_priv_no_end.dat", 50},
                                         EquCase{"element_out_of_range.dat", "equ_priv.dat", 59}));

TEST(EquationCatalogue, ModelsAndEntriesShareOnePool) {
    ASSERT_EQ(LoadEqu(fixture("equation.dat").c_str(), fixture("equ_priv.dat").c_str()), 0);
    const model& m = Mod[1];
    EXPECT_EQ(m.colStY, 2);
    EXPECT_EQ(m.colStEl, 3);
    EXPECT_EQ(m.elPunMen[0], 4);
    EXPECT_EQ(m.elPunMen[2], 0);
    EXPECT_EQ(m.num_el[2], 7);
    EXPECT_EQ(m.num_tip[1], 2);
    EXPECT_EQ(m.num_sta[2], 2);
    EXPECT_EQ(m.text[0], TextEqu[0]);
    EXPECT_STREQ(m.text[0], "#1014model two a@\n");
    EXPECT_EQ(Mod[0].text[0], TextEqu[2]);
    EXPECT_EQ(PrEq[15].colStY, 2);
    EXPECT_EQ(PrEq[15].text[0], TextEqu[3]);
    EXPECT_STREQ(PrEq[15].text[0], "#1014example one a@\n");
    // An entry that the file does not give keeps a line count of zero.
    EXPECT_EQ(PrEq[0].colStY, 0);
}

TEST(EquationCatalogue, EntryGivenTwiceKeepsTheSecondBlock) {
    ASSERT_EQ(LoadEqu(fixture("equation.dat").c_str(), fixture("equ_priv.dat").c_str()), 0);
    EXPECT_EQ(PrEq[2].colStY, 2);
    EXPECT_EQ(PrEq[2].text[0], TextEqu[6]);
    EXPECT_STREQ(TextEqu[5], "#1014first three@\n");
}

TEST(EquationCatalogue, PoolOfTwoHundredFortyLinesIsTheLimit) {
    auto models = fixture("equation.dat"); // 3 lines
    auto entries = [](int lines) {
        std::string s;
        for (int n = 1; lines > 0; ++n) {
            // Blocks of at most 17 lines: 237 makes 13 full entries and one of 16, 238 makes 14
            // full ones. Both have 14 entries, so only the pool total differs: 240 against 241
            // with the models' 3 lines.
            int k = lines < 17 ? lines : 17;
            s += "%" + std::to_string(n) + " " + std::to_string(k) + "\n";
            for (int i = 0; i < k; ++i)
                s += "#1014x@\n";
            lines -= k;
        }
        return s + "@";
    };
    EXPECT_EQ(LoadEqu(models.c_str(), write_temp("237.dat", entries(237)).c_str()), 0);
    EXPECT_EQ(LoadEqu(models.c_str(), write_temp("238.dat", entries(238)).c_str()), 56);
}

// Models for the slot tests: example 3 has four slots, elements 3, 3, 5, 6.
class Slots : public testing::Test {
  protected:
    void SetUp() override {
        // The model is global and other tests load over it, so it is reset before being filled.
        // Example n is kept in Mod[n - 1].
        Mod[2] = model{};
        Mod[2].colStEl = 4;
        // A required type of 0 accepts any type, as in the last slot here. The sta values are the
        // smallest mode that completes a slot.
        int el[] = {3, 3, 5, 6}, tip[] = {1, 2, 2, 0}, sta[] = {1, 1, 1, 2};
        for (int i = 0; i < 4; ++i) {
            Mod[2].num_el[i] = el[i];
            Mod[2].num_tip[i] = tip[i];
            Mod[2].num_sta[i] = sta[i];
        }
        Mod[2].elPunMen[0] = 3;
        Mod[2].elPunMen[4] = 6;
        // A fatal failure in SetUp keeps the test body from running on a model that was not
        // selected.
        ASSERT_EQ(UseMo(3), 0);
    }
};

TEST_F(Slots, UseMoOutsideTheExamplesChangesNothing) {
    // Leaves a choice in slot 2. An accepted UseMo would clear it, so finding it afterwards shows
    // that the refused calls stopped before touching the slots.
    KorrMo(5, 2, 1);
    for (int n : {0, 7}) {
        EXPECT_EQ(UseMo(n), 51);
        EXPECT_EQ(MMM, &Mod[2]);
        EXPECT_EQ(Mo[2].tip, 2);
    }
}

TEST_F(Slots, UseMoClearsChoicesAndUnusedSlots) {
    // Puts a leftover in the fifth slot, which this four-slot example does not use, to show that
    // UseMo clears beyond the model's own slots.
    Mo[4] = Mo0{9, 1, 1, 1, 1};
    KorrMo(5, 2, 1);
    ASSERT_EQ(UseMo(3), 0);
    EXPECT_EQ(Mo[2].tip, 0);
    EXPECT_EQ(Mo[2].mod, 0);
    EXPECT_EQ(Mo[4].el, 0);
    EXPECT_EQ(Mo[4].tip, 0);
    EXPECT_EQ(Mo[4].mod, 0);
}

TEST_F(Slots, SharedElementFillsTheSlotWhoseTypeAcceptsIt) {
    // Slots 0 and 1 both hold element 3 but require types 1 and 2. Type 2 therefore passes over
    // slot 0, and the later type 1 leaves slot 1 as it was.
    KorrMo(3, 2, 1);
    EXPECT_EQ(Mo[0].tip, 0);
    EXPECT_EQ(Mo[1].tip, 2);
    KorrMo(3, 1, 3);
    EXPECT_EQ(Mo[0].tip, 1);
    EXPECT_EQ(Mo[0].mod, 3);
    EXPECT_EQ(Mo[1].mod, 1);
}

TEST_F(Slots, FirstSlotAcceptingAnyTypeTakesEveryChoice) {
    Mod[2].num_tip[0] = 0;
    ASSERT_EQ(UseMo(3), 0);
    KorrMo(3, 2, 1);
    // Overwrites the type 2 just stored in slot 0. Slot 1 stays empty although it requires type 2,
    // because the search ends at the first slot that accepts.
    KorrMo(3, 1, 1);
    EXPECT_EQ(Mo[0].tip, 1);
    EXPECT_EQ(Mo[1].tip, 0);
}

TEST_F(Slots, CompletenessNeedsTheRequiredTypeAndTheSmallestMode) {
    struct {
        int slot, el, tip, mod;
        bool complete;
    } cases[] = {
        {2, 5, 1, 3, false},                      // required type 2: not recorded at all
        {2, 5, 2, 1, true},  {3, 6, 4, 1, false}, // num_sta 2
        {3, 6, 4, 2, true},  {3, 6, 1, 3, true},
    };
    for (auto c : cases) {
        // Selecting the example again clears the slots, so a choice from the previous case cannot
        // make this one complete.
        ASSERT_EQ(UseMo(3), 0);
        KorrMo(c.el, c.tip, c.mod);
        EXPECT_EQ(slot_complete(Mo[c.slot]), c.complete)
            << "el " << c.el << " type " << c.tip << " mode " << c.mod;
    }
}

TEST_F(Slots, MenuItemsMapToElements) {
    // Item n reads elPunMen[n - 1]. Item 2 gives 0 because nothing was set there; items 0 and 6
    // give 0 because they lie outside the menu.
    EXPECT_EQ(UseNumEl(1), 3);
    EXPECT_EQ(UseNumEl(2), 0);
    EXPECT_EQ(UseNumEl(5), 6);
    EXPECT_EQ(UseNumEl(0), 0);
    EXPECT_EQ(UseNumEl(6), 0);
}

KodTabl row_for(int n_fiz, int n_equ) {
    // The fifth slot stays zero, as it does in a four-slot example. The last type is 4, the one
    // actually chosen, not the 0 by which the model accepts any.
    KodTabl r{};
    r.n_fiz = n_fiz;
    int el[] = {3, 3, 5, 6}, tip[] = {1, 2, 2, 4}, mod[] = {1, 1, 1, 2};
    for (int j = 0; j < 4; ++j) {
        r.el[j] = el[j];
        r.tip[j] = tip[j];
        r.mod[j] = mod[j];
    }
    r.n_equ = n_equ;
    return r;
}

TEST_F(Slots, CodeTableFirstMatchingRowOfAllFiveSlotsWins) {
    for (auto& r : SKT)
        r = KodTabl{};
    SKT[3] = row_for(4, 9); // another example
    SKT[5] = row_for(3, 11);
    SKT[5].el[4] = 1; // differs in the fifth slot only
    // Rows 7 and 9 match equally and differ only in their equation, so the answer 12 shows that
    // the search stops at the first match.
    SKT[7] = row_for(3, 12);
    SKT[9] = row_for(3, 13);
    KorrMo(3, 1, 1);
    KorrMo(3, 2, 1);
    KorrMo(5, 2, 1);
    EXPECT_EQ(UseNumEq(3), 0); // slot 4 still empty
    KorrMo(6, 4, 2);
    EXPECT_EQ(UseNumEq(3), 12);
    EXPECT_EQ(UseNumEq(7), 0);
}

// The row under test comes last, so the loader must get through all the filler rows before it. A
// row has 17 numbers: the example, five groups of three, and the equation.
std::string code_table(int rows, const char* last_row) {
    std::string s;
    for (int r = 0; r < rows - 1; ++r)
        s += "1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 1\n";
    return s + last_row;
}

TEST(CodeTable, LoadsThirtyThreeRowsAndRefusesDamagedTables) {
    const char* good = "6 9 4 3  1 1 1  0 0 0  0 0 0  0 0 0 15\n";
    struct {
        const char* name;
        std::string text;
        int code;
    } cases[] = {
        {"full", code_table(33, good), 0},
        {"short", code_table(32, good), 57},
        {"word", code_table(33, "6 9 4 3 1 1 x 0 0 0 0 0 0 0 0 0 15\n"), 57},
        {"equation16", code_table(33, "6 9 4 3 1 1 1 0 0 0 0 0 0 0 0 0 16\n"), 58},
        {"element10", code_table(33, "6 10 4 3 1 1 1 0 0 0 0 0 0 0 0 0 15\n"), 58},
        {"example0", code_table(33, "0 9 4 3 1 1 1 0 0 0 0 0 0 0 0 0 15\n"), 58},
    };
    for (auto& c : cases)
        EXPECT_EQ(LoadKTab(write_temp(std::string(c.name) + ".dat", c.text).c_str()), c.code)
            << c.name;
    EXPECT_EQ(LoadKTab("/nonexistent/kodtabl.dat"), 54);
    // Loads the good table again, since the last case in the loop was a refused one. SKT[32] is
    // then the thirty-third row, the one passed as last_row.
    ASSERT_EQ(LoadKTab(write_temp("full.dat", code_table(33, good)).c_str()), 0);
    EXPECT_EQ(SKT[32].n_fiz, 6);
    EXPECT_EQ(SKT[32].el[0], 9);
    EXPECT_EQ(SKT[32].mod[0], 3);
    EXPECT_EQ(SKT[32].tip[1], 1);
    EXPECT_EQ(SKT[32].n_equ, 15);
}

} // namespace
