#pragma once

#include <array>
#include <cstdint>

namespace tessolan {

inline constexpr int BoardRows = 23;
inline constexpr int BoardColumns = 10;
inline constexpr int BoardCellCount = BoardRows * BoardColumns;

// The game's playing field as one snapshot: row 0 at the top, column 0 at the left,
// stored row after row. Writers store 0 (empty) or 1 (filled); readers treat any
// non-zero value as filled.
struct TBoard {
    std::array<std::uint8_t, BoardCellCount> Cells{};

    std::uint8_t& operator()(int row, int column) { return Cells[row * BoardColumns + column]; }
    std::uint8_t operator()(int row, int column) const { return Cells[row * BoardColumns + column]; }

    bool operator==(const TBoard&) const = default;
};

} // namespace tessolan
