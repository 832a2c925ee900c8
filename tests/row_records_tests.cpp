// The region and parameters of built models ("row_eq.dat"): applied to their row
// only, a missing file, a damaged one refused with its line.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "investigation/row_records.h"

namespace {

// The reader and the code under test work on global tables, so SetUp fills the rows and the
// equation's record afresh before each test.
class RowRecords : public testing::Test {
  protected:
    void SetUp() override {
        // Every row leads to equation 5, which has a and c.
        for (KodTabl& row : SKT)
            row = KodTabl{1, {}, {}, {}, 5};
        // Equation numbers count from 1 and the array from 0, so equation 5 is origins[4]. The
        // tests pass the same 4 to init_current_conditions.
        equation& q = origins[4];
        q = equation{};
        q.minX = -4;
        q.maxX = 4;
        q.minY = -3;
        q.maxY = 3;
        q.TT = 40;
        // Index 0 is a and index 2 is c. The other signs stay 0, which is why a line for b is
        // refused below.
        q.sign_param[0] = q.sign_param[2] = 1;
        q.minimum_param[2] = 0.1f;
        q.maximum_param[0] = q.maximum_param[2] = 5;
        q.current_param[0] = 0.2f;
        q.current_param[2] = 1;
    }
    std::string write(const std::string& text) {
        // The name of the running test is part of the path, so tests do not overwrite each other's
        // files. A second call within one test replaces the first file.
        std::string path = testing::TempDir() + "row_eq_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
        // Binary mode keeps the bytes as given, so the \r\n line really ends in both characters on
        // every platform.
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        return path;
    }
};

TEST_F(RowRecords, OverridesTheRecordOfItsRowOnly) {
    const std::string path = write("# lossless\n"
                                   "row 5\r\n"
                                   "region -1 1 -2 2 10   # small\n"
                                   "\n"
                                   "a 0 0 0\n"
                                   "row 6\n"
                                   "c 1 100 40\n");
    ASSERT_EQ(read_row_records(path.c_str()), 0);
    // Loads the equation's record into origin, over which apply_row_record then lays the row's
    // values. It is repeated before each new row, or the values of the row before would remain.
    init_current_conditions(4);
    apply_row_record(5);
    EXPECT_EQ(origin.minX, -1);
    EXPECT_EQ(origin.maxY, 2);
    EXPECT_EQ(origin.TT, 10);
    // The steps must follow the row's region: -1 to 1 is 2 wide, where the record's -4 to 4 would
    // be 8.
    EXPECT_FLOAT_EQ(delta_x, 2.0f / 265);
    EXPECT_FLOAT_EQ(delta_t, 0.1f);
    // A parameter line gives minimum, maximum and value, so "a 0 0 0" pins a to 0.
    EXPECT_EQ(origin.current_param[0], 0);
    EXPECT_EQ(origin.maximum_param[0], 0);
    EXPECT_FLOAT_EQ(origin.current_param[2], 1); // not named: the record's
    init_current_conditions(4);
    apply_row_record(6);
    EXPECT_EQ(origin.minX, -4);
    EXPECT_FLOAT_EQ(origin.current_param[0], 0.2f);
    // 40 lies above the record's maximum of 5 for c: the row brings its own bounds, 1 to 100, and
    // is not held to the old ones.
    EXPECT_EQ(origin.current_param[2], 40);
    init_current_conditions(4);
    apply_row_record(7); // no data
    // 0 and 34 lie just outside the valid rows and must leave origin alone, as row 7 does.
    apply_row_record(0);
    apply_row_record(34);
    EXPECT_EQ(origin.minX, -4);
    EXPECT_FLOAT_EQ(origin.current_param[0], 0.2f);
}

TEST_F(RowRecords, MissingFileOverridesNothing) {
    // A missing file is no error. If an earlier test in the same process read a row 5 with a at 0,
    // the 0.2 below also shows that those rows are gone.
    EXPECT_EQ(read_row_records((testing::TempDir() + "no_such_row_eq.dat").c_str()), 0);
    init_current_conditions(4);
    apply_row_record(5);
    EXPECT_FLOAT_EQ(origin.current_param[0], 0.2f);
}

// The equation window shows the built model's own text where its row names one,
// while the model built leads to the equation under investigation.
TEST_F(RowRecords, RowTextDescribesTheModelBuilt) {
    ASSERT_EQ(read_row_records(write("row 5\ntext 28\nrow 6\ntext 40\n").c_str()), 0);
    // Text 28 is PrEq[27]. Text 40 is left empty, so row 6 names an entry that the catalogue lacks
    // and falls back to the equation's own.
    PrEq[27] = EquPriv{1, {}};
    PrEq[39] = EquPriv{};
    struct Case {
        int row, equation, entry;
    } cases[] = {
        {5, 5, 28}, // the row's text
        {5, 1, 1},  // another equation under investigation (--equation)
        {0, 5, 5},  // no model built
        {7, 5, 5},  // a row without a text
        {6, 5, 5},  // a text the catalogue lacks
    };
    for (const Case& c : cases) {
        NumKodRow = c.row;
        NumPrEq = c.equation;
        EXPECT_EQ(model_text_entry(), c.entry) << c.row << " " << c.equation;
    }
    // SetUp does not reset these globals, so they are cleared here for the tests that follow.
    PrEq[27] = EquPriv{};
    NumKodRow = NumPrEq = 0;
}

// A damaged line is reported with its number and nothing of the file is used.
TEST_F(RowRecords, DamagedFileIsRefusedWithItsLine) {
    const struct {
        const char* name;
        const char* text;
        int code;
    } cases[] = {
        {"entry before any row", "a 0 0 0\n", 1062},
        {"row out of range", "row 34\n", 1062},
        {"row not whole", "row 2.5\n", 1062},
        {"row twice", "row 3\na 0 0 0\nrow 3\n", 3062},
        {"unknown word", "row 1\nregio -1 1 -1 1 5\n", 2062},
        {"parameter the equation lacks", "row 1\nb 0 0 0\n", 2062},
        {"letter past g", "row 1\nh 0 0 0\n", 2062},
        {"parameter twice", "row 1\na 0 1 0\na 0 1 0\n", 3062},
        {"value outside its bounds", "row 1\na 0 1 2\n", 2062},
        {"reversed bounds", "row 1\na 1 0 0.5\n", 2062},
        {"not a number", "row 1\na 0 1 x\n", 2062},
        {"number with trailing letters", "row 1\na 0 1 0.5q\n", 2062},
        {"missing number", "row 1\na 0 1\n", 2062},
        {"extra number", "row 1\na 0 1 0.5 7\n", 2062},
        {"not finite", "row 1\na 0 inf 1\n", 2062},
        {"empty region", "row 1\nregion 1 1 -1 1 5\n", 2062},
        {"no time span", "row 1\nregion -1 1 -1 1 0\n", 2062},
        {"region twice", "row 1\nregion -1 1 -1 1 5\nregion -1 1 -1 1 5\n", 3062},
        {"last line without its end", "row 1\na 0 1", 2062},
        {"text of an equation", "row 1\ntext 5\n", 2062},
        {"text past the catalogue", "row 1\ntext 41\n", 2062},
        {"text twice", "row 1\ntext 28\ntext 29\n", 3062},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two good lines go in front, which moves each reported line by 2: 3062 becomes 5062. They
        // would set a to 0 if the part before the damage were kept, so the 0.2 below shows that it
        // was dropped.
        ASSERT_EQ(read_row_records(write(std::string("row 5\na 0 0 0\n") + c.text).c_str()),
                  c.code + 2000);
        init_current_conditions(4);
        apply_row_record(5);
        EXPECT_FLOAT_EQ(origin.current_param[0], 0.2f) << "a damaged file is not applied";
    }
    std::string endless(5000, '1');
    EXPECT_EQ(read_row_records(write("row 1\na " + endless).c_str()), 2062);
}

} // namespace
