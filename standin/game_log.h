#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string_view>

#include "rules/board.h"
#include "standin/game.h"
#include "standin/game_log_line.h"

namespace tessolan {

// The record of one game (game_log_line.h): a line per placed piece, a line per event
// that is not a move of a piece, and a closing summary. Every line is flushed at once, so
// a reader sees it while the game runs.
class TGameLog {
public:
    explicit TGameLog(std::ostream& out);

    // A new piece entered over this settled field.
    void PieceAppeared(int piece, const TBoard& settled);
    // An arrow key-down while the piece falls on `row`, whatever its effect.
    void KeyReceived(std::uint8_t key, int row);
    // Gravity moved the piece one row down.
    void GravityStep();
    // Writes the piece's line; totalLines includes what this landing cleared.
    void PieceLanded(const TLanding& landing, int totalLines);
    void Event(std::string_view name, std::initializer_list<TEventField> fields);
    void Summary(int pieces, int lines, bool over);

private:
    void Write(const TGameLogLine& line);

    std::ostream& FOut;
    TPieceLine FPiece;
};

} // namespace tessolan
