/*
 * Pins down the rules that move pieces on a board: recognising a piece at its spawn position,
 * lifting it off, dropping it down a column and clearing full rows. Each test draws a small board,
 * applies one operation and compares the whole board or the returned value, so a stray change to
 * any other cell also fails. Row 0 is the top and row 22 the bottom, so a picture of n rows fills
 * rows 23 - n to 22.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "board_builder.h"
#include "player/mechanics.h"

namespace tessolan {
namespace {

using test::BoardFromText;
using test::FullBoard;
using test::TBoardRows;
using test::WithPiece;

TEST(IdentifyPiece, RecognisesEveryPieceInItsEntryOrientation)
{
    for (int piece = 0; piece < PieceCount; ++piece)
        EXPECT_EQ(IdentifyPiece(WithPiece(TBoard{}, piece, 0, SpawnColumn, 0), SpawnColumn, 0), piece);
}

// A slot is recognised only when it fills the same cells as slot 0. The square does so in every
// slot, while pieces 0, 5 and 6 repeat their entry shape in slot 2. The rest give -1.
TEST(IdentifyPiece, OnlyEntryOrientationsAndTheirRepeatsAreRecognised)
{
    // Expected result for pieces 0..6 drawn in slots 1, 2 and 3 at the spawn position.
    const int expected[3][PieceCount] = {
        {-1, 1, -1, -1, -1, -1, -1},
        {0, 1, -1, -1, -1, 5, 6},
        {-1, 1, -1, -1, -1, -1, -1},
    };
    // Slot 0 is the entry orientation itself, so the table starts at slot 1 and is indexed by slot
    // - 1.
    for (int slot = 1; slot < RotationSlots; ++slot)
        for (int piece = 0; piece < PieceCount; ++piece)
            EXPECT_EQ(IdentifyPiece(WithPiece(TBoard{}, piece, slot, SpawnColumn, 0), SpawnColumn, 0),
                      expected[slot - 1][piece])
                << "piece " << piece << " slot " << slot;
}

// The lookup stays at the spawn position while the piece is drawn one row lower or one column to
// the left, so even a small shift must give -1, as an empty board does.
TEST(IdentifyPiece, APieceThatHasMovedIsNotRecognised)
{
    for (int piece = 0; piece < PieceCount; ++piece) {
        EXPECT_EQ(IdentifyPiece(WithPiece(TBoard{}, piece, 0, SpawnColumn, 1), SpawnColumn, 0), -1)
            << "piece " << piece;
        EXPECT_EQ(IdentifyPiece(WithPiece(TBoard{}, piece, 0, SpawnColumn - 1, 0), SpawnColumn, 0), -1)
            << "piece " << piece;
    }
    EXPECT_EQ(IdentifyPiece(TBoard{}, SpawnColumn, 0), -1);
}

TEST(IdentifyPiece, TheLowestMatchingIndexWinsInACrowdedBox)
{
    // The T fills (6,0), (5,1), (6,1) and (7,1). Adding (5,0) completes the square on columns 5
    // and 6, and index 1 wins over the T's 4. Extra filled cells therefore do not prevent a match.
    TBoard tWithExtraCell = WithPiece(TBoard{}, 4, 0, SpawnColumn, 0);
    tWithExtraCell.At(5, 0) = 1;
    EXPECT_EQ(IdentifyPiece(tWithExtraCell, SpawnColumn, 0), 1);

    // With all 16 cells of the box filled every entry shape matches, so the answer is the lowest
    // index, 0.
    TBoard fullBox;
    for (int r = 0; r < 4; ++r)
        for (int c = 5; c < 9; ++c)
            fullBox.At(c, r) = 1;
    EXPECT_EQ(IdentifyPiece(fullBox, SpawnColumn, 0), 0);
}

// Starting from a full board shows both kinds of mistake: a cell of the shape left filled, or a
// neighbour emptied by clearing the whole box.
TEST(LiftPiece, EmptiesExactlyTheEntryShape)
{
    TBoard liftedT = FullBoard();
    LiftPiece(liftedT, 4, SpawnColumn, 0);
    TBoard expectedT = FullBoard();
    for (auto [column, row] : {std::pair{6, 0}, {5, 1}, {6, 1}, {7, 1}})
        expectedT.At(column, row) = 0;
    EXPECT_EQ(liftedT, expectedT);

    TBoard liftedI = FullBoard();
    LiftPiece(liftedI, 0, SpawnColumn, 0);
    TBoard expectedI = FullBoard();
    for (int column = 5; column <= 8; ++column)
        expectedI.At(column, 0) = 0;
    EXPECT_EQ(liftedI, expectedI);

    // Piece -1, the result for an unrecognised piece, must lift nothing.
    TBoard untouched = FullBoard();
    LiftPiece(untouched, -1, SpawnColumn, 0);
    EXPECT_EQ(untouched, FullBoard());
}

// One shape's expected reach on an empty board. Columns are those of the piece's box, so the lying
// four, four cells wide, can start no further right than column 6.
struct TDropCase {
    const char* Name;
    int Piece;
    int Slot;
    int FirstColumn; // columns FirstColumn..LastColumn fit
    int LastColumn;
    int TopRow; // rows the piece occupies on the empty board
    int BottomRow;
};

TEST(DropPiece, OnTheEmptyBoardEachShapeFitsItsColumnsAndRestsOnTheBottom)
{
    const TDropCase cases[] = {
        {"square", 1, 0, 0, 8, 21, 22},    {"lying four", 0, 0, 0, 6, 22, 22}, {"standing four", 0, 1, 0, 9, 19, 22},
        {"L flat", 2, 0, 0, 7, 21, 22},    {"J upright", 3, 1, 0, 8, 20, 22},  {"T flat", 4, 2, 0, 7, 21, 22},
        {"Z upright", 5, 3, 0, 8, 20, 22}, {"S flat", 6, 0, 0, 7, 21, 22},
    };
    for (const TDropCase& drop : cases) {
        // Runs past both walls, so columns that must be refused are tried as well as those that
        // fit. A refused drop has to leave the board empty.
        for (int column = -1; column <= 10; ++column) {
            TBoard board;
            const bool fits = DropPiece(PieceShapes[drop.Piece][drop.Slot], board, column);
            const bool shouldFit = column >= drop.FirstColumn && column <= drop.LastColumn;
            ASSERT_EQ(fits, shouldFit) << drop.Name << " at column " << column;
            if (!fits) {
                EXPECT_EQ(board, TBoard{}) << drop.Name << " at column " << column;
                continue;
            }
            // These start outside the board on opposite sides, so the first filled cell replaces
            // both. The standing four ends with top 19 and bottom 22.
            int top = BoardRows, bottom = -1, filled = 0;
            for (int row = 0; row < BoardRows; ++row)
                for (int c = 0; c < BoardColumns; ++c)
                    if (board.At(c, row) != 0) {
                        top = std::min(top, row);
                        bottom = std::max(bottom, row);
                        ++filled;
                    }
            EXPECT_EQ(filled, 4) << drop.Name;
            EXPECT_EQ(top, drop.TopRow) << drop.Name << " at column " << column;
            EXPECT_EQ(bottom, drop.BottomRow) << drop.Name << " at column " << column;
        }
    }
}

// Compares whole boards, so a piece that rests at the wrong height or alters the stack fails. With
// 19 rows stacked, the standing four takes rows 0 to 3 and makes a column of 23. The upside-down T
// is held by its bar on the block at row 20, with its stem beside the block and empty rows
// beneath.
TEST(DropPiece, ComesToRestOnTheFirstFilledCellInItsPath)
{
    struct TCase {
        const char* Name;
        TBoard Before;
        int Piece, Slot, Column;
        TBoard After;
    };
    // A block on row 5, and a standing four come to rest on it.
    TBoard block;
    block.At(2, 5) = 1;
    TBoard fourOnBlock = block;
    for (int row = 1; row <= 4; ++row)
        fourOnBlock.At(2, row) = 1;
    const TCase cases[] = {
        {"square on a floor", BoardFromText({"#########."}), 1, 0, 0,
         BoardFromText({"##........", "##........", "#########."})},
        {"square beside a lone block", BoardFromText({".........#"}), 1, 0, 0,
         BoardFromText({"##........", "##.......#"})},
        {"standing four on a column", BoardFromText(TBoardRows(13, "#.........")), 0, 1, 0,
         BoardFromText(TBoardRows(17, "#........."))},
        {"standing four fits exactly at the top", BoardFromText(TBoardRows(19, "#.........")), 0, 1, 0,
         BoardFromText(TBoardRows(23, "#........."))},
        {"does not pass a filled cell", block, 0, 1, 2, fourOnBlock},
        {"T upside down over a step", BoardFromText({"#.........", "..........", ".........."}), 4, 2, 0,
         BoardFromText({"###.......", "##........", "..........", ".........."})},
    };
    for (const TCase& drop : cases) {
        TBoard board = drop.Before;
        EXPECT_TRUE(DropPiece(PieceShapes[drop.Piece][drop.Slot], board, drop.Column)) << drop.Name;
        EXPECT_EQ(board, drop.After) << drop.Name;
    }
}

// Twenty stacked cells reach row 3, which the standing four needs on entry along with rows 0 to 2.
// One cell fewer and it fits, as the test above shows.
TEST(DropPiece, ABlockedEntryRowLeavesTheBoardUnchanged)
{
    const TBoard columnToRow3 = BoardFromText(TBoardRows(20, "#........."));
    TBoard board = columnToRow3;
    EXPECT_FALSE(DropPiece(PieceShapes[0][1], board, 0));
    EXPECT_EQ(board, columnToRow3);
}

TEST(ClearFullLines, RemovesAFullRowAndMovesTheRowsAboveDown)
{
    TBoard board = BoardFromText({"#.........", "##........", "##########"});
    EXPECT_EQ(ClearFullLines(board), 1);
    EXPECT_EQ(board, BoardFromText({"#.........", "##........"}));
}

// The full rows are 17, 18 and 20, so the survivors fall by different amounts: rows 15 and 16 by
// three, row 19 by one, and rows 21 and 22 not at all.
TEST(ClearFullLines, RemovesSeveralRowsKeepingTheOrderOfTheRest)
{
    TBoard board = BoardFromText({"#.........", ".#........", "##########", "##########", "..#.......", "##########",
                                  "...#......", "....#....."});
    EXPECT_EQ(ClearFullLines(board), 3);
    EXPECT_EQ(board, BoardFromText({"#.........", ".#........", "..#.......", "...#......", "....#....."}));
}

TEST(ClearFullLines, LeavesABoardWithoutFullRowsAlone)
{
    // Rows 19 and 20 are one cell short at either end: a scan that stops a column early or
    // starts one late calls these full.
    TBoard board = BoardFromText({".#########", "#########.", ".....#....", "#........."});
    // A lone cell high above the stack must stay where it is, since nothing below it is cleared.
    board.At(3, 3) = 1;
    const TBoard before = board;
    EXPECT_EQ(ClearFullLines(board), 0);
    EXPECT_EQ(board, before);
}

// Pictures fill cells with 1, so the row is rewritten with 2 to show that clearing tests for
// non-zero rather than for 1.
TEST(ClearFullLines, CountsAnyNonZeroCellAsFilled)
{
    TBoard board = BoardFromText({"##########"});
    std::replace(board.Cells.begin(), board.Cells.end(), std::uint8_t{1}, std::uint8_t{2});
    EXPECT_EQ(ClearFullLines(board), 1);
    EXPECT_EQ(board, TBoard{});
}

// Row 0 is full yet not counted, so only row 22 clears. The rows from 1 down shift by one, but row
// 0 is not copied into row 1, which keeps its block. That block therefore appears on both rows 1
// and 2.
TEST(ClearFullLines, NeverTestsRowZeroAndRowOneKeepsItsContent)
{
    TBoardRows rows(BoardRows, "..........");
    rows[0] = "##########";
    rows[1] = "....#.....";
    rows[22] = "##########";
    TBoard board = BoardFromText(rows);
    EXPECT_EQ(ClearFullLines(board), 1);

    TBoardRows expected(BoardRows, "..........");
    expected[0] = "##########";
    expected[1] = expected[2] = "....#.....";
    EXPECT_EQ(board, BoardFromText(expected));

    // A full row 1 counts; with only row 0 above it, nothing moves down into it.
    TBoardRows rowOneFull(BoardRows, "..........");
    rowOneFull[1] = "##########";
    board = BoardFromText(rowOneFull);
    EXPECT_EQ(ClearFullLines(board), 1);
    // The count is 1 although the board looks the same, so callers cannot infer the count from the
    // cells that changed.
    EXPECT_EQ(board, BoardFromText(rowOneFull));
}

} // namespace
} // namespace tessolan
