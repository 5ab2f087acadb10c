#pragma once

#include "player/board.h"
#include "player/pieces.h"

namespace tessolan {

// The piece whose slot-0 shape lies filled in the box at (row, column), checking
// pieces in index order; -1 when none does.
int IdentifyPiece(const TBoard& board, int column, int row);

// Whether the mask, its box at (row, column), lies wholly on the board over empty cells.
bool PieceFits(const TBoard& board, const TPieceMask& mask, int column, int row);

// Empties the cells of the piece's slot-0 shape in the box at (row, column).
// A negative piece index changes nothing.
void LiftPiece(TBoard& board, int piece, int column, int row);

// Lets the mask fall straight down from row 0 at the given column and writes it
// where it comes to rest. False, with the board unchanged, when it does not fit.
bool DropPiece(const TPieceMask& mask, TBoard& board, int column);

// Removes full rows among rows 1 to 22, moving the rows above down; row 1 keeps
// its content and row 0 never changes. Returns the number of rows removed.
int ClearFullLines(TBoard& board);

} // namespace tessolan
