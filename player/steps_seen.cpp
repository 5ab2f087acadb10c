#include "player/steps_seen.h"

#include <algorithm>

namespace tessolan {

void TStepsSeen::Record(TDuration apart, int rowsFallen)
{
    // One step between sightings close together says little of the period: it may have come
    // just then, however slow the game.
    if (rowsFallen < 2 || apart <= TDuration::zero())
        return;
    FBounds[static_cast<std::size_t>(FRecorded % Remembered)] = apart / (rowsFallen + 1);
    ++FRecorded;
}

std::optional<TDuration> TStepsSeen::Fastest() const
{
    if (FRecorded == 0)
        return std::nullopt;
    return *std::min_element(FBounds.begin(), FBounds.begin() + std::min(FRecorded, Remembered));
}

} // namespace tessolan
