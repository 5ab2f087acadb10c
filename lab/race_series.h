#pragma once

#include <vector>

#include "lab/race.h"
#include "logcheck/game_log_check.h"

namespace tessolan {

struct TRaceSeries {
    // Each game's counts, the game with seed 1 first.
    std::vector<TLogCounts> Games;
    TLogCounts Total;
};

// Plays the race game after game with seeds 1, 2, ..., each game asked for the pieces still
// wanted, until totalPieces are logged or maxGames are played: as the live measurement plays
// the stand-in.
TRaceSeries RaceGameAfterGame(TRaceSettings settings, int totalPieces, int maxGames);

} // namespace tessolan
