/*
 * Checks the texts and timer flag that ViewOf derives from a game link, using a small fake desktop
 * in place of real windows. The tests change the desktop, let the link search once and compare the
 * whole view. What the view shows therefore changes with a search tick, not at the moment the
 * window opens or closes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamelink/game_link.h"
#include "player/board.h"
#include "ui/game_view.h"

namespace tessolan {
namespace {

// A desktop with at most one game window, showing an empty board of 10 x 23 square cells
// at (8, 8) behind a frame pixel at (5, 5), on the outer colour.
class TGameDesktop final : public IWindowSystem {
public:
    // Set by the tests between search ticks; ReadPixel uses the cell width on each call, so a
    // change takes effect at once.
    bool Open = true;
    int CellWidth = 15;

    // The handles are addresses of this object's own members: distinct, not null and valid as long
    // as the desktop lives.
    TWindowHandle FindTopLevelWindow(const char*) override { return Open ? TWindowHandle(&FWindow) : nullptr; }
    TDeviceContext GetClientDC(TWindowHandle) override { return TDeviceContext(&FDC); }
    void ReleaseClientDC(TWindowHandle, TDeviceContext) override {}
    TColor ReadPixel(TDeviceContext, int x, int y) override
    {
        if (x == 5 && y == 5)
            return FrameColor;
        // The far edges are exclusive: with cells of 15 the board covers x from 8 to 157.
        const bool inBoard = x >= 8 && x < 8 + BoardColumns * CellWidth && y >= 8 && y < 8 + BoardRows * CellWidth;
        return inBoard ? EmptyColor : OuterColor;
    }
    bool IsMinimised(TWindowHandle) override { return false; }
    bool SendKeyDown(TWindowHandle, std::uint8_t) override { return true; }
    int KeysInFlight(TWindowHandle) override { return 0; }

private:
    static constexpr TColor OuterColor = 0x00402010;
    static constexpr TColor FrameColor = 0x00C0C0C0;
    static constexpr TColor EmptyColor = 0x00101010;
    int FWindow = 0;
    int FDC = 0;
};

TEST(GameView, IdleAtCreationShowsTheIdleTextsWithThePlayTimerOff)
{
    TGameDesktop desktop;
    TGameLink link(desktop);
    link.SetGameActive(false);
    EXPECT_EQ(ViewOf(link), (TGameView{false, "Idle...", "..."}));
}

TEST(GameView, FollowsTheLinkAsSearchTicksFindAndLoseTheGame)
{
    struct TStep {
        bool Open;
        int CellWidth;
        TGameView View;
    };
    // The second closed step checks that another failed search changes nothing, and the last that
    // the cell size is measured anew, not remembered from the first find.
    const std::vector<TStep> steps{{true, 15, {true, "Vorlax found!", "15"}},
                                   {false, 15, {false, "Idle...", "..."}},
                                   {false, 15, {false, "Idle...", "..."}},
                                   {true, 21, {true, "Vorlax found!", "21"}}};
    TGameDesktop desktop;
    TGameLink link(desktop);
    link.SetGameActive(false);
    for (const TStep& step : steps) {
        desktop.Open = step.Open;
        desktop.CellWidth = step.CellWidth;
        link.SearchTick();
        EXPECT_EQ(ViewOf(link), step.View) << "cell width " << step.CellWidth << (step.Open ? ", open" : ", closed");
    }
}

} // namespace
} // namespace tessolan
