/*
 * Fixes the exact scores given to boards and the choice of move built on them. Scores are compared
 * as whole numbers because a small change in weighting can alter which move wins, and ties depend
 * on the order in which candidates are tried.
 */
#include <gtest/gtest.h>

#include "board_builder.h"
#include "player/move_choice.h"

namespace tessolan {
namespace {

using test::BoardFromText;
using test::FullBoard;
using test::TBoardRows;

// Has two covered gaps, at (4,21) and (8,19), and uneven columns, so several parts of the score
// count at once.
TBoard MixedBoard()
{
    return BoardFromText({"........#.", "...##.....", "#..##...#.", "##.#....##", "##.##.#.##"});
}

// The figures fit 1000 per cleared line, less 10 per covered gap, the squared column heights and
// the squared differences between neighbouring columns. Heights are taken after clearing: "one
// line and a cell" leaves a column of height 1, giving 1000 - 1 - 1 - 1 = 997.
TEST(RateBoard, ScoresTheWorkedExamples)
{
    const struct {
        const char* Name;
        int Score;
        TBoard Board;
    } cases[] = {
        {"empty board", 0, TBoard{}},
        {"one cell in the corner", -2, BoardFromText({"#........."})},
        {"square against the left wall", -12, BoardFromText({"##........", "##........"})},
        {"column with a hole", -37, BoardFromText({"....#.....", "..........", "....#....."})},
        {"one line and a cell", 997, BoardFromText({"...#......", "##########"})},
        {"two lines leaving a well", 1975, BoardFromText({".....#....", "#####.####", "##########", "##########"})},
        {"column up to the top", -1058, BoardFromText(TBoardRows(BoardRows, "#........."))},
        {"mixed stack", -168, MixedBoard()},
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

// A lying four scores the same against either wall, so column 0 must win over column 6.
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
    int column = -1, rotation = -1;
    EXPECT_TRUE(FindBestMove(BoardFromText({"###....###"}), 0, column, rotation));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(rotation, 0);
}

// The non-zero starting values show that a failed search overwrites both, unlike the missing piece
// in the next test.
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
