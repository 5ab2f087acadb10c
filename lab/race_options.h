#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/race.h"
#include "standin/standin_options.h"

namespace tessolan {

struct TParsedRace {
    TParseOutcome Outcome = TParseOutcome::Run;
    TRaceSettings Settings;
    // Where to keep the game's log; empty for nowhere.
    std::string LogPath;
    // Game after game from seed 1 until this many pieces are logged or MaxGames are played.
    std::optional<int> TotalPieces;
    int MaxGames = 0;
    // What is wrong, naming the option.
    std::string Error;
};

// The arguments after "race": the race's own options, and the stand-in's options of picture,
// rules and faults, which its own parser reads.
TParsedRace ParseRaceOptions(const std::vector<std::string>& args);

// The game's seed, and the program thread's, whose habits are drawn from it too.
void SetRaceSeed(TRaceSettings& settings, std::uint64_t seed);

const char* RaceUsage();

// One of the race's own options, named as on the command line, and the values it takes in
// its unit, as decimals.
struct TRaceOptionLimit {
    std::string_view Name;
    std::string Min;
    std::string Max;
};

std::vector<TRaceOptionLimit> RaceOptionLimits();

} // namespace tessolan
