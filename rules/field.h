#pragma once

#include <bitset>
#include <cstdint>

#include "rules/board.h"
#include "rules/pieces.h"

namespace tessolan {

// The game's rules on a field of cells, where any non-zero cell is filled: where a piece fits,
// where it lies when placed, and how full rows go. The stand-in game plays by them, and the
// player foresees the game with them.

// How many columns and rows of its box the mask fills, counted from the top-left corner.
int MaskWidth(const TPieceMask& mask);
int MaskHeight(const TPieceMask& mask);

// Whether the mask, its box at (column, row), lies wholly on the field over empty cells.
bool PieceFits(const TBoard& field, const TPieceMask& mask, int column, int row);

// Sets the mask's cells, its box at (column, row), to the value; they must lie on the field.
void PlacePiece(const TPieceMask& mask, TBoard& field, int column, int row, std::uint8_t value = 1);

// Whether every cell of the row is filled.
bool RowFull(const TBoard& field, int row);

// Moves the rows from `top` to row - 1 one row down, over row `row`; row `top` keeps its cells.
void ShiftRowsDown(TBoard& field, int top, int row);

// Rows of the field, by index.
using TRows = std::bitset<BoardRows>;

// Removes the full rows, except those kept (a floor, say), from the top down: the rows above
// each move one row down and the top row is left empty. Returns how many were removed.
int ClearFullRows(TBoard& field, const TRows& kept = {});

} // namespace tessolan
