#include <gtest/gtest.h>

#include "gamelink/game_link.h"
#include "tests/gamelink/board_picture.h"
#include "tests/gamelink/case_name.h"
#include "tests/gamelink/fake_window_system.h"

namespace tessolan {
namespace {

struct TCalibrationCase {
    const char* Name;
    TBoardPicture Picture;
    bool Calibrated;
    int BoardLeft;
    int BoardTop;
    int BoardWidth;
    int BoardHeight;
    int CellWidth;
    int CellHeight;
};

class CalibrationOfPicture : public testing::TestWithParam<TCalibrationCase> {};

TEST_P(CalibrationOfPicture, MeasuresTheBoardAndTakesTheColoursFromTheDiagonal)
{
    const TCalibrationCase& c = GetParam();
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, c.Picture);
    TGameLink link(windowSystem, windowSystem.Clock());

    EXPECT_EQ(link.CalibrateBoard(), c.Calibrated);
    EXPECT_EQ(link.BoardLeft(), c.BoardLeft);
    EXPECT_EQ(link.BoardTop(), c.BoardTop);
    EXPECT_EQ(link.BoardWidth(), c.BoardWidth);
    EXPECT_EQ(link.BoardHeight(), c.BoardHeight);
    EXPECT_EQ(link.CellWidth(), c.CellWidth);
    EXPECT_EQ(link.CellHeight(), c.CellHeight);
    EXPECT_EQ(link.OuterColor(), c.Picture.Outer);
    EXPECT_EQ(link.FrameColor(), c.Picture.Frame);
    EXPECT_EQ(link.EmptyColor(), c.Picture.Empty);
    EXPECT_EQ(link.GameWnd(), windowSystem.Window());
    if (c.Calibrated) {
        EXPECT_LT(windowSystem.PixelReads(),
                  CalibrationReadsAtMost(windowSystem.PictureWidth(), windowSystem.PictureHeight()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CalibrationOfPicture,
    testing::Values(
        TCalibrationCase{"GapOfTwo", {}, true, 8, 8, 150, 345, 15, 15},
        TCalibrationCase{"LeftGapThreeTopGapOne", {.GapLeft = 3, .GapTop = 1}, true, 9, 7, 150, 345, 15, 15},
        // The edges fall on the frame's outer side; the frame counts as board.
        TCalibrationCase{
            "NoGap", {.GapLeft = 0, .GapTop = 0, .GapRight = 0, .GapBottom = 0}, true, 5, 5, 152, 347, 15, 15},
        // Both edge scans go down to coordinate 0 to find the outer colour.
        TCalibrationCase{"EdgesFoundAtCoordinateZero",
                         {.FrameLeft = 1, .FrameTop = 1, .GapLeft = 0, .GapTop = 1},
                         true,
                         1,
                         1,
                         154,
                         350,
                         15,
                         15},
        TCalibrationCase{"BoardOf157PixelsDropsTheRemainder", {.ExtraWidth = 7}, true, 8, 8, 157, 345, 15, 15},
        TCalibrationCase{
            "BoardNarrowerThanTenPixelsFails", {.CellWidth = 0, .ExtraWidth = 9}, false, 8, 8, 9, 345, 0, 15},
        TCalibrationCase{
            "BoardLowerThan23PixelsFails", {.CellHeight = 0, .ExtraHeight = 22}, false, 8, 8, 150, 22, 15, 0},
        // No outer pixel right of the board: the width keeps its initial 0.
        TCalibrationCase{"BoardReachingTheRightBorderFails", {.WindowWidth = 158}, false, 8, 8, 0, 345, 0, 15}),
    TCaseName());

// One copy of the client area, read from memory, measures what the pixels read one by one do.
TEST_P(CalibrationOfPicture, MeasuresTheSameFromOneCopyOfTheClientArea)
{
    const TCalibrationCase& c = GetParam();
    TFakeWindowSystem pixels;
    TFakeWindowSystem copied;
    copied.AllowCopies(true);
    DrawBoardPicture(pixels, c.Picture);
    DrawBoardPicture(copied, c.Picture);
    TGameLink byPixel(pixels, pixels.Clock());
    TGameLink byCopy(copied, copied.Clock());

    EXPECT_EQ(byCopy.CalibrateBoard(), byPixel.CalibrateBoard());
    EXPECT_EQ(copied.PixelReads(), 0);
    EXPECT_EQ(copied.Transfers(), 1);
    EXPECT_EQ(byCopy.BoardLeft(), byPixel.BoardLeft());
    EXPECT_EQ(byCopy.BoardTop(), byPixel.BoardTop());
    EXPECT_EQ(byCopy.BoardWidth(), byPixel.BoardWidth());
    EXPECT_EQ(byCopy.BoardHeight(), byPixel.BoardHeight());
    EXPECT_EQ(byCopy.OuterColor(), byPixel.OuterColor());
    EXPECT_EQ(byCopy.FrameColor(), byPixel.FrameColor());
    EXPECT_EQ(byCopy.EmptyColor(), byPixel.EmptyColor());
    // The copy of the client area is given back; the one for the looks at the board is kept.
    EXPECT_EQ(copied.SurfacesHeld(), byCopy.CellWidth() > 0 && c.Calibrated ? 1 : 0);
}

TEST(Calibration, OnACorrectPictureReadsTheDiagonalEdgesAndBorderOnce)
{
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, {});
    TGameLink link(windowSystem, windowSystem.Clock());

    ASSERT_TRUE(link.CalibrateBoard());
    // (0, 0), diagonal 0..5, frame sample, frame 5..6, gap 6..8, board sample: 14;
    // left and top edges 2 each; width 150 + 1; height 345 + 1; the first and the last cell.
    EXPECT_EQ(windowSystem.PixelReads(), 14 + 2 + 2 + 151 + 346 + 2);
}

// A game's window still painting its picture, or showing another screen first, leaves scans
// without an edge, and the values kept from the window measured before put the board's cells
// partly outside this one.
TEST(Calibration, FailsWhenTheMeasuredCellsCannotAllBeRead)
{
    const TBoardPicture picture;
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, picture);
    TGameLink link(windowSystem, windowSystem.Clock());
    ASSERT_TRUE(link.CalibrateBoard());
    // The background alone: the left edge is found at the client area's right border, and the
    // top edge, width and height are kept.
    windowSystem.ClearPicture(windowSystem.PictureWidth(), windowSystem.PictureHeight(), picture.Outer);

    EXPECT_FALSE(link.CalibrateBoard());
    EXPECT_EQ(link.BoardLeft(), windowSystem.PictureWidth());
    EXPECT_EQ(link.BoardWidth(), picture.BoardWidth());
    EXPECT_GT(link.CellWidth(), 0);
}

TEST(Calibration, SingleColourWindowStopsTheDiagonalAtItsLimitAndFails)
{
    constexpr TColor colour = 0x00336699;
    constexpr int limit = TGameLink::DiagonalLimit;
    TFakeWindowSystem windowSystem;
    windowSystem.ClearPicture(limit + 2, limit + 2, colour);
    TGameLink link(windowSystem, windowSystem.Clock());

    EXPECT_FALSE(link.CalibrateBoard());
    EXPECT_EQ(link.FrameColor(), colour);
    EXPECT_EQ(link.EmptyColor(), colour);
    EXPECT_EQ(link.BoardLeft(), limit + 1);
    EXPECT_EQ(link.BoardTop(), limit + 1);
    EXPECT_EQ(link.BoardWidth(), 0);
    EXPECT_EQ(link.BoardHeight(), 0);
    // (0, 0), the diagonal up to the limit, the two samples at the limit, then one read per edge.
    EXPECT_EQ(windowSystem.PixelReads(), 1 + limit + 2 + 4);
}

struct TKeptEdgeCase {
    const char* Name;
    TBoardPicture First;
    // Measured second, with the stripe painted in the frame colour, so that one scan
    // meets no outer-colour pixel.
    TBoardPicture Second;
    TBounds Stripe;
    int (TGameLink::*Field)() const;
    int Kept;
    int CellWidth;
    int CellHeight;
};

class ScanFindingNoEdge : public testing::TestWithParam<TKeptEdgeCase> {};

TEST_P(ScanFindingNoEdge, KeepsTheValueOfThePreviousCalibration)
{
    const TKeptEdgeCase& c = GetParam();
    for (const bool copies : {false, true}) {
        TFakeWindowSystem windowSystem;
        windowSystem.AllowCopies(copies);
        DrawBoardPicture(windowSystem, c.First);
        TGameLink link(windowSystem, windowSystem.Clock());
        ASSERT_TRUE(link.CalibrateBoard());

        DrawBoardPicture(windowSystem, c.Second);
        windowSystem.Fill(c.Stripe, c.Second.Frame);

        EXPECT_TRUE(link.CalibrateBoard()) << (copies ? "from a copy" : "pixel by pixel");
        EXPECT_EQ((link.*c.Field)(), c.Kept) << (copies ? "from a copy" : "pixel by pixel");
        EXPECT_EQ(link.CellWidth(), c.CellWidth) << (copies ? "from a copy" : "pixel by pixel");
        EXPECT_EQ(link.CellHeight(), c.CellHeight) << (copies ? "from a copy" : "pixel by pixel");
    }
}

// The default picture's entry point is (8, 8); the first pictures put the board elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ScanFindingNoEdge,
    testing::Values(
        // Row 8 holds no outer pixel left of the board; the board is then taken from x = 9.
        TKeptEdgeCase{"LeftEdge", {.GapLeft = 3}, {}, {0, 8, 8, 1}, &TGameLink::BoardLeft, 9, 14, 15},
        // Column 8 holds no outer pixel above the board; the board is then taken from y = 9.
        TKeptEdgeCase{"TopEdge", {.GapTop = 3}, {}, {8, 0, 1, 8}, &TGameLink::BoardTop, 9, 15, 14},
        TKeptEdgeCase{"Width", {}, {.ExtraWidth = 20, .WindowWidth = 178}, {}, &TGameLink::BoardWidth, 150, 15, 15},
        TKeptEdgeCase{
            "Height", {}, {.ExtraHeight = 20, .WindowHeight = 373}, {}, &TGameLink::BoardHeight, 345, 15, 15}),
    TCaseName());

struct TCoveredCalibrationCase {
    const char* Name;
    TBounds Cover;
    bool Calibrated;
};

class CoveredCalibration : public testing::TestWithParam<TCoveredCalibrationCase> {};

// What calibration read under another window would be measured from that window's pixels.
TEST_P(CoveredCalibration, FailsWhenAnotherWindowLiesOverThePartItRead)
{
    const TCoveredCalibrationCase& c = GetParam();
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, {});
    windowSystem.CoverPart(c.Cover);
    TGameLink link(windowSystem, windowSystem.Clock());

    EXPECT_EQ(link.CalibrateBoard(), c.Calibrated);
}

// The default picture's scans read from (0, 0) to the outer pixels at (158, 8) and (8, 353).
INSTANTIATE_TEST_SUITE_P(
    DefaultPicture, CoveredCalibration,
    testing::Values(TCoveredCalibrationCase{"OverTheFirstPixel", {0, 0, 1, 1}, false},
                    TCoveredCalibrationCase{"OverTheOuterPixelRightOfTheBoard", {158, 8, 1, 1}, false},
                    TCoveredCalibrationCase{"OverTheOuterPixelBelowTheBoard", {8, 353, 1, 1}, false},
                    TCoveredCalibrationCase{"RightOfWhatWasRead", {159, 0, 20, 400}, true},
                    TCoveredCalibrationCase{"BelowWhatWasRead", {0, 354, 200, 20}, true}),
    TCaseName());

TEST(Calibration, OccupiedEntryCellBecomesTheEmptyColourSoOtherCellsReadFilled)
{
    const TBoardPicture picture;
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, picture);
    FillCell(windowSystem, picture, 0, 0, picture.Filled);
    TGameLink link(windowSystem, windowSystem.Clock());

    ASSERT_TRUE(link.CalibrateBoard());
    EXPECT_EQ(link.EmptyColor(), picture.Filled);
    TBoard board;
    TCaptureTimes times;
    link.CaptureBoard(board, times);
    TBoard expected;
    expected.Cells.fill(1);
    expected.At(0, 0) = 0;
    EXPECT_EQ(board, expected);
}

TEST(Calibration, RepeatedFailuresHoldOneDeviceContextAtATime)
{
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, {.CellWidth = 0});
    TGameLink link(windowSystem, windowSystem.Clock());

    for (int attempt = 1; attempt <= 4; ++attempt) {
        EXPECT_FALSE(link.CalibrateBoard());
        EXPECT_EQ(windowSystem.DCsHeld(), 1);
        EXPECT_EQ(windowSystem.DCsTaken(), attempt);
    }
    EXPECT_NE(link.GameDC(), nullptr);
    EXPECT_EQ(windowSystem.WrongReleases(), 0);
}

TEST(Calibration, WithoutAWindowFailsWithNullHandlesAndKeepsTheMeasuredValues)
{
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, {});
    TGameLink link(windowSystem, windowSystem.Clock());
    ASSERT_TRUE(link.CalibrateBoard());
    windowSystem.CloseWindow();

    EXPECT_FALSE(link.CalibrateBoard());
    EXPECT_EQ(link.GameWnd(), nullptr);
    EXPECT_EQ(link.GameDC(), nullptr);
    EXPECT_EQ(windowSystem.DCsHeld(), 0);
    EXPECT_EQ(windowSystem.WrongReleases(), 0);
    EXPECT_EQ(link.CellWidth(), 15);
    EXPECT_EQ(link.BoardLeft(), 8);
}

TEST(Calibration, WithoutADeviceContextFailsBeforeReadingAnyPixel)
{
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, {});
    windowSystem.RefuseDCs(true);
    TGameLink link(windowSystem, windowSystem.Clock());

    EXPECT_FALSE(link.CalibrateBoard());
    EXPECT_EQ(link.GameWnd(), windowSystem.Window());
    EXPECT_EQ(link.GameDC(), nullptr);
    EXPECT_EQ(windowSystem.PixelReads(), 0);
}

TEST(Calibration, DestroyingTheLinkGivesBackItsDeviceContext)
{
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, {});
    {
        TGameLink link(windowSystem, windowSystem.Clock());
        ASSERT_TRUE(link.CalibrateBoard());
        ASSERT_EQ(windowSystem.DCsHeld(), 1);
    }
    EXPECT_EQ(windowSystem.DCsHeld(), 0);
    EXPECT_EQ(windowSystem.DCsReleased(), 1);
    EXPECT_EQ(windowSystem.WrongReleases(), 0);
}

} // namespace
} // namespace tessolan
