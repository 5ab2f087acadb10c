/*
 * Drives TRaceDesktop, the window calls a player makes, against a simulated game on the same event
 * queue. Each call moves the queue's clock on by its cost, so the tests measure time by reading
 * Now() and need no real waiting. The game changes only as that clock runs, and a handle taken
 * earlier may outlive its window. Sent keys pass through the game's latency, and their handling is
 * reported back separately.
 */
#include <gtest/gtest.h>

#include "gamelink/game_window_class.h"
#include "lab/race_desktop.h"
#include "rules/keys.h"
#include "standin/standin_layout.h"
#include <chrono>

namespace tessolan {
namespace {

using namespace std::chrono_literals;

constexpr TDuration Us = std::chrono::microseconds(1);
constexpr TDuration Ms = std::chrono::milliseconds(1);

TStandinOptions GameOptions()
{
    // Gravity of a second lies beyond the time these tests run, so no step of the game's own
    // disturbs them; the fixed seed keeps the pieces the same.
    TStandinOptions options;
    options.GravityMs = 1000;
    options.Seed = 1;
    return options;
}

// The game's window is open from time 0, its first piece there too.
struct TDesktopFixture {
    explicit TDesktopFixture(const TStandinOptions& options = GameOptions(), TDuration keyLatency = 1 * Ms)
        : Game(Queue, options, 0ns, keyLatency, nullptr),
          Desktop(Queue, Game, {.Read = 40 * Us, .Call = 3 * Us, .Transfer = std::nullopt, .MemoryRead = {}})
    {
    }

    // Members are built in the order declared: the game needs the queue, and the desktop needs
    // both, so this order must stay.
    TEventQueue Queue;
    TRaceGame Game;
    TRaceDesktop Desktop;
};

TEST(RaceDesktop, AReadTakesTheReadCostAndEveryOtherCallTheCallCost)
{
    TDesktopFixture fixture;
    TRaceDesktop& desktop = fixture.Desktop;
    const TWindowHandle window = desktop.FindTopLevelWindow(GameWindowClass);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(fixture.Queue.Now(), 3 * Us);
    const TDeviceContext dc = desktop.GetClientDC(window);
    ASSERT_NE(dc, nullptr);
    for (int i = 0; i < 10; ++i)
        desktop.ReadPixel(dc, i, i);
    // Finding the window and getting its context cost 3 us each, and ten reads cost 40 us each.
    EXPECT_EQ(fixture.Queue.Now(), 6 * Us + 400 * Us);
    EXPECT_EQ(desktop.PixelReads(), 10);
    desktop.IsMinimised(window);
    desktop.KeysInFlight(window);
    EXPECT_EQ(fixture.Queue.Now(), 12 * Us + 400 * Us);
    EXPECT_EQ(desktop.FindTopLevelWindow("Another"), nullptr);
}

TEST(RaceDesktop, AReadSeesTheGameAsItIsAtThatMoment)
{
    TStandinOptions options = GameOptions();
    options.Faults = {.MinimiseAtPiece = 1, .MinimiseMs = 1};
    TDesktopFixture fixture(options);
    TRaceDesktop& desktop = fixture.Desktop;
    const TWindowHandle window = desktop.FindTopLevelWindow(GameWindowClass);
    const TDeviceContext dc = desktop.GetClientDC(window);
    EXPECT_TRUE(desktop.IsMinimised(window));
    EXPECT_EQ(desktop.ReadPixel(dc, 0, 0), InvalidColor);
    // The window comes back at 1 ms. The next read ends 40 us later, by when the picture can be
    // read again.
    fixture.Queue.RunUntil(1 * Ms);
    EXPECT_NE(desktop.ReadPixel(dc, 0, 0), InvalidColor);
    EXPECT_FALSE(desktop.IsMinimised(window));
}

TEST(RaceDesktop, HandledKeysAreReportedOnlyWhenTheThreadTakesItsMessages)
{
    TDesktopFixture fixture;
    TRaceDesktop& desktop = fixture.Desktop;
    const TWindowHandle window = desktop.FindTopLevelWindow(GameWindowClass);
    EXPECT_TRUE(desktop.SendKeyDown(window, KeyLeft));
    EXPECT_TRUE(desktop.SendKeyDown(window, KeyLeft));
    fixture.Queue.RunUntil(5 * Ms);
    // Both keys were handled after about 2 ms, yet they count as in flight until TakeKeyReports
    // brings the thread the news.
    EXPECT_EQ(desktop.KeysInFlight(window), 2);
    EXPECT_EQ(fixture.Game.KeysAnswered(), 2);
    desktop.TakeKeyReports();
    EXPECT_EQ(desktop.KeysInFlight(window), 0);
}

TEST(RaceDesktop, WaitingForKeysLetsTheClockRunUntilTheGameHasHandledThemOrTheWaitEnds)
{
    // The game handles a key 1 ms after the one before.
    TDesktopFixture fixture;
    TRaceDesktop& desktop = fixture.Desktop;
    const TWindowHandle window = desktop.FindTopLevelWindow(GameWindowClass);
    for (int key = 0; key < 3; ++key)
        desktop.SendKeyDown(window, KeyLeft);
    const TDuration sent = fixture.Queue.Now();

    // The wait begins after its own call cost of 3 us.
    EXPECT_EQ(desktop.WaitForKeys(window, 2), 1);
    EXPECT_EQ(fixture.Queue.Now(), sent + 3 * Us + 2 * Ms);
    // This wait may last 5 ms but ends as soon as the last key is handled, about 1 ms later.
    EXPECT_EQ(desktop.WaitForKeys(window, 5), 0);
    EXPECT_GT(fixture.Queue.Now(), sent + 2 * Ms);
    EXPECT_LE(fixture.Queue.Now(), sent + 3 * Ms + 20 * Us);
}

TEST(RaceDesktop, AClosedGameHasNoWindowToReadOrToSendTo)
{
    TStandinOptions options = GameOptions();
    options.Faults.CloseAtPiece = 2;
    TDesktopFixture fixture(options);
    TRaceDesktop& desktop = fixture.Desktop;
    const TWindowHandle window = desktop.FindTopLevelWindow(GameWindowClass);
    const TDeviceContext dc = desktop.GetClientDC(window);
    EXPECT_TRUE(desktop.IsWindowOfClass(window, GameWindowClass));
    EXPECT_NE(desktop.ReadPixel(dc, 0, 0), InvalidColor);

    // The drop brings the second piece, at which the game closes.
    EXPECT_TRUE(desktop.SendKeyDown(window, KeyDown));
    fixture.Queue.RunUntil(2 * Ms);
    // The window and context were obtained while the game was open; once it has closed, the calls
    // must refuse these old handles too.
    EXPECT_EQ(desktop.FindTopLevelWindow(GameWindowClass), nullptr);
    EXPECT_FALSE(desktop.IsWindowOfClass(window, GameWindowClass));
    EXPECT_EQ(desktop.GetClientDC(window), nullptr);
    EXPECT_EQ(desktop.ReadPixel(dc, 0, 0), InvalidColor);
    EXPECT_FALSE(desktop.SendKeyDown(window, KeyDown));
    EXPECT_TRUE(fixture.Game.Over());
}

} // namespace
} // namespace tessolan

namespace tessolan {
namespace {

// A stall holds up the call the thread is making when it falls due; one that falls due while
// the thread waits between its handlers holds up nothing.
TEST(RaceDesktop, AStallHoldsUpTheCallInProgressButNotAWait)
{
    // Built by hand, because the fixture passes no stall settings to the desktop.
    TEventQueue queue;
    TRaceGame game(queue, GameOptions(), 0ns, 1 * Ms, nullptr);
    TRaceDesktop desktop(queue, game, {.Read = 40 * Us, .Call = 3 * Us, .Transfer = std::nullopt, .MemoryRead = {}},
                         {.StallEvery = 10 * Ms, .StallLength = 7 * Ms, .Seed = 1});
    const TWindowHandle window = desktop.FindTopLevelWindow(GameWindowClass);
    const TDeviceContext dc = desktop.GetClientDC(window);
    // The first stall falls due between 5 and 15 ms: within these 400 reads of 40 us.
    for (int i = 0; i < 400; ++i)
        desktop.ReadPixel(dc, 1, 1);
    const int stalls = desktop.Stalls();
    EXPECT_GE(stalls, 1);
    // Each stall adds its whole length to the call it hits: with one stall, 6 us + 16 ms + 7 ms
    // gives 23.006 ms.
    EXPECT_EQ(queue.Now(), 6 * Us + 400 * 40 * Us + stalls * 7 * Ms);

    // At one stall about every 10 ms, several fall due in these 60 ms, while no desktop call is in
    // progress.
    const TDuration waited = queue.Now() + 60 * Ms;
    queue.RunUntil(waited);
    desktop.TakeKeyReports();
    desktop.ReadPixel(dc, 1, 1);
    EXPECT_EQ(desktop.Stalls(), stalls);
    // Taking the reports costs no time, and the stalls passed over are not made up later, so only
    // the read's 40 us are added.
    EXPECT_EQ(queue.Now(), waited + 40 * Us);
}

} // namespace
} // namespace tessolan
