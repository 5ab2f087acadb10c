#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

namespace tessolan {

inline constexpr int BoardRows = 23;
inline constexpr int BoardColumns = 10;
inline constexpr int BoardCellCount = BoardRows * BoardColumns;

// The game's playing field as one snapshot: row 0 at the top, column 0 at the left,
// stored row after row. Writers store 0 (empty) or 1 (filled); readers treat any
// non-zero value as filled. A cell is named column first, as everywhere in the program.
struct TBoard {
    std::array<std::uint8_t, BoardCellCount> Cells{};

    std::uint8_t& At(int column, int row) { return Cells[Index(column, row)]; }
    std::uint8_t At(int column, int row) const { return Cells[Index(column, row)]; }

    bool operator==(const TBoard&) const = default;

private:
    // A row or column off the board would still land on another cell of the array, so the
    // checked build (the sanitizer preset) stops there.
    static int Index(int column, int row)
    {
#ifdef TESSOLAN_CHECKED_BOARDS
        if (row < 0 || row >= BoardRows || column < 0 || column >= BoardColumns)
            std::abort();
#endif
        return row * BoardColumns + column;
    }
};

} // namespace tessolan
