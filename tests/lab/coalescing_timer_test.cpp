#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lab/coalescing_timer.h"

namespace tessolan {
namespace {

struct TTimerCase {
    const char* Why;
    TNanoseconds SetAt;
    TNanoseconds Period;
    // How long each tick's handler runs, in turn.
    std::vector<TNanoseconds> HandlerTimes;
    // When each tick starts.
    std::vector<TNanoseconds> Starts;
};

void PrintTo(const TTimerCase& test, std::ostream* out)
{
    *out << test.Why;
}

class CoalescingTimer : public testing::TestWithParam<TTimerCase> {};

TEST_P(CoalescingTimer, DeliversTicksAsTheSystemDoes)
{
    const TTimerCase& test = GetParam();
    TCoalescingTimer timer;
    timer.Set(test.SetAt, test.Period);
    TNanoseconds free = test.SetAt;
    std::vector<TNanoseconds> starts;
    for (const TNanoseconds handler : test.HandlerTimes) {
        const TNanoseconds start = timer.NextTick(free);
        starts.push_back(start);
        timer.Take(start);
        free = start + handler;
    }
    EXPECT_EQ(starts, test.Starts);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, CoalescingTimer,
    testing::Values(
        TTimerCase{"on_the_grid_from_where_it_was_set", 3, 10, {1, 2, 9}, {13, 23, 33}},
        TTimerCase{"an_overrun_gets_one_tick_at_once_then_the_grid", 0, 10, {2, 25, 1, 1}, {10, 20, 45, 50}},
        TTimerCase{"a_long_overrun_still_gets_only_one", 0, 10, {95, 3, 3}, {10, 105, 110}},
        TTimerCase{"a_handler_ending_on_a_due_time_gets_that_tick", 0, 10, {10, 10, 4}, {10, 20, 30}},
        TTimerCase{"overruns_in_a_row_run_back_to_back", 0, 10, {12, 12, 12, 1}, {10, 22, 34, 46}},
        TTimerCase{
            "a_period_that_is_not_whole_milliseconds", 0, 15600000, {1, 20000000, 1}, {15600000, 31200000, 51200000}}),
    [](const testing::TestParamInfo<TTimerCase>& test) { return std::string(test.param.Why); });

TEST(CoalescingTimerSet, SettingAgainRestartsTheInterval)
{
    TCoalescingTimer timer;
    EXPECT_FALSE(timer.Running());
    timer.Set(0, 10);
    timer.Take(10);
    timer.Set(14, 10);
    EXPECT_TRUE(timer.Running());
    EXPECT_EQ(timer.NextDue(), 24);
    timer.Kill();
    EXPECT_FALSE(timer.Running());
}

} // namespace
} // namespace tessolan
