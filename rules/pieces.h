#pragma once

#include <array>
#include <cstdint>

namespace tessolan {

inline constexpr int MaskSize = 4;
inline constexpr int PieceCount = 7;
inline constexpr int RotationSlots = 4;

// The column on which the left edge of a new piece's box stands when it enters the field.
inline constexpr int SpawnColumn = 5;

// One piece in one orientation: a 4 x 4 box, row after row, with the shape pushed into
// the top-left corner.
struct TPieceMask {
    std::array<std::uint8_t, MaskSize * MaskSize> Cells{};

    constexpr std::uint8_t At(int column, int row) const { return Cells[row * MaskSize + column]; }

    bool operator==(const TPieceMask&) const = default;
};

// The seven pieces, each in four slots; slot k + 1 is slot k turned a quarter-turn
// counter-clockwise and pushed back into the corner. Indices: 0 I, 1 O, 2 L, 3 J, 4 T, 5 Z, 6 S.
extern const TPieceMask PieceShapes[PieceCount][RotationSlots];

// How many leading slots of each piece are distinct; the later slots repeat them.
inline constexpr std::array<int, PieceCount> PieceRotationCounts{2, 1, 4, 4, 4, 2, 2};

} // namespace tessolan
