#pragma once

#include <array>
#include <optional>

#include "base/clock.h"

namespace tessolan {

// The fastest gravity a game has shown. A game that stood still while a piece was watched
// (busy, say, with its gravity waiting as its keys do) shows no step for longer than its
// period, and would be taken for a slower game than it is; the sightings of earlier turns in
// which a piece fell two rows or more bound the period from below as well, and the least of
// them holds wherever one of them was watched without such a pause.
class TStepsSeen {
public:
    // A piece fell this many rows between two sightings this far apart.
    void Record(TDuration apart, int rowsFallen);
    // The least lower bound on the period of the turns remembered; nothing before any.
    std::optional<TDuration> Fastest() const;

private:
    static constexpr int Remembered = 8;

    std::array<TDuration, Remembered> FBounds{};
    int FRecorded = 0;
};

} // namespace tessolan
