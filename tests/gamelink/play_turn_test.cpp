#include <vector>

#include <gtest/gtest.h>

#include "gamelink/game_link.h"
#include "player/turn.h"
#include "tests/gamelink/fake_window_system.h"
#include "tests/gamelink/game_with_new_piece.h"

namespace tessolan {
namespace {

// A game link playing the game with the straight piece just entered.
struct TLinkedGame : TGameWithNewPiece {
    TLinkedGame()
    {
        Link.SearchTick();
        EXPECT_TRUE(Link.GameActive());
    }

    TGameLink Link{WindowSystem, WindowSystem.Clock()};
    TTurnPlayer Player{WindowSystem.Clock()};

    TTurnResult PlayTick() { return Player.PlayTick(true, Link, Link); }
};

TEST(PlayTurnOverTheLink, SendsTheKeysForTheSpawnedPieceToTheGameWindow)
{
    TLinkedGame game;
    ASSERT_TRUE(game.Link.GameActive());

    const TTurnResult result = game.PlayTick();

    EXPECT_EQ(game.WindowSystem.SentKeys(), game.PlayedKeys());
    EXPECT_EQ(result.KeysSent, 6);
}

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
