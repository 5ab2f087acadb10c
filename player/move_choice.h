#pragma once

#include <array>

#include "rules/board.h"
#include "rules/pieces.h"

namespace tessolan {

// One placement the move choice tried: the piece dropped from the spawn row in a rotation
// slot and column, and the score of the board that results.
struct TRatedMove {
    int Column = 0;
    int Rotation = 0;
    int Score = 0;
};

// Every placement that fits, in the order they are tried: rotation first, then column.
struct TRatedMoves {
    std::array<TRatedMove, RotationSlots * BoardColumns> Moves{};
    int Count = 0;

    const TRatedMove* begin() const { return Moves.data(); }
    const TRatedMove* end() const { return Moves.data() + Count; }
};

// Score of a board on which a piece has just been placed; higher is better.
int RateBoard(const TBoard& board);

// Drops every distinct rotation of the piece in every column and rates each board that
// results; nothing for a negative piece.
TRatedMoves RateMoves(const TBoard& board, int piece);

// Tries every distinct rotation of the piece in every column, rotation first, and
// gives the first best-rated placement. A negative piece returns false without
// touching column and rotation; when nothing fits both are set to 0 and it returns false.
bool FindBestMove(const TBoard& board, int piece, int& column, int& rotation);

} // namespace tessolan
