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
    TGameLink link(windowSystem, windowSystem.Clock());
    link.SearchTick();
    ASSERT_TRUE(link.GameActive());
    // The straight piece flat in row 0, columns 5 to 8: its best place is column 0.
    for (int column = 5; column <= 8; ++column)
        FillCell(windowSystem, picture, column, 0, picture.Filled);

    TTurnPlayer player(windowSystem.Clock());
    const TTurnResult result = player.PlayTick(true, link, link);

    const TWindowHandle game = windowSystem.Window();
    const std::vector<TSentKey> expected{{game, KeyLeft}, {game, KeyLeft}, {game, KeyLeft},
                                         {game, KeyLeft}, {game, KeyLeft}, {game, KeyDown}};
    EXPECT_EQ(windowSystem.SentKeys(), expected);
    EXPECT_EQ(result.KeysSent, 6);
}

// A game link playing the default picture, with the straight piece just entered.
struct TLinkedGame {
    TLinkedGame()
    {
        DrawBoardPicture(WindowSystem, Picture);
        Link.SearchTick();
        EXPECT_TRUE(Link.GameActive());
        for (int column = 5; column <= 8; ++column)
            FillCell(WindowSystem, Picture, column, 0, Picture.Filled);
    }

    TBoardPicture Picture;
    TFakeWindowSystem WindowSystem;
    TGameLink Link{WindowSystem, WindowSystem.Clock()};
    TTurnPlayer Player{WindowSystem.Clock()};

    TTurnResult PlayTick() { return Player.PlayTick(true, Link, Link); }
};

TEST(PlayTurnOverTheLink, SendsNothingToAGameThatClosedIsMinimisedOrCovered)
{
    const struct {
        const char* Name;
        void (*Break)(TFakeWindowSystem&);
    } cases[] = {
        {"closed", [](TFakeWindowSystem& w) { w.CloseWindow(); }},
        {"minimised", [](TFakeWindowSystem& w) { w.SetMinimised(true); }},
        {"covered", [](TFakeWindowSystem& w) { w.SetCovered(true); }},
    };
    for (const auto& c : cases) {
        TLinkedGame game;
        c.Break(game.WindowSystem);

        const TTurnResult result = game.PlayTick();

        EXPECT_TRUE(game.WindowSystem.SentKeys().empty()) << c.Name;
        EXPECT_FALSE(result.Played) << c.Name;
    }
}

TEST(PlayTurnOverTheLink, PlaysAgainOnceTheGameShowsItsBoardAgain)
{
    const struct {
        const char* Name;
        void (*Hide)(TFakeWindowSystem&, bool);
    } cases[] = {
        {"minimised and restored", [](TFakeWindowSystem& w, bool hidden) { w.SetMinimised(hidden); }},
        {"covered and uncovered", [](TFakeWindowSystem& w, bool hidden) { w.SetCovered(hidden); }},
    };
    for (const auto& c : cases) {
        TLinkedGame game;
        c.Hide(game.WindowSystem, true);
        game.PlayTick();
        c.Hide(game.WindowSystem, false);

        game.PlayTick();

        EXPECT_EQ(game.WindowSystem.SentKeys().size(), 6u) << c.Name;
    }
}

// The next turn is judged only from a picture that shows the effect of every key sent.
TEST(PlayTurnOverTheLink, ReadsNothingWhileTheGameHasKeysToHandle)
{
    TLinkedGame game;
    game.WindowSystem.SetBusy(true);
    game.PlayTick();
    ASSERT_EQ(game.WindowSystem.SentKeys().size(), 6u);
    game.WindowSystem.ForgetReads();

    // The turn that sent them waited for them, once: a game that has stopped answering
    // costs no more ticks.
    EXPECT_EQ(game.WindowSystem.KeyWaits(), 1);

    const TTurnResult waiting = game.PlayTick();

    EXPECT_EQ(game.WindowSystem.PixelReads(), 0);
    EXPECT_EQ(game.WindowSystem.SentKeys().size(), 6u);
    EXPECT_EQ(waiting.Piece, -1);
    EXPECT_EQ(game.WindowSystem.KeyWaits(), 1);

    // One key still to handle holds the next turn back as much as six.
    game.WindowSystem.HandleKeys(5);
    game.PlayTick();
    EXPECT_EQ(game.WindowSystem.PixelReads(), 0);
    EXPECT_EQ(game.Link.KeysInFlight(), 1);

    game.WindowSystem.HandleKeys(1);
    EXPECT_EQ(game.Link.KeysInFlight(), 0);
    game.PlayTick();
    EXPECT_EQ(game.WindowSystem.SentKeys().size(), 12u);
    EXPECT_EQ(game.Link.KeysInFlight(), 6);
    EXPECT_EQ(game.WindowSystem.KeyWaits(), 2);
}

} // namespace
} // namespace tessolan
