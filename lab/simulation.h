#pragma once

#include <cstdint>
#include <functional>

#include "rules/board.h"

namespace tessolan {

struct TSimulationResult {
    int Pieces = 0;
    long long Lines = 0;
    bool Over = false;
    TBoard FinalBoard;
};

// Sees each turn of a simulated game: the settled stack the player chose on and the piece.
using TTurnObserver = std::function<void(const TBoard& settled, int piece)>;

// Plays a headless game: every new piece is handed to the player's decision at the spawn
// position and moved by the keys it chose, as the game window would move it.
// Stops when a piece does not fit (game over) or after pieceLimit pieces.
TSimulationResult Simulate(std::uint64_t seed, int pieceLimit, bool bag, const TTurnObserver& observe = nullptr);

} // namespace tessolan
