/*
 * Builds the table of piece shapes at compile time. Mask spreads four rows of binary digits over
 * the cells of a box, so each shape can be read in the source as it looks on the field.
 */
#include "rules/pieces.h"

namespace tessolan {
namespace {

// Builds a mask from its four rows written as four binary digits each, e.g. 0b1110.
constexpr TPieceMask Mask(int row0, int row1, int row2, int row3)
{
    TPieceMask mask;
    const int rows[MaskSize] = {row0, row1, row2, row3};
    // The leftmost digit is column 0, hence the shift by MaskSize - 1 - c. For row 1 written
    // 0b0100, c = 1 shifts by 2 and gives 1, so Cells[5] is set.
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            mask.Cells[r * MaskSize + c] = (rows[r] >> (MaskSize - 1 - c)) & 1;
    return mask;
}

} // namespace

// The order of rows is the piece index. Pieces with fewer than four distinct orientations repeat
// them, so a turn can step through four slots for any piece.
const TPieceMask PieceShapes[PieceCount][RotationSlots] = {
    // I
    {Mask(0b1111, 0b0000, 0b0000, 0b0000), Mask(0b1000, 0b1000, 0b1000, 0b1000), Mask(0b1111, 0b0000, 0b0000, 0b0000),
     Mask(0b1000, 0b1000, 0b1000, 0b1000)},
    // O
    {Mask(0b1100, 0b1100, 0b0000, 0b0000), Mask(0b1100, 0b1100, 0b0000, 0b0000), Mask(0b1100, 0b1100, 0b0000, 0b0000),
     Mask(0b1100, 0b1100, 0b0000, 0b0000)},
    // L
    {Mask(0b1110, 0b1000, 0b0000, 0b0000), Mask(0b1000, 0b1000, 0b1100, 0b0000), Mask(0b0010, 0b1110, 0b0000, 0b0000),
     Mask(0b1100, 0b0100, 0b0100, 0b0000)},
    // J
    {Mask(0b1110, 0b0010, 0b0000, 0b0000), Mask(0b1100, 0b1000, 0b1000, 0b0000), Mask(0b1000, 0b1110, 0b0000, 0b0000),
     Mask(0b0100, 0b0100, 0b1100, 0b0000)},
    // T
    {Mask(0b0100, 0b1110, 0b0000, 0b0000), Mask(0b0100, 0b1100, 0b0100, 0b0000), Mask(0b1110, 0b0100, 0b0000, 0b0000),
     Mask(0b1000, 0b1100, 0b1000, 0b0000)},
    // Z
    {Mask(0b1100, 0b0110, 0b0000, 0b0000), Mask(0b0100, 0b1100, 0b1000, 0b0000), Mask(0b1100, 0b0110, 0b0000, 0b0000),
     Mask(0b0100, 0b1100, 0b1000, 0b0000)},
    // S
    {Mask(0b0110, 0b1100, 0b0000, 0b0000), Mask(0b1000, 0b1100, 0b0100, 0b0000), Mask(0b0110, 0b1100, 0b0000, 0b0000),
     Mask(0b1000, 0b1100, 0b0100, 0b0000)},
};

} // namespace tessolan
