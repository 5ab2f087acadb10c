#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "rules/board.h"

namespace tessolan::test {

// A field as the game log writes it: 230 characters '0' or '1', row 0 first.
inline std::string FieldText(const TBoard& board)
{
    std::string text;
    for (const std::uint8_t cell : board.Cells)
        text += cell != 0 ? '1' : '0';
    return text;
}

// The lines of a log written to a string, without their ends.
inline std::vector<std::string> LogLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace tessolan::test
