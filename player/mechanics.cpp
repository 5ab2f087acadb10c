#include "player/mechanics.h"

namespace tessolan {

bool ShapeFilledAt(const TBoard& board, const TPieceMask& mask, int column, int row)
{
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask.At(c, r) != 0 && board.At(column + c, row + r) == 0)
                return false;
    return true;
}

int IdentifyPiece(const TBoard& board, int column, int row)
{
    for (int piece = 0; piece < PieceCount; ++piece)
        if (ShapeFilledAt(board, PieceShapes[piece][0], column, row))
            return piece;
    return -1;
}

void LiftPiece(TBoard& board, int piece, int column, int row)
{
    if (piece < 0)
        return;
    const TPieceMask& mask = PieceShapes[piece][0];
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask.At(c, r) != 0)
                board.At(column + c, row + r) = 0;
}

bool DropPiece(const TPieceMask& mask, TBoard& board, int column)
{
    if (column < 0 || column > BoardColumns - MaskWidth(mask))
        return false;

    int row = 0;
    while (PieceFits(board, mask, column, row))
        ++row;

    const int restingRow = row - 1;
    if (restingRow < 0)
        return false;
    PlacePiece(mask, board, column, restingRow);
    return true;
}

int ClearFullLines(TBoard& board)
{
    // Not the game's rule (ClearFullRows): the rating looks at the stack under the spawn row,
    // so row 0 is never tested or moved, and row 1 keeps its cells after a shift.
    int removed = 0;
    for (int row = 1; row < BoardRows; ++row) {
        if (!RowFull(board, row))
            continue;
        ++removed;
        ShiftRowsDown(board, 1, row);
    }
    return removed;
}

} // namespace tessolan
