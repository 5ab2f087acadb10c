#pragma once

#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "player/board.h"
#include "player/board_text.h"
#include "player/pieces.h"

namespace tessolan::test {

using TCell = std::pair<int, int>; // (row, column)

inline TBoard BoardWith(std::initializer_list<TCell> filled)
{
    TBoard board;
    for (auto [row, column] : filled)
        board.At(column, row) = 1;
    return board;
}

// The board drawn by its bottom rows, '.' empty and '#' filled; the rows above are empty.
// A malformed picture throws, which fails the test with the parser's message (its line
// numbers count from the board's top, so a picture's last row is line 23).
inline TBoard BoardFromText(std::initializer_list<std::string_view> bottomRows)
{
    std::string text;
    for (int row = static_cast<int>(bottomRows.size()); row < BoardRows; ++row)
        text += std::string(BoardColumns, '.') + '\n';
    for (std::string_view row : bottomRows)
        (text += row) += '\n';
    std::istringstream input(text);
    TBoardParse parse = ParseBoard(input);
    if (!parse.Board)
        throw std::invalid_argument("board picture, " + parse.Error);
    return *parse.Board;
}

// Column 0 filled from topRow down to the bottom.
inline TBoard LeftColumnFrom(int topRow)
{
    TBoard board;
    for (int row = topRow; row < BoardRows; ++row)
        board.At(0, row) = 1;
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
        board.At(column, row) = value;
}

inline void DrawPiece(TBoard& board, int piece, int slot, int row, int column)
{
    const TPieceMask& mask = PieceShapes[piece][slot];
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask.At(c, r) != 0)
                board.At(column + c, row + r) = 1;
}

} // namespace tessolan::test
