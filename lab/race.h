#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "base/clock.h"
#include "gamelink/game_link.h"
#include "lab/race_desktop.h"
#include "lab/race_game.h"
#include "logcheck/game_log_check.h"
#include "player/turn.h"
#include "standin/standin_options.h"

namespace tessolan {

// A race: the program's main window core beside the stand-in game on one virtual clock.
struct TRaceSettings {
    // The game's picture, rules, gravity, pieces and faults; its seed must be set, and its
    // gravity on, for the race ends only with the game.
    TStandinOptions Game;
    // One pixel read of the game's window, and any other call to the window system.
    TDuration ReadCost{};
    TDuration CallCost{};
    // One transfer of part of the game's window into memory, and the read of one pixel there;
    // without a transfer cost every transfer fails, and the program reads pixel by pixel.
    std::optional<TDuration> TransferCost;
    TDuration MemoryReadCost{};
    // From a key's sending (or the handling of the key before it) to its handling.
    TDuration KeyLatency{};
    // How often the system delivers the play timer's ticks.
    TDuration TimerPeriod = std::chrono::milliseconds(10);
    // When the game's first piece comes; DefaultStartDelay when absent.
    std::optional<TDuration> StartDelay;
    TTurnGuard Guard = TTurnGuard::Follow;
    // What holds the program's thread up, and what the game does beyond the stand-in's rules.
    TThreadHabits Thread;
    TGameHabits GameHabits;
    // Each timer tick comes up to this much later than due, drawn evenly.
    TDuration TimerJitter{};
};

// Late enough for the first search tick to have measured the game and the play timer to
// have ticked once: a calibration's reads are bounded by CalibrationReadsAtMost.
TDuration DefaultStartDelay(const TRaceSettings& settings);

// One handler of the program's timers, from when its thread took the tick to when it returned.
struct TTickRecord {
    bool Play = false;
    TDuration Start{};
    TDuration End{};
};

struct TRaceResult {
    // The game's log judged against the player's decisions, a piece without keys as missed.
    TLogCheck Check;
    std::string Log;
    // When the first search tick linked the game, if one did.
    std::optional<TDuration> LinkedAt;
    TDuration GameOverAt{};
    int SearchTicks = 0;
    int PlayTicks = 0;
    // Play ticks whose handler was still running when the next tick fell due.
    int OverrunTicks = 0;
    TDuration LongestPlayTick{};
    // Play ticks that sent keys, and the keys they sent.
    int Turns = 0;
    int KeysSent = 0;
    long long PixelReads = 0;
    long long Transfers = 0;
    // How the program's looks at the board were read.
    TLookCounts Looks;
    // Times the program's thread was held up.
    int Stalls = 0;
};

using TTickObserver = std::function<void(const TTickRecord&)>;

// Runs the program's timers and the game until the game ends or its window closes.
TRaceResult Race(const TRaceSettings& settings, const TTickObserver& observe = nullptr);

} // namespace tessolan
