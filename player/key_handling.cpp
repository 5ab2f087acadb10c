/*
 * Keeps the latest timed turns in a ring and predicts from them how long a new turn's keys may
 * take.
 */
#include "player/key_handling.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace tessolan {

void TKeyHandlingTimes::Record(int keys, TDuration took, TDuration at)
{
    // Estimate divides by the recorded key count, so it must be positive.
    if (keys <= 0)
        return;
    FRecent[static_cast<std::size_t>(FRecorded % Remembered)] = {keys, took, at};
    ++FRecorded;
}

TDuration TKeyHandlingTimes::Estimate(int keys, TDuration callCost, TDuration now) const
{
    const TDuration handingOver = callCost * keys;
    std::optional<TDuration> longest;
    for (int i = 0; i < std::min(FRecorded, Remembered); ++i) {
        const TTurnTime& turn = FRecent[static_cast<std::size_t>(i)];
        // 2 keys in 10 ms predict 25 ms for 5 keys; a longer turn is not scaled down.
        if (now - turn.At < Kept)
            longest = std::max(longest.value_or(handingOver), turn.Took * std::max(keys, turn.Keys) / turn.Keys);
    }
    return longest.value_or(FUnmeasured + handingOver);
}

} // namespace tessolan
