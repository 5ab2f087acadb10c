#pragma once

#include "player/board.h"

namespace tessolan {

// Score of a board on which a piece has just been placed; higher is better.
int RateBoard(const TBoard& board);

// Tries every distinct rotation of the piece in every column, rotation first, and
// gives the first best-rated placement. A negative piece returns false without
// touching column and rotation; when nothing fits both are set to 0 and it returns false.
bool FindBestMove(const TBoard& board, int piece, int& column, int& rotation);

} // namespace tessolan
