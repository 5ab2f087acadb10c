/*
 * Drives the main window's core through its search ticks, play ticks and switch clicks against a
 * fake window system. A search tick finds or loses the game, and a play tick acts only on what the
 * last search found and only while the switch is on. The tests judge the core by its shown state,
 * the pixels read and the keys sent. They also cover what the core must forget between games.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/board.h"
#include "rules/pieces.h"
#include "tests/gamelink/board_picture.h"
#include "tests/gamelink/fake_window_system.h"
#include "tests/gamelink/game_with_new_piece.h"
#include "ui/main_window_core.h"

namespace tessolan {
namespace {

// The third value is the play timer, off here; the fourth is the switch, on.
const TShownState IdleShown{"Idle...", "...", false, true};

TEST(MainWindowCore, StartsIdleWithThePlayTimerOffAndTheSwitchOn)
{
    TFakeWindowSystem windowSystem;
    const TMainWindowCore core(windowSystem, windowSystem.Clock());
    EXPECT_EQ(core.Shown(), IdleShown);
    EXPECT_EQ(core.SwitchGlyph(), TSwitchGlyph::On);
}

TEST(MainWindowCore, SearchTicksShowTheGameFoundAndLost)
{
    struct TStep {
        bool Open;
        int CellWidth;
        TShownState Shown;
    };
    const std::vector<TStep> steps{{true, 15, {"Vorlax found!", "15", true, true}},
                                   {false, 15, IdleShown},
                                   {false, 15, IdleShown},
                                   {true, 21, {"Vorlax found!", "21", true, true}}};
    TFakeWindowSystem windowSystem;
    TMainWindowCore core(windowSystem, windowSystem.Clock());
    for (const TStep& step : steps) {
        if (step.Open)
            windowSystem.OpenWindow();
        else
            windowSystem.CloseWindow();
        // Drawn on closed steps too, so that the closed window alone accounts for the idle state.
        DrawBoardPicture(windowSystem, {.CellWidth = step.CellWidth});
        core.SearchTick();
        EXPECT_EQ(core.Shown(), step.Shown) << "cell width " << step.CellWidth << (step.Open ? ", open" : ", closed");
    }
}

TEST(MainWindowCore, PlayTicksPlayOnlyWhileTheGameIsLinkedAndTheSwitchIsOn)
{
    TGameWithNewPiece game;
    TMainWindowCore core(game.WindowSystem, game.WindowSystem.Clock());

    // The game window is there from the start, but without a search tick the core has no link to
    // it and must not read a pixel.
    EXPECT_FALSE(core.PlayTick().Played) << "before the search tick found the game";
    EXPECT_EQ(game.WindowSystem.PixelReads(), 0);

    core.SearchTick();
    core.SwitchClick();
    EXPECT_EQ(core.SwitchGlyph(), TSwitchGlyph::Off);
    EXPECT_FALSE(core.Shown().HelperOn);
    // The timer follows the link and not the switch, so it stays enabled while play is switched
    // off.
    EXPECT_TRUE(core.Shown().PlayTimerEnabled);
    EXPECT_FALSE(core.PlayTick().Played) << "switched off";
    EXPECT_TRUE(game.WindowSystem.SentKeys().empty());

    core.SwitchClick();
    EXPECT_EQ(core.SwitchGlyph(), TSwitchGlyph::On);
    EXPECT_TRUE(core.PlayTick().Played);
    EXPECT_EQ(game.WindowSystem.SentKeys(), game.PlayedKeys());
}

TEST(MainWindowCore, PlayTicksAfterTheGameWentIdleReadNothing)
{
    TGameWithNewPiece game;
    TMainWindowCore core(game.WindowSystem, game.WindowSystem.Clock());
    core.SearchTick();
    game.WindowSystem.CloseWindow();
    core.SearchTick();
    // The window is open again but no search has run since, so the core must still count as idle.
    // Forgetting the earlier reads lets the check below see those of the play tick alone.
    game.WindowSystem.OpenWindow();
    game.WindowSystem.ForgetReads();

    EXPECT_FALSE(core.PlayTick().Played);
    EXPECT_EQ(game.WindowSystem.PixelReads(), 0);
    EXPECT_TRUE(game.WindowSystem.SentKeys().empty());
}

// The player plays a piece first seen fallen onto the stack its own last turn left; that
// stack is of one game in one window, and play switched off may have let pieces land meanwhile.
TEST(MainWindowCore, WhatThePlayerKnewOfAGameIsForgottenForAnotherWindowOrAfterASwitchOff)
{
    const struct {
        const char* Name;
        // Applied between the two play ticks. The lambdas capture nothing, which lets them convert
        // to this plain function pointer.
        void (*Between)(TMainWindowCore&, TFakeWindowSystem&);
        bool FallenPiecePlayed;
    } cases[] = {
        {"nothing between", [](TMainWindowCore&, TFakeWindowSystem&) {}, true},
        {"switched off and on",
         [](TMainWindowCore& core, TFakeWindowSystem&) {
             core.SwitchClick();
             core.SwitchClick();
         },
         false},
        {"another game window in the same place",
         [](TMainWindowCore& core, TFakeWindowSystem& windowSystem) {
             // There is no search tick between closing and opening, so the core never sees the
             // game missing and has to notice that the window is a different one.
             windowSystem.CloseWindow();
             windowSystem.OpenWindow();
             core.SearchTick();
         },
         false},
    };
    for (const auto& c : cases) {
        TGameWithNewPiece game;
        TMainWindowCore core(game.WindowSystem, game.WindowSystem.Clock());
        core.SearchTick();
        // This turn gives the player a stack of its own to remember; without it the cases could
        // not differ.
        ASSERT_TRUE(core.PlayTick().Played) << c.Name;
        c.Between(core, game.WindowSystem);

        // The straight piece went flat to the bottom left; a square is seen two rows down.
        constexpr int square = 1;
        // Draws the starting picture again before the cells of the new position are filled in.
        DrawBoardPicture(game.WindowSystem, game.Picture);
        for (int column = 0; column < 4; ++column)
            FillCell(game.WindowSystem, game.Picture, column, BoardRows - 1, game.Picture.Filled);
        for (int row = 2; row < 4; ++row)
            for (int column = SpawnColumn; column < SpawnColumn + 2; ++column)
                FillCell(game.WindowSystem, game.Picture, column, row, game.Picture.Filled);
        const TTurnResult turn = core.PlayTick();

        // With the earlier stack still known, the fallen square is recognised and played. Once
        // that is forgotten the turn is not played and reports -1 as its piece.
        EXPECT_EQ(turn.Played, c.FallenPiecePlayed) << c.Name;
        EXPECT_EQ(turn.Piece, c.FallenPiecePlayed ? square : -1) << c.Name;
    }
}

// The text puts the helper before the play timer, the reverse of the fields: true, false gives
// helper=off and playtimer=on.
TEST(ShownState, IsOneNameValueLinePerItem)
{
    EXPECT_EQ(FormatShownState({"Vorlax found!", "15", true, false}),
              "status=Vorlax found!\nblocksize=15\nhelper=off\nplaytimer=on\n");
    EXPECT_EQ(FormatShownState(IdleShown), "status=Idle...\nblocksize=...\nhelper=on\nplaytimer=off\n");
}

} // namespace
} // namespace tessolan
