#include <vector>

#include <gtest/gtest.h>

#include "gamelink/game_link.h"
#include "player/mechanics.h"
#include "player/turn.h"
#include "rules/pieces.h"
#include "tests/gamelink/fake_window_system.h"
#include "tests/gamelink/game_with_new_piece.h"

namespace tessolan {
namespace {

// A game link playing the game with the straight piece just entered, reading it pixel by pixel
// or from copies.
struct TLinkedGame : TGameWithNewPiece {
    explicit TLinkedGame(bool copies = false)
    {
        WindowSystem.AllowCopies(copies);
        Link.SearchTick();
        EXPECT_TRUE(Link.GameActive());
    }

    TGameLink Link{WindowSystem, WindowSystem.Clock()};
    TTurnPlayer Player{WindowSystem.Clock()};

    TTurnResult PlayTick() { return Player.PlayTick(true, Link, Link); }
    // Play ticks a timer period apart until one plays a turn, two at most: a look made in one
    // transfer sees the piece for too short a moment to tell its gravity, the next tick's longer.
    TTurnResult PlayTurn()
    {
        TTurnResult turn = PlayTick();
        if (!turn.Played) {
            WindowSystem.Pass(std::chrono::milliseconds(10));
            turn = PlayTick();
        }
        return turn;
    }
};

TEST(PlayTurnOverTheLink, SendsTheKeysForTheSpawnedPieceToTheGameWindow)
{
    for (const bool copies : {false, true}) {
        TLinkedGame game(copies);

        const TTurnResult result = game.PlayTurn();

        EXPECT_EQ(game.WindowSystem.SentKeys(), game.PlayedKeys()) << copies;
        EXPECT_EQ(result.KeysSent, 6) << copies;
        // Each tick two captures and a last look, one transfer each when copies are made.
        EXPECT_EQ(game.Link.Looks(), (TLookCounts{copies ? 6 : 0, copies ? 0 : 3})) << copies;
    }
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

// The picture where the board was hidden is the game's again only once the game has painted
// something new there: until then it may be what a window left behind. The ticks after the
// board shows again send nothing until the picture changes.
TEST(PlayTurnOverTheLink, PlaysAgainOnceTheGameHasShownAStepOfItsOwn)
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
        game.PlayTick();
        EXPECT_TRUE(game.WindowSystem.SentKeys().empty()) << c.Name;

        // A piece has landed at the bottom right meanwhile.
        FillCell(game.WindowSystem, game.Picture, BoardColumns - 1, BoardRows - 1, game.Picture.Filled);
        EXPECT_TRUE(game.PlayTick().Played) << c.Name;
        EXPECT_FALSE(game.WindowSystem.SentKeys().empty()) << c.Name;
    }
}

// A window that has left the window list can still show over the board: under Wine for about
// 2 s after it was hidden or destroyed, on Windows until the game repaints. Its grey over the
// bottom rows reads as filled cells; no key is decided on it.
TEST(PlayTurnOverTheLink, DecidesNothingOnThePictureAWindowLeftBehind)
{
    for (const bool copies : {false, true}) {
        TLinkedGame game(copies);
        game.WindowSystem.SetCovered(true);
        game.PlayTick();
        const TBoardPicture& picture = game.Picture;
        const TBounds bottomRows{picture.BoardLeft() - 4, picture.BoardTop() + 15 * picture.CellHeight,
                                 picture.BoardWidth() + 8, 8 * picture.CellHeight + 4};
        game.WindowSystem.SetCovered(false);
        game.WindowSystem.Fill(bottomRows, 0x808080);
        for (int tick = 0; tick < 3; ++tick)
            game.PlayTick();
        EXPECT_TRUE(game.WindowSystem.SentKeys().empty()) << copies;

        // The game repaints its board, where the straight piece has landed at the bottom and a
        // square entered: the square's keys are decided on that board.
        TBoard shown;
        PlacePiece(PieceShapes[0][0], shown, SpawnColumn, BoardRows - 1);
        TBoard decided = shown;
        PlacePiece(PieceShapes[1][0], decided, SpawnColumn, 0);
        DrawBoardPicture(game.WindowSystem, picture);
        for (int row = 0; row < BoardRows; ++row)
            for (int column = 0; column < BoardColumns; ++column)
                if (decided.At(column, row) != 0)
                    FillCell(game.WindowSystem, picture, column, row, picture.Filled);
        const TTurnResult expected = DecideTurn(decided);
        ASSERT_TRUE(expected.Played);

        const TTurnResult turn = game.PlayTurn();

        EXPECT_EQ(turn.Piece, 1) << copies;
        std::vector<TSentKey> keys;
        for (const std::uint8_t key : expected.Keys)
            keys.push_back({game.WindowSystem.Window(), key});
        EXPECT_EQ(game.WindowSystem.SentKeys(), keys) << copies;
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
