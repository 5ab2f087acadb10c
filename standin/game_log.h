#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "player/board.h"
#include "standin/game.h"

namespace tessolan {

// One name=value pair of an event line.
struct TEventField {
    std::string_view Name;
    std::string Value;
};

// The record of one game, a line per placed piece, a line per event that is not a move
// of a piece, and a closing summary:
//   piece=P keys=UP,LEFT,DOWN slot=S column=C row=R lines=L gravity=yes|no board=<230 x 0/1>
//   event NAME key=value ...
//   summary pieces=N lines=L over=yes|no
// Every line is flushed at once, so a reader sees it while the game runs.
class TGameLog {
public:
    explicit TGameLog(std::ostream& out);

    // A new piece entered over this settled field.
    void PieceAppeared(int piece, const TBoard& settled);
    // An arrow key-down while the piece falls, whatever its effect.
    void KeyReceived(std::uint8_t key);
    // Gravity moved the piece one row down.
    void GravityStep();
    // Writes the piece's line; totalLines includes what this landing cleared.
    void PieceLanded(const TLanding& landing, int totalLines);
    void Event(std::string_view name, std::initializer_list<TEventField> fields);
    void Summary(int pieces, int lines, bool over);

private:
    std::ostream& FOut;
    int FPiece = -1;
    TBoard FSettled;
    std::vector<std::uint8_t> FKeys;
    bool FGravityBeforeKeys = false;
};

} // namespace tessolan
