#include <gtest/gtest.h>

#include <vector>

#include "board_builder.h"
#include "player/keys.h"
#include "player/turn.h"

namespace tessolan {
namespace {

using test::DrawPiece;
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

class TFakeBoardSource final : public IBoardSource {
public:
    explicit TFakeBoardSource(const TBoard& board) : FBoard(board) {}
    void CaptureBoard(TBoard& board) override
    {
        ++Captures;
        board = FBoard;
    }
    int Captures = 0;

private:
    TBoard FBoard;
};

class TFakeKeySink final : public IKeySink {
public:
    bool SendKey(std::uint8_t key) override
    {
        if (static_cast<int>(Keys.size()) == AcceptLimit)
            return false;
        Keys.push_back(key);
        return true;
    }
    TKeys Keys;
    int AcceptLimit = -1;
};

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

} // namespace
} // namespace tessolan
