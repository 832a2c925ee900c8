// Links that open an experiment: queries read (a table of good and bad ones, with
// the records' checks) and the round trip, an investigation written as a link and
// opened from it computing the same trajectories point for point.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "base/globals.h"
#include "integration/equation_records.h"
#include "integration/run_log.h"
#include "investigation/frame.h"
#include "investigation/link.h"
#include "investigation/row_records.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "support/investigation_setup.h"
#include "toolkit/menus.h"

namespace {

class Link : public testing::Test {
  protected:
    static void SetUpTestSuite() { load_investigation_resources(); }
    static void TearDownTestSuite() { release_investigation_resources(); }
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        use_damped_oscillator_record(); // a on 0..5, c on 0.1..5, region -4..4 by -4..4, TT 40
        NumKodRow = 0;
    }
};

TEST_F(Link, QueriesAreReadOrRefusedWithTheirReason) {
    struct Case {
        const char* query;
        const char* refusal; // null: read
    } cases[] = {
        {"eq=5", nullptr},
        {"?eq=5&a=0.5&c=2&region=-2,2,-3,3,20&start=1,0.5,10&start=-1,0,0", nullptr},
        {"eq=5&region=-2%2C2%2C-3%2C3%2C20&start=1%2C0.5", nullptr}, // as the page encodes it
        {"script=Esc&eq=5", nullptr},
        {"", "names no equation"},
        {"a=1", "names no equation"},
        {"eq=16", "no equation 16"},
        {"model=34", "no model row 34"},
        {"eq=5&model=3", "second equation"},
        {"eq=x", "whole number"},
        {"eq=5&b=1", "has no parameter b"},
        {"eq=5&a=9", "outside its bounds"},
        {"eq=5&a=1&a=2", "given twice"},
        {"eq=5&a=nan", "not a number"},
        {"eq=5&region=1,-1,0,1,5", "region is empty"},
        {"eq=5&region=1,2,3", "five numbers"},
        {"eq=5&start=9,0", "outside the region"},
        {"eq=5&start=1,0,-1", "negative"},
        {"eq=5&colour=red", "unknown key"},
        {"eq=5&a=%zz", "not KEY=VALUE"},
        {"eq", "not KEY=VALUE"},
        {"task=../secret", "no task named"},
        {"task=nosuchtask", "task nosuchtask"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        link_target t;
        setup_error err;
        const bool ok = link_parse(c.query, &t, &err);
        EXPECT_EQ(ok, c.refusal == nullptr) << err.reason;
        if (c.refusal) {
            EXPECT_NE(err.reason.find(c.refusal), std::string::npos) << err.reason;
        }
    }
    link_target t;
    setup_error err;
    ASSERT_TRUE(link_parse(cases[1].query, &t, &err));
    EXPECT_EQ(t.setup.equation, 5);
    EXPECT_FLOAT_EQ(t.setup.params[2].value, 2);
    ASSERT_EQ(t.setup.starts.size(), 2u);
    EXPECT_FLOAT_EQ(t.setup.starts[0].duration, 10);
    EXPECT_FLOAT_EQ(t.setup.starts[1].duration, 0); // the start point alone
}

// A region change and two runs, the link written, then opened: the same region,
// parameters and points.
TEST_F(Link, AnInvestigationOpenedFromItsLinkComputesTheSameRuns) {
    UseMenu(5);
    NumMarkStart(5); // Масштаб: the x range halved
    platform_queue_key(KEY_ENTER);
    platform_queue_key(KEY_LEFT);
    platform_queue_key(KEY_ENTER);
    platform_queue_key(KEY_UP); // Расчёт траектории
    for (int run = 0; run < 2; ++run) {
        platform_queue_key(KEY_ENTER);
        platform_queue_key(KEY_ENTER);
        platform_queue_polls(150 + 100 * run);
        platform_queue_key(KEY_SPACE);
        platform_queue_key(KEY_ESC);
    }
    platform_queue_key(KEY_ESC);
    ASSERT_EQ(Kadr5(), 0);
    const std::deque<logged_run> runs = run_log_runs();
    ASSERT_EQ(runs.size(), 2u);
    const std::string query = link_query();
    EXPECT_NE(query.find("eq=5&a=0.3&c=1&region=-2,2,-4,4,40&start="), std::string::npos) << query;

    link_target t;
    setup_error err;
    ASSERT_TRUE(link_parse(query, &t, &err)) << err.reason;
    use_damped_oscillator_record(); // the record as the equation table has it
    platform_clear_input();
    platform_queue_key(KEY_ESC);
    ASSERT_EQ(investigate_setup(t.setup), 0);
    EXPECT_FLOAT_EQ(origin.minX, -2);
    EXPECT_FLOAT_EQ(origin.maxX, 2);
    const std::deque<logged_run>& again = run_log_runs();
    ASSERT_EQ(again.size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(again[i].points.size(), runs[i].points.size());
        for (size_t k = 0; k < runs[i].points.size(); ++k) {
            EXPECT_EQ(again[i].points[k].t, runs[i].points[k].t);
            EXPECT_EQ(again[i].points[k].x, runs[i].points[k].x);
            EXPECT_EQ(again[i].points[k].y, runs[i].points[k].y);
        }
        EXPECT_EQ(again[i].mark_x, runs[i].mark_x);
        EXPECT_EQ(again[i].mark_y, runs[i].mark_y);
    }
    EXPECT_EQ(link_query(), query) << "the link of the opened experiment is the same";
}

} // namespace
