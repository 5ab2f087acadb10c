#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "player/board_text.h"
#include "player/mechanics.h"
#include "rules/board.h"
#include "rules/pieces.h"

namespace tessolan::test {

// Rows of a board picture, top first, '.' empty and '#' filled.
using TBoardRows = std::vector<std::string_view>;

// The board drawn by its bottom rows; the rows above are empty. A malformed picture throws,
// which fails the test with the parser's message (its line numbers count from the board's
// top, so a picture's last row is line 23).
inline TBoard BoardFromText(const TBoardRows& bottomRows)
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

// Every cell filled, as a picture of another screen reads.
inline TBoard FullBoard()
{
    return BoardFromText(TBoardRows(BoardRows, "##########"));
}

// The board with the piece, in the slot, placed by the player's own rule with its box at
// (column, row).
inline TBoard WithPiece(TBoard board, int piece, int slot, int column, int row)
{
    PlacePiece(PieceShapes[piece][slot], board, column, row);
    return board;
}

} // namespace tessolan::test
