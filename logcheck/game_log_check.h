#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/game_log_line.h"

namespace tessolan {

// An event line of the log as written, and what it says.
struct TLogEvent {
    std::string Line;
    TEventLine Event;
};

// The numbers a check of the stand-in's game log counts.
struct TLogTally {
    int Pieces = 0;         // well-formed piece lines
    int Played = 0;         // pieces that got the decided keys and came to rest where those keys put them
    int Late = 0;           // of those played, pieces whose keys came after gravity had moved them
    int Missed = 0;         // pieces that received no key, when that is allowed
    int SummaryPieces = -1; // from the summary line, -1 when it is missing
    int SummaryLines = -1;

    bool operator==(const TLogTally&) const = default;
};

// What a check of the stand-in's game log found.
struct TLogCheck : TLogTally {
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
// game held when the piece appeared, with the piece on the spawn row or, when gravity had
// moved it before they came (late), on a row it fell to; and the piece came to rest where
// those keys put it from that row.
// Event lines are collected.
TLogCheck CheckGameLog(std::istream& log, const TLogCheckOptions& options);

// A check's counts as printed, its problems only counted.
struct TLogCounts : TLogTally {
    int Problems = 0;

    bool operator==(const TLogCounts&) const = default;
};

TLogCounts CountsOf(const TLogCheck& check);

// The counts of several logs together; a summary missing from either is missing from the sum.
TLogCounts& operator+=(TLogCounts& sum, const TLogCounts& more);

// The one text of the counts, every field as name=value in one order:
//   pieces=N played=P late=L missed=M problems=X summary-pieces=S summary-lines=L
std::string FormatLogCounts(const TLogCounts& counts);

// The counts from a line that ends in FormatLogCounts's text, whatever words come before it
// ("verify:", say); nothing for any other line.
std::optional<TLogCounts> ParseLogCounts(std::string_view line);

} // namespace tessolan
