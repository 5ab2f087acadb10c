#pragma once

#include "rules/board.h"
#include "rules/field.h"
#include "rules/pieces.h"

namespace tessolan {

// Whether every cell the mask covers, its box at (column, row), is filled.
bool ShapeFilledAt(const TBoard& board, const TPieceMask& mask, int column, int row);

// The piece whose slot-0 shape lies filled in the box at (column, row), checking
// pieces in index order; -1 when none does.
int IdentifyPiece(const TBoard& board, int column, int row);

// Empties the cells of the piece's slot-0 shape in the box at (column, row).
// A negative piece index changes nothing.
void LiftPiece(TBoard& board, int piece, int column, int row);

// Lets the mask fall straight down from row 0 at the given column and writes it
// where it comes to rest. False, with the board unchanged, when it does not fit.
bool DropPiece(const TPieceMask& mask, TBoard& board, int column);

// The player's piece mechanics on its snapshot of the board, over the game's rules.

// Removes full rows among rows 1 to 22, moving the rows above down; row 1 keeps
// its content and row 0 never changes. Returns the number of rows removed.
int ClearFullLines(TBoard& board);

} // namespace tessolan
