/*
 * Paints described pictures into a raster and reads single pixels back. LayOut gives the geometry,
 * DescribePicture turns it and the game into coloured rectangles, and TPictureRaster paints those.
 * The tests follow the diagonal over an empty board, look at a paused game, and look into a floor
 * cell at several cell sizes.
 */
#include <gtest/gtest.h>

#include "rules/board.h"
#include "standin/game.h"
#include "standin/standin_palette.h"
#include "standin/standin_picture.h"

namespace tessolan {
namespace {

// Lays out, describes and paints afresh on each call, so calls share no state. The raster is just
// as large as the client area, and the point has to lie inside it.
std::uint32_t ColorAt(const TStandinOptions& options, const TGame& game, bool paused, TPoint point)
{
    const TStandinLayout layout = LayOut(options);
    TPictureRaster raster(layout.ClientWidth, layout.ClientHeight);
    raster.Paint(DescribePicture(layout, options, game, paused));
    return raster.ColorAt(point);
}

TEST(StandinPicture, AnEmptyBoardShowsBackgroundFrameGapAndEmptyCellsAlongTheDiagonal)
{
    const TStandinOptions options;
    const TGame game;
    // The pixels go from outside in: 4 is background, 5 the frame, 6 and 7 the gap, 8 the first
    // cell. At the far end 157 is the last board column of pixels and 158 is gap again.
    EXPECT_EQ(ColorAt(options, game, false, {4, 4}), options.Background);
    EXPECT_EQ(ColorAt(options, game, false, {5, 5}), options.FrameColor);
    EXPECT_EQ(ColorAt(options, game, false, {6, 6}), options.Background);
    EXPECT_EQ(ColorAt(options, game, false, {7, 7}), options.Background);
    EXPECT_EQ(ColorAt(options, game, false, {8, 8}), options.EmptyColor);
    EXPECT_EQ(ColorAt(options, game, false, {157, 352}), options.EmptyColor);
    EXPECT_EQ(ColorAt(options, game, false, {158, 352}), options.Background);
}

TEST(StandinPicture, APausedGameShowsOnlyThePauseColour)
{
    const TStandinOptions options;
    const TStandinLayout layout = LayOut(options);
    // The game has a floor, so comparing the whole list with one rectangle proves that no block is
    // drawn under or over the pause screen.
    const TPicture picture = DescribePicture(layout, options, TGame(true), true);
    EXPECT_EQ(picture, (TPicture{{{0, 0, layout.ClientWidth, layout.ClientHeight}, options.PauseColor}}));
}

struct TBlockCase {
    const char* Why;
    int CellSize;
    // From the cell's top left corner: its corner, its sample pixel and its bottom right corner.
    std::uint32_t TCellColors::*Corner;
    std::uint32_t TCellColors::*Sample;
    std::uint32_t TCellColors::*FarCorner;
};

class StandinPictureBlocks : public testing::TestWithParam<TBlockCase> {};

TEST_P(StandinPictureBlocks, AFloorCellShowsItsFaceAtItsSamplePixelAndEdgesWhereThereIsRoom)
{
    TStandinOptions options;
    options.CellWidth = GetParam().CellSize;
    options.CellHeight = GetParam().CellSize;
    // The floor fills the bottom row from the start, so a block can be examined without playing a
    // piece.
    const TGame game(true);
    const TRect cell = LayOut(options).CellArea(3, BoardRows - 1);
    const TCellColors colors = CellColors(TGame::FloorCell);
    const int size = GetParam().CellSize;
    EXPECT_EQ(ColorAt(options, game, false, {cell.Left, cell.Top}), colors.*GetParam().Corner);
    EXPECT_EQ(ColorAt(options, game, false, {cell.Left + size / 2, cell.Top + size / 2}), colors.*GetParam().Sample);
    EXPECT_EQ(ColorAt(options, game, false, {cell.Right - 1, cell.Bottom - 1}), colors.*GetParam().FarCorner);
}

// At size 3 the edges leave one face pixel, at offset 3 / 2 = 1. At size 2 the sample pixel is
// also the far corner, so edges would hide the face.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StandinPictureBlocks,
    testing::Values(TBlockCase{"Default", 15, &TCellColors::Light, &TCellColors::Face, &TCellColors::Dark},
                    TBlockCase{"SmallestWithEdges", 3, &TCellColors::Light, &TCellColors::Face, &TCellColors::Dark},
                    TBlockCase{"TooSmallForEdges", 2, &TCellColors::Face, &TCellColors::Face, &TCellColors::Face}),
    [](const testing::TestParamInfo<TBlockCase>& test) { return test.param.Why; });

} // namespace
} // namespace tessolan
