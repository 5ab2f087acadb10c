#include <vector>

#include <gtest/gtest.h>

#include "gamelink/game_link.h"
#include "player/keys.h"
#include "player/turn.h"
#include "tests/gamelink/board_picture.h"
#include "tests/gamelink/fake_window_system.h"

namespace tessolan {
namespace {

TEST(PlayTurnOverTheLink, SendsTheKeysForTheSpawnedPieceToTheGameWindow)
{
    const TBoardPicture picture;
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, picture);
    TGameLink link(windowSystem);
    link.SearchTick();
    ASSERT_TRUE(link.GameActive());
    // The straight piece flat in row 0, columns 5 to 8: its best place is column 0.
    for (int column = 5; column <= 8; ++column)
        FillCell(windowSystem, picture, column, 0, picture.Filled);

    const TTurnResult result = PlayTurn(true, link, link);

    const TWindowHandle game = windowSystem.Window();
    const std::vector<TSentKey> expected{{game, KeyLeft}, {game, KeyLeft}, {game, KeyLeft}, {game, KeyLeft},
        {game, KeyLeft}, {game, KeyDown}};
    EXPECT_EQ(windowSystem.SentKeys(), expected);
    EXPECT_EQ(result.KeysSent, 6);
}

TEST(PlayTurnOverTheLink, AfterTheGameClosedSendsOneDownKeyToTheOldWindowAndStops)
{
    TFakeWindowSystem windowSystem;
    DrawBoardPicture(windowSystem, {});
    TGameLink link(windowSystem);
    link.SearchTick();
    const TWindowHandle game = windowSystem.Window();
    windowSystem.CloseWindow();

    const TTurnResult result = PlayTurn(true, link, link);

    EXPECT_EQ(windowSystem.SentKeys(), (std::vector<TSentKey>{{game, KeyDown}}));
    EXPECT_EQ(result.KeysSent, 0);
}

} // namespace
} // namespace tessolan
