#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "player/keys.h"
#include "player/pieces.h"
#include "player/turn.h"
#include "standin/game.h"

namespace tessolan {
namespace {

// The game going on by itself while a turn reads it and sends it keys: time is counted in
// pixel reads, gravity steps every Period reads, and a piece that locks is followed at once
// by the next. The first key is handled KeyReads reads after it was sent; the rest follow it at
// once, since a game takes the keys queued for it before its next timer message, as Windows
// delivers them.
class TRunningGame final : public IBoardSource, public IKeySink {
public:
    TRunningGame(const TBoard& field, int period, int phase, int keyReads, std::mt19937& random)
        : FGame(field, false),
          FPeriod(period),
          FNextStep(phase),
          FKeyReads(keyReads),
          FRandom(random)
    {
        Deal();
    }

    bool CaptureBoard(TBoard& board) override
    {
        for (int row = 0; row < BoardRows; ++row)
            for (int column = 0; column < BoardColumns; ++column)
                board(row, column) = IsCellFilled(column, row) ? 1 : 0;
        return true;
    }
    bool IsCellFilled(int column, int row) override
    {
        Advance(1);
        return FGame.CellAt(row, column) != TGame::EmptyCell;
    }
    bool SendKey(std::uint8_t key) override
    {
        if (KeyedPieces.empty())
            Advance(FKeyReads);
        KeyedPieces.push_back(Dealt);
        FGame.PressKey(key);
        if (!FGame.HasPiece())
            Deal();
        return true;
    }
    bool ReadyForKeys() override { return true; }

    // The fields each piece entered, by its number from 0.
    std::vector<TBoard> Fields;
    std::vector<TLanding> Landings;
    std::vector<int> KeyedPieces;
    int Dealt = -1;

private:
    void Advance(int reads)
    {
        FClock += reads;
        for (; FNextStep <= FClock; FNextStep += FPeriod)
            if (!FGame.StepDown() && !FGame.HasPiece())
                Deal();
    }
    void Deal()
    {
        if (Dealt >= 0)
            Landings.push_back(FGame.LastLanding());
        Fields.push_back(FGame.Snapshot());
        ++Dealt;
        FGame.SpawnPiece(std::uniform_int_distribution<int>(0, PieceCount - 1)(FRandom));
    }

    TGame FGame;
    int FPeriod;
    int FNextStep;
    int FKeyReads;
    std::mt19937& FRandom;
    int FClock = 0;
};

// A settled field from a few pieces the player placed itself.
TBoard PlayedField(int pieces, std::mt19937& random)
{
    TGame game;
    for (int i = 0; i < pieces && game.SpawnPiece(std::uniform_int_distribution<int>(0, PieceCount - 1)(random)); ++i) {
        TBoard snapshot = game.Snapshot();
        for (std::uint8_t key : DecideTurn(snapshot).Keys)
            game.PressKey(key);
        if (game.HasPiece())
            game.Drop();
    }
    return game.Snapshot();
}

// Whatever the game's speed and wherever a gravity step falls in the reads, the keys of a turn
// reach only the piece they were decided for, were decided on the field it entered, and put
// it where they put it from the spawn position.
TEST(PlayTurnFollowing, KeysReachOnlyTheirPieceAndPutItWhereTheyWouldFromTheSpawnPosition)
{
    std::mt19937 random(20261213);
    int played = 0;
    constexpr int Games = 3000;
    for (int game = 0; game < Games; ++game) {
        const TBoard field = PlayedField(std::uniform_int_distribution<int>(0, 40)(random), random);
        const int period = std::uniform_int_distribution<int>(1, 600)(random);
        const int phase = std::uniform_int_distribution<int>(1, period)(random);
        const int keyReads = std::uniform_int_distribution<int>(0, 20)(random);
        TRunningGame running(field, period, phase, keyReads, random);

        const TTurnResult turn = PlayTurn(true, running, running, TTurnGuard::Follow);
        if (!turn.Played)
            continue;
        ++played;
        const std::string name = "game " + std::to_string(game) + ", a step every " + std::to_string(period) +
                                 " reads from read " + std::to_string(phase) + ", the first key " +
                                 std::to_string(keyReads) + " reads after it was sent";
        ASSERT_FALSE(running.KeyedPieces.empty()) << name;
        const int keyed = running.KeyedPieces.front();
        for (int piece : running.KeyedPieces)
            ASSERT_EQ(piece, keyed) << name;

        TGame replay(running.Fields[static_cast<std::size_t>(keyed)], false);
        ASSERT_TRUE(replay.SpawnPiece(turn.Piece)) << name;
        TBoard snapshot = replay.Snapshot();
        ASSERT_EQ(KeyNames(DecideTurn(snapshot).Keys.View()), KeyNames(turn.Keys.View())) << name;
        for (std::uint8_t key : turn.Keys)
            replay.PressKey(key);
        ASSERT_LT(static_cast<std::size_t>(keyed), running.Landings.size()) << name;
        const TLanding& landed = running.Landings[static_cast<std::size_t>(keyed)];
        EXPECT_EQ(landed.Row, replay.LastLanding().Row) << name;
        EXPECT_EQ(landed.Column, replay.LastLanding().Column) << name;
        EXPECT_EQ(landed.Slot, replay.LastLanding().Slot) << name;
    }
    // Most of these games are slow enough to be played; a guard that never sends is no guard.
    EXPECT_GT(played, Games / 2);
}

} // namespace
} // namespace tessolan
