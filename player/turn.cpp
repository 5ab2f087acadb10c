#include "player/turn.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "player/key_path.h"
#include "player/mechanics.h"
#include "player/move_choice.h"
#include "player/piece_follow.h"
#include "rules/pieces.h"

namespace tessolan {
namespace {

// The keys may go at any time.
constexpr TDuration NoDeadline = TDuration::max();

// The cells of the spawn box, where a new piece enters, as one board holds them.
using TSpawnBox = std::array<std::uint8_t, MaskSize * MaskSize>;

std::size_t IndexInBox(int column, int row)
{
    return static_cast<std::size_t>(row * MaskSize + column);
}

TSpawnBox SpawnBoxOf(const TBoard& board)
{
    TSpawnBox box{};
    for (int row = 0; row < MaskSize; ++row)
        for (int column = 0; column < MaskSize; ++column)
            box[IndexInBox(column, row)] = board.At(SpawnColumn + column, row) != 0 ? 1 : 0;
    return box;
}

// The game changes its picture on its own clock too (gravity, another screen), so it may
// have changed while the board was read cell by cell, and a snapshot read across such a
// change mixes two pictures. The spawn box reads as captured at the end only if the piece
// has not moved, and then the stack under it has not changed either: it changes only when
// a piece lands.
bool SpawnBoxUnchanged(IBoardSource& source, const TSpawnBox& captured)
{
    std::array<TCellRead, MaskSize * MaskSize> cells{};
    for (int row = 0; row < MaskSize; ++row)
        for (int column = 0; column < MaskSize; ++column)
            cells[IndexInBox(column, row)] = {SpawnColumn + column, row};
    if (!source.LookAtCells(cells))
        return false;
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
        if (cells[cell].Filled != (captured[cell] != 0))
            return false;
    return source.BoardShown();
}

// A read torn by a step of the piece is read again; a board that differs in any other way
// differs again.
constexpr int FollowReads = 3;

// The most rows below the one it was seen on that the piece may reach with the keys still
// fitting.
int RowsToSpare(const TBoard& stack, const TTurnResult& decided, int row)
{
    int spare = 0;
    while (row + spare + 1 < BoardRows &&
           KeysFitOnRows(stack, decided.Piece, decided.Column, decided.Rotation, decided.Keys, row, row + spare + 1))
        ++spare;
    return spare;
}

// Looks at the cells that show whether the piece stands on `row` now: those of its top row,
// filled until it steps on, then the free cells right under it, empty until it does, so a step
// between their reads shows. A moment when it stood there; nothing when it does not, or the
// picture could not be read.
std::optional<TDuration> StandingAt(IBoardSource& source, const TBoard& stack, int piece, int row)
{
    const TPieceMask& mask = PieceShapes[piece][0];
    const int height = MaskHeight(mask);
    // At most a whole top row and a cell under each column.
    std::array<TCellRead, 2 * MaskSize> cells{};
    std::array<bool, 2 * MaskSize> filled{};
    std::size_t count = 0;
    for (int column = 0; column < MaskSize; ++column)
        if (mask.At(column, 0) != 0) {
            filled[count] = true;
            cells[count++] = {SpawnColumn + column, row};
        }
    for (int column = 0; column < MaskSize; ++column) {
        int bottom = height - 1;
        while (bottom >= 0 && mask.At(column, bottom) == 0)
            --bottom;
        const int below = row + bottom + 1;
        if (bottom >= 0 && below < BoardRows && stack.At(SpawnColumn + column, below) == 0)
            cells[count++] = {SpawnColumn + column, below};
    }
    const std::optional<TDuration> seen = source.LookAtCells(std::span(cells).first(count));
    if (!seen)
        return std::nullopt;
    for (std::size_t cell = 0; cell < count; ++cell)
        if (cells[cell].Filled != filled[cell])
            return std::nullopt;
    return seen;
}

struct TSighting {
    int Row = 0;
    TDuration At{};
};

// Looks for the piece once more just before the keys go: where it was last seen, or up to two
// rows lower, where a fast gravity may have taken it meanwhile.
std::optional<TSighting> LookAgain(IBoardSource& source, const TBoard& stack, int piece, int row)
{
    for (int at = row; at <= row + 2 && PieceFits(stack, PieceShapes[piece][0], SpawnColumn, at); ++at)
        if (const std::optional<TDuration> seen = StandingAt(source, stack, piece, at))
            return TSighting{at, *seen};
    return std::nullopt;
}

bool RowEmpty(const TBoard& board, int row)
{
    for (int column = 0; column < BoardColumns; ++column)
        if (board.At(column, row) != 0)
            return false;
    return true;
}

// A stack as a game starts with: nothing but rows that are full throughout, such as a floor.
bool IsFreshStack(const TBoard& stack)
{
    for (int row = 0; row < BoardRows; ++row)
        if (!RowEmpty(stack, row) && !RowFull(stack, row))
            return false;
    return true;
}

// The stack the next piece enters once the turn's keys have dropped its piece where the move
// choice put it: rows the piece fills up are cleared and those above move down, as games do.
// Rows full already before it landed (a permanent floor) stay.
TBoard StackAfterLanding(const TBoard& stack, const TTurnResult& turn)
{
    TRows fullBefore;
    for (int row = 0; row < BoardRows; ++row)
        fullBefore.set(static_cast<std::size_t>(row), RowFull(stack, row));
    TBoard landed = stack;
    DropPiece(PieceShapes[turn.Piece][turn.Rotation], landed, turn.Column);
    ClearFullRows(landed, fullBefore);
    return landed;
}

} // namespace

std::string_view TurnGuardName(TTurnGuard guard)
{
    switch (guard) {
    case TTurnGuard::None:
        return "none";
    case TTurnGuard::SpawnBox:
        return "spawn-box";
    case TTurnGuard::Follow:
        return "follow";
    }
    return {};
}

std::optional<TTurnGuard> ParseTurnGuard(std::string_view name)
{
    for (TTurnGuard guard : {TTurnGuard::None, TTurnGuard::SpawnBox, TTurnGuard::Follow})
        if (TurnGuardName(guard) == name)
            return guard;
    return std::nullopt;
}

TTurnResult DecideTurn(TBoard& board)
{
    const int piece = IdentifyPiece(board, SpawnColumn, 0);
    if (piece < 0)
        return {};
    for (int other = piece + 1; other < PieceCount; ++other) {
        if (ShapeFilledAt(board, PieceShapes[other][0], SpawnColumn, 0)) {
            LiftPiece(board, piece, SpawnColumn, 0);
            TTurnResult unknown;
            unknown.Piece = piece;
            return unknown;
        }
    }
    return DecideTurn(board, piece, 0);
}

TTurnResult DecideTurn(TBoard& board, int piece, int row)
{
    TTurnResult result;
    result.Piece = piece;
    result.Row = row;
    LiftPiece(board, piece, SpawnColumn, row);
    TRatedMoves ranked = RateMoves(board, piece);
    if (ranked.Count == 0)
        return result;
    // Best first; of equal scores the first tried, as the move choice takes it.
    std::stable_sort(ranked.Moves.begin(), ranked.Moves.begin() + ranked.Count,
                     [](const TRatedMove& a, const TRatedMove& b) { return a.Score > b.Score; });
    for (const TRatedMove& move : ranked) {
        if (const std::optional<TKeySequence> keys =
                KeysFittingTwoRows(board, piece, move.Column, move.Rotation, row)) {
            result.Played = true;
            result.Column = move.Column;
            result.Rotation = move.Rotation;
            result.Keys = *keys;
            return result;
        }
    }
    // No move's keys fit on the row below, so the piece cannot leave its row: it locks there at
    // the game's next step, which may come at any moment, and a key arriving after it would
    // reach the next piece.
    return result;
}

TTurnPlayer::TTurnPlayer(IClock& clock, TTurnGuard guard, TDuration unmeasuredKeys)
    : FClock(clock),
      FGuard(guard),
      FUnmeasuredKeys(unmeasuredKeys),
      FKeyHandling(unmeasuredKeys)
{
}

void TTurnPlayer::Reset()
{
    FKeyHandling = TKeyHandlingTimes(FUnmeasuredKeys);
    FUnreported.reset();
    FSpawnSighting.reset();
    FExpectedStack.reset();
    FStepsSeen = {};
}

TTurnResult TTurnPlayer::PlayTick(bool helperOn, IBoardSource& source, IKeySink& sink)
{
    const std::optional<TSpawnSighting> earlier = std::exchange(FSpawnSighting, std::nullopt);
    if (!helperOn || sink.KeysInFlight() > 0)
        return {};
    MeasureTurn(sink);
    TBoard board;
    TCaptureTimes times;
    if (!source.CaptureBoard(board, times))
        return {};
    const TSpawnBox captured = SpawnBoxOf(board);
    TTurnResult result = DecideTurn(board);
    if (result.Piece < 0)
        if (const std::optional<TFallenPiece> fallen = FallenPiece(board))
            result = DecideTurn(board, fallen->Piece, fallen->Row);
    if (result.Piece < 0)
        return result;
    // A "piece" that cannot be played is another screen, or a game at its end; a fresh stack
    // after one that was not, a new game. Either way what was known of the game no longer holds.
    if (!result.Played || (IsFreshStack(board) && FExpectedStack && !IsFreshStack(*FExpectedStack)))
        Reset();
    if (!result.Played)
        return result;
    FExpectedStack = board;
    std::optional<TDuration> deadline = NoDeadline;
    if (FGuard == TTurnGuard::SpawnBox && !SpawnBoxUnchanged(source, captured))
        deadline = std::nullopt;
    else if (FGuard == TTurnGuard::Follow)
        deadline = Deadline(source, board, times, result, earlier);
    SendKeys(sink, deadline, result);
    if (result.KeysSent > 0)
        FSpawnSighting.reset();
    if (result.KeysSent > 0 && result.KeysSent == result.Keys.Count)
        FExpectedStack = StackAfterLanding(board, result);
    return result;
}

std::optional<TTurnPlayer::TFallenPiece> TTurnPlayer::FallenPiece(const TBoard& board) const
{
    if (!FExpectedStack)
        return std::nullopt;
    for (int piece = 0; piece < PieceCount; ++piece) {
        const std::optional<int> row = FindFallenPiece(*FExpectedStack, piece, board);
        if (row && PieceFits(*FExpectedStack, PieceShapes[piece][0], SpawnColumn, *row + 1))
            return TFallenPiece{piece, *row};
    }
    return std::nullopt;
}

std::optional<TDuration> TTurnPlayer::Deadline(IBoardSource& source, const TBoard& stack, const TCaptureTimes& captured,
                                               const TTurnResult& decided, const std::optional<TSpawnSighting>& earlier)
{
    // The piece stood on its row while the rows it fills there were read. Seen over the same
    // stack by the tick before, which sent it nothing, it is the same piece and has stood there
    // or higher since: pieces only fall, and one that landed would have changed the stack. The
    // longer it has been watched, the slower its gravity is known to be; a capture much shorter
    // than a step could otherwise never allow the keys the time they take.
    const int height = MaskHeight(PieceShapes[decided.Piece][0]);
    TSpawnSighting first{decided.Piece, stack, decided.Row, captured.ReadBy(decided.Row + height)};
    if (earlier && earlier->Piece == decided.Piece && earlier->Stack == stack && earlier->Row <= decided.Row)
        first = *earlier;
    FSpawnSighting = first;
    for (int attempt = 0; attempt < FollowReads; ++attempt) {
        TBoard again;
        TCaptureTimes times;
        if (!source.CaptureBoard(again, times))
            return std::nullopt;
        const std::optional<int> row = FindFallenPiece(stack, decided.Piece, again);
        if (row && *row < first.Row)
            return std::nullopt;
        if (row) {
            // Not found again, or found through a window that has come over the board since the
            // capture: the game may show something else now, so the keys wait for the next tick.
            const std::optional<TSighting> last = LookAgain(source, stack, decided.Piece, *row);
            if (!last || !source.BoardShown())
                return std::nullopt;
            const int fallen = last->Row - first.Row;
            const std::optional<TDuration> deadline = KeyDeadline(
                first.SeenBy, fallen, last->At, RowsToSpare(stack, decided, last->Row), FStepsSeen.Fastest());
            FStepsSeen.Record(last->At - first.SeenBy, fallen);
            return deadline;
        }
    }
    return std::nullopt;
}

void TTurnPlayer::SendKeys(IKeySink& sink, std::optional<TDuration> deadline, TTurnResult& turn)
{
    // Everything from here until the game has taken the last key is charged: the sending and
    // the game's handling, as long as they took on the last turns. Once the first key has gone
    // the rest follow, so that the piece gets all of them.
    const TDuration firstSent = FClock.Now();
    if (!deadline || (*deadline != NoDeadline &&
                      firstSent + FKeyHandling.Estimate(turn.Keys.Count, sink.CallCost(), firstSent) > *deadline)) {
        turn.Played = false;
        turn.Keys = {};
        return;
    }
    for (std::uint8_t key : turn.Keys) {
        if (!sink.SendKey(key))
            break;
        ++turn.KeysSent;
    }
    if (turn.KeysSent == 0)
        return;
    FUnreported = TSentTurn{firstSent, turn.KeysSent};
    if (sink.WaitForKeys(KeyWait) == 0)
        MeasureTurn(sink);
}

void TTurnPlayer::MeasureTurn(IKeySink& sink)
{
    if (!FUnreported)
        return;
    // The keys went to a window that has gone when none is known handled: the next game starts
    // afresh anyway.
    if (const std::optional<TDuration> handled = sink.KeysHandledAt())
        FKeyHandling.Record(FUnreported->Keys, *handled - FUnreported->FirstSent, *handled);
    FUnreported.reset();
}

} // namespace tessolan
