#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "standin/game_log_line.h"

namespace tessolan {

// An event line of the log as written, and what it says.
struct TLogEvent {
    std::string Line;
    TEventLine Event;
};

// What a check of the stand-in's game log found.
struct TLogCheck {
    int Pieces = 0;         // well-formed piece lines
    int Played = 0;         // pieces that got the decided keys and came to rest where those keys put them
    int Late = 0;           // of those played, pieces whose keys came after gravity had moved them
    int Blocked = 0;        // pieces whose decided keys cannot be carried out at the spawn position
    int Missed = 0;         // pieces that received no key, when that is allowed
    int SummaryPieces = -1; // from the summary line, -1 when it is missing
    int SummaryLines = -1;
    bool SummaryOver = false;
    std::vector<std::string> Problems;
    std::vector<TLogEvent> Events;
};

struct TLogCheckOptions {
    // The game was played with a permanent filled bottom row.
    bool Floor = false;
    // A piece that received no key at all counts as missed rather than as a problem,
    // as it must when the game hid its board or stopped answering for a while.
    bool AllowMissed = false;
};

// Checks a game played by the player against what the player decides: for every piece,
// the keys the game received are exactly the keys the player computes from the field the
// game held when the piece appeared, and the piece came to rest where those keys put it
// from the spawn position, whether or not gravity had moved it before they came (late).
// A move whose path is blocked at the very top (the move choice drops the piece from row 0
// and knows no path) is counted apart as blocked when the piece came to rest where its keys
// take it from the spawn position. Event lines are collected.
TLogCheck CheckGameLog(std::istream& log, const TLogCheckOptions& options);

} // namespace tessolan
