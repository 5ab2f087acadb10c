#include <gtest/gtest.h>

#include "board_builder.h"
#include "player/move_choice.h"

namespace tessolan {
namespace {

using test::BoardWith;
using test::FillRow;
using test::FullBoard;

TBoard MixedBoard()
{
    return BoardWith({{18, 8},
                      {19, 3}, {19, 4},
                      {20, 0}, {20, 3}, {20, 4}, {20, 8},
                      {21, 0}, {21, 1}, {21, 3}, {21, 8}, {21, 9},
                      {22, 0}, {22, 1}, {22, 3}, {22, 4}, {22, 6}, {22, 8}, {22, 9}});
}

TEST(RateBoard, ScoresTheWorkedExamples)
{
    TBoard rowWithCellAbove = BoardWith({{21, 3}});
    FillRow(rowWithCellAbove, 22);

    TBoard twoRowsAndAWell = BoardWith({{19, 5}});
    FillRow(twoRowsAndAWell, 21);
    FillRow(twoRowsAndAWell, 22);
    FillRow(twoRowsAndAWell, 20);
    twoRowsAndAWell(20, 5) = 0;

    TBoard fullColumn;
    for (int row = 0; row < BoardRows; ++row)
        fullColumn(row, 0) = 1;

    const struct {
        const char* Name;
        TBoard Board;
        int Score;
    } cases[] = {
        {"empty board", TBoard{}, 0},
        {"one cell in the corner", BoardWith({{22, 0}}), -2},
        {"square against the left wall", BoardWith({{21, 0}, {21, 1}, {22, 0}, {22, 1}}), -12},
        {"column with a hole", BoardWith({{20, 4}, {22, 4}}), -37},
        {"one line and a cell", rowWithCellAbove, 997},
        {"two lines leaving a well", twoRowsAndAWell, 1975},
        {"column up to the top", fullColumn, -1058},
        {"mixed stack", MixedBoard(), -168},
    };
    for (const auto& example : cases)
        EXPECT_EQ(RateBoard(example.Board), example.Score) << example.Name;
}

TEST(RateBoard, DependsOnlyOnZeroVersusNonZero)
{
    TBoard board = MixedBoard();
    for (auto& cell : board.Cells)
        if (cell != 0)
            cell = 7;
    EXPECT_EQ(RateBoard(board), -168);
}

TEST(FindBestMove, TiesGoToTheFirstCandidateInRotationThenColumnOrder)
{
    for (int piece : {0, 1}) {
        int column = -1, rotation = -1;
        EXPECT_TRUE(FindBestMove(TBoard{}, piece, column, rotation)) << "piece " << piece;
        EXPECT_EQ(column, 0) << "piece " << piece;
        EXPECT_EQ(rotation, 0) << "piece " << piece;
    }
}

TEST(FindBestMove, PrefersClearingALine)
{
    TBoard board;
    FillRow(board, 22);
    for (int column = 3; column <= 6; ++column)
        board(22, column) = 0;
    int column = -1, rotation = -1;
    EXPECT_TRUE(FindBestMove(board, 0, column, rotation));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(rotation, 0);
}

TEST(FindBestMove, NothingFittingWritesZeros)
{
    int column = 7, rotation = 3;
    EXPECT_FALSE(FindBestMove(FullBoard(), 2, column, rotation));
    EXPECT_EQ(column, 0);
    EXPECT_EQ(rotation, 0);
}

TEST(FindBestMove, NoPieceLeavesTheOutParametersAlone)
{
    int column = 7, rotation = 3;
    EXPECT_FALSE(FindBestMove(TBoard{}, -1, column, rotation));
    EXPECT_EQ(column, 7);
    EXPECT_EQ(rotation, 3);
}

TEST(FindBestMove, LeavesTheGivenBoardUnchanged)
{
    const TBoard board = MixedBoard();
    TBoard copy = board;
    for (int piece = 0; piece < PieceCount; ++piece) {
        int column = 0, rotation = 0;
        FindBestMove(copy, piece, column, rotation);
    }
    EXPECT_EQ(copy, board);
}

} // namespace
} // namespace tessolan
