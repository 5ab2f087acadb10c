#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gamelink/game_link.h"
#include "rules/keys.h"
#include "tests/gamelink/board_picture.h"
#include "tests/gamelink/case_name.h"
#include "tests/gamelink/fake_window_system.h"

namespace tessolan {
namespace {

using namespace std::chrono_literals;

// A link calibrated on a drawn board picture, with the calibration's reads forgotten; it reads
// pixel by pixel, or from copies when the desktop makes them.
struct TCalibratedLink {
    explicit TCalibratedLink(const TBoardPicture& picture, bool copies = false) : Picture(picture)
    {
        WindowSystem.AllowCopies(copies);
        DrawBoardPicture(WindowSystem, picture);
        EXPECT_TRUE(Link.CalibrateBoard());
        WindowSystem.ForgetReads();
    }

    TBoardPicture Picture;
    TFakeWindowSystem WindowSystem;
    TGameLink Link{WindowSystem, WindowSystem.Clock()};
};

struct TSampleCase {
    const char* Name;
    int CellHeight;
    int Column;
    int Row;
    TPixelPoint Expected;
};

class CellSample : public testing::TestWithParam<TSampleCase> {};

TEST_P(CellSample, IsReadAtTheCellsCentreRoundedDown)
{
    const TSampleCase& c = GetParam();
    TCalibratedLink calibrated({.CellHeight = c.CellHeight});

    calibrated.Link.IsCellFilled(c.Column, c.Row);

    EXPECT_EQ(calibrated.WindowSystem.ReadPoints(), std::vector<TPixelPoint>{c.Expected});
}

INSTANTIATE_TEST_SUITE_P(BoardAt8x8, CellSample,
                         testing::Values(TSampleCase{"SquareCellsFirstCell", 15, 0, 0, {15, 15}},
                                         TSampleCase{"SquareCellsColumn3Row7", 15, 3, 7, {60, 120}},
                                         TSampleCase{"SquareCellsLastCell", 15, 9, 22, {150, 345}},
                                         TSampleCase{"EvenHeightFirstCell", 16, 0, 0, {15, 16}},
                                         TSampleCase{"EvenHeightLastCell", 16, 9, 22, {150, 368}}),
                         TCaseName());

struct TPixelCase {
    const char* Name;
    int OffsetX;
    int OffsetY;
    TColor Colour;
    bool Filled;
    // What a read of the single cell tells.
    std::optional<bool> Read;
};

class PixelNearSample : public testing::TestWithParam<TPixelCase> {};

// A point that cannot be read counts as filled, but a read of the cell alone tells it apart.
TEST_P(PixelNearSample, DecidesOnlyWhenAtTheSamplePointAndNotExactlyEmpty)
{
    const TPixelCase& c = GetParam();
    TCalibratedLink calibrated({});
    calibrated.WindowSystem.Fill({15 + c.OffsetX, 15 + c.OffsetY, 1, 1}, c.Colour);

    EXPECT_EQ(calibrated.Link.IsCellFilled(0, 0), c.Filled);
    std::array<TCellRead, 1> cell{{{0, 0}}};
    const std::optional<TDuration> seen = calibrated.Link.LookAtCells(cell);
    EXPECT_EQ(seen ? std::optional(cell[0].Filled) : std::nullopt, c.Read);
}

// Cell (0, 0) of the default picture is sampled at (15, 15).
INSTANTIATE_TEST_SUITE_P(
    CellZero, PixelNearSample,
    testing::Values(TPixelCase{"OneShadeOffAtTheSample", 0, 0, TBoardPicture{}.Empty + 1, true, true},
                    TPixelCase{"OtherColourRightOfTheSample", 1, 0, TBoardPicture{}.Filled, false, false},
                    TPixelCase{"OtherColourAboveTheSample", 0, -1, TBoardPicture{}.Filled, false, false},
                    TPixelCase{"EmptyColourAtTheSample", 0, 0, TBoardPicture{}.Empty, false, false},
                    TPixelCase{"UnreadableAtTheSample", 0, 0, InvalidColor, true, std::nullopt}),
    TCaseName());

TEST(Capture, ReadsTheCellsInReadingOrderOncePerCell)
{
    TCalibratedLink calibrated({});
    TBoard board;
    TCaptureTimes times;

    calibrated.Link.CaptureBoard(board, times);

    std::vector<TPixelPoint> expected;
    for (int row = 0; row < BoardRows; ++row)
        for (int column = 0; column < BoardColumns; ++column)
            expected.push_back({15 + 15 * column, 15 + 15 * row});
    EXPECT_EQ(calibrated.WindowSystem.ReadPoints(), expected);
}

// A copy in memory of the cells' area, made in one transfer, gives each cell the colour a pixel
// read gives it, whatever the game shows, and no board where a pixel read could not be made. A
// window that has gone takes no transfer; pixel reads find it gone too.
TEST(Capture, OneTransferGivesTheBoardThatPixelReadsGive)
{
    const TBoardPicture tallCells{.CellWidth = 12, .CellHeight = 16};
    const TBoardPicture smallCells{.CellWidth = 5, .CellHeight = 6, .Empty = 0x00E0E0E0, .Filled = 0x00E0E0E1};
    const struct {
        const char* Name;
        TBoardPicture Picture;
        void (*Show)(TFakeWindowSystem&, const TBoardPicture&);
    } cases[] = {
        {"a stack and a new piece",
         {},
         [](TFakeWindowSystem& w, const TBoardPicture& p) {
             for (const auto& [column, row] : {std::pair{0, 22}, {1, 22}, {9, 21}, {5, 0}, {6, 0}, {6, 1}, {7, 1}})
                 FillCell(w, p, column, row, p.Filled);
         }},
        {"tall cells with a floor", tallCells,
         [](TFakeWindowSystem& w, const TBoardPicture& p) {
             for (int column = 0; column < BoardColumns; ++column)
                 FillCell(w, p, column, BoardRows - 1, p.Filled);
             FillCell(w, p, 4, 0, p.Filled);
         }},
        {"small cells, a light board and a shade off", smallCells,
         [](TFakeWindowSystem& w, const TBoardPicture& p) { FillCell(w, p, 3, 3, p.Filled); }},
        {"a sample point in another colour",
         {},
         [](TFakeWindowSystem& w, const TBoardPicture&) {
             w.Fill({60, 120, 1, 1}, 0x00123456);
         }},
        {"partly off the window",
         {},
         [](TFakeWindowSystem& w, const TBoardPicture& p) {
             w.ClearPicture(p.BoardLeft() + 7 * p.CellWidth, w.PictureHeight(), p.Outer);
         }},
        {"a sample point that cannot be read",
         {},
         [](TFakeWindowSystem& w, const TBoardPicture&) {
             w.Fill({105, 30, 1, 1}, InvalidColor);
         }},
        {"another window over part of the cells",
         {},
         [](TFakeWindowSystem& w, const TBoardPicture&) {
             w.CoverPart({50, 200, 20, 20});
         }},
        {"minimised", {}, [](TFakeWindowSystem& w, const TBoardPicture&) { w.SetMinimised(true); }},
        {"closed", {}, [](TFakeWindowSystem& w, const TBoardPicture&) { w.CloseWindow(); }},
    };
    for (const auto& c : cases) {
        TCalibratedLink pixels(c.Picture);
        TCalibratedLink copied(c.Picture, true);
        c.Show(pixels.WindowSystem, pixels.Picture);
        c.Show(copied.WindowSystem, copied.Picture);
        TBoard byPixel;
        TBoard byCopy;
        TCaptureTimes times;

        const bool readByPixel = pixels.Link.CaptureBoard(byPixel, times);
        EXPECT_EQ(copied.Link.CaptureBoard(byCopy, times), readByPixel) << c.Name;
        if (readByPixel) {
            EXPECT_EQ(byCopy, byPixel) << c.Name;
        }
        const bool closed = copied.WindowSystem.Window() == nullptr;
        EXPECT_EQ(copied.WindowSystem.PixelReads(), closed ? BoardCellCount : 0) << c.Name;
        EXPECT_EQ(copied.Link.Looks().PixelByPixel, closed ? 1 : 0) << c.Name;
    }
}

// Where no copy can be made, or a transfer fails, the board is read pixel by pixel.
TEST(Capture, ReadsPixelByPixelWhereATransferFails)
{
    const struct {
        const char* Name;
        bool Made;
        bool TransfersFail;
        TLookCounts Looks;
    } cases[] = {
        {"copies made and transferred", true, false, {.Transfers = 2, .PixelByPixel = 0}},
        {"no copy made", false, false, {.Transfers = 0, .PixelByPixel = 2}},
        {"every transfer failing", true, true, {.Transfers = 0, .PixelByPixel = 2}},
    };
    for (const auto& c : cases) {
        TCalibratedLink calibrated({}, c.Made);
        calibrated.WindowSystem.FailCopies(c.TransfersFail);
        FillCell(calibrated.WindowSystem, calibrated.Picture, 2, 22, calibrated.Picture.Filled);
        TBoard board;
        TCaptureTimes times;

        EXPECT_TRUE(calibrated.Link.CaptureBoard(board, times)) << c.Name;
        std::array<TCellRead, 1> cell{{{2, 22}}};
        EXPECT_TRUE(calibrated.Link.LookAtCells(cell)) << c.Name;

        EXPECT_EQ(board.At(2, 22), 1) << c.Name;
        EXPECT_TRUE(cell[0].Filled) << c.Name;
        EXPECT_EQ(calibrated.Link.Looks(), c.Looks) << c.Name;
        EXPECT_EQ(calibrated.WindowSystem.PixelReads(), c.Looks.PixelByPixel > 0 ? BoardCellCount + 1 : 0) << c.Name;
    }
}

// The desktop's clock moves with each read, so each row's time spans exactly its ten reads.
TEST(Capture, TellsWhenEachRowWasRead)
{
    TCalibratedLink calibrated({});
    TBoard board;
    TCaptureTimes times;

    ASSERT_TRUE(calibrated.Link.CaptureBoard(board, times));

    for (int row = 0; row < BoardRows; ++row)
        EXPECT_EQ(times.RowStarts[static_cast<std::size_t>(row + 1)] - times.RowStarts[static_cast<std::size_t>(row)],
                  BoardColumns * TFakeWindowSystem::ReadTime)
            << "row " << row;
    EXPECT_EQ(times.RowStarts[BoardRows], calibrated.WindowSystem.Clock().Now());
    EXPECT_FALSE(times.OneMoment);
}

// A copy shows the board at one moment between the transfer's start and the end of the look,
// which is all a turn may take for any row.
TEST(Capture, ACopyShowsEveryRowAtOneMomentOfTheTransfer)
{
    TCalibratedLink calibrated({}, true);
    TBoard board;
    TCaptureTimes times;
    const TDuration started = calibrated.WindowSystem.Clock().Now();

    ASSERT_TRUE(calibrated.Link.CaptureBoard(board, times));

    EXPECT_TRUE(times.OneMoment);
    EXPECT_EQ(times.RowStarts[0], started);
    EXPECT_EQ(times.RowStarts[BoardRows], started + TFakeWindowSystem::TransferTime);
    for (int rows = 0; rows <= BoardRows; ++rows)
        EXPECT_EQ(times.ReadBy(rows), started + TFakeWindowSystem::TransferTime) << rows << " rows";
}

// Another window is looked for before and after each capture; a capture that follows another
// at once takes the other's last look as its first.
TEST(Capture, LooksForCoveringWindowsOnceBetweenCapturesMomentsApart)
{
    TCalibratedLink calibrated({});
    TBoard board;
    TCaptureTimes times;
    const int before = calibrated.WindowSystem.CoverChecks();
    calibrated.Link.CaptureBoard(board, times);
    calibrated.Link.CaptureBoard(board, times);
    EXPECT_EQ(calibrated.WindowSystem.CoverChecks() - before, 3);

    // A window that came between them is still seen after the reads.
    calibrated.WindowSystem.SetCovered(true);
    EXPECT_FALSE(calibrated.Link.CaptureBoard(board, times));
    calibrated.WindowSystem.SetCovered(false);
    const int afterCovered = calibrated.WindowSystem.CoverChecks();
    calibrated.Link.CaptureBoard(board, times);
    EXPECT_EQ(calibrated.WindowSystem.CoverChecks() - afterCovered, 2);

    // A capture 1 ms after another is no longer moments apart: 20 reads of 50 us.
    for (int read = 0; read < 20; ++read)
        calibrated.Link.IsCellFilled(0, 0);
    const int aMillisecondLater = calibrated.WindowSystem.CoverChecks();
    calibrated.Link.CaptureBoard(board, times);
    EXPECT_EQ(calibrated.WindowSystem.CoverChecks() - aMillisecondLater, 2);

    // A look that found a window over the board is no look that found it clear.
    calibrated.WindowSystem.SetCovered(true);
    EXPECT_FALSE(calibrated.Link.BoardShown());
    calibrated.WindowSystem.SetCovered(false);
    const int afterShown = calibrated.WindowSystem.CoverChecks();
    calibrated.Link.CaptureBoard(board, times);
    EXPECT_EQ(calibrated.WindowSystem.CoverChecks() - afterShown, 2);
}

// The link times its calls that look whether the game is minimised or covered and that hand it
// a key: handing a key over may cost what they cost. The cost is the longest of the last 16.
TEST(CallCost, IsTheLongestOfTheLast16LooksAtTheGameWindowAndKeys)
{
    const auto capture = [](TGameLink& link) {
        TBoard board;
        TCaptureTimes times;
        link.CaptureBoard(board, times);
    };
    const struct {
        const char* Name;
        TDuration MinimisedCheck, CoverCheck, Key;
        void (*Call)(TGameLink&);
    } cases[] = {
        {"a capture's look whether the game is minimised", 3ms, 0ms, 0ms, capture},
        {"a capture's looks for windows over the board", 0ms, 3ms, 0ms, capture},
        {"the look whether the board is shown", 3ms, 0ms, 0ms, [](TGameLink& link) { link.BoardShown(); }},
        {"a key", 0ms, 0ms, 3ms, [](TGameLink& link) { link.SendKey(KeyDown); }},
    };
    for (const auto& c : cases) {
        TCalibratedLink calibrated({});
        calibrated.WindowSystem.SetCallTimes(c.MinimisedCheck, c.CoverCheck, c.Key);
        c.Call(calibrated.Link);
        calibrated.WindowSystem.SetCallTimes(1ms, 1ms, 1ms);
        calibrated.Link.SendKey(KeyDown);
        EXPECT_EQ(calibrated.Link.CallCost(), 3ms) << c.Name;
    }

    TCalibratedLink calibrated({});
    calibrated.WindowSystem.SetCallTimes(0ms, 0ms, 3ms);
    calibrated.Link.SendKey(KeyDown);
    calibrated.WindowSystem.SetCallTimes(0ms, 0ms, 1ms);
    for (int key = 0; key < 15; ++key)
        calibrated.Link.SendKey(KeyDown);
    EXPECT_EQ(calibrated.Link.CallCost(), 3ms);
    calibrated.Link.SendKey(KeyDown);
    EXPECT_EQ(calibrated.Link.CallCost(), 1ms) << "16 calls later";
}

// Once the board was covered, minimised or could not be read whole, what the screen shows there
// may be what another window left behind. A capture is good again once it differs from the
// first whole one read since: the game has painted a step of its own. The look whether the
// board is shown loses sight of it as a capture does, and so does hiding it again meanwhile.
TEST(Capture, AfterTheBoardWasHiddenWaitsForThePictureToChange)
{
    const auto cover = [](TFakeWindowSystem& w, const TBoardPicture&, bool hidden) { w.SetCovered(hidden); };
    const auto minimise = [](TFakeWindowSystem& w, const TBoardPicture&, bool hidden) { w.SetMinimised(hidden); };
    const struct {
        const char* Name;
        void (*Hide)(TFakeWindowSystem&, const TBoardPicture&, bool);
        bool SeenByTheShownCheck;
    } cases[] = {
        {"covered", cover, false},
        {"minimised", minimise, false},
        {"partly off the screen",
         [](TFakeWindowSystem& w, const TBoardPicture& picture, bool hidden) {
             if (hidden)
                 w.ClearPicture(picture.BoardLeft() + picture.BoardWidth() / 2, w.PictureHeight(), picture.Outer);
             else
                 DrawBoardPicture(w, picture);
         },
         false},
        {"covered when the board was to be shown", cover, true},
        {"minimised when the board was to be shown", minimise, true},
    };
    for (const auto& c : cases) {
        TCalibratedLink calibrated({});
        TBoard board;
        TCaptureTimes times;
        ASSERT_TRUE(calibrated.Link.CaptureBoard(board, times)) << c.Name;
        c.Hide(calibrated.WindowSystem, calibrated.Picture, true);
        if (c.SeenByTheShownCheck)
            EXPECT_FALSE(calibrated.Link.BoardShown()) << c.Name;
        else
            EXPECT_FALSE(calibrated.Link.CaptureBoard(board, times)) << c.Name;
        c.Hide(calibrated.WindowSystem, calibrated.Picture, false);
        EXPECT_FALSE(calibrated.Link.CaptureBoard(board, times)) << c.Name << ": the first picture since";
        EXPECT_FALSE(calibrated.Link.CaptureBoard(board, times)) << c.Name << ": the same picture again";
        EXPECT_FALSE(calibrated.Link.BoardShown()) << c.Name;

        c.Hide(calibrated.WindowSystem, calibrated.Picture, true);
        EXPECT_FALSE(calibrated.Link.CaptureBoard(board, times)) << c.Name << ": hidden again";
        c.Hide(calibrated.WindowSystem, calibrated.Picture, false);
        FillCell(calibrated.WindowSystem, calibrated.Picture, 3, 0, calibrated.Picture.Filled);
        EXPECT_FALSE(calibrated.Link.CaptureBoard(board, times)) << c.Name << ": the first picture since then";

        FillCell(calibrated.WindowSystem, calibrated.Picture, 4, 0, calibrated.Picture.Filled);
        EXPECT_TRUE(calibrated.Link.CaptureBoard(board, times)) << c.Name << ": a picture of the game's own";
        EXPECT_EQ(board.At(4, 0), 1) << c.Name;
        EXPECT_TRUE(calibrated.Link.CaptureBoard(board, times)) << c.Name << ": and from then on";
        EXPECT_TRUE(calibrated.Link.BoardShown()) << c.Name;
    }
}

TEST(Capture, SingleFilledCellIsTheOnlyOneWhateverTheBoardHeld)
{
    TCalibratedLink calibrated({});
    FillCell(calibrated.WindowSystem, calibrated.Picture, 2, 22, calibrated.Picture.Filled);
    TBoard board;
    TCaptureTimes times;
    board.Cells.fill(7);

    EXPECT_TRUE(calibrated.Link.CaptureBoard(board, times));

    TBoard expected;
    expected.At(2, 22) = 1;
    EXPECT_EQ(board, expected);
}

// A capture with a pixel that could not be read is no board: every unreadable cell
// would read as filled, and a filled spawn box as a piece to drop.
TEST(Capture, FailsWhenAnyPixelCannotBeRead)
{
    const struct {
        const char* Name;
        void (*Break)(TFakeWindowSystem&);
        int Reads;
    } cases[] = {
        {"the window has gone", [](TFakeWindowSystem& w) { w.CloseWindow(); }, BoardCellCount},
        {"the last cell's pixel is unreadable",
         [](TFakeWindowSystem& w) {
             w.Fill({150, 345, 1, 1}, InvalidColor);
         },
         BoardCellCount},
        {"only the first cell's pixel is unreadable",
         [](TFakeWindowSystem& w) {
             w.Fill({15, 15, 1, 1}, InvalidColor);
         },
         BoardCellCount},
        // Column 6, row 1: inside the spawn box, where an unreadable cell would complete a piece.
        {"only a pixel of the spawn box is unreadable",
         [](TFakeWindowSystem& w) {
             w.Fill({105, 30, 1, 1}, InvalidColor);
         },
         BoardCellCount},
        {"the window is minimised", [](TFakeWindowSystem& w) { w.SetMinimised(true); }, 0},
    };
    for (const auto& c : cases) {
        TCalibratedLink calibrated({});
        c.Break(calibrated.WindowSystem);
        TBoard board;
        TCaptureTimes times;

        EXPECT_FALSE(calibrated.Link.CaptureBoard(board, times)) << c.Name;
        EXPECT_EQ(calibrated.WindowSystem.PixelReads(), c.Reads) << c.Name;
    }
}

struct TCoverCase {
    const char* Name;
    TBounds Place;
    // The count of pixel reads from which the window lies there.
    int FromRead;
    bool Captured;
    int Reads;
};

class CoveredCapture : public testing::TestWithParam<TCoverCase> {};

// Covered pixels read as whatever lies over them, so only the cells' area may stay clear.
TEST_P(CoveredCapture, FailsWhenAnotherWindowMeetsTheCells)
{
    const TCoverCase& c = GetParam();
    TCalibratedLink calibrated({});
    calibrated.WindowSystem.CoverPart(c.Place, c.FromRead);
    TBoard board;
    TCaptureTimes times;

    EXPECT_EQ(calibrated.Link.CaptureBoard(board, times), c.Captured);
    EXPECT_EQ(calibrated.WindowSystem.PixelReads(), c.Reads);
}

// The cells of the default picture take up (8, 8) to (157, 352).
INSTANTIATE_TEST_SUITE_P(
    BoardAt8x8, CoveredCapture,
    testing::Values(TCoverCase{"OverTheWholeWindow", {0, 0, 200, 400}, 0, false, 0},
                    TCoverCase{"LeftOfTheCells", {0, 0, 8, 400}, 0, true, BoardCellCount},
                    TCoverCase{"OverTheFirstColumnsLeftEdge", {0, 0, 9, 400}, 0, false, 0},
                    TCoverCase{"AboveTheCells", {0, 0, 200, 8}, 0, true, BoardCellCount},
                    TCoverCase{"RightOfTheCells", {158, 0, 50, 400}, 0, true, BoardCellCount},
                    TCoverCase{"OverTheLastColumnsRightEdge", {157, 0, 50, 400}, 0, false, 0},
                    TCoverCase{"BelowTheCells", {0, 353, 200, 50}, 0, true, BoardCellCount},
                    TCoverCase{"OverTheLastRowsBottomEdge", {0, 352, 200, 50}, 0, false, 0},
                    TCoverCase{"ComingOverTheCellsWhileTheyAreRead", {0, 0, 200, 400}, 100, false, BoardCellCount}),
    TCaseName());

} // namespace
} // namespace tessolan
