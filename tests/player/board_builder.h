#pragma once

#include <initializer_list>
#include <utility>

#include "player/board.h"
#include "player/pieces.h"

namespace tessolan::test {

using TCell = std::pair<int, int>; // (row, column)

inline TBoard BoardWith(std::initializer_list<TCell> filled)
{
    TBoard board;
    for (auto [row, column] : filled)
        board(row, column) = 1;
    return board;
}

inline TBoard FullBoard()
{
    TBoard board;
    board.Cells.fill(1);
    return board;
}

inline void FillRow(TBoard& board, int row, std::uint8_t value = 1)
{
    for (int column = 0; column < BoardColumns; ++column)
        board(row, column) = value;
}

inline void DrawPiece(TBoard& board, int piece, int slot, int row, int column)
{
    const TPieceMask& mask = PieceShapes[piece][slot];
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask(r, c) != 0)
                board(row + r, column + c) = 1;
}

} // namespace tessolan::test
