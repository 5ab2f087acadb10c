#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/clock.h"
#include "gamelink/area_copy.h"
#include "gamelink/client_dc.h"
#include "gamelink/game_window_class.h"
#include "gamelink/window_system.h"
#include "player/turn.h"
#include "rules/board.h"

namespace tessolan {

// A bound on the pixels a calibration that finds the board reads, by the size of the game
// window's client area: the diagonal into the board, back to its left and top edges, once
// across it each way and two of its cells take fewer than the client area is wide and high.
constexpr long long CalibrationReadsAtMost(int clientWidth, int clientHeight)
{
    return static_cast<long long>(clientWidth) + clientHeight;
}

// How the link's looks at the game's board were read: each in one transfer of the cells' area,
// or pixel by pixel where a transfer could not be made.
struct TLookCounts {
    long long Transfers = 0;
    long long PixelByPixel = 0;

    bool operator==(const TLookCounts&) const = default;
};

// The link to the running game: finds its window, measures its board, reads the board and
// sends it keys. It reads the game's pixels by copying the area they lie in into memory in one
// transfer, and pixel by pixel where that fails; either way each colour is the one a pixel read
// gives. Holds at most one device context of the game window at a time, and one picture in
// memory for its looks at the board, made anew by each calibration.
class TGameLink final : public IBoardSource, public IKeySink {
public:
    // The calibration's diagonal walk gives up here, so a window without the expected picture
    // costs at most a few hundred reads.
    static constexpr int DiagonalLimit = 256;
    // The calibration's width and height scans stop before this coordinate.
    static constexpr int EdgeLimit = 8192;

    TGameLink(IWindowSystem& windowSystem, IClock& clock);
    TGameLink(const TGameLink&) = delete;
    TGameLink& operator=(const TGameLink&) = delete;

    // The search timer's tick (once a second). Idle: calibrates on a window of the game's
    // class and goes active on success. Active: stays with the linked window while it is
    // still a game window, even when another game window has opened; once it has gone,
    // calibrates on another game window if there is one, and goes idle otherwise.
    void SearchTick();
    // False also when a cell of the measured board cannot be read, or another window lies over
    // the part of the game window it read. Reads one copy of the client area.
    bool CalibrateBoard();
    void SetGameActive(bool value);

    // Whether the cell's sample point shows any colour but the empty one; a point that cannot
    // be read counts as filled.
    bool IsCellFilled(int column, int row);
    // Reads every cell, row by row; false when the game window is minimised, another window
    // lies over the board, or any read failed. Once one of those has been seen, captures are
    // refused until the game has shown that it paints the board again: the picture a window
    // leaves behind can stay on the screen after the window list says it has gone, under Wine
    // for up to 2 s, on Windows until the game repaints. A capture is good again once it differs
    // from the first whole one read since, so the game has drawn a step of its own meanwhile.
    bool CaptureBoard(TBoard& board, TCaptureTimes& times) override;
    std::optional<TDuration> LookAtCells(std::span<TCellRead> cells) override;
    // Not while the game window is minimised or another window lies over the board.
    bool BoardShown() override;
    const TLookCounts& Looks() const { return FLooks; }
    bool SendKey(std::uint8_t key) override;
    int KeysInFlight() override;
    int WaitForKeys(TDuration timeout) override;
    std::optional<TDuration> KeysHandledAt() override;
    // The longest of the last calls this link made to ask whether the game is minimised or
    // covered and to hand it a key.
    TDuration CallCost() override;

    // Whether a game window is linked and measured; the main window plays only then.
    bool GameActive() const { return FGameActive; }

    TWindowHandle GameWnd() const { return FGameWnd; }
    TDeviceContext GameDC() const { return FGameDC.Get(); }
    int CellWidth() const { return FCellWidth; }
    int CellHeight() const { return FCellHeight; }
    int BoardLeft() const { return FBoardLeft; }
    int BoardTop() const { return FBoardTop; }
    int BoardWidth() const { return FBoardWidth; }
    int BoardHeight() const { return FBoardHeight; }
    TColor FrameColor() const { return FFrameColor; }
    TColor OuterColor() const { return FOuterColor; }
    TColor EmptyColor() const { return FEmptyColor; }

private:
    static constexpr int TimedCalls = 16;

    TColor Pixel(int x, int y);
    // Makes a call to the window system and notes how long it took.
    template <typename TCall>
    auto Timed(TCall call);
    // The part of the client area the cells take up, in client coordinates.
    TRect CellsArea() const;
    // The smallest area that holds every cell's sample point.
    TRect SampleArea() const;
    // The calibration's scans; false when no cell size or not every cell could be read.
    bool MeasureBoard();
    // The colour at the cell's sample point.
    TColor CellColour(int column, int row);
    // Starts a look at the board: copies the cells' area in one transfer, and reads from that
    // copy until the look ends, or pixel by pixel when the transfer fails. True for a copy.
    bool BeginLook();
    void EndLook() { FReadingCopy = nullptr; }

    // Whether another window lies over the board, or lay there a moment ago.
    bool BoardCovered();
    // The board was hidden, covered or could not be read whole: what the screen shows there
    // is not yet known to be the game's.
    void LostSight();
    // Whether a whole capture shows the game painting the board again since sight was lost.
    bool ShowsItselfAgain(const TBoard& board);

    IWindowSystem& FWindowSystem;
    IClock& FClock;
    TWindowHandle FGameWnd = nullptr;
    TClientDC FGameDC;
    int FCellWidth = 0;
    int FCellHeight = 0;
    int FBoardLeft = 0;
    int FBoardTop = 0;
    int FBoardWidth = 0;
    int FBoardHeight = 0;
    TColor FFrameColor = 0;
    TColor FOuterColor = 0;
    TColor FEmptyColor = 0;
    bool FGameActive = false;
    // When the board was last found clear of other windows.
    std::optional<TDuration> FBoardClearAt;
    bool FLostSight = false;
    // The first whole picture read since sight was lost.
    std::optional<TBoard> FPictureSinceLost;
    // How long the last calls took, the oldest overwritten first.
    std::array<TDuration, TimedCalls> FCallTimes{};
    int FCallsTimed = 0;
    TAreaCopy FCells;
    // The copy the pixels are read from during a look, or none for the window itself.
    TAreaCopy* FReadingCopy = nullptr;
    TLookCounts FLooks;
};

} // namespace tessolan
