#pragma once

#include <string>

#include "player/board.h"

namespace tessolan::test {

// A field as the game log writes it: 230 characters '0' or '1', row 0 first.
inline std::string FieldText(const TBoard& board)
{
    std::string text;
    for (const std::uint8_t cell : board.Cells)
        text += cell != 0 ? '1' : '0';
    return text;
}

} // namespace tessolan::test
