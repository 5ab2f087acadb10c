#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "rules/board.h"

namespace tessolan {

// A board as text, as the lab reads it and tests draw it: exactly 23 lines of exactly
// 10 characters, row 0 first, '.' for an empty cell and '#' for a filled one.
struct TBoardParse {
    std::optional<TBoard> Board;
    std::string Error; // names the line (and column) at fault when Board is empty
};

TBoardParse ParseBoard(std::istream& input);
std::string FormatBoard(const TBoard& board);

} // namespace tessolan
