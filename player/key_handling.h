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

    explicit TKeyHandlingTimes(TDuration unmeasured = Unmeasured) : FUnmeasured(unmeasured) {}

    void Record(int keys, TDuration took);
    // How long a turn of this many keys may take when handing one over costs up to callCost:
    // the longest of the recent turns, scaled up where it had fewer keys, and never less than
    // handing them all over; before any turn is measured, the allowance on top of that.
    TDuration Estimate(int keys, TDuration callCost) const;

private:
    struct TTurnTime {
        int Keys = 0;
        TDuration Took{};
    };
    static constexpr int Remembered = 8;

    TDuration FUnmeasured;
    std::array<TTurnTime, Remembered> FRecent{};
    int FRecorded = 0;
};

} // namespace tessolan
