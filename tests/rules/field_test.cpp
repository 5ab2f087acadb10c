#include <gtest/gtest.h>

#include "../player/board_builder.h"
#include "rules/field.h"

namespace tessolan {
namespace {

using test::BoardFromText;
using test::TBoardRows;

TEST(PieceFits, OnlyWhollyOnTheFieldAndOverEmptyCells)
{
    const TBoard field = BoardFromText({".........#"});
    const TPieceMask& square = PieceShapes[1][0]; // the O
    struct TCase {
        int Column;
        int Row;
        bool Fits;
    };
    for (const TCase& c : {TCase{0, 0, true}, TCase{-1, 0, false}, TCase{0, -1, false}, TCase{8, 0, true},
                           TCase{9, 0, false}, TCase{0, BoardRows - 2, true}, TCase{0, BoardRows - 1, false},
                           TCase{8, BoardRows - 2, false}, TCase{7, BoardRows - 2, true}})
        EXPECT_EQ(PieceFits(field, square, c.Column, c.Row), c.Fits) << c.Column << "," << c.Row;
}

// The game keeps its floor and the player's foresight keeps rows it already saw full;
// every other full row goes, and what lay above it comes down.
TEST(ClearFullRows, RemovesFullRowsButTheKeptOnes)
{
    TBoard field = BoardFromText({
        "#.........",
        "##########",
        "#########.",
        "##########",
        "##########",
    });
    TRows kept;
    kept.set(BoardRows - 1);
    EXPECT_EQ(ClearFullRows(field, kept), 2);
    EXPECT_EQ(field, BoardFromText({
                         "#.........",
                         "#########.",
                         "##########",
                     }));
}

TEST(ClearFullRows, AFullTopRowLeavesItEmpty)
{
    TBoard field = BoardFromText(TBoardRows(BoardRows, "#########."));
    for (int c = 0; c < BoardColumns; ++c)
        field.At(c, 0) = 1;
    EXPECT_EQ(ClearFullRows(field), 1);
    EXPECT_EQ(field, BoardFromText(TBoardRows(BoardRows - 1, "#########.")));
}

} // namespace
} // namespace tessolan
