#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "base/clock.h"

namespace tessolan {

// Where an event falls among what happens at its moment. What befalls the program's thread
// comes before what the thread does then, and the game answers after it: a call that ends as
// a stall falls due is held up, and a key sent as a timer of the game's falls due is queued
// before that tick.
enum class TMomentPart { BeforeThread, AfterThread };

// The one clock of a race and what is due on it. Only the queue moves the clock: to each
// event's time as it runs it, in order of time, part of the moment and posting, and to where
// the program's thread acts or looks next.
class TEventQueue final : public IClock {
public:
    struct TEventId {
        TDuration At;
        TMomentPart Part;
        std::uint64_t Posted;

        auto operator<=>(const TEventId&) const = default;
    };

    TDuration Now() override { return FNow; }

    // The action runs at `at`, which is no earlier than now.
    TEventId Post(TDuration at, TMomentPart part, std::function<void()> action);
    // Does nothing to an event that has run or was cancelled.
    void Cancel(const TEventId& event);
    std::optional<TDuration> NextAt() const;

    // Runs the next event; false when there is none.
    bool RunNext();
    // The program's thread acts at `until`: runs what comes before that and moves the clock there.
    void RunUntil(TDuration until);
    // The program's thread looks at `until`: runs all that is due by then and moves the clock there.
    void RunThrough(TDuration until);

private:
    TDuration FNow{};
    std::uint64_t FPosted = 0;
    std::map<TEventId, std::function<void()>> FEvents;
};

} // namespace tessolan
