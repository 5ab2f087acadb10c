#pragma once

#include <array>

namespace tessolan::reference {

// The piece catalogue as the game's rules write it, kept apart from the player's own
// table so that the fuzz targets check one against the other.
using TRefMask = std::array<std::array<int, 4>, 4>; // [mask row][mask column]

inline constexpr int RefPieceCount = 7;
inline constexpr int RefSlotCount = 4;

// Piece p, slot k; the rows of each mask are read from its text form "1110/1000/0000/0000".
const TRefMask& RefShape(int piece, int slot);

// How many leading slots of the piece differ.
int RefRotationCount(int piece);

} // namespace tessolan::reference
