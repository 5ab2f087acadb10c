#include "player/mechanics.h"

#include <algorithm>

namespace tessolan {
namespace {

bool Collides(const TBoard& board, const TPieceMask& mask, int column, int row)
{
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask.At(c, r) != 0 && board.At(column + c, row + r) != 0)
                return true;
    return false;
}

bool MaskColumnEmpty(const TPieceMask& mask, int column)
{
    for (int r = 0; r < MaskSize; ++r)
        if (mask.At(column, r) != 0)
            return false;
    return true;
}

bool MaskRowEmpty(const TPieceMask& mask, int row)
{
    for (int c = 0; c < MaskSize; ++c)
        if (mask.At(c, row) != 0)
            return false;
    return true;
}

int MaskWidth(const TPieceMask& mask)
{
    int width = 0;
    while (width < MaskSize && !MaskColumnEmpty(mask, width))
        ++width;
    return width;
}

} // namespace

bool ShapeFilledAt(const TBoard& board, const TPieceMask& mask, int column, int row)
{
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask.At(c, r) != 0 && board.At(column + c, row + r) == 0)
                return false;
    return true;
}

bool RowFull(const TBoard& board, int row)
{
    for (int c = 0; c < BoardColumns; ++c)
        if (board.At(c, row) == 0)
            return false;
    return true;
}

int MaskHeight(const TPieceMask& mask)
{
    int height = 0;
    while (height < MaskSize && !MaskRowEmpty(mask, height))
        ++height;
    return height;
}

int IdentifyPiece(const TBoard& board, int column, int row)
{
    for (int piece = 0; piece < PieceCount; ++piece)
        if (ShapeFilledAt(board, PieceShapes[piece][0], column, row))
            return piece;
    return -1;
}

bool PieceFits(const TBoard& board, const TPieceMask& mask, int column, int row)
{
    // The shape fills its box from the top-left corner, so its width and height bound it.
    return column >= 0 && row >= 0 && column <= BoardColumns - MaskWidth(mask) && row <= BoardRows - MaskHeight(mask) &&
           !Collides(board, mask, column, row);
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
    const int width = MaskWidth(mask);
    const int height = MaskHeight(mask);
    if (column < 0 || column > BoardColumns - width)
        return false;

    const int lastRow = BoardRows - height;
    int row = 0;
    while (row <= lastRow && !Collides(board, mask, column, row))
        ++row;

    const int restingRow = row - 1;
    if (restingRow < 0)
        return false;
    PlacePiece(mask, board, column, restingRow);
    return true;
}

void PlacePiece(const TPieceMask& mask, TBoard& board, int column, int row)
{
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask.At(c, r) != 0)
                board.At(column + c, row + r) = 1;
}

int ClearFullLines(TBoard& board)
{
    int removed = 0;
    for (int row = 1; row < BoardRows; ++row) {
        if (!RowFull(board, row))
            continue;
        ++removed;
        for (int target = row; target > 1; --target)
            std::copy_n(&board.Cells[(target - 1) * BoardColumns], BoardColumns, &board.Cells[target * BoardColumns]);
    }
    return removed;
}

} // namespace tessolan
