#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board_builder.h"
#include "fake_turn_io.h"
#include "player/key_sequence.h"
#include "player/mechanics.h"
#include "player/piece_follow.h"
#include "player/turn.h"
#include "rules/keys.h"
#include "rules/pieces.h"
#include "standin/game.h"

namespace tessolan {
namespace {

using namespace std::chrono_literals;

using test::FullBoard;
using test::TBoardRows;
using test::TFakeBoardSource;
using test::TFakeKeySink;
using test::WithPiece;

using TKeys = std::vector<std::uint8_t>;

TKeys Repeat(std::uint8_t key, int times)
{
    return TKeys(static_cast<std::size_t>(times), key);
}

TKeys Join(std::initializer_list<TKeys> parts)
{
    TKeys keys;
    for (const TKeys& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// One play tick of a player whose clock is the fake game's.
TTurnResult PlayTick(TFakeBoardSource& source, TFakeKeySink& sink, TTurnGuard guard = TTurnGuard::Follow,
                     bool helperOn = true)
{
    TTurnPlayer player(source.Clock, guard);
    return player.PlayTick(helperOn, source, sink);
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

TEST(PlayTick, SendsTheBestMoveForANewPiece)
{
    const TBoard board = WithPiece(TBoard{}, 0, 0, SpawnColumn, 0);
    TFakeBoardSource source(board);
    TFakeKeySink sink;

    const TTurnResult turn = PlayTick(source, sink);

    EXPECT_EQ(turn.Piece, 0);
    EXPECT_TRUE(turn.Played);
    EXPECT_EQ(sink.Keys, Join({Repeat(KeyLeft, 5), {KeyDown}}));
    EXPECT_EQ(turn.KeysSent, 6);
}

// Its "piece" cannot leave the spawn row, so not even a drop goes, whatever the guard.
TEST(PlayTick, AFullBoardReadsAsTheLyingFourThatGetsNoKey)
{
    TFakeBoardSource source(FullBoard());
    TFakeKeySink sink;
    const TTurnResult turn = PlayTick(source, sink, TTurnGuard::None);
    EXPECT_EQ(turn.Piece, 0);
    EXPECT_FALSE(turn.Played);
    EXPECT_TRUE(sink.Keys.empty());
}

TEST(PlayTick, SendsNothingWithoutAPieceAtTheSpawnPosition)
{
    const TBoard lowered = WithPiece(TBoard{}, 4, 0, SpawnColumn, 1);
    for (const TBoard& board : {TBoard{}, lowered}) {
        TFakeBoardSource source(board);
        TFakeKeySink sink;
        const TTurnResult turn = PlayTick(source, sink);
        EXPECT_EQ(source.Captures, 1);
        EXPECT_EQ(turn.Piece, -1);
        EXPECT_TRUE(sink.Keys.empty());
    }
}

TEST(PlayTick, DoesNothingWhileSwitchedOff)
{
    const TBoard board = WithPiece(TBoard{}, 2, 0, SpawnColumn, 0);
    TFakeBoardSource source(board);
    TFakeKeySink sink;
    PlayTick(source, sink, TTurnGuard::Follow, false);
    EXPECT_EQ(source.Captures, 0);
    EXPECT_TRUE(sink.Keys.empty());
}

// When the first key is refused nothing went, so the tick does not wait for the game either.
TEST(PlayTick, StopsSendingAfterAKeyIsNotDelivered)
{
    const TBoard board = WithPiece(TBoard{}, 0, 0, SpawnColumn, 0);
    const struct {
        int AcceptLimit;
        TKeys Keys;
        int Waits;
    } cases[] = {
        {2, {KeyLeft, KeyLeft}, 1},
        {0, {}, 0},
    };
    for (const auto& c : cases) {
        TFakeBoardSource source(board);
        TFakeKeySink sink;
        sink.AcceptLimit = c.AcceptLimit;
        const TTurnResult turn = PlayTick(source, sink);
        EXPECT_EQ(sink.Keys, c.Keys) << c.AcceptLimit << " keys accepted";
        EXPECT_EQ(sink.Offers, c.AcceptLimit + 1) << "no key is offered after the one refused";
        EXPECT_EQ(turn.KeysSent, c.AcceptLimit);
        EXPECT_EQ(sink.Waits, c.Waits) << c.AcceptLimit << " keys accepted";
    }
}

TEST(PlayTick, SendsNothingWhenTheCaptureFailed)
{
    const TBoard board = WithPiece(TBoard{}, 0, 0, SpawnColumn, 0);
    TFakeBoardSource source(board);
    source.Readable = false;
    TFakeKeySink sink;
    const TTurnResult turn = PlayTick(source, sink);
    EXPECT_EQ(source.Captures, 1);
    EXPECT_FALSE(turn.Played);
    EXPECT_TRUE(sink.Keys.empty());
}

TEST(PlayTick, WaitsWithoutReadingUntilTheGameHasHandledEarlierKeys)
{
    const TBoard board = WithPiece(TBoard{}, 0, 0, SpawnColumn, 0);
    TFakeBoardSource source(board);
    TFakeKeySink sink;
    sink.InFlight = 1;
    PlayTick(source, sink);
    EXPECT_EQ(source.Captures, 0);
    EXPECT_TRUE(sink.Keys.empty());

    sink.InFlight = 0;
    PlayTick(source, sink);
    EXPECT_EQ(sink.Keys, Join({Repeat(KeyLeft, 5), {KeyDown}}));
}

// The spawn-box guard: the spawn box must read at the end of the capture as it did at its
// start; otherwise the board was read across a change of the game's picture.
TEST(PlayTick, TheSpawnBoxGuardSendsNothingWhenTheSpawnBoxChangedDuringTheCapture)
{
    const TBoard spawned = WithPiece(TBoard{}, 4, 0, SpawnColumn, 0);
    const TBoard fallenOneRow = WithPiece(TBoard{}, 4, 0, SpawnColumn, 1);
    const TBoard turned = WithPiece(TBoard{}, 4, 1, SpawnColumn, 0);
    const TBoard straightPiece = WithPiece(TBoard{}, 0, 0, SpawnColumn, 0);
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
        const TTurnResult turn = PlayTick(source, sink, TTurnGuard::SpawnBox);
        EXPECT_GE(turn.Piece, 0) << c.Name;
        EXPECT_FALSE(turn.Played) << c.Name;
        EXPECT_TRUE(sink.Keys.empty()) << c.Name;
    }
}

TBoard Torn(const TBoard& upper, const TBoard& lower, int fromRow)
{
    TBoard board = upper;
    for (int row = fromRow; row < BoardRows; ++row)
        for (int column = 0; column < BoardColumns; ++column)
            board.At(column, row) = lower.At(column, row);
    return board;
}

// The follow guard reads the board again after deciding: the keys go when it shows the same
// stack with the same piece, fallen only straight down, where the keys still fit.
TEST(PlayTick, TheFollowGuardSendsOnlyWhileThePieceHasOnlyFallenAndTheKeysStillFit)
{
    const TBoard stack = test::BoardFromText({"##.####.##", "#########."});
    const int piece = 4;
    const TBoard spawned = WithPiece(stack, piece, 0, SpawnColumn, 0);
    const TBoard settled = WithPiece(stack, piece, 0, SpawnColumn, 19);
    const struct {
        const char* Name;
        std::vector<std::optional<TBoard>> Later;
        bool Sent;
        int Captures;
    } cases[] = {
        {"the piece stayed", {spawned}, true, 2},
        {"the piece fell two rows", {WithPiece(stack, piece, 0, SpawnColumn, 2)}, true, 2},
        {"read across a step, then whole",
         {Torn(spawned, WithPiece(stack, piece, 0, SpawnColumn, 1), 1), WithPiece(stack, piece, 0, SpawnColumn, 1)},
         true,
         3},
        {"read across a step every time", {Torn(spawned, WithPiece(stack, piece, 0, SpawnColumn, 1), 1)}, false, 4},
        {"the piece turned", {WithPiece(stack, piece, 1, SpawnColumn, 0)}, false, 4},
        {"the piece stepped sideways", {WithPiece(stack, piece, 0, SpawnColumn - 1, 0)}, false, 4},
        {"the piece left", {stack}, false, 4},
        {"it landed and the next piece is of its kind", {WithPiece(settled, piece, 0, SpawnColumn, 0)}, false, 4},
        {"another screen came", {FullBoard()}, false, 4},
        // Though it reads the piece where it was, a capture that failed holds nothing to go by.
        {"the board could not be read again, then could", {std::nullopt, spawned}, false, 2},
    };
    for (const auto& c : cases) {
        TFakeBoardSource source(spawned);
        source.Later = c.Later;
        TFakeKeySink sink;
        const TTurnResult turn = PlayTick(source, sink, TTurnGuard::Follow);
        EXPECT_EQ(turn.Piece, piece) << c.Name;
        EXPECT_EQ(turn.Played, c.Sent) << c.Name;
        EXPECT_EQ(!sink.Keys.empty(), c.Sent) << c.Name;
        EXPECT_EQ(source.Captures, c.Captures) << c.Name;
    }

    // A picture that reads all filled holds a straight piece at the spawn position that
    // cannot fall: it may lock before its drop comes, so nothing goes, and it is not read again.
    TFakeBoardSource screen(FullBoard());
    TFakeKeySink sink;
    EXPECT_FALSE(PlayTick(screen, sink, TTurnGuard::Follow).Played);
    EXPECT_TRUE(sink.Keys.empty());
    EXPECT_EQ(screen.Captures, 1);
}

TEST(PlayTick, TheFollowGuardSendsNothingOnceThePieceMayHaveFallenPastWhereItsKeysFit)
{
    // A block left of the spawn box at row 8: the straight piece, decided upright in a
    // column further left, passes column 4 on four rows and cannot below row 4.
    TBoard stack;
    stack.At(4, 8) = 1;
    const int piece = 0;
    TBoard decided = WithPiece(stack, piece, 0, SpawnColumn, 0);
    const TTurnResult decision = DecideTurn(decided);
    ASSERT_TRUE(decision.Played);
    ASSERT_LT(decision.Column, 4);
    ASSERT_EQ(decision.Rotation, 1);

    // A read takes 1 ms: the piece, seen on the spawn row until 10 ms, is found again in the
    // capture from 230 ms on, and is still there when read again at 467 ms. How far it fell in
    // those 457 ms bounds how soon it steps again; the keys, taken within `handling` of the
    // first one's sending at 468 ms, must come while it stands on a row where they fit. Fallen
    // three rows, it steps at most every 457 / 4 ms, and its keys fit on one row more: they
    // may be taken until 581.25 ms, no later.
    const struct {
        int Row;
        TDuration Handling;
        bool Sent;
    } cases[] = {
        {0, 20ms, true},
        {1, 20ms, true},
        {3, 100ms, true},
        {3, 120ms, false},
        {2, 300ms, true},
        {2, 320ms, false},
        {4, 0ms, false},
        {8, 0ms, false},
        // Just in time, and just too late.
        {3, 113250us, true},
        {3, 113250us + 1ns, false},
    };
    for (const auto& c : cases) {
        TFakeBoardSource source(WithPiece(stack, piece, 0, SpawnColumn, 0));
        source.Later = {WithPiece(stack, piece, 0, SpawnColumn, c.Row)};
        TFakeKeySink sink;
        TTurnPlayer player(source.Clock, TTurnGuard::Follow, c.Handling);
        const TTurnResult turn = player.PlayTick(true, source, sink);
        const std::string name = "fallen to row " + std::to_string(c.Row) + ", keys handled within " +
                                 std::to_string(c.Handling.count()) + " ns";
        EXPECT_EQ(turn.Played, c.Sent) << name;
        EXPECT_EQ(sink.Keys.empty(), !c.Sent) << name;
    }
}

// The deadline runs from the last time the piece was seen standing still: time the program
// loses after that, in the look for windows over the board say, is charged to the keys. And
// the keys go only after a good last look: the piece found where the capture put it, or a row
// or two lower, and nothing over the board since.
TEST(PlayTick, TheFollowGuardSendsOnlyAfterAGoodLastLookAndChargesTimeLostSince)
{
    TBoard stack;
    stack.At(4, 8) = 1;
    const TBoard spawned = WithPiece(stack, 0, 0, SpawnColumn, 0);
    const struct {
        const char* Name;
        TBoard Now;
        TDuration ShownCheckTime;
        bool Shown;
        bool Sent;
    } cases[] = {
        {"seen again on its row", spawned, 0ms, true, true},
        {"held up 2 s after the last look", spawned, 2s, true, false},
        {"fallen further than it is looked for", WithPiece(stack, 0, 0, SpawnColumn, 3), 0ms, true, false},
        {"another screen at the last look", FullBoard(), 0ms, true, false},
        {"a window over the board after the last look", spawned, 0ms, false, false},
    };
    for (const auto& c : cases) {
        TFakeBoardSource source(spawned);
        source.Now = c.Now;
        source.ShownCheckTime = c.ShownCheckTime;
        source.Shown = c.Shown;
        TFakeKeySink sink;
        TTurnPlayer player(source.Clock);
        const bool sent = player.PlayTick(true, source, sink).Played;
        EXPECT_EQ(sent, c.Sent) << c.Name;
        EXPECT_EQ(sink.Keys.empty(), !c.Sent) << c.Name;
    }
}

// The last look follows the piece down a row or two from where the board read again showed it,
// but only while it fits: shown below a ledge it could not have passed, it is not the piece the
// keys were decided for.
TEST(PlayTick, TheFollowGuardLooksForThePieceOnlyOnRowsItCouldHaveFallenTo)
{
    TBoard ledge;
    ledge.At(6, 2) = 1;
    const struct {
        const char* Name;
        TBoard Stack;
        bool Sent;
    } cases[] = {
        {"fallen two rows more", TBoard{}, true},
        {"shown below a ledge it rested on", ledge, false},
    };
    for (const auto& c : cases) {
        TFakeBoardSource source(WithPiece(c.Stack, 0, 0, SpawnColumn, 0));
        source.Later = {WithPiece(c.Stack, 0, 0, SpawnColumn, 1)};
        source.Now = WithPiece(c.Stack, 0, 0, SpawnColumn, 3);
        TFakeKeySink sink;
        EXPECT_EQ(PlayTick(source, sink).Played, c.Sent) << c.Name;
        EXPECT_EQ(!sink.Keys.empty(), c.Sent) << c.Name;
    }
}

// The last look reads the cells that show whether the piece stands where it was found: its top
// row, filled, and the free cells right under it, empty. Its sighting dates from just before the
// last of those reads, so a read of any other cell would date it later than the piece was seen.
TEST(PlayTick, TheFollowGuardsLastLookReadsOnlyTheCellsThatShowWhereThePieceStands)
{
    const struct {
        int Piece;
        int Reads;
    } cases[] = {
        {0, 4 + 4}, {1, 2 + 2}, {2, 3 + 3}, {3, 3 + 3}, {4, 1 + 3}, {5, 2 + 3}, {6, 2 + 3},
    };
    for (const auto& c : cases) {
        TFakeBoardSource source(WithPiece(TBoard{}, c.Piece, 0, SpawnColumn, 0));
        TFakeKeySink sink;
        EXPECT_TRUE(PlayTick(source, sink).Played) << "piece " << c.Piece;
        EXPECT_EQ(source.CellReads, c.Reads) << "piece " << c.Piece;
    }
}

// Reads so fast that one tick sees the piece for a fraction of a millisecond show too little of
// its gravity to allow keys that take up to 20 ms. The next tick, finding the same piece on the
// spawn row over the same stack, or lower, has watched it for a whole tick: pieces only fall,
// and one that landed would have changed the stack. A piece found higher than a tick before saw
// it is another. Keys sent to it in between, or play started afresh for another window, leave
// nothing known of how long it has stood there.
TEST(PlayTick, TheFollowGuardWatchesAPieceStandingStillAcrossTicks)
{
    const TBoard stack = test::BoardFromText({"##.####.##"});
    const TBoard spawned = WithPiece(stack, 2, 0, SpawnColumn, 0);
    TBoard otherStack = stack;
    otherStack.At(0, 21) = 1;
    using TBetween = std::function<void(TTurnPlayer&, TFakeBoardSource&, TFakeKeySink&)>;
    const TBetween nothing = [](TTurnPlayer&, TFakeBoardSource&, TFakeKeySink&) {};
    const TBetween unreadable = [](TTurnPlayer& player, TFakeBoardSource& source, TFakeKeySink& sink) {
        source.Readable = false;
        source.Clock.Time += 10ms;
        player.PlayTick(true, source, sink);
        source.Readable = true;
    };
    const struct {
        const char* Name;
        TBetween Between;
        TBoard SecondTick;
        bool SentOnSecondTick;
    } cases[] = {
        {"the same piece over the same stack", nothing, spawned, true},
        {"the same piece fallen two rows", nothing, WithPiece(stack, 2, 0, SpawnColumn, 2), true},
        {"a piece of its kind over another stack", nothing, WithPiece(otherStack, 2, 0, SpawnColumn, 0), false},
        {"a piece of another kind over the same stack", nothing, WithPiece(stack, 3, 0, SpawnColumn, 0), false},
        {"a tick between could not read the game", unreadable, spawned, false},
        {"play started afresh between", [](TTurnPlayer& player, TFakeBoardSource&, TFakeKeySink&) { player.Reset(); },
         spawned, false},
        {"a tick between sent it keys the game did not take",
         [](TTurnPlayer& player, TFakeBoardSource& source, TFakeKeySink& sink) {
             source.ReadTime = 1ms;
             source.Clock.Time += 10ms;
             EXPECT_TRUE(player.PlayTick(true, source, sink).Played);
             sink.Keys.clear();
             source.ReadTime = 1us;
         },
         spawned, false},
        // Seen two rows down, by a tick that could not go by an earlier sighting, then on the spawn
        // row: watched afresh, and long enough at reads of 1 ms.
        {"a tick between saw one lower",
         [&](TTurnPlayer& player, TFakeBoardSource& source, TFakeKeySink& sink) {
             unreadable(player, source, sink);
             source.Captured = WithPiece(stack, 2, 0, SpawnColumn, 2);
             source.Captures = 0;
             source.Clock.Time += 10ms;
             EXPECT_FALSE(player.PlayTick(true, source, sink).Played);
             source.ReadTime = 1ms;
         },
         spawned, true},
    };
    for (const auto& c : cases) {
        TFakeBoardSource source(spawned);
        source.ReadTime = 1us;
        TFakeKeySink sink;
        TTurnPlayer player(source.Clock);
        EXPECT_FALSE(player.PlayTick(true, source, sink).Played) << c.Name;
        c.Between(player, source, sink);
        source.Captured = c.SecondTick;
        source.Captures = 0;
        source.Clock.Time += 10ms;
        EXPECT_EQ(player.PlayTick(true, source, sink).Played, c.SentOnSecondTick) << c.Name;
        EXPECT_EQ(!sink.Keys.empty(), c.SentOnSecondTick) << c.Name;
    }
}

// A piece first seen after gravity has moved it is played from the row it stands on, when the
// board shows it over the stack the player's last turn left, as the game settles it, with room
// to fall further. Anything else could be a piece that got keys, or one that has landed. A tick
// between that sees no new piece changes nothing; a piece found higher when the board is read
// again is not the one seen first, since pieces only fall.
TEST(PlayTick, PlaysANewPieceFirstSeenFallenOntoTheStackTheLastTurnLeft)
{
    const TBoard stack = test::BoardFromText({"##.####.##", "#.########"});
    constexpr int first = 2;
    // The stack the next piece enters, as the game itself settles the first piece.
    const auto settled = [&stack](const TTurnResult& turn) {
        TGame game(stack, false);
        game.SpawnPiece(first);
        for (std::uint8_t key : turn.Keys)
            game.PressKey(key);
        return game.Snapshot();
    };
    const struct {
        const char* Name;
        int Next = 0;
        bool EarlierTurn = true;
        bool DropRefused = false;
        bool NothingSeenBetween = false;
        bool OtherStack = false;
        // The row from the top; -1 where it lands, -2 the row above.
        int Row = 2;
        // Where the second read finds it; where the first did when not given.
        std::optional<int> FoundAgainAt{};
        bool Played = true;
    } cases[] = {
        {.Name = "fallen two rows onto the stack the last turn left"},
        {.Name = "fallen one row", .Row = 1},
        {.Name = "landed there, unplayed", .Row = -1, .Played = false},
        {.Name = "a row above where it lands", .Row = -2},
        {.Name = "fallen onto another stack", .OtherStack = true, .Played = false},
        {.Name = "with no turn before", .EarlierTurn = false, .Played = false},
        // The piece came to rest where the keys would have put it, but the turn cannot tell.
        {.Name = "after a turn whose drop was refused", .DropRefused = true, .Played = false},
        {.Name = "an S fallen two rows", .Next = 6},
        {.Name = "fallen two rows after a tick that saw no new piece", .NothingSeenBetween = true},
        {.Name = "fallen two rows, then found a row higher", .FoundAgainAt = 1, .Played = false},
    };
    for (const auto& c : cases) {
        const int next = c.Next;
        TFakeBoardSource source(WithPiece(stack, first, 0, SpawnColumn, 0));
        TFakeKeySink sink;
        TTurnPlayer player(source.Clock);
        TBoard entered = stack;
        if (c.EarlierTurn) {
            TBoard decided = source.Captured;
            const int keys = DecideTurn(decided).Keys.Count;
            sink.AcceptLimit = c.DropRefused ? keys - 1 : -1;
            const TTurnResult turn = player.PlayTick(true, source, sink);
            ASSERT_EQ(turn.KeysSent, c.DropRefused ? keys - 1 : keys) << c.Name;
            ASSERT_GT(turn.KeysSent, 0) << c.Name;
            sink.AcceptLimit = -1;
            entered = settled(turn);
            sink.Keys.clear();
        }
        if (c.NothingSeenBetween) {
            source.Captured = entered;
            source.Clock.Time += 10ms;
            EXPECT_EQ(player.PlayTick(true, source, sink).Piece, -1) << c.Name;
        }
        if (c.OtherStack)
            entered.At(9, 3) = 1;
        int row = c.Row;
        if (row < 0) {
            int landing = 0;
            while (PieceFits(entered, PieceShapes[next][0], SpawnColumn, landing + 1))
                ++landing;
            row = landing + 1 + c.Row;
        }
        source.Captured = WithPiece(entered, next, 0, SpawnColumn, row);
        if (c.FoundAgainAt)
            source.Later = {WithPiece(entered, next, 0, SpawnColumn, *c.FoundAgainAt)};
        source.Captures = 0;
        source.Clock.Time += 10ms;

        const TTurnResult turn = player.PlayTick(true, source, sink);

        EXPECT_EQ(turn.Played, c.Played) << c.Name;
        // A piece found again higher was recognised, and refused only then.
        EXPECT_EQ(turn.Piece, c.Played || c.FoundAgainAt ? next : -1) << c.Name;
        if (c.Played) {
            TBoard decided = source.Captured;
            const TTurnResult expected = DecideTurn(decided, next, row);
            EXPECT_EQ(turn.Row, row) << c.Name;
            EXPECT_EQ(sink.Keys, TKeys(expected.Keys.begin(), expected.Keys.end())) << c.Name;
        } else {
            EXPECT_TRUE(sink.Keys.empty()) << c.Name;
        }
    }
}

// A fallen piece is the piece the search for it found, not the first shape whose cells its
// row fills with the stack's help: beside stack cells in columns 7 and 8 a square or an L, or a
// J, fills the row of the straight four.
TEST(PlayTick, PlaysAFallenPieceAsThePieceFoundBesideStackCellsThatCompleteAnotherShape)
{
    constexpr int straight = 0;
    const struct {
        const char* Name;
        int Piece;
        TBoardRows Tower;
    } cases[] = {
        {"square", 1, TBoardRows(6, ".......##.")},
        {"L", 2, TBoardRows(6, "........#.")},
        {"J", 3, TBoardRows(6, "........#.")},
    };
    for (const auto& c : cases) {
        const TBoard stack = test::BoardFromText(c.Tower);
        TFakeBoardSource source(WithPiece(stack, straight, 0, SpawnColumn, 0));
        TFakeKeySink sink;
        TTurnPlayer player(source.Clock);
        const TTurnResult first = player.PlayTick(true, source, sink);
        ASSERT_EQ(first.KeysSent, first.Keys.Count) << c.Name;
        TGame game(stack, false);
        game.SpawnPiece(straight);
        for (std::uint8_t key : first.Keys)
            game.PressKey(key);
        const TBoard entered = game.Snapshot();
        // The piece's top row level with the tower's top, where the tower's cells complete the
        // straight four, and room for it to fall further.
        const int row = BoardRows - static_cast<int>(c.Tower.size());
        ASSERT_TRUE(PieceFits(entered, PieceShapes[c.Piece][0], SpawnColumn, row + 1)) << c.Name;
        source.Captured = WithPiece(entered, c.Piece, 0, SpawnColumn, row);
        ASSERT_EQ(IdentifyPiece(source.Captured, SpawnColumn, row), straight) << c.Name;
        source.Captures = 0;
        source.Clock.Time += 10ms;
        sink.Keys.clear();

        const TTurnResult turn = player.PlayTick(true, source, sink);

        TBoard decided = source.Captured;
        const TTurnResult expected = DecideTurn(decided, c.Piece, row);
        ASSERT_TRUE(expected.Played) << c.Name;
        EXPECT_EQ(turn.Piece, c.Piece) << c.Name;
        EXPECT_EQ(turn.Row, row) << c.Name;
        EXPECT_EQ(sink.Keys, TKeys(expected.Keys.begin(), expected.Keys.end())) << c.Name;
    }
}

// The stack the next piece enters is the one the game leaves: the rows the last turn filled are
// cleared and everything above moves down, blocks that reach the top rows too, while a floor
// that was full before stays.
TEST(PlayTick, PlaysANewPieceFallenOntoTheStackTheGameLeftOnceTheRowsTheLastTurnFilledAreCleared)
{
    TBoardRows towers(BoardRows, "##........");
    towers.front() = "#.........";
    towers.back() = "######....";
    const struct {
        const char* Name;
        TBoardRows Stack;
        bool Floor;
    } cases[] = {
        {"over a floor", {"###....###", "##########"}, true},
        {"beside blocks up to the top two rows", towers, false},
    };
    constexpr int first = 0;
    constexpr int next = 1;
    for (const auto& c : cases) {
        const TBoard stack = test::BoardFromText(c.Stack);
        TFakeBoardSource source(WithPiece(stack, first, 0, SpawnColumn, 0));
        TFakeKeySink sink;
        TTurnPlayer player(source.Clock);
        const TTurnResult turn = player.PlayTick(true, source, sink);
        ASSERT_GT(turn.KeysSent, 0) << c.Name;
        ASSERT_EQ(turn.KeysSent, turn.Keys.Count) << c.Name;
        TGame game(stack, c.Floor);
        game.SpawnPiece(first);
        for (std::uint8_t key : turn.Keys)
            game.PressKey(key);
        ASSERT_EQ(game.LastLanding().LinesCleared, 1) << c.Name;
        source.Captured = WithPiece(game.Snapshot(), next, 0, SpawnColumn, 2);
        source.Clock.Time += 10ms;
        sink.Keys.clear();

        const TTurnResult fallen = player.PlayTick(true, source, sink);

        EXPECT_EQ(fallen.Piece, next) << c.Name;
        EXPECT_TRUE(fallen.Played) << c.Name;
        EXPECT_FALSE(sink.Keys.empty()) << c.Name;
    }
}

// On the spawn row the piece is told from the board alone. Where the stack reaches into the
// spawn box so that it shows two pieces' shapes, which one entered cannot be told, and keys for
// the other would not be the keys decided for it.
TEST(DecideTurn, ChoosesNoMoveWhenTheSpawnBoxShowsTwoPiecesShapes)
{
    const TBoard stack = test::BoardFromText({"#.#######."});
    // The piece that entered, a stack cell in the spawn box (column and row in it), and the
    // piece whose shape the two then fill as well, the first the board is told to hold.
    const struct {
        const char* Name;
        int Entered;
        int Column, Row;
        int Told;
    } cases[] = {
        {"a T and a square", 4, 0, 0, 1},
        {"an S and a T", 6, 2, 1, 4},
    };
    for (const auto& c : cases) {
        TBoard board = WithPiece(stack, c.Entered, 0, SpawnColumn, 0);
        const TTurnResult alone = DecideTurn(board);
        EXPECT_EQ(alone.Piece, c.Entered) << c.Name << ": alone";
        EXPECT_TRUE(alone.Played) << c.Name << ": alone";

        TBoard ambiguous = WithPiece(stack, c.Entered, 0, SpawnColumn, 0);
        ambiguous.At(SpawnColumn + c.Column, c.Row) = 1;
        ASSERT_EQ(IdentifyPiece(ambiguous, SpawnColumn, 0), c.Told) << c.Name;
        const TTurnResult turn = DecideTurn(ambiguous);
        EXPECT_EQ(turn.Piece, c.Told) << c.Name;
        EXPECT_FALSE(turn.Played) << c.Name;
        EXPECT_EQ(turn.Keys.Count, 0) << c.Name;
    }
}

// A turn's keys are timed from the first one's sending until the game is known to have handled
// the last, however long after the tick's own wait for them that is: a slow turn makes the next
// turns allow as much, where the keys would otherwise reach a piece that has fallen too far.
// A piece seen to fall three rows in about 460 ms leaves its keys about 110 ms (see above).
TEST(PlayTick, TimesATurnUntilTheGameHasHandledItsLastKeyHoweverLateThatIs)
{
    TBoard stack;
    stack.At(4, 8) = 1;
    const TBoard spawned = WithPiece(stack, 0, 0, SpawnColumn, 0);
    // Play switched off and on again before the game reports its keys handled starts afresh:
    // that turn is not timed.
    const struct {
        TDuration Took;
        bool ResetBeforeTheReport;
        bool Played;
    } cases[] = {
        {40ms, false, true},
        {300ms, false, false},
        {300ms, true, true},
    };
    for (const auto& c : cases) {
        TFakeBoardSource source(spawned);
        TFakeKeySink sink;
        sink.Busy = true;
        TTurnPlayer player(source.Clock, TTurnGuard::Follow, 0ms);
        const TTurnResult first = player.PlayTick(true, source, sink);
        // The keys went at the end of the tick.
        const TDuration sent = source.Clock.Time;
        ASSERT_TRUE(first.Played);
        ASSERT_EQ(sink.InFlight, first.KeysSent) << "the game has not handled the keys when the tick's wait ends";
        EXPECT_FALSE(player.PlayTick(true, source, sink).Played) << "no turn while keys are in flight";

        if (c.ResetBeforeTheReport)
            player.Reset();
        sink.InFlight = 0;
        source.Clock.Time = sent + c.Took;
        sink.HandledAt = source.Clock.Time;
        sink.Busy = false;
        sink.Keys.clear();
        source.Captures = 0;
        source.Later = {WithPiece(stack, 0, 0, SpawnColumn, 3)};
        const bool played = player.PlayTick(true, source, sink).Played;
        EXPECT_EQ(played, c.Played) << "the last turn's keys handled " << c.Took / 1ms << " ms after they went"
                                    << (c.ResetBeforeTheReport ? ", reset before" : "");
        EXPECT_EQ(!sink.Keys.empty(), played);
    }
}

// A turn is timed once, when the game is known to have handled its keys. Ticks that follow
// without a turn of their own do not time it again, which would push the turns before it out of
// the last eight remembered: here a slow one, which still holds the next turn back.
TEST(PlayTick, TimesEachTurnOnceHoweverManyTicksFollowIt)
{
    TBoard stack;
    stack.At(4, 8) = 1;
    const TBoard spawned = WithPiece(stack, 0, 0, SpawnColumn, 0);
    TFakeBoardSource source(spawned);
    TFakeKeySink sink;
    sink.Busy = true;
    TTurnPlayer player(source.Clock, TTurnGuard::Follow, 0ms);
    for (const TDuration took : {TDuration(300ms), TDuration(1ms)}) {
        ASSERT_TRUE(player.PlayTick(true, source, sink).Played);
        sink.InFlight = 0;
        source.Clock.Time += took;
        sink.HandledAt = source.Clock.Time;
    }
    // Quick ticks, well within the second a turn is remembered.
    source.Captured = stack;
    source.ReadTime = 1us;
    for (int tick = 0; tick < 8; ++tick)
        EXPECT_EQ(player.PlayTick(true, source, sink).Piece, -1);
    source.ReadTime = 1ms;

    source.Captured = spawned;
    source.Later = {WithPiece(stack, 0, 0, SpawnColumn, 3)};
    source.Captures = 0;
    sink.Keys.clear();
    EXPECT_FALSE(player.PlayTick(true, source, sink).Played);
    EXPECT_TRUE(sink.Keys.empty());
}

// Another screen (a picture that reads all filled) or a new game (a fresh stack after one that
// was not) ends what was known of the game: the stack the last turn left, and how long the game
// took over its keys. A turn measured at 20 s would otherwise hold back every later turn.
TEST(PlayTick, WhatIsKnownOfTheGameIsForgottenWhenItShowsAnotherScreenOrANewGame)
{
    const TBoardRows played{"#.......##"};
    const TBoard floor = test::BoardFromText({"##########"});
    constexpr int next = 1;
    const struct {
        const char* Name;
        // Where the last turn was played.
        TBoardRows Stack;
        TDuration LastTurnTook;
        bool OtherScreenBetween;
        TBoard NextStack;
        int Row;
        bool Played;
    } cases[] = {
        {"the next piece fallen onto the stack the last turn left", played, 1ms, false, TBoard{}, 2, true},
        {"the same after another screen", played, 1ms, true, TBoard{}, 2, false},
        {"a new game's first piece after a turn of 20 s", played, 20s, false, TBoard{}, 0, true},
        {"a new game's first piece over a floor", played, 20s, false, floor, 0, true},
        {"a piece over a stack that is not fresh", played, 20s, false, test::BoardFromText({"#........."}), 0, false},
        // Fresh, but as the last turn left it: the same game.
        {"the next piece over the floor a turn cleared down to",
         {"###....###", "##########"},
         20s,
         false,
         floor,
         0,
         false},
    };
    for (const auto& c : cases) {
        const TBoard stack = test::BoardFromText(c.Stack);
        TFakeBoardSource source(WithPiece(stack, 0, 0, SpawnColumn, 0));
        TFakeKeySink sink;
        sink.Busy = true;
        TTurnPlayer player(source.Clock, TTurnGuard::Follow, 0ms);
        const TTurnResult first = player.PlayTick(true, source, sink);
        ASSERT_TRUE(first.Played) << c.Name;
        sink.Busy = false;
        sink.InFlight = 0;
        source.Clock.Time += c.LastTurnTook;
        sink.HandledAt = source.Clock.Time;
        TGame game(stack, false);
        game.SpawnPiece(0);
        for (std::uint8_t key : first.Keys)
            game.PressKey(key);
        if (c.OtherScreenBetween) {
            source.Captured = FullBoard();
            source.Captures = 0;
            EXPECT_FALSE(player.PlayTick(true, source, sink).Played) << c.Name;
        }
        const TBoard entered = c.Row > 0 ? game.Snapshot() : c.NextStack;
        source.Captured = WithPiece(entered, next, 0, SpawnColumn, c.Row);
        source.Captures = 0;
        sink.Keys.clear();

        EXPECT_EQ(player.PlayTick(true, source, sink).Played, c.Played) << c.Name;
        EXPECT_EQ(!sink.Keys.empty(), c.Played) << c.Name;
    }
}

TEST(KeyDeadline, AllowsAsManyStepsAsTheKeysFitAtTheFastestGravityTheFallAllows)
{
    const struct {
        const char* Name;
        TDuration FirstSeenBy, SeenLast;
        int RowsFallen, RowsToSpare;
        std::optional<TDuration> Deadline;
        std::optional<TDuration> FastestStepSeen = std::nullopt;
    } cases[] = {
        // Not fallen over 100 ms: a step is more than 100 ms from the next.
        {"not fallen, one row to spare", 10ms, 110ms, 0, 1, 210ms},
        {"not fallen, three rows to spare", 10ms, 110ms, 0, 3, 410ms},
        // Three steps in 100 ms: a period of more than 25 ms.
        {"fallen three rows", 10ms, 110ms, 3, 2, 160ms},
        {"no row to spare", 10ms, 110ms, 0, 0, std::nullopt},
        {"sightings in the wrong order", 110ms, 10ms, 0, 1, std::nullopt},
        {"sightings at the same moment", 10ms, 10ms, 0, 1, std::nullopt},
        // A game that stood still while watched, after earlier pieces fell faster.
        {"not fallen, steps of 20 ms seen before", 10ms, 110ms, 0, 3, 170ms, 20ms},
        {"fallen three rows, steps of 20 ms seen before", 10ms, 110ms, 3, 2, 150ms, 20ms},
        {"slower steps seen before change nothing", 10ms, 110ms, 0, 3, 410ms, 200ms},
        {"steps seen before, no row to spare", 10ms, 110ms, 0, 0, std::nullopt, 20ms},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyDeadline(c.FirstSeenBy, c.RowsFallen, c.SeenLast, c.RowsToSpare, c.FastestStepSeen), c.Deadline)
            << c.Name;
}

TEST(StepsSeen, KeepsTheLeastBoundOfTheLastEightFallsOfTwoRowsOrMore)
{
    TStepsSeen steps;
    EXPECT_EQ(steps.Fastest(), std::nullopt);
    steps.Record(100ms, 1); // one step may have come just then
    steps.Record(0ms, 3);
    EXPECT_EQ(steps.Fastest(), std::nullopt);
    steps.Record(90ms, 2); // a period above 30 ms
    steps.Record(200ms, 3);
    EXPECT_EQ(steps.Fastest(), 30ms);
    for (int turn = 0; turn < 7; ++turn)
        steps.Record(300ms, 2);
    EXPECT_EQ(steps.Fastest(), 50ms); // the 30 ms fall is nine falls back
    steps.Record(120ms, 5);
    EXPECT_EQ(steps.Fastest(), 20ms);
}

TEST(KeyHandlingTimes, EstimatesTheLongestRecentTurnScaledUpToMoreKeys)
{
    TKeyHandlingTimes times(30ms);
    EXPECT_EQ(times.Estimate(9, 0ms, 0ms), 30ms) << "before any turn was measured";
    times.Record(0, 5s, 0ms);
    EXPECT_EQ(times.Estimate(9, 0ms, 0ms), 30ms) << "a turn without keys is no measurement";
    times.Record(3, 6ms, 0ms);
    times.Record(9, 9ms, 0ms);
    EXPECT_EQ(times.Estimate(1, 0ms, 0ms), 9ms);
    EXPECT_EQ(times.Estimate(6, 0ms, 0ms), 12ms) << "3 keys in 6 ms: 6 keys in 12";
    // The last eight turns are remembered, and a turn measured before them is forgotten.
    for (int turn = 0; turn < 7; ++turn)
        times.Record(9, 2ms, 0ms);
    EXPECT_EQ(times.Estimate(9, 0ms, 0ms), 9ms);
    times.Record(9, 2ms, 0ms);
    EXPECT_EQ(times.Estimate(9, 0ms, 0ms), 2ms);
}

// A game that took 6 s over a turn's keys while it hung is not taken to hang on every turn:
// a turn is forgotten a second after it was measured, and then the allowance before any
// measurement holds again.
TEST(KeyHandlingTimes, ForgetsATurnASecondAfterItWasMeasured)
{
    TKeyHandlingTimes times(20ms);
    times.Record(4, 6s, 10s);
    times.Record(4, 3ms, 10s + 500ms);
    EXPECT_EQ(times.Estimate(4, 0ms, 10s + 999ms), 6s);
    EXPECT_EQ(times.Estimate(4, 0ms, 11s), 3ms);
    EXPECT_EQ(times.Estimate(4, 0ms, 11s + 500ms), 20ms);
}

// Handing the keys over is this program's own work, which a slow machine or a stalled thread
// makes longer; no estimate is shorter than handing every key over at the cost of a recent call.
TEST(KeyHandlingTimes, NeverEstimatesLessThanHandingEveryKeyOver)
{
    TKeyHandlingTimes times(20ms);
    EXPECT_EQ(times.Estimate(5, 50ms, 0ms), 270ms) << "before any turn was measured: the allowance on top";
    times.Record(5, 10ms, 0ms);
    EXPECT_EQ(times.Estimate(5, 1ms, 0ms), 10ms);
    EXPECT_EQ(times.Estimate(5, 50ms, 0ms), 250ms);
}

} // namespace
} // namespace tessolan
