// The log of plotted trajectories: runs in order, bounded memory.
#include <gtest/gtest.h>

#include "integration/run_log.h"

// Exercises one log shared by the whole process through free functions, so the tests clear it or
// replace its whole content before checking, and clear it at the end. Points go to the run begun
// last; one that arrives before the first run is discarded.
TEST(RunLog, KeepsRunsInOrderUntilCleared) {
    run_log_clear();
    run_log_point(9, 9, 9); // before any run: nowhere to go
    run_log_begin(5);
    run_log_point(0, 1, 2);
    run_log_point(0.5f, 3, 4);
    run_log_begin(14);
    run_log_point(0, 7, 8);
    const auto& runs = run_log_runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].eq, 5);
    ASSERT_EQ(runs[0].points.size(), 2u);
    EXPECT_EQ(runs[0].points[1].x, 3.0f);
    EXPECT_EQ(runs[1].eq, 14);
    EXPECT_EQ(runs[1].points.front().y, 8.0f);
    run_log_clear();
    EXPECT_TRUE(run_log_runs().empty());
}

TEST(RunLog, LongRunKeepsItsLastPointsAndOldRunsGo) {
    run_log_clear();
    run_log_begin(1);
    // Ten points over the cap push out the oldest, times 0 to 9: the first kept is 10.
    const std::size_t n = run_log_cap_points + 10;
    for (std::size_t i = 0; i < n; ++i)
        run_log_point(float(i), 0, 0);
    const logged_run& run = run_log_runs().back();
    EXPECT_EQ(run.points.size(), run_log_cap_points);
    EXPECT_EQ(run.dropped, 10u);
    EXPECT_EQ(run.points.front().t, 10.0f);
    EXPECT_EQ(run.points.back().t, float(n - 1));
    // With the run begun above, this makes four runs more than the cap.
    for (std::size_t i = 0; i < run_log_cap_runs + 3; ++i)
        run_log_begin(int(i % 15) + 1);
    EXPECT_EQ(run_log_runs().size(), run_log_cap_runs);
    run_log_clear();
}

TEST(RunLog, SetLogKeepsTheCapsAndTheNextRunStartsClean) {
    // Two runs too many: 0 and 1 go, leaving eq 2 in front.
    std::deque<logged_run> given(run_log_cap_runs + 2);
    for (std::size_t i = 0; i < given.size(); ++i)
        given[i].eq = int(i);
    given.back().points.resize(run_log_cap_points + 5);
    // Marks the newest point, to show that trimming takes points from the front.
    given.back().points.back().t = 7;
    run_log_axes_drawn(); // before the set: belongs to no run
    run_log_set(given);
    const auto& runs = run_log_runs();
    ASSERT_EQ(runs.size(), run_log_cap_runs);
    EXPECT_EQ(runs.front().eq, 2);
    EXPECT_EQ(runs.back().points.size(), run_log_cap_points);
    EXPECT_EQ(runs.back().dropped, 5u);
    EXPECT_EQ(runs.back().points.back().t, 7.0f);
    run_log_begin(5, 11, 12);
    EXPECT_FALSE(run_log_runs().back().axes_drawn);
    // The flag goes to the run begun next, not the current one.
    run_log_axes_drawn();
    run_log_begin(5, 13, 14);
    EXPECT_TRUE(run_log_runs().back().axes_drawn);
    EXPECT_EQ(run_log_runs().back().mark_x, 13);
    run_log_clear();
}
