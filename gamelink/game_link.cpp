#include "gamelink/game_link.h"

namespace tessolan {
namespace {

// The diagonal walk gives up here, so a window without the expected picture costs at
// most a few hundred reads.
constexpr int DiagonalLimit = 256;
// The width and height scans stop before this coordinate.
constexpr int EdgeLimit = 8192;

} // namespace

TGameLink::TGameLink(IWindowSystem& windowSystem)
    : FWindowSystem(windowSystem),
      FGameDC(windowSystem)
{
}

void TGameLink::SearchTick()
{
    const TWindowHandle found = FWindowSystem.FindTopLevelWindow(GameWindowClass);
    if (FGameActive) {
        if (found == nullptr)
            SetGameActive(false);
        else if (found != FGameWnd)
            SetGameActive(CalibrateBoard());
        return;
    }
    if (found != nullptr && CalibrateBoard())
        SetGameActive(true);
}

bool TGameLink::CalibrateBoard()
{
    FGameDC.Reset();
    // The window may have gone since the search tick looked, so look again.
    FGameWnd = FWindowSystem.FindTopLevelWindow(GameWindowClass);
    if (FGameWnd == nullptr)
        return false;
    FGameDC.Take(FGameWnd);
    if (FGameDC.Get() == nullptr)
        return false;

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
    return FCellWidth > 0 && FCellHeight > 0;
}

void TGameLink::SetGameActive(bool value)
{
    FGameActive = value;
}

bool TGameLink::IsCellFilled(int column, int row)
{
    return CellColour(column, row) != FEmptyColor;
}

TColor TGameLink::CellColour(int column, int row)
{
    return Pixel(FBoardLeft + column * FCellWidth + FCellWidth / 2, FBoardTop + row * FCellHeight + FCellHeight / 2);
}

bool TGameLink::CaptureBoard(TBoard& board)
{
    if (FWindowSystem.IsMinimised(FGameWnd))
        return false;
    // A pixel that cannot be read would count as a filled cell, and a board of such cells
    // holds a piece at the spawn position: a closed, minimised or covered game would be
    // sent a drop on every tick.
    bool allRead = true;
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            const TColor colour = CellColour(column, row);
            allRead = allRead && colour != InvalidColor;
            board(row, column) = colour != FEmptyColor ? 1 : 0;
        }
    }
    return allRead;
}

bool TGameLink::SendKey(std::uint8_t key)
{
    return FWindowSystem.SendKeyDown(FGameWnd, key);
}

bool TGameLink::ReadyForKeys()
{
    return FWindowSystem.KeysInFlight(FGameWnd) == 0;
}

TColor TGameLink::Pixel(int x, int y)
{
    return FWindowSystem.ReadPixel(FGameDC.Get(), x, y);
}

} // namespace tessolan
