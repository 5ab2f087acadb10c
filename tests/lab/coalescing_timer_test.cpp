/*
 * Checks a simulated timer by playing a single busy thread against it: the thread asks for its
 * next tick, takes it, and is free again once the handler's time has passed. Expected start times
 * show that ticks keep to a grid counted from the setting, and that ticks missed in an overrun
 * merge into one. All times are plain values, so nothing waits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "lab/coalescing_timer.h"

namespace tessolan {
namespace {

using namespace std::chrono_literals;

struct TTimerCase {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Why;
    TDuration SetAt;
    TDuration Period;
    // How long each tick's handler runs, in turn.
    std::vector<TDuration> HandlerTimes;
    // When each tick starts.
    std::vector<TDuration> Starts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TTimerCase.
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
    TDuration free = test.SetAt;
    std::vector<TDuration> starts;
    for (const TDuration handler : test.HandlerTimes) {
        const TDuration start = timer.NextTick(free);
        starts.push_back(start);
        timer.Take(start);
        free = start + handler;
    }
    EXPECT_EQ(starts, test.Starts);
}

// In the second case the handler begun at 20 ms ends at 45 ms: the ticks due at 30 and 40 become
// one at 45, and the next comes at 50, not 55.
INSTANTIATE_TEST_SUITE_P(
    Ticks, CoalescingTimer,
    testing::Values(
        TTimerCase{"on_the_grid_from_where_it_was_set", 3ms, 10ms, {1ms, 2ms, 9ms}, {13ms, 23ms, 33ms}},
        TTimerCase{"an_overrun_gets_one_tick_at_once_then_the_grid",
                   0ms,
                   10ms,
                   {2ms, 25ms, 1ms, 1ms},
                   {10ms, 20ms, 45ms, 50ms}},
        TTimerCase{"a_long_overrun_still_gets_only_one", 0ms, 10ms, {95ms, 3ms, 3ms}, {10ms, 105ms, 110ms}},
        TTimerCase{"a_handler_ending_on_a_due_time_gets_that_tick", 0ms, 10ms, {10ms, 10ms, 4ms}, {10ms, 20ms, 30ms}},
        TTimerCase{"overruns_in_a_row_run_back_to_back", 0ms, 10ms, {12ms, 12ms, 12ms, 1ms}, {10ms, 22ms, 34ms, 46ms}},
        TTimerCase{
            "a_period_that_is_not_whole_milliseconds", 0ms, 15600us, {1ns, 20ms, 1ns}, {15600us, 31200us, 51200us}}),
    [](const testing::TestParamInfo<TTimerCase>& test) { return std::string(test.param.Why); });

TEST(CoalescingTimerSet, SettingAgainRestartsTheInterval)
{
    TCoalescingTimer timer;
    EXPECT_FALSE(timer.Running());
    timer.Set(0ms, 10ms);
    timer.Take(10ms);
    // The new interval counts from 14 ms, so the next tick is due at 24 ms, not at the old grid's
    // 20 ms.
    timer.Set(14ms, 10ms);
    EXPECT_TRUE(timer.Running());
    EXPECT_EQ(timer.NextDue(), 24ms);
    timer.Kill();
    EXPECT_FALSE(timer.Running());
}

} // namespace
} // namespace tessolan
