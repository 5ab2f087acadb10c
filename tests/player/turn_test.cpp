#include <gtest/gtest.h>

#include <vector>

#include "board_builder.h"
#include "fake_turn_io.h"
#include "player/keys.h"
#include "player/turn.h"

namespace tessolan {
namespace {

using test::DrawPiece;
using test::TFakeBoardSource;
using test::TFakeKeySink;
using test::FullBoard;

using TKeys = std::vector<std::uint8_t>;

TKeys Repeat(std::uint8_t key, int times) { return TKeys(static_cast<std::size_t>(times), key); }

TKeys Join(std::initializer_list<TKeys> parts)
{
    TKeys keys;
    for (const TKeys& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

TEST(MakeKeySequence, RotatesThenMovesFromTheSpawnColumnThenDrops)
{
    const struct {
        int Column, Rotation;
        TKeys Keys;
    } cases[] = {
        {5, 0, {KeyDown}},
        {5, 1, {KeyUp, KeyDown}},
        {0, 0, Join({Repeat(KeyLeft, 5), {KeyDown}})},
        {7, 3, Join({Repeat(KeyUp, 3), Repeat(KeyRight, 2), {KeyDown}})},
        {9, 0, Join({Repeat(KeyRight, 4), {KeyDown}})},
        {4, 2, {KeyUp, KeyUp, KeyLeft, KeyDown}},
    };
    for (const auto& move : cases) {
        const TKeySequence sequence = MakeKeySequence(move.Column, move.Rotation);
        EXPECT_EQ(TKeys(sequence.begin(), sequence.end()), move.Keys)
            << "column " << move.Column << " rotation " << move.Rotation;
    }
}

TEST(KeyNames, ReadBackAsTheKeysTheyNameAndNothingElse)
{
    const TKeys keys{KeyUp, KeyLeft, KeyRight, KeyDown, KeyDown};
    EXPECT_EQ(ParseKeyNames(KeyNames(keys)), keys);
    EXPECT_EQ(ParseKeyNames(""), TKeys{});
    for (const char* names : {"UP,,DOWN", "UP,", ",UP", "up", "?", "SPACE", "UP DOWN"})
        EXPECT_EQ(ParseKeyNames(names), std::nullopt) << names;
}

TEST(PlayTurn, SendsTheBestMoveForANewPiece)
{
    TBoard board;
    DrawPiece(board, 0, 0, 0, SpawnColumn);
    TFakeBoardSource source(board);
    TFakeKeySink sink;

    const TTurnResult turn = PlayTurn(true, source, sink);

    EXPECT_EQ(turn.Piece, 0);
    EXPECT_TRUE(turn.Played);
    EXPECT_EQ(sink.Keys, Join({Repeat(KeyLeft, 5), {KeyDown}}));
    EXPECT_EQ(turn.KeysSent, 6);
}

TEST(PlayTurn, AFullBoardReadsAsTheLyingFourWithOnlyADrop)
{
    TFakeBoardSource source(FullBoard());
    TFakeKeySink sink;
    const TTurnResult turn = PlayTurn(true, source, sink);
    EXPECT_EQ(turn.Piece, 0);
    EXPECT_EQ(sink.Keys, TKeys{KeyDown});
}

TEST(PlayTurn, SendsNothingWithoutAPieceAtTheSpawnPosition)
{
    TBoard lowered;
    DrawPiece(lowered, 4, 0, 1, SpawnColumn);
    for (const TBoard& board : {TBoard{}, lowered}) {
        TFakeBoardSource source(board);
        TFakeKeySink sink;
        const TTurnResult turn = PlayTurn(true, source, sink);
        EXPECT_EQ(source.Captures, 1);
        EXPECT_EQ(turn.Piece, -1);
        EXPECT_TRUE(sink.Keys.empty());
    }
}

TEST(PlayTurn, DoesNothingWhileSwitchedOff)
{
    TBoard board;
    DrawPiece(board, 2, 0, 0, SpawnColumn);
    TFakeBoardSource source(board);
    TFakeKeySink sink;
    PlayTurn(false, source, sink);
    EXPECT_EQ(source.Captures, 0);
    EXPECT_TRUE(sink.Keys.empty());
}

TEST(PlayTurn, StopsSendingAfterAKeyIsNotDelivered)
{
    TBoard board;
    DrawPiece(board, 0, 0, 0, SpawnColumn);
    TFakeBoardSource source(board);
    TFakeKeySink sink;
    sink.AcceptLimit = 2;
    const TTurnResult turn = PlayTurn(true, source, sink);
    EXPECT_EQ(sink.Keys, (TKeys{KeyLeft, KeyLeft}));
    EXPECT_EQ(turn.KeysSent, 2);
}

TEST(PlayTurn, SendsNothingWhenTheCaptureFailed)
{
    TBoard board;
    DrawPiece(board, 0, 0, 0, SpawnColumn);
    TFakeBoardSource source(board);
    source.Readable = false;
    TFakeKeySink sink;
    const TTurnResult turn = PlayTurn(true, source, sink);
    EXPECT_EQ(source.Captures, 1);
    EXPECT_FALSE(turn.Played);
    EXPECT_TRUE(sink.Keys.empty());
}

TEST(PlayTurn, WaitsWithoutReadingUntilTheGameHasHandledEarlierKeys)
{
    TBoard board;
    DrawPiece(board, 0, 0, 0, SpawnColumn);
    TFakeBoardSource source(board);
    TFakeKeySink sink;
    sink.Ready = false;
    PlayTurn(true, source, sink);
    EXPECT_EQ(source.Captures, 0);
    EXPECT_TRUE(sink.Keys.empty());

    sink.Ready = true;
    PlayTurn(true, source, sink);
    EXPECT_EQ(sink.Keys, Join({Repeat(KeyLeft, 5), {KeyDown}}));
}

// The spawn box must read at the end of the capture as it did at its start; otherwise the
// board was read across a change of the game's picture.
TEST(PlayTurn, SendsNothingWhenTheSpawnBoxChangedDuringTheCapture)
{
    TBoard spawned;
    DrawPiece(spawned, 4, 0, 0, SpawnColumn);
    TBoard fallenOneRow;
    DrawPiece(fallenOneRow, 4, 0, 1, SpawnColumn);
    TBoard turned;
    DrawPiece(turned, 4, 1, 0, SpawnColumn);
    TBoard straightPiece;
    DrawPiece(straightPiece, 0, 0, 0, SpawnColumn);
    const struct {
        const char* Name;
        TBoard Captured;
        TBoard Now;
    } cases[] = {
        {"the piece fell a row", spawned, fallenOneRow},
        {"the piece turned", spawned, turned},
        {"the piece left", spawned, TBoard{}},
        // A picture that reads all filled holds the straight piece too.
        {"another screen gave way to the board", FullBoard(), straightPiece},
    };
    for (const auto& c : cases) {
        TFakeBoardSource source(c.Captured);
        source.Now = c.Now;
        TFakeKeySink sink;
        const TTurnResult turn = PlayTurn(true, source, sink);
        EXPECT_GE(turn.Piece, 0) << c.Name;
        EXPECT_FALSE(turn.Played) << c.Name;
        EXPECT_TRUE(sink.Keys.empty()) << c.Name;
    }
}

} // namespace
} // namespace tessolan
