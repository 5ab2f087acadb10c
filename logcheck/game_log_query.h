#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/game_log_line.h"

namespace tessolan {

// A game log as far as the game has written it, for questions asked while it plays.
struct TWrittenLog {
    struct TLine {
        int Number = 0; // from 1
        TGameLogLine Line;
    };
    std::vector<TLine> Lines;
    // The first line that is not a game log line, empty when there is none.
    std::string Problem;
};

// A last line without its end is still being written, and is left out.
TWrittenLog ReadWrittenLog(std::istream& log);

// The pieces a question is about: those after the first AfterPieces pieces and, when
// AfterEvent names one, after the first event of that name.
struct TPieceSelection {
    int AfterPieces = 0;
    std::string AfterEvent;
};

struct TSelectedPiece {
    int LineNumber = 0;
    const TPieceLine* Piece = nullptr;
};

// Nothing when the event named has not been logged.
std::optional<std::vector<TSelectedPiece>> SelectPieces(const TWrittenLog& log, const TPieceSelection& selection);

// The field's value in the first event of that name; nothing when either is missing.
std::optional<std::string> EventField(const TWrittenLog& log, std::string_view event, std::string_view field);

} // namespace tessolan
