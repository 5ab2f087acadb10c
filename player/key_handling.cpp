#include "player/key_handling.h"

#include <algorithm>
#include <cstddef>

namespace tessolan {

void TKeyHandlingTimes::Record(int keys, TDuration took)
{
    if (keys <= 0)
        return;
    FRecent[static_cast<std::size_t>(FRecorded % Remembered)] = {keys, took};
    ++FRecorded;
}

TDuration TKeyHandlingTimes::Estimate(int keys, TDuration callCost) const
{
    const TDuration handingOver = callCost * keys;
    if (FRecorded == 0)
        return FUnmeasured + handingOver;
    TDuration longest = handingOver;
    for (int i = 0; i < std::min(FRecorded, Remembered); ++i) {
        const TTurnTime& turn = FRecent[static_cast<std::size_t>(i)];
        longest = std::max(longest, turn.Took * std::max(keys, turn.Keys) / turn.Keys);
    }
    return longest;
}

} // namespace tessolan
