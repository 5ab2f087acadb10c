/*
 * Plays TGame through its public calls and checks positions, landings, cleared rows and the end of
 * the game, then checks the order in which TPieceSource deals pieces. A piece has to be spawned
 * before it can be steered, and dropping it or letting gravity lock it leaves the game without one
 * until the next spawn. Rows count down from 0 at the top to 22, and a landing's row is the
 * piece's top row.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "rules/keys.h"
#include "rules/pieces.h"
#include "standin/game.h"
#include "standin/piece_source.h"

namespace tessolan {
namespace {

TEST(Game, ANewPieceEntersInItsFirstSlotAtTheSpawnPosition)
{
    TGame game;
    ASSERT_TRUE(game.SpawnPiece(2));
    EXPECT_EQ(game.Slot(), 0);
    EXPECT_EQ(game.Row(), 0);
    EXPECT_EQ(game.Column(), SpawnColumn);
    EXPECT_NE(game.CellShown(5, 0), TGame::EmptyCell);
    // Cells are stored row by row, so index 5 is column 5 of row 0; the snapshot includes the
    // falling piece.
    EXPECT_EQ(game.Snapshot().Cells[5], 1);
}

TEST(Game, KeysTurnInPlaceMoveOneColumnAndDropStraightDown)
{
    TGame game;
    game.SpawnPiece(0);
    EXPECT_TRUE(game.Rotate());
    EXPECT_EQ(game.Column(), SpawnColumn);
    EXPECT_EQ(game.Slot(), 1);
    // An upright four is one column wide, so four steps take it from column 5 to 9, and nine more
    // bring it back to 0. Dropped there it fills rows 19 to 22.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(game.MoveRight());
    EXPECT_FALSE(game.MoveRight()) << "the right wall stops the piece";
    EXPECT_EQ(game.Column(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(game.MoveLeft());
    EXPECT_FALSE(game.MoveLeft()) << "the wall stops the piece";
    const TLanding landing = game.Drop();
    EXPECT_EQ(landing.Row, 19);
    EXPECT_EQ(landing.Column, 0);
    EXPECT_EQ(landing.Slot, 1);
    EXPECT_FALSE(game.HasPiece());
    for (int row = 19; row < 23; ++row)
        EXPECT_EQ(game.CellShown(0, row), 1);
}

TEST(Game, FullRowsAnywhereAreRemoved)
{
    TGame game;
    // Two lying fours and a square fill the bottom row: 4 + 4 + 2 columns.
    game.SpawnPiece(0);
    // A lying four spawns on columns 5 to 8. Five steps left put this one on 0 to 3, one step puts
    // the next on 4 to 7, and three steps right put the square on 8 and 9.
    for (int i = 0; i < 5; ++i)
        game.MoveLeft();
    game.Drop();
    game.SpawnPiece(0);
    game.MoveLeft();
    game.Drop();
    game.SpawnPiece(1);
    for (int i = 0; i < 3; ++i)
        game.MoveRight();
    const TLanding landing = game.Drop();
    EXPECT_EQ(landing.LinesCleared, 1);
    EXPECT_EQ(game.Lines(), 1);
    // The square landed on rows 21 and 22. Only row 22 was full, so its upper half moved down into
    // row 22 and left row 21 empty.
    EXPECT_EQ(game.CellShown(8, 22), 2);
    EXPECT_EQ(game.CellShown(0, 22), TGame::EmptyCell);
    EXPECT_EQ(game.CellShown(8, 21), TGame::EmptyCell);
}

TEST(Game, GravityLocksAPieceThatCannotFallFurther)
{
    TGame game;
    game.SpawnPiece(1);
    int steps = 0;
    // The square falls from row 0 to row 21, which is 21 successful steps. The call after that
    // returns false and is the one that locks the piece.
    while (game.StepDown())
        ++steps;
    EXPECT_EQ(steps, 21);
    EXPECT_FALSE(game.HasPiece());
    EXPECT_EQ(game.LastLanding().Row, 21);
}

TEST(Game, TheFloorIsNeverRemovedAndPiecesRestOnIt)
{
    TGame game(true);
    EXPECT_EQ(game.CellShown(0, 22), TGame::FloorCell);
    game.SpawnPiece(1);
    // The floor takes up row 22, so the square rests on rows 20 and 21. The floor row is full
    // across but does not count as a cleared line.
    EXPECT_EQ(game.Drop().Row, 20);
    EXPECT_EQ(game.Lines(), 0);

    // A given field's bottom row, empty or not, lies under the floor and never shows.
    TBoard field;
    field.At(3, 22) = 1;
    field.At(4, 21) = 1;
    const TGame fromField(field, true);
    for (int column = 0; column < BoardColumns; ++column)
        EXPECT_EQ(fromField.CellShown(column, 22), TGame::FloorCell) << "column " << column;
    EXPECT_EQ(fromField.CellShown(4, 21), TGame::PlainBlock);
    EXPECT_EQ(fromField.CellShown(3, 21), TGame::EmptyCell);
}

TEST(Game, EndsWhenANewPieceDoesNotFit)
{
    TGame game;
    int placed = 0;
    // Each square lands two rows above the last, at rows 21, 19 and so on to 1 for the eleventh.
    // Only row 0 is then free, and a new square needs rows 0 and 1.
    while (game.SpawnPiece(1)) {
        game.Drop();
        ++placed;
    }
    EXPECT_TRUE(game.Over());
    EXPECT_EQ(placed, 11);
    EXPECT_EQ(game.PiecesPlaced(), 11);
}

TEST(Game, StartsFromAGivenFieldAndTakesArrowKeys)
{
    TBoard field;
    field.At(0, 22) = 1;
    field.At(1, 22) = 1;
    TGame game(field, false);
    ASSERT_TRUE(game.SpawnPiece(1));
    EXPECT_TRUE(game.PressKey(KeyLeft));
    EXPECT_FALSE(game.PressKey(0x41)) << "only arrow keys steer";
    EXPECT_TRUE(game.PressKey(KeyRight));
    EXPECT_TRUE(game.PressKey(KeyUp)) << "the square turns onto itself";
    EXPECT_TRUE(game.PressKey(KeyDown));
    EXPECT_EQ(game.LastLanding().Row, 21);
    EXPECT_EQ(game.LastLanding().Column, SpawnColumn);
    EXPECT_NE(game.CellShown(0, 22), TGame::EmptyCell);
    EXPECT_FALSE(game.PressKey(KeyDown)) << "no piece to drop";

    // The stack refuses a turn and a step as a wall does, and the piece stays where it was.
    TBoard stack;
    // The lying four covers columns 5 to 8 of row 0, so the cells at 4 and 9 block both sides.
    // Upright it would cover rows 0 to 3 of column 5 and hit the cell in row 2.
    stack.At(4, 0) = 1;
    stack.At(9, 0) = 1;
    stack.At(5, 2) = 1;
    TGame blocked(stack, false);
    ASSERT_TRUE(blocked.SpawnPiece(0));
    EXPECT_FALSE(blocked.PressKey(KeyUp)) << "upright, the four would cross (2, 5)";
    EXPECT_FALSE(blocked.PressKey(KeyLeft));
    EXPECT_FALSE(blocked.PressKey(KeyRight));
    EXPECT_EQ(blocked.Slot(), 0);
    EXPECT_EQ(blocked.Row(), 0);
    EXPECT_EQ(blocked.Column(), SpawnColumn);
}

TEST(PieceSource, SameSeedSameStreamAndBagsDealEveryPieceOnceInAnUnbiasedOrder)
{
    TPieceSource first(42, false), second(42, false);
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i) {
        a.push_back(first.Next());
        b.push_back(second.Next());
    }
    EXPECT_EQ(a, b);

    TPieceSource bag(7, true);
    for (int round = 0; round < 3; ++round) {
        // Counts afresh for each bag, so a piece missing from one bag cannot be made up for by the
        // next.
        std::vector<int> seen(PieceCount, 0);
        for (int i = 0; i < PieceCount; ++i)
            ++seen[static_cast<std::size_t>(bag.Next())];
        EXPECT_EQ(seen, std::vector<int>(PieceCount, 1));
    }

    // Every piece as often at every place in its bag. A shuffle that draws from the wrong
    // range is off by 80% or more in some place; a fair one stays within 7% for this seed.
    constexpr int Bags = 7000;
    constexpr int Expected = Bags / PieceCount;
    std::vector<std::vector<int>> dealt(PieceCount, std::vector<int>(PieceCount, 0));
    TPieceSource shuffled(1, true);
    // Each pass takes one piece per place and so uses up exactly one bag. This keeps the place
    // index in step with the bags, as a new source starts at the beginning of one.
    for (int round = 0; round < Bags; ++round)
        for (std::vector<int>& atPlace : dealt)
            ++atPlace[static_cast<std::size_t>(shuffled.Next())];
    // The margin multiplies before it divides, because 15 / 100 alone would be 0 in integers.
    for (std::size_t place = 0; place < dealt.size(); ++place)
        for (std::size_t piece = 0; piece < dealt[place].size(); ++piece)
            EXPECT_NEAR(dealt[place][piece], Expected, Expected * 15 / 100) << "place " << place << " piece " << piece;
}

} // namespace
} // namespace tessolan
