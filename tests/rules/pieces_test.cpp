/*
 * Checks the piece table against turns worked out here rather than against a second copy of the
 * shapes. Each slot is turned, pushed back into the top-left corner and compared with the next
 * slot, so the comparison holds only while the table keeps to that corner too. The last test pins
 * the order in which the board stores its cells.
 */
#include <gtest/gtest.h>

#include "rules/board.h"
#include "rules/pieces.h"

namespace tessolan {
namespace {

// The topmost filled row and the leftmost filled column are found separately and may come from
// different cells. An empty mask leaves both at MaskSize, so nothing is copied.
TPieceMask PushIntoCorner(const TPieceMask& mask)
{
    int top = MaskSize;
    int left = MaskSize;
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask.At(c, r) != 0) {
                top = std::min(top, r);
                left = std::min(left, c);
            }
    TPieceMask pushed;
    for (int r = top; r < MaskSize; ++r)
        for (int c = left; c < MaskSize; ++c)
            pushed.Cells[(r - top) * MaskSize + (c - left)] = mask.At(c, r);
    return pushed;
}

// A quarter-turn counter-clockwise: the right column becomes the top row.
TPieceMask TurnCounterClockwise(const TPieceMask& mask)
{
    TPieceMask turned;
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            turned.Cells[(MaskSize - 1 - c) * MaskSize + r] = mask.At(c, r);
    // The turn takes a shape from the top-left corner to the bottom-left one, so it must be pushed
    // back before it can equal a catalogue mask.
    return PushIntoCorner(turned);
}

// The top row becomes the right column: cell (0, 0) goes to row 0, column MaskSize - 1.
TPieceMask TurnClockwise(const TPieceMask& mask)
{
    TPieceMask turned;
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            turned.Cells[c * MaskSize + (MaskSize - 1 - r)] = mask.At(c, r);
    return PushIntoCorner(turned);
}

TEST(PieceCatalogue, EveryMaskHasFourCellsPushedIntoTheTopLeftCorner)
{
    for (int piece = 0; piece < PieceCount; ++piece) {
        for (int slot = 0; slot < RotationSlots; ++slot) {
            const TPieceMask& mask = PieceShapes[piece][slot];
            int filled = 0;
            bool inTopRow = false;
            bool inLeftColumn = false;
            for (int r = 0; r < MaskSize; ++r)
                for (int c = 0; c < MaskSize; ++c)
                    if (mask.At(c, r) != 0) {
                        ++filled;
                        inTopRow |= r == 0;
                        inLeftColumn |= c == 0;
                    }
            EXPECT_EQ(filled, 4) << "piece " << piece << " slot " << slot;
            EXPECT_TRUE(inTopRow && inLeftColumn) << "piece " << piece << " slot " << slot;
        }
    }
}

// The remainder wraps the last slot round to slot 0, so the turns must form a closed ring.
TEST(PieceCatalogue, EachSlotIsThePreviousTurnedCounterClockwise)
{
    for (int piece = 0; piece < PieceCount; ++piece)
        for (int slot = 0; slot < RotationSlots; ++slot)
            EXPECT_EQ(TurnCounterClockwise(PieceShapes[piece][slot]), PieceShapes[piece][(slot + 1) % RotationSlots])
                << "piece " << piece << " slot " << slot;
}

TEST(PieceCatalogue, LeadingSlotsAreDistinctAndTheRestRepeatThem)
{
    for (int piece = 0; piece < PieceCount; ++piece) {
        const int count = PieceRotationCounts[piece];
        for (int a = 0; a < count; ++a)
            for (int b = a + 1; b < count; ++b)
                EXPECT_NE(PieceShapes[piece][a], PieceShapes[piece][b]) << "piece " << piece;
        // Piece 1 has a count of 1, so its later slots must all equal slot 0, and the pair loop
        // above has nothing to compare.
        for (int later = count; later < RotationSlots; ++later) {
            bool repeats = false;
            for (int earlier = 0; earlier < count; ++earlier)
                repeats |= PieceShapes[piece][later] == PieceShapes[piece][earlier];
            EXPECT_TRUE(repeats) << "piece " << piece << " slot " << later;
        }
    }
    EXPECT_EQ(PieceRotationCounts, (std::array<int, PieceCount>{2, 1, 4, 4, 4, 2, 2}));
}

TEST(PieceCatalogue, OnlySymmetricPiecesTurnTheSameEitherWay)
{
    // The two turns differ by half a turn, so they agree just when half a turn leaves the shape
    // unchanged. This matches the rotation counts: 1 or 2 for the pieces marked true, 4 for the
    // others.
    const bool symmetric[PieceCount] = {true, true, false, false, false, true, true};
    for (int piece = 0; piece < PieceCount; ++piece) {
        bool sameEveryway = true;
        for (int slot = 0; slot < RotationSlots; ++slot)
            sameEveryway &= TurnClockwise(PieceShapes[piece][slot]) == PieceShapes[piece][(slot + 1) % RotationSlots];
        EXPECT_EQ(sameEveryway, symmetric[piece]) << "piece " << piece;
    }
}

TEST(BoardLayout, CellsAreStoredRowAfterRow)
{
    TBoard board;
    board.At(0, 0) = 1;
    board.At(9, 0) = 2;
    board.At(0, 1) = 3;
    board.At(9, 22) = 4;
    // A row holds ten cells, so column 9 of row 22 is cell 22 * 10 + 9 = 229.
    EXPECT_EQ(board.Cells[0], 1);
    EXPECT_EQ(board.Cells[9], 2);
    EXPECT_EQ(board.Cells[10], 3);
    EXPECT_EQ(board.Cells[229], 4);
}

} // namespace
} // namespace tessolan
