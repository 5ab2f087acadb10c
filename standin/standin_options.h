#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/fault_requests.h"

namespace tessolan {

// When the gravity timer starts its interval.
enum class TGravityClock {
    // Afresh at every new piece, so each piece gets a whole interval before its first step.
    Piece,
    // Once when the game starts and again after a pause; a new piece may step at once.
    Steady,
};

// How the stand-in game looks and plays. Colours are 0xRRGGBB.
struct TStandinOptions {
    int CellWidth = 15;
    int CellHeight = 15;
    int BoardLeft = 8;
    int BoardTop = 8;
    int Frame = 1;
    int Gap = 2;
    std::uint32_t Background = 0x1E1E28;
    std::uint32_t FrameColor = 0xB4B4C8;
    std::uint32_t EmptyColor = 0x000000;
    bool Floor = false;
    // Milliseconds per row of gravity; 0 switches gravity off.
    int GravityMs = 800;
    TGravityClock GravityClock = TGravityClock::Piece;
    // Milliseconds from the window's showing to the first piece.
    int StartDelayMs = 0;
    // Taken from the clock when absent.
    std::optional<std::uint64_t> Seed;
    bool Bag = false;
    // 0: no limit.
    int PieceLimit = 0;
    std::string LogPath;
    bool ExitAtEnd = false;
    TFaultRequests Faults;
    // The other screen that hides the board during a pause: one colour that is none of
    // the picture's, chosen by the parser.
    std::uint32_t PauseColor = 0x304070;
};

enum class TParseOutcome { Run, Help, Error };

struct TParsedOptions {
    TParseOutcome Outcome = TParseOutcome::Run;
    TStandinOptions Options;
    std::string Error;
};

// The arguments after the program name.
TParsedOptions ParseStandinOptions(const std::vector<std::string>& args);

const char* StandinUsage();

// A whole-number option, named as on the command line, and the values the parser takes.
struct TOptionLimit {
    std::string_view Name;
    int Min = 0;
    int Max = 0;
};

// Every whole-number option's; gravity's lowest is the lowest that is on, 0 switching it off.
std::vector<TOptionLimit> StandinOptionLimits();

// One of them by name; the stand-in has an option of that name.
TOptionLimit StandinOptionLimit(std::string_view name);

} // namespace tessolan
