// The equation records of "data_eq.dat": a full file, a missing, short or damaged
// one, and the working copy the investigation starts from.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "integration/equation_records.h"

namespace {

// Record i: x range -5-i .. 5+i, y range -4 .. 4, TT 20 + i; parameter k present
// when k is even, range -k .. 10 + k, value k + i / 10.
std::string record_text(int i) {
    char buf[512];
    std::string s;
    std::snprintf(buf, sizeof buf, "%d %d -4 4 %d\n", -5 - i, 5 + i, 20 + i);
    s += buf;
    for (int k = 0; k < 7; ++k) {
        std::snprintf(buf, sizeof buf, "%d %d %d %g\n", k % 2 == 0 ? 1 : 0, -k, 10 + k,
                      k + i / 10.0);
        s += buf;
    }
    return s;
}

std::string write_temp(const std::string& text) {
    std::string path = testing::TempDir() + "data_eq_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

std::string full_file() {
    std::string s;
    for (int i = 0; i < 15; ++i)
        s += record_text(i);
    return s;
}

TEST(EquationRecords, FullFileFillsEveryRecordAndItsNames) {
    ASSERT_EQ(read_origins(write_temp(full_file()).c_str(), 15), 0);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        const equation& e = origins[i];
        EXPECT_EQ(e.minX, -5 - i);
        EXPECT_EQ(e.maxX, 5 + i);
        EXPECT_EQ(e.minY, -4);
        EXPECT_EQ(e.maxY, 4);
        EXPECT_EQ(e.TT, 20 + i);
        EXPECT_EQ(e.sign_param[1], 0);
        EXPECT_EQ(e.sign_param[6], 1);
        EXPECT_EQ(e.minimum_param[3], -3);
        EXPECT_EQ(e.maximum_param[3], 13);
        EXPECT_FLOAT_EQ(e.current_param[5], 5 + i / 10.0f);
        const bool xy = i >= 13;
        EXPECT_EQ(e.nameX[0], xy ? 'x' : 'z');
        EXPECT_EQ((unsigned char)e.nameY[0], xy ? 'y' : 200);
        EXPECT_EQ(e.nameX[1], 0);
        EXPECT_EQ(e.nameY[1], 0);
    }
}

TEST(EquationRecords, MissingShortOrDamagedFileIsReported) {
    const std::string full = full_file();
    const std::string short_file = full.substr(0, full.rfind(' ')); // last item dropped
    std::string damaged = full;
    damaged.replace(damaged.find("-4 4"), 4, "-4 x");
    struct Case {
        const char* name;
        const std::string* text;
        int code;
    } cases[] = {{"short", &short_file, 61}, {"damaged", &damaged, 61}};
    EXPECT_EQ(read_origins("/nonexistent/data_eq.dat", 15), 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_origins(write_temp(*c.text).c_str(), 15), c.code);
        // Names are set whatever the file held.
        EXPECT_EQ(origins[14].nameX[0], 'x');
        EXPECT_EQ((unsigned char)origins[0].nameY[0], 200);
    }
    // The missing last item leaves the field with the last value read (a float).
    ASSERT_EQ(read_origins(write_temp(short_file).c_str(), 15), 61);
    EXPECT_FLOAT_EQ(origins[14].current_param[6], origins[14].maximum_param[6]);
}

TEST(EquationRecords, WorkingCopyStartsAtOriginWithItsUnits) {
    ASSERT_EQ(read_origins(write_temp(full_file()).c_str(), 15), 0);
    origin.currentX = 3;
    origin.currentY = -2;
    origin.sign_axises = 7;
    init_current_conditions(0);
    EXPECT_EQ(origin.currentX, 0);
    EXPECT_EQ(origin.currentY, 0);
    EXPECT_EQ(origin.sign_axises, 7); // not copied
    EXPECT_FLOAT_EQ(delta_x, 10.0f / 265);
    EXPECT_FLOAT_EQ(delta_y, 0.04f);
    EXPECT_FLOAT_EQ(delta_t, 0.2f);
    // An absent parameter keeps its range and value in the copy.
    EXPECT_EQ(origin.sign_param[1], 0);
    EXPECT_EQ(origin.maximum_param[1], 11);
    EXPECT_FLOAT_EQ(origin.current_param[1], 1);
    // A later entry restores the file's values.
    origin.current_param[2] = 99;
    init_current_conditions(14);
    EXPECT_EQ(origin.nameX[0], 'x');
    EXPECT_FLOAT_EQ(origin.current_param[2], 3.4f);
    EXPECT_FLOAT_EQ(delta_x, 38.0f / 265);
}

} // namespace
