/*
 * Checks the order in which a simulated event queue runs its events and how its clock moves with
 * them. Events go by time, then by whether they come before or after the thread's own turn in that
 * moment, then by order of posting. A recorder posts named events and notes each name with the
 * queue's time when it runs, so the tests compare plain lists.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "lab/event_queue.h"

namespace tessolan {
namespace {

using namespace std::chrono_literals;

// Records each event's name with the clock's time as it runs.
struct TRecorder {
    TEventQueue Queue;
    std::vector<std::pair<std::string, TDuration>> Ran;

    TEventQueue::TEventId Post(TDuration at, TMomentPart part, const std::string& name)
    {
        // The event keeps a pointer to this recorder, so the recorder must stay in place while
        // events wait. The time is read when the event runs, not when it is posted.
        return Queue.Post(at, part, [this, name] { Ran.emplace_back(name, Queue.Now()); });
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [name, at] : Ran)
            names.push_back(name);
        return names;
    }
};

TEST(EventQueue, RunsEventsByTimeThenPartOfTheMomentThenPosting)
{
    TRecorder recorder;
    recorder.Post(20ms, TMomentPart::AfterThread, "game at 20");
    recorder.Post(10ms, TMomentPart::AfterThread, "game at 10");
    // Posted after "game at 20" yet run before it, because the part of the moment outranks the
    // order of posting.
    recorder.Post(20ms, TMomentPart::BeforeThread, "stall at 20");
    recorder.Post(20ms, TMomentPart::AfterThread, "tick at 20");
    while (recorder.Queue.RunNext()) {
    }
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"game at 10", "stall at 20", "game at 20", "tick at 20"}));
    EXPECT_EQ(recorder.Ran[0].second, 10ms);
    EXPECT_EQ(recorder.Ran[3].second, 20ms);
    EXPECT_FALSE(recorder.Queue.NextAt().has_value());
}

TEST(EventQueue, TheThreadActsAfterWhatBefallsItAndBeforeTheGameAnswers)
{
    TRecorder recorder;
    recorder.Post(5ms, TMomentPart::AfterThread, "game before");
    recorder.Post(10ms, TMomentPart::BeforeThread, "stall");
    recorder.Post(10ms, TMomentPart::AfterThread, "game then");
    recorder.Post(11ms, TMomentPart::BeforeThread, "later");

    // RunUntil stops within the moment: the stall at 10 ms runs, but the game's event at 10 ms
    // waits for RunThrough.
    recorder.Queue.RunUntil(10ms);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"game before", "stall"}));
    EXPECT_EQ(recorder.Queue.Now(), 10ms);
    recorder.Queue.RunThrough(10ms);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"game before", "stall", "game then"}));
    EXPECT_EQ(recorder.Queue.NextAt(), 11ms);
}

TEST(EventQueue, ACancelledEventNeverRunsAndOnePostedWhileRunningRunsInTurn)
{
    TRecorder recorder;
    const TEventQueue::TEventId cancelled = recorder.Post(3ms, TMomentPart::AfterThread, "cancelled");
    recorder.Queue.Post(2ms, TMomentPart::AfterThread, [&recorder] {
        recorder.Post(recorder.Queue.Now(), TMomentPart::AfterThread, "posted at 2");
        recorder.Post(4ms, TMomentPart::AfterThread, "posted for 4");
    });
    recorder.Queue.Cancel(cancelled);
    // Cancelling the same event twice must do no harm.
    recorder.Queue.Cancel(cancelled);

    recorder.Queue.RunThrough(3ms);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"posted at 2"}));
    // The clock reaches the bound even though the event at 3 ms was cancelled and the last one ran
    // at 2 ms.
    EXPECT_EQ(recorder.Queue.Now(), 3ms);
    recorder.Queue.RunThrough(4ms);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"posted at 2", "posted for 4"}));
}

} // namespace
} // namespace tessolan
