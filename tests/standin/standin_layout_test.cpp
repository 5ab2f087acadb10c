/*
 * Checks the rectangles and the client size that LayOut computes from the options. The default
 * options are held to exact coordinates. Five option sets, built in part by With, are then held to
 * relations that must survive a change of cell size, frame or gap.
 */
#include <gtest/gtest.h>

#include "rules/board.h"
#include "standin/standin_layout.h"

namespace tessolan {
namespace {

TEST(StandinLayout, TheDefaultPictureHasItsFrameAtFiveAndItsBoardAtEight)
{
    const TStandinLayout layout = LayOut(TStandinOptions{});
    // Right and bottom edges are exclusive. With cells of 15 pixels, 10 columns from 8 end at 158
    // and 23 rows from 8 end at 353; the gap of 2 moves the edges out to 6 and 160, the frame of 1
    // to 5 and 161.
    EXPECT_EQ(layout.FrameOuter, (TRect{5, 5, 161, 356}));
    EXPECT_EQ(layout.FrameInner, (TRect{6, 6, 160, 355}));
    EXPECT_EQ(layout.Board, (TRect{8, 8, 158, 353}));
    EXPECT_EQ(layout.CellArea(0, 0), (TRect{8, 8, 23, 23}));
    EXPECT_EQ(layout.CellArea(9, 22), (TRect{143, 338, 158, 353}));
}

struct TLayoutCase {
    const char* Why;
    TStandinOptions Options;
};

class StandinLayoutShapes : public testing::TestWithParam<TLayoutCase> {};

// Centre sample x = left + c * w + w / 2 (likewise y) must fall inside cell (r, c).
TEST_P(StandinLayoutShapes, EveryCellsSamplePixelLiesInsideThatCellAndTheTextRightOfTheFrame)
{
    const TStandinOptions& options = GetParam().Options;
    const TStandinLayout layout = LayOut(options);
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            const TRect cell = layout.CellArea(column, row);
            // The integer halves keep the sample inside even the smallest cell: width 1 adds 0,
            // and width 4 from 20 puts column 3 at 20 + 12 + 2 = 34, within 32 to 36.
            const int x = options.BoardLeft + column * options.CellWidth + options.CellWidth / 2;
            const int y = options.BoardTop + row * options.CellHeight + options.CellHeight / 2;
            EXPECT_TRUE(x >= cell.Left && x < cell.Right && y >= cell.Top && y < cell.Bottom) << row << "," << column;
        }
    }
    EXPECT_EQ(layout.Board.Left - layout.FrameInner.Left, options.Gap);
    EXPECT_EQ(layout.FrameInner.Left - layout.FrameOuter.Left, options.Frame);
    EXPECT_EQ(layout.FrameOuter.Bottom - layout.FrameInner.Bottom, options.Frame);
    EXPECT_GT(layout.FrameOuter.Left, 0) << "background before the frame on the diagonal";
    EXPECT_GT(layout.TextLeft, layout.FrameOuter.Right);
    EXPECT_GT(layout.ClientWidth, layout.TextLeft);
    EXPECT_GT(layout.ClientHeight, layout.FrameOuter.Bottom);
}

TStandinOptions With(int cellWidth, int cellHeight, int left, int top, int frame, int gap)
{
    TStandinOptions options;
    options.CellWidth = cellWidth;
    options.CellHeight = cellHeight;
    options.BoardLeft = left;
    options.BoardTop = top;
    options.Frame = frame;
    options.Gap = gap;
    return options;
}

// OnePixelCells is the tightest fit: gap 0, frame 1 and one background pixel put the board at 2.
INSTANTIATE_TEST_SUITE_P(Pictures, StandinLayoutShapes,
                         testing::Values(TLayoutCase{"Default", TStandinOptions{}},
                                         TLayoutCase{"TallCells", With(15, 16, 8, 8, 1, 2)},
                                         TLayoutCase{"OnePixelCells", With(1, 1, 2, 2, 1, 0)},
                                         TLayoutCase{"EvenCellsWideFrame", With(4, 2, 20, 30, 5, 6)},
                                         TLayoutCase{"NoFrame", With(15, 15, 9, 7, 0, 3)}),
                         [](const testing::TestParamInfo<TLayoutCase>& test) { return test.param.Why; });

} // namespace
} // namespace tessolan
