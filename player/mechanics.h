#pragma once

#include "player/board.h"
#include "player/pieces.h"

namespace tessolan {

// Whether every cell the mask covers, its box at (column, row), is filled.
bool ShapeFilledAt(const TBoard& board, const TPieceMask& mask, int column, int row);

// The piece whose slot-0 shape lies filled in the box at (column, row), checking
// pieces in index order; -1 when none does.
int IdentifyPiece(const TBoard& board, int column, int row);

// How many rows of its box the mask fills, counted from the top.
int MaskHeight(const TPieceMask& mask);

// Whether the mask, its box at (column, row), lies wholly on the board over empty cells.
bool PieceFits(const TBoard& board, const TPieceMask& mask, int column, int row);

// Fills the mask's cells with its box at (column, row); they must lie on the board.
void PlacePiece(const TPieceMask& mask, TBoard& board, int column, int row);

// Empties the cells of the piece's slot-0 shape in the box at (column, row).
// A negative piece index changes nothing.
void LiftPiece(TBoard& board, int piece, int column, int row);

// Lets the mask fall straight down from row 0 at the given column and writes it
// where it comes to rest. False, with the board unchanged, when it does not fit.
bool DropPiece(const TPieceMask& mask, TBoard& board, int column);

// Whether every cell of the row is filled.
bool RowFull(const TBoard& board, int row);

// Removes full rows among rows 1 to 22, moving the rows above down; row 1 keeps
// its content and row 0 never changes. Returns the number of rows removed.
int ClearFullLines(TBoard& board);

} // namespace tessolan
