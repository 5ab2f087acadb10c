#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board_builder.h"
#include "player/key_path.h"
#include "player/key_sequence.h"
#include "player/mechanics.h"
#include "player/move_choice.h"
#include "player/turn.h"
#include "rules/keys.h"
#include "rules/pieces.h"
#include "standin/game.h"
#include "standin/piece_source.h"

namespace tessolan {
namespace {

std::string Names(const std::optional<TKeySequence>& keys)
{
    return keys ? KeyNames(keys->View()) : "none";
}

constexpr int StraightPiece = 0;
constexpr int Square = 1;

TEST(KeysFittingTwoRows, TakeTheUsualOrderWhenItFitsAndOtherwiseTheFirstOrderThatDoes)
{
    TBoard blockUnderSpawn;
    blockUnderSpawn.At(5, 4) = 1;
    TBoard blocksUnderSpawnAndNext = blockUnderSpawn;
    blocksUnderSpawnAndNext.At(6, 4) = 1;
    TBoard tower;
    tower.At(3, 2) = 1;
    TBoard lowTower;
    lowTower.At(3, 4) = 1;
    TBoard ledge;
    ledge.At(0, 3) = 1;
    const struct {
        const char* Name;
        TBoard Stack;
        int Piece, Column, Rotation, Row;
        const char* Keys;
    } cases[] = {
        {"an empty field", TBoard{}, StraightPiece, 9, 1, 0, "UP,RIGHT,RIGHT,RIGHT,RIGHT,DOWN"},
        // Upright on the spawn column one row down, the straight piece meets the block; stepped
        // aside first, it turns clear of it.
        {"a block under the spawn column", blockUnderSpawn, StraightPiece, 6, 1, 0, "RIGHT,UP,DOWN"},
        // Of the orders that fit, the first: turned after one step rather than two.
        {"a block under the spawn column, two steps", blockUnderSpawn, StraightPiece, 7, 1, 0, "RIGHT,UP,RIGHT,DOWN"},
        // Its last state, upright on column 6, meets the block one row down in every order.
        {"a block under the chosen column", blocksUnderSpawnAndNext, StraightPiece, 6, 1, 0, "none"},
        // No turn to move: the square's only way left passes over the tower at row 0 alone.
        {"a tower in the way", tower, Square, 0, 0, 0, "none"},
        {"a move with no keys but the drop", TBoard{}, Square, SpawnColumn, 0, 0, "DOWN"},
        // A piece gravity has moved: its keys must fit on its own row and the one below.
        {"a low tower, from the spawn row", lowTower, Square, 0, 0, 0, "LEFT,LEFT,LEFT,LEFT,LEFT,DOWN"},
        {"a low tower, from two rows down", lowTower, Square, 0, 0, 2, "none"},
        {"a piece on the bottom row", TBoard{}, Square, SpawnColumn, 0, BoardRows - 1, "none"},
        // Dropped from the spawn row, the square rests on the ledge; from under it, lower.
        {"a ledge above the piece in the chosen column", ledge, Square, 0, 0, 4, "none"},
        {"the same piece above the ledge", ledge, Square, 0, 0, 0, "LEFT,LEFT,LEFT,LEFT,LEFT,DOWN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(KeysFittingTwoRows(c.Stack, c.Piece, c.Column, c.Rotation, c.Row)), c.Keys) << c.Name;
}

TEST(KeyPathFitsOnRow, FollowsEveryStateTheKeysTakeThePieceThrough)
{
    TBoard stack;
    stack.At(3, 1) = 1;
    const TKeySequence left = MakeKeySequence(2, 0);
    EXPECT_TRUE(KeyPathFitsOnRow(stack, Square, left, 2));
    EXPECT_FALSE(KeyPathFitsOnRow(stack, Square, left, 0)) << "the square passes over column 3 on rows 0 and 1";
    EXPECT_FALSE(KeyPathFitsOnRow(stack, Square, left, 1));
    EXPECT_FALSE(KeyPathFitsOnRow(stack, Square, MakeKeySequence(SpawnColumn, 0), 22)) << "the first state too";
}

// A square whose best place, a well at the left clearing two rows, lies beyond a tower it can
// pass only on the spawn row: its keys could not carry it there once it has fallen a row, so
// the best move whose keys can is chosen instead.
TEST(DecideTurn, ChoosesTheBestMoveWhoseKeysFitBelowTheSpawnRow)
{
    TBoard stack = test::BoardFromText({"..########", "..########"});
    for (int row = 2; row < BoardRows; ++row)
        stack.At(3, row) = 1;
    int bestColumn = 0, bestRotation = 0;
    ASSERT_TRUE(FindBestMove(stack, Square, bestColumn, bestRotation));
    ASSERT_EQ(bestColumn, 0);

    TBoard board = stack;
    PlacePiece(PieceShapes[Square][0], board, SpawnColumn, 0);
    const TTurnResult turn = DecideTurn(board);

    ASSERT_TRUE(turn.Played);
    EXPECT_GT(turn.Column, 3);
    int bestReachable = 0;
    bool found = false;
    for (const TRatedMove& move : RateMoves(stack, Square)) {
        if (KeysFittingTwoRows(stack, Square, move.Column, move.Rotation, 0) &&
            (!found || move.Score > bestReachable)) {
            bestReachable = move.Score;
            found = true;
        }
    }
    for (const TRatedMove& move : RateMoves(stack, Square)) {
        if (move.Column == turn.Column && move.Rotation == turn.Rotation) {
            EXPECT_EQ(move.Score, bestReachable);
        }
    }
    EXPECT_EQ(Names(turn.Keys), Names(KeysFittingTwoRows(stack, Square, turn.Column, turn.Rotation, 0)));
}

// A square held on the spawn row by the stack right under it could be moved only until it locks
// there, which may be at once: no move is chosen, so no key can reach the next piece, and left
// alone it locks where it stands, as the simulation drops it.
TEST(DecideTurn, ChoosesNoMoveForAPieceThatCannotLeaveTheSpawnRow)
{
    TBoard stack;
    for (int column = 0; column + 1 < BoardColumns; ++column)
        stack.At(column, 2) = 1;
    int bestColumn = 0, bestRotation = 0;
    ASSERT_TRUE(FindBestMove(stack, Square, bestColumn, bestRotation));

    TBoard board = stack;
    PlacePiece(PieceShapes[Square][0], board, SpawnColumn, 0);
    const TTurnResult turn = DecideTurn(board);

    EXPECT_EQ(turn.Piece, Square);
    EXPECT_FALSE(turn.Played);
    EXPECT_EQ(turn.Keys.Count, 0);
    EXPECT_EQ(board, stack);
}

// Over whole games: wherever the move choice's best move has keys that fit, it is the move
// decided, and the keys put the piece where the move choice dropped it.
TEST(DecideTurn, KeepsTheBestMoveWhereItsKeysFitAndItsKeysLandItThere)
{
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        TGame game;
        TPieceSource pieces(seed, false);
        while (game.PiecesPlaced() < 400 && game.SpawnPiece(pieces.Next())) {
            TBoard board = game.Snapshot();
            const TTurnResult turn = DecideTurn(board);
            int column = 0, rotation = 0;
            ASSERT_TRUE(FindBestMove(board, game.Piece(), column, rotation));
            if (KeysFittingTwoRows(board, game.Piece(), column, rotation, 0)) {
                ASSERT_EQ(turn.Column, column) << "seed " << seed << " piece " << game.PiecesPlaced();
                ASSERT_EQ(turn.Rotation, rotation) << "seed " << seed << " piece " << game.PiecesPlaced();
                ++checked;
            }
            TBoard dropped = board;
            ASSERT_TRUE(DropPiece(PieceShapes[game.Piece()][turn.Rotation], dropped, turn.Column));
            for (std::uint8_t key : turn.Keys)
                game.PressKey(key);
            ASSERT_FALSE(game.HasPiece());
            if (game.LastLanding().LinesCleared == 0) {
                TBoard landed = game.Snapshot();
                EXPECT_EQ(landed, dropped) << "seed " << seed << " piece " << game.PiecesPlaced();
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

} // namespace
} // namespace tessolan
