#include "gamelink/game_link.h"

#include <algorithm>
#include <cstddef>

namespace tessolan {
namespace {

// A capture that follows another this soon takes the other's last look for other windows over
// the board as its first.
constexpr TDuration RecentlyClear = std::chrono::milliseconds(1);

} // namespace

TGameLink::TGameLink(IWindowSystem& windowSystem, IClock& clock)
    : FWindowSystem(windowSystem),
      FClock(clock),
      FGameDC(windowSystem),
      FCells(windowSystem)
{
}

template <typename TCall>
auto TGameLink::Timed(TCall call)
{
    const TDuration start = FClock.Now();
    const auto result = call();
    FCallTimes[static_cast<std::size_t>(FCallsTimed++ % TimedCalls)] = FClock.Now() - start;
    return result;
}

void TGameLink::SearchTick()
{
    if (FGameActive) {
        // A second game opened beside this one may be the one found first, so the linked
        // window is asked after rather than looked up: play stays with the game it began.
        if (FWindowSystem.IsWindowOfClass(FGameWnd, GameWindowClass))
            return;
        // Gone: a game restarted at once has a new window, measured afresh.
        if (FWindowSystem.FindTopLevelWindow(GameWindowClass) == nullptr)
            SetGameActive(false);
        else
            SetGameActive(CalibrateBoard());
        return;
    }
    if (FWindowSystem.FindTopLevelWindow(GameWindowClass) != nullptr && CalibrateBoard())
        SetGameActive(true);
}

bool TGameLink::CalibrateBoard()
{
    FCells.Reset();
    FGameDC.Reset();
    FBoardClearAt.reset();
    FLostSight = false;
    FPictureSinceLost.reset();
    // The window may have gone since the search tick looked, so look again.
    FGameWnd = FWindowSystem.FindTopLevelWindow(GameWindowClass);
    if (FGameWnd == nullptr)
        return false;
    FGameDC.Take(FGameWnd);
    if (FGameDC.Get() == nullptr)
        return false;

    // The scans read one copy of the client area, as far as they can reach; where it cannot be
    // made, or part of the client area does not show (off the screen, where what a copy and a
    // pixel read give differs), the window itself.
    TAreaCopy client(FWindowSystem);
    const std::optional<TSize> size = FWindowSystem.ClientSize(FGameWnd);
    const TRect reach =
        size ? TRect{0, 0, std::min(size->Width, EdgeLimit), std::min(size->Height, EdgeLimit)} : TRect{};
    if (reach.Right > 0 && reach.Bottom > 0 && !FWindowSystem.IsClientAreaHidden(FGameWnd, reach) &&
        client.Make(reach) && client.Copy(FGameWnd, FGameDC.Get()))
        FReadingCopy = &client;
    const bool measured = MeasureBoard();
    FReadingCopy = nullptr;
    if (!measured)
        return false;
    // Measured on another window's pixels, the board would be misread until the game
    // restarts; the next search tries again.
    const TRect scanned{0, 0, FBoardLeft + FBoardWidth + 1, FBoardTop + FBoardHeight + 1};
    if (FWindowSystem.IsClientAreaHidden(FGameWnd, scanned))
        return false;
    FCells.Make(SampleArea());
    return true;
}

bool TGameLink::MeasureBoard()
{
    FOuterColor = Pixel(0, 0);
    int n = 0;
    while (n < DiagonalLimit && Pixel(n, n) == FOuterColor)
        ++n;
    FFrameColor = Pixel(n, n);
    while (n < DiagonalLimit && Pixel(n, n) == FFrameColor)
        ++n;
    while (n < DiagonalLimit && Pixel(n, n) == FOuterColor)
        ++n;
    FEmptyColor = Pixel(n, n);
    const int entry = n;

    // Each scan below keeps the previous value of its field when it finds no edge.
    for (int x = entry; x >= 0; --x) {
        if (Pixel(x, entry) == FOuterColor) {
            FBoardLeft = x + 1;
            break;
        }
    }
    for (int y = entry; y >= 0; --y) {
        if (Pixel(FBoardLeft, y) == FOuterColor) {
            FBoardTop = y + 1;
            break;
        }
    }
    for (int x = FBoardLeft; x < EdgeLimit; ++x) {
        if (Pixel(x, FBoardTop) == FOuterColor) {
            FBoardWidth = x - FBoardLeft;
            break;
        }
    }
    for (int y = FBoardTop; y < EdgeLimit; ++y) {
        if (Pixel(FBoardLeft, y) == FOuterColor) {
            FBoardHeight = y - FBoardTop;
            break;
        }
    }

    FCellWidth = FBoardWidth / BoardColumns;
    FCellHeight = FBoardHeight / BoardRows;
    if (FCellWidth <= 0 || FCellHeight <= 0)
        return false;
    // A scan that finds no edge keeps what it found on the window measured before. On a window
    // still painting its picture, or showing another screen, that can put cells outside the
    // client area, where no pixel can be read: linked so, the game would never be played. The
    // cells' sample points span a rectangle, so its two far corners tell.
    return CellColour(0, 0) != InvalidColor && CellColour(BoardColumns - 1, BoardRows - 1) != InvalidColor;
}

void TGameLink::SetGameActive(bool value)
{
    FGameActive = value;
}

bool TGameLink::IsCellFilled(int column, int row)
{
    return CellColour(column, row) != FEmptyColor;
}

std::optional<TDuration> TGameLink::LookAtCells(std::span<TCellRead> cells)
{
    TDuration seen = FClock.Now();
    const bool copied = BeginLook();
    bool allRead = true;
    for (TCellRead& cell : cells) {
        // Read one by one, the last cell shows the picture from just before its read on.
        if (!copied)
            seen = FClock.Now();
        const TColor colour = CellColour(cell.Column, cell.Row);
        allRead = allRead && colour != InvalidColor;
        cell.Filled = colour != FEmptyColor;
    }
    EndLook();
    return allRead ? std::optional(seen) : std::nullopt;
}

bool TGameLink::BeginLook()
{
    const bool copied = FCells.Made() && FCells.Copy(FGameWnd, FGameDC.Get());
    ++(copied ? FLooks.Transfers : FLooks.PixelByPixel);
    FReadingCopy = copied ? &FCells : nullptr;
    return copied;
}

bool TGameLink::BoardShown()
{
    if (Timed([&] { return FWindowSystem.IsMinimised(FGameWnd); }) || BoardCovered()) {
        LostSight();
        return false;
    }
    return !FLostSight;
}

void TGameLink::LostSight()
{
    FLostSight = true;
    FPictureSinceLost.reset();
}

bool TGameLink::ShowsItselfAgain(const TBoard& board)
{
    if (!FLostSight)
        return true;
    if (!FPictureSinceLost) {
        FPictureSinceLost = board;
        return false;
    }
    if (board == *FPictureSinceLost)
        return false;
    FLostSight = false;
    FPictureSinceLost.reset();
    return true;
}

TDuration TGameLink::CallCost()
{
    return *std::max_element(FCallTimes.begin(), FCallTimes.end());
}

TColor TGameLink::CellColour(int column, int row)
{
    return Pixel(FBoardLeft + column * FCellWidth + FCellWidth / 2, FBoardTop + row * FCellHeight + FCellHeight / 2);
}

TRect TGameLink::SampleArea() const
{
    const int left = FBoardLeft + FCellWidth / 2;
    const int top = FBoardTop + FCellHeight / 2;
    return {left, top, left + (BoardColumns - 1) * FCellWidth + 1, top + (BoardRows - 1) * FCellHeight + 1};
}

TRect TGameLink::CellsArea() const
{
    return {FBoardLeft, FBoardTop, FBoardLeft + BoardColumns * FCellWidth, FBoardTop + BoardRows * FCellHeight};
}

bool TGameLink::BoardCovered()
{
    if (Timed([&] { return FWindowSystem.IsClientAreaHidden(FGameWnd, CellsArea()); })) {
        FBoardClearAt.reset();
        return true;
    }
    FBoardClearAt = FClock.Now();
    return false;
}

bool TGameLink::CaptureBoard(TBoard& board, TCaptureTimes& times)
{
    // A covered cell reads as whatever lies over it, which may pass for a cell of the
    // game. Asked before the reads and again after them, so a window that came or went
    // while the cells were read is noticed too.
    if (Timed([&] { return FWindowSystem.IsMinimised(FGameWnd); })) {
        LostSight();
        return false;
    }
    const bool clearJustNow = FBoardClearAt && FClock.Now() - *FBoardClearAt < RecentlyClear;
    if (!clearJustNow && BoardCovered()) {
        LostSight();
        return false;
    }
    // A pixel that cannot be read would count as a filled cell, and a board of such cells
    // holds a piece at the spawn position: a closed, minimised or covered game would be
    // sent a drop on every tick.
    const TDuration started = FClock.Now();
    times.OneMoment = BeginLook();
    bool allRead = true;
    for (int row = 0; row < BoardRows; ++row) {
        times.RowStarts[static_cast<std::size_t>(row)] = times.OneMoment ? started : FClock.Now();
        for (int column = 0; column < BoardColumns; ++column) {
            const TColor colour = CellColour(column, row);
            allRead = allRead && colour != InvalidColor;
            board.At(column, row) = colour != FEmptyColor ? 1 : 0;
        }
    }
    EndLook();
    times.RowStarts[BoardRows] = FClock.Now();
    if (!allRead || BoardCovered()) {
        LostSight();
        return false;
    }
    return ShowsItselfAgain(board);
}

bool TGameLink::SendKey(std::uint8_t key)
{
    return Timed([&] { return FWindowSystem.SendKeyDown(FGameWnd, key); });
}

int TGameLink::KeysInFlight()
{
    return FWindowSystem.KeysInFlight(FGameWnd);
}

int TGameLink::WaitForKeys(TDuration timeout)
{
    return FWindowSystem.WaitForKeys(FGameWnd,
                                     static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(timeout).count()));
}

std::optional<TDuration> TGameLink::KeysHandledAt()
{
    return FWindowSystem.KeysHandledAt(FGameWnd);
}

TColor TGameLink::Pixel(int x, int y)
{
    if (FReadingCopy != nullptr)
        return FReadingCopy->At(x, y);
    return FWindowSystem.ReadPixel(FGameDC.Get(), x, y);
}

} // namespace tessolan
