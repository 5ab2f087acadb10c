/*
 * Converts a board to and from text, one character per cell. ParseBoard is strict and stops at the
 * first fault, returning its place and no board; text from FormatBoard parses back.
 */
#include "player/board_text.h"

#include <istream>

namespace tessolan {

TBoardParse ParseBoard(std::istream& input)
{
    TBoard board;
    std::string line;
    int row = 0;
    while (std::getline(input, line)) {
        // Accepts lines that end in a carriage return and newline, which would otherwise be one
        // character too long.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = "line " + std::to_string(row + 1);
        if (row == BoardRows)
            return {std::nullopt, where + ": the board has only " + std::to_string(BoardRows) + " rows"};
        if (static_cast<int>(line.size()) != BoardColumns)
            return {std::nullopt, where + ": expected " + std::to_string(BoardColumns) + " characters, found " +
                                      std::to_string(line.size())};
        for (int column = 0; column < BoardColumns; ++column) {
            const char cell = line[static_cast<std::size_t>(column)];
            if (cell != '.' && cell != '#')
                return {std::nullopt, where + ", column " + std::to_string(column + 1) +
                                          ": expected '.' or '#', found '" + std::string(1, cell) + "'"};
            board.At(column, row) = cell == '#' ? 1 : 0;
        }
        ++row;
    }
    if (row != BoardRows)
        return {std::nullopt, "line " + std::to_string(row + 1) + ": expected " + std::to_string(BoardRows) +
                                  " rows, the input ends after " + std::to_string(row)};
    return {board, {}};
}

std::string FormatBoard(const TBoard& board)
{
    std::string text;
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column)
            text += board.At(column, row) != 0 ? '#' : '.';
        text += '\n';
    }
    return text;
}

} // namespace tessolan
