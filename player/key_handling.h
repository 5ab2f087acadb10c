#pragma once

#include <array>

#include "base/clock.h"

namespace tessolan {

// How long the game took to handle the keys of the last turns, from the first key's sending
// to the report that it had handled the last, so that a turn can tell when its own keys will
// have been taken.
class TKeyHandlingTimes {
public:
    // Until a turn has been measured, an allowance well above what a game that answers at
    // once takes for a turn's keys once they are handed over; a game known to be slower is
    // given its own.
    static constexpr TDuration Unmeasured = std::chrono::milliseconds(20);

    // A turn is remembered for the next eight turns, and no longer than this: a game that has
    // just woken from a hang is not taken to hang on every turn, which would leave every later
    // turn without keys, and so without a measurement that could tell otherwise.
    static constexpr TDuration Kept = std::chrono::seconds(1);

    explicit TKeyHandlingTimes(TDuration unmeasured = Unmeasured) : FUnmeasured(unmeasured) {}

    // A turn of this many keys took this long, measured at that moment.
    void Record(int keys, TDuration took, TDuration at);
    // How long a turn of this many keys may take now when handing one over costs up to
    // callCost: the longest of the turns remembered, scaled up where it had fewer keys, and
    // never less than handing them all over; without any, the allowance on top of that.
    TDuration Estimate(int keys, TDuration callCost, TDuration now) const;

private:
    struct TTurnTime {
        int Keys = 0;
        TDuration Took{};
        TDuration At{};
    };
    static constexpr int Remembered = 8;

    TDuration FUnmeasured;
    std::array<TTurnTime, Remembered> FRecent{};
    int FRecorded = 0;
};

} // namespace tessolan
