/*
 * Runs posted actions from the front of an ordered map, setting the current time to each one's
 * moment. RunUntil and RunThrough both end with the time at their bound, but treat events due
 * exactly then differently.
 */
#include "lab/event_queue.h"

#include <utility>

namespace tessolan {

TEventQueue::TEventId TEventQueue::Post(TDuration at, TMomentPart part, std::function<void()> action)
{
    // The running count keeps keys distinct, so events with the same moment and part do not
    // replace each other.
    const TEventId event{at, part, FPosted++};
    FEvents.emplace(event, std::move(action));
    return event;
}

void TEventQueue::Cancel(const TEventId& event)
{
    // An event that has already run is no longer in the map, so cancelling it does nothing.
    FEvents.erase(event);
}

std::optional<TDuration> TEventQueue::NextAt() const
{
    if (FEvents.empty())
        return std::nullopt;
    return FEvents.begin()->first.At;
}

bool TEventQueue::RunNext()
{
    if (FEvents.empty())
        return false;
    const auto next = FEvents.begin();
    FNow = next->first.At;
    // Taken off first: the action may post, cancel and run further events.
    const std::function<void()> action = std::move(next->second);
    FEvents.erase(next);
    action();
    return true;
}

void TEventQueue::RunUntil(TDuration until)
{
    while (!FEvents.empty()) {
        const TEventId& next = FEvents.begin()->first;
        // AfterThread events due exactly at the bound stay queued; RunThrough would run them.
        if (next.At > until || (next.At == until && next.Part == TMomentPart::AfterThread))
            break;
        RunNext();
    }
    FNow = until;
}

void TEventQueue::RunThrough(TDuration until)
{
    while (!FEvents.empty() && FEvents.begin()->first.At <= until)
        RunNext();
    FNow = until;
}

} // namespace tessolan
