#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "board_builder.h"
#include "fake_turn_io.h"
#include "player/turn.h"
#include "rules/keys.h"
#include "rules/pieces.h"
#include "standin/game.h"

namespace tessolan {
namespace {

using namespace std::chrono_literals;

// The game going on by itself while a player reads it and sends it keys, on one clock where a
// pixel read takes a millisecond. Gravity steps every Period from Phase, and a piece that locks
// is followed at once by the next. The game takes the first key of a turn KeyDelay after it was
// sent and the rest at once, since a game takes the keys queued for it before its next timer
// message, as Windows delivers them; the player waits for them.
class TRunningGame final : public IBoardSource, public IKeySink {
public:
    // How the player reads the game: pixel by pixel, or each look in one transfer that shows
    // the game as it was at the transfer's start or at its end.
    enum class TLooks { PixelByPixel, TransferShowsStart, TransferShowsEnd };

    TRunningGame(const TBoard& field, std::array<int, 2> pieces, TDuration period, TDuration phase, TDuration keyDelay,
                 TLooks looks)
        : FGame(field, false),
          FPieces(pieces),
          FPeriod(period),
          FNextStep(phase),
          FKeyDelay(keyDelay),
          FLooks(looks)
    {
        Deal();
    }

    bool CaptureBoard(TBoard& board, TCaptureTimes& times) override
    {
        if (FLooks != TLooks::PixelByPixel) {
            times.OneMoment = true;
            times.RowStarts.fill(Clock.Time);
            board = Transfer();
            times.RowStarts[BoardRows] = Clock.Time;
            return true;
        }
        for (int row = 0; row < BoardRows; ++row) {
            times.RowStarts[static_cast<std::size_t>(row)] = Clock.Time;
            for (int column = 0; column < BoardColumns; ++column) {
                Advance(ReadTime);
                board.At(column, row) = Shown(column, row);
            }
        }
        times.RowStarts[BoardRows] = Clock.Time;
        return true;
    }
    std::optional<TDuration> LookAtCells(std::span<TCellRead> cells) override
    {
        TDuration seen = Clock.Time;
        if (FLooks != TLooks::PixelByPixel) {
            const TBoard copy = Transfer();
            for (TCellRead& cell : cells)
                cell.Filled = copy.At(cell.Column, cell.Row) != 0;
            return seen;
        }
        for (TCellRead& cell : cells) {
            seen = Clock.Time;
            Advance(ReadTime);
            cell.Filled = Shown(cell.Column, cell.Row) != 0;
        }
        return seen;
    }
    bool BoardShown() override { return true; }
    bool SendKey(std::uint8_t key) override
    {
        if (FTurnKeys++ == 0)
            Advance(FKeyDelay);
        KeyedPieces.push_back(Dealt);
        FGame.PressKey(key);
        if (!FGame.HasPiece())
            Deal();
        return true;
    }
    int KeysInFlight() override { return 0; }
    int WaitForKeys(TDuration) override
    {
        FTurnKeys = 0;
        return 0;
    }
    std::optional<TDuration> KeysHandledAt() override { return Clock.Time; }
    TDuration CallCost() override { return TDuration::zero(); }

    static constexpr TDuration ReadTime = 1ms;
    static constexpr TDuration TransferTime = 3ms;
    test::TFakeClock Clock;
    // The fields each piece entered, by its number from 0, where each came to rest, and which
    // piece each key reached.
    std::vector<TBoard> Fields;
    std::vector<TLanding> Landings;
    std::vector<int> KeyedPieces;
    int Dealt = -1;

private:
    std::uint8_t Shown(int column, int row) const { return FGame.CellShown(column, row) != TGame::EmptyCell ? 1 : 0; }

    // The whole board as the game shows it at the start or the end of a transfer.
    TBoard Transfer()
    {
        if (FLooks == TLooks::TransferShowsEnd)
            Advance(TransferTime);
        TBoard copy;
        for (int row = 0; row < BoardRows; ++row)
            for (int column = 0; column < BoardColumns; ++column)
                copy.At(column, row) = Shown(column, row);
        if (FLooks == TLooks::TransferShowsStart)
            Advance(TransferTime);
        return copy;
    }

    void Advance(TDuration time)
    {
        Clock.Time += time;
        for (; FNextStep <= Clock.Time; FNextStep += FPeriod)
            if (FGame.HasPiece() && !FGame.StepDown() && !FGame.HasPiece())
                Deal();
    }
    void Deal()
    {
        if (Dealt >= 0)
            Landings.push_back(FGame.LastLanding());
        Fields.push_back(FGame.Snapshot());
        ++Dealt;
        if (static_cast<std::size_t>(Dealt) < FPieces.size())
            FGame.SpawnPiece(FPieces[static_cast<std::size_t>(Dealt)]);
    }

    TGame FGame;
    std::array<int, 2> FPieces;
    TDuration FPeriod;
    TDuration FNextStep;
    TDuration FKeyDelay;
    TLooks FLooks;
    int FTurnKeys = 0;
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

struct TFieldCase {
    TBoard Field;
    std::array<int, 2> Pieces;
};

std::vector<TFieldCase> FieldCases()
{
    // A square that can reach its column only on a few rows above a ragged stack, its
    // keys once found late enough to reach the next piece.
    std::vector<TFieldCase> cases{
        {test::BoardFromText({".#.#.#..#.", ".###.#..#.", ".##.##.#..", "##.######."}), {1, 4}},
        {TBoard{}, {0, 6}},
    };
    std::mt19937 random(20261213);
    for (int pieces : {14, 30}) {
        const TBoard field = PlayedField(pieces, random);
        std::uniform_int_distribution<int> piece(0, PieceCount - 1);
        cases.push_back({field, {piece(random), piece(random)}});
    }
    return cases;
}

using TLooks = TRunningGame::TLooks;

class PlayTickFollowing : public testing::TestWithParam<TLooks> {};

// Whatever the game's speed, wherever its gravity steps fall among the reads and however late
// it takes a turn's keys, as long as the player knows how late: the keys of a turn
// reach only the piece they were decided for, were decided on the field it entered, and put it
// where they put it from the row it was seen on. Every gravity phase of every third period in the range,
// and each key delay, is tried on each field, for two pieces in a row: the first turn goes by
// the delay it was told, the second by the one it measured. The board is read pixel by pixel,
// or each look in one transfer that shows the game at either end of it.
TEST_P(PlayTickFollowing, KeysReachOnlyTheirPieceAndPutItWhereTheyWouldFromWhereItWasSeen)
{
    int turns = 0;
    int played = 0;
    const std::vector<TFieldCase> fields = FieldCases();
    for (std::size_t fieldIndex = 0; fieldIndex < fields.size(); ++fieldIndex) {
        const TFieldCase& field = fields[fieldIndex];
        for (int periodMs = 10; periodMs <= 120; periodMs += 3) {
            const TDuration period = std::chrono::milliseconds(periodMs);
            for (TDuration phase = 1ms; phase <= period; phase += 1ms) {
                for (TDuration keyDelay : std::array<TDuration, 3>{0ms, 30ms, 60ms}) {
                    TRunningGame running(field.Field, field.Pieces, period, phase, keyDelay, GetParam());
                    TTurnPlayer player(running.Clock, TTurnGuard::Follow, keyDelay);
                    std::vector<TTurnResult> sent;
                    // Every tick reads the board, so the game moves on until both pieces are down.
                    while (running.Dealt < 2) {
                        const TTurnResult turn = player.PlayTick(true, running, running);
                        turns += turn.Piece >= 0 ? 1 : 0;
                        if (turn.KeysSent > 0)
                            sent.push_back(turn);
                    }
                    played += static_cast<int>(sent.size());

                    const std::string name = "field " + std::to_string(fieldIndex) + ", a step every " +
                                             std::to_string(periodMs) + " ms from " + std::to_string(phase / 1ms) +
                                             " ms, keys taken " + std::to_string(keyDelay / 1ms) + " ms after sending";
                    std::size_t key = 0;
                    for (const TTurnResult& turn : sent) {
                        const int keyed = running.KeyedPieces[key];
                        for (int i = 0; i < turn.KeysSent; ++i, ++key)
                            ASSERT_EQ(running.KeyedPieces[key], keyed) << name;

                        TGame replay(running.Fields[static_cast<std::size_t>(keyed)], false);
                        ASSERT_TRUE(replay.SpawnPiece(turn.Piece)) << name;
                        for (int row = 0; row < turn.Row; ++row)
                            ASSERT_TRUE(replay.StepDown()) << name;
                        TBoard snapshot = replay.Snapshot();
                        ASSERT_EQ(KeyNames(DecideTurn(snapshot, turn.Piece, turn.Row).Keys.View()),
                                  KeyNames(turn.Keys.View()))
                            << name;
                        for (std::uint8_t press : turn.Keys)
                            replay.PressKey(press);
                        ASSERT_LT(static_cast<std::size_t>(keyed), running.Landings.size()) << name;
                        const TLanding& landed = running.Landings[static_cast<std::size_t>(keyed)];
                        ASSERT_EQ(landed.Row, replay.LastLanding().Row) << name;
                        ASSERT_EQ(landed.Column, replay.LastLanding().Column) << name;
                        ASSERT_EQ(landed.Slot, replay.LastLanding().Slot) << name;
                    }
                }
            }
        }
    }
    // Most of these games are slow enough to be played; a guard that never sends is no guard.
    EXPECT_GT(played, turns / 3);
}

INSTANTIATE_TEST_SUITE_P(Looks, PlayTickFollowing,
                         testing::Values(TLooks::PixelByPixel, TLooks::TransferShowsStart, TLooks::TransferShowsEnd),
                         [](const testing::TestParamInfo<TLooks>& looks) {
                             switch (looks.param) {
                             case TLooks::PixelByPixel:
                                 return "PixelByPixel";
                             case TLooks::TransferShowsStart:
                                 return "OneTransferShowingItsStart";
                             case TLooks::TransferShowsEnd:
                                 return "OneTransferShowingItsEnd";
                             }
                             return "";
                         });

} // namespace
} // namespace tessolan
