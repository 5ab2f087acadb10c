#pragma once

#include <optional>

#include "player/board.h"

namespace tessolan {

// A piece recognised at the spawn position is followed into a board read again after the
// decision, since the game lets it fall on its own clock meanwhile.

// The row the piece's box stands on in `board`, read after `stack` was taken from the board
// the decision was made on: it must show that stack unchanged and the piece in its slot-0
// shape on the spawn column, at the spawn row or lower, with every row on its way down free.
// Nothing when it shows anything else: the piece read across one of its steps down, another
// piece, another screen, or a stack a landing has changed.
std::optional<int> FindFallenPiece(const TBoard& stack, int piece, const TBoard& board);

// Whether the keys of the move (column, rotation) still put the piece where they put it from
// the spawn position when they reach it anywhere on the rows fromRow to toRow, one key at a
// time, with gravity free to move it down between keys: every turn on the spawn column and
// every step sideways is free on those rows, and the piece falls from there to the same place.
bool KeysFitOnRows(const TBoard& stack, int piece, int column, int rotation, int fromRow, int toRow);

// How many rows more the piece may fall before the game has its keys, for a piece that fell
// rowsFallen rows over readsWhileFalling pixel reads, with readsToGo reads still to come before
// the keys go. Gravity steps come at a steady period, which that fall bounds from below.
int RowsStillToFall(int rowsFallen, int readsWhileFalling, int readsToGo);

} // namespace tessolan
