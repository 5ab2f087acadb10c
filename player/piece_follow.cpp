#include "player/piece_follow.h"

#include <algorithm>

#include "player/mechanics.h"
#include "player/pieces.h"

namespace tessolan {
namespace {

TBoard WithPiece(TBoard board, const TPieceMask& mask, int column, int row)
{
    PlacePiece(mask, board, column, row);
    return board;
}

// Turning on the spawn column, then stepping sideways to the chosen column, all on one row.
bool PathFreeOnRow(const TBoard& stack, int piece, int column, int rotation, int row)
{
    for (int slot = 0; slot <= rotation; ++slot)
        if (!PieceFits(stack, PieceShapes[piece][slot], SpawnColumn, row))
            return false;
    const int step = column < SpawnColumn ? -1 : 1;
    for (int at = SpawnColumn; at != column; at += step)
        if (!PieceFits(stack, PieceShapes[piece][rotation], at + step, row))
            return false;
    return true;
}

} // namespace

std::optional<int> FindFallenPiece(const TBoard& stack, int piece, const TBoard& board)
{
    const TPieceMask& mask = PieceShapes[piece][0];
    // Rows are tried downwards, and the search ends where the piece could not have passed.
    for (int row = 0; PieceFits(stack, mask, SpawnColumn, row); ++row)
        if (board == WithPiece(stack, mask, SpawnColumn, row))
            return row;
    return std::nullopt;
}

bool KeysFitOnRows(const TBoard& stack, int piece, int column, int rotation, int fromRow, int toRow)
{
    // Dropped from any of these rows, the piece must come to rest where a drop from the spawn
    // row brings it, so it may not pass below a ledge that would have stopped it there.
    for (int row = 0; row <= toRow; ++row)
        if (!PieceFits(stack, PieceShapes[piece][rotation], column, row))
            return false;
    for (int row = fromRow; row <= toRow; ++row)
        if (!PathFreeOnRow(stack, piece, column, rotation, row))
            return false;
    return true;
}

int RowsStillToFall(int rowsFallen, int readsWhileFalling, int readsToGo)
{
    // rowsFallen steps over readsWhileFalling reads put a step at least
    // readsWhileFalling / (rowsFallen + 1) reads apart; one step more may be due at any moment.
    return (rowsFallen + 1) * readsToGo / std::max(readsWhileFalling, 1) + 1;
}

} // namespace tessolan
