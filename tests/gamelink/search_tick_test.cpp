#include <gtest/gtest.h>

#include <type_traits>

#include "gamelink/game_link.h"
#include "tests/gamelink/board_picture.h"
#include "tests/gamelink/case_name.h"
#include "tests/gamelink/fake_window_system.h"

namespace tessolan {
namespace {

// A device context given back with the wrong window, or the other way round, must not compile.
static_assert(!std::is_convertible_v<TDeviceContext, TWindowHandle>);
static_assert(!std::is_convertible_v<TWindowHandle, TDeviceContext>);
static_assert(!std::is_convertible_v<void*, TWindowHandle>);

// What has become of the game window since the previous tick.
enum class TWindowChange {
    None,
    Closed,
    // Closed and started again, with a new handle and this picture.
    RestartedWithGoodBoard,
    RestartedWithTooSmallBoard,
    // Restarted, and not yet showing its board: the background alone.
    RestartedBeforeItsBoardShows,
    // A second copy of the game opened over the first, showing this picture.
    SecondGameOpened,
    // The same, and then the first closed.
    ClosedBesideASecondGame,
};

struct TTickCase {
    const char* Name;
    bool StartActive;
    TWindowChange Change;
    bool EndActive;
    // The measured cell width when the link ends active.
    int CellWidth;
    bool Calibrates;
};

class SearchTick : public testing::TestWithParam<TTickCase> {};

TEST_P(SearchTick, FollowsTheGameWindow)
{
    const TTickCase& c = GetParam();
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, {});
    TGameLink link(windowSystem, windowSystem.Clock());
    link.SearchTick();
    ASSERT_TRUE(link.GameActive());
    if (!c.StartActive) {
        // Idle after the game closed: the old window and device context are kept.
        windowSystem.CloseWindow();
        link.SearchTick();
        ASSERT_FALSE(link.GameActive());
    }
    const TWindowHandle before = link.GameWnd();
    // The window a calibration of this tick is expected to measure.
    TWindowHandle found = nullptr;
    switch (c.Change) {
    case TWindowChange::None:
        break;
    case TWindowChange::Closed:
        windowSystem.CloseWindow();
        break;
    case TWindowChange::RestartedWithGoodBoard:
        windowSystem.CloseWindow();
        windowSystem.OpenWindow();
        found = windowSystem.Window();
        DrawBoardPicture(windowSystem, {.CellWidth = 20});
        break;
    case TWindowChange::RestartedWithTooSmallBoard:
        windowSystem.CloseWindow();
        windowSystem.OpenWindow();
        found = windowSystem.Window();
        DrawBoardPicture(windowSystem, {.CellHeight = 0});
        break;
    case TWindowChange::RestartedBeforeItsBoardShows:
        windowSystem.CloseWindow();
        windowSystem.OpenWindow();
        found = windowSystem.Window();
        windowSystem.ClearPicture(windowSystem.PictureWidth(), windowSystem.PictureHeight(), TBoardPicture{}.Outer);
        break;
    case TWindowChange::SecondGameOpened:
        found = windowSystem.OpenSecondWindow();
        DrawBoardPicture(windowSystem, {.CellWidth = 20});
        break;
    case TWindowChange::ClosedBesideASecondGame:
        found = windowSystem.OpenSecondWindow();
        DrawBoardPicture(windowSystem, {.CellWidth = 20});
        windowSystem.CloseWindow();
        break;
    }
    const int dcsTaken = windowSystem.DCsTaken();
    windowSystem.ForgetReads();

    link.SearchTick();

    EXPECT_EQ(link.GameActive(), c.EndActive);
    if (c.EndActive) {
        EXPECT_EQ(link.CellWidth(), c.CellWidth);
    }
    EXPECT_EQ(windowSystem.DCsTaken() - dcsTaken, c.Calibrates ? 1 : 0);
    EXPECT_EQ(windowSystem.PixelReads() > 0, c.Calibrates);
    EXPECT_EQ(link.GameWnd(), c.Calibrates ? found : before);
    EXPECT_EQ(windowSystem.DCsHeld(), 1);
    EXPECT_EQ(windowSystem.WrongReleases(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, SearchTick,
    testing::Values(
        TTickCase{"IdleWithoutWindowStaysIdle", false, TWindowChange::None, false, 0, false},
        TTickCase{"IdleFindingABadBoardStaysIdle", false, TWindowChange::RestartedWithTooSmallBoard, false, 0, true},
        TTickCase{"IdleFindingAGoodBoardGoesActive", false, TWindowChange::RestartedWithGoodBoard, true, 20, true},
        TTickCase{"ActiveWithTheSameWindowDoesNothing", true, TWindowChange::None, true, 15, false},
        TTickCase{"ActiveWithoutWindowGoesIdle", true, TWindowChange::Closed, false, 0, false},
        TTickCase{"ActiveWithARestartedGameMeasuresItAgain", true, TWindowChange::RestartedWithGoodBoard, true, 20,
                  true},
        TTickCase{"ActiveWithARestartedGameThatFailsGoesIdle", true, TWindowChange::RestartedWithTooSmallBoard, false,
                  0, true},
        TTickCase{"ActiveWithARestartedGameNotYetShowingItsBoardGoesIdle", true,
                  TWindowChange::RestartedBeforeItsBoardShows, false, 0, true},
        TTickCase{"ActiveStaysWithItsGameWhenASecondOpens", true, TWindowChange::SecondGameOpened, true, 15, false},
        TTickCase{"ActiveMeasuresTheSecondGameOnceItsOwnHasClosed", true, TWindowChange::ClosedBesideASecondGame, true,
                  20, true}),
    TCaseName());

TEST(GameLinkState, NewLinkIsIdle)
{
    TFakeWindowSystem windowSystem;
    const TGameLink link(windowSystem, windowSystem.Clock());

    EXPECT_FALSE(link.GameActive());
}

TEST(GameLinkState, GoingIdleKeepsTheWindowDeviceContextAndMeasurements)
{
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, {});
    TGameLink link(windowSystem, windowSystem.Clock());
    link.SearchTick();
    ASSERT_TRUE(link.GameActive());
    const TWindowHandle window = link.GameWnd();
    const TDeviceContext dc = link.GameDC();

    link.SetGameActive(false);

    EXPECT_EQ(link.GameWnd(), window);
    EXPECT_EQ(link.GameDC(), dc);
    EXPECT_EQ(link.CellWidth(), 15);
    EXPECT_EQ(windowSystem.DCsHeld(), 1);
    link.SetGameActive(true);
    EXPECT_TRUE(link.GameActive());
}

} // namespace
} // namespace tessolan
