#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/clock.h"
#include "player/key_handling.h"
#include "player/key_sequence.h"
#include "player/steps_seen.h"
#include "rules/board.h"
#include "rules/keys.h"

namespace tessolan {

// When a capture read each row, on the board source's clock: row r's cells were read between
// RowStarts[r] and RowStarts[r + 1]; the last entry is when the reads ended. A capture copied in
// one transfer shows every row at one moment between the first entry and the last.
struct TCaptureTimes {
    std::array<TDuration, BoardRows + 1> RowStarts{};
    bool OneMoment = false;

    // A moment by which the first `rows` rows had been read.
    TDuration ReadBy(int rows) const { return OneMoment ? RowStarts[BoardRows] : RowStarts[rows]; }
};

// A cell a look reads: whether it showed filled.
struct TCellRead {
    int Column = 0;
    int Row = 0;
    bool Filled = false;
};

// Where a turn reads the board from: the game window, or a fake in tests.
class IBoardSource {
public:
    // Fills every cell with 0 or 1, and when each row was read. False when the game's picture
    // could not be read whole; the board then holds nothing to go by.
    virtual bool CaptureBoard(TBoard& board, TCaptureTimes& times) = 0;
    // Reads the cells as the game shows them now, in one look, in the order given: whether each
    // is filled, and a moment no earlier than the picture the last one shows. Nothing when one
    // could not be read.
    virtual std::optional<TDuration> LookAtCells(std::span<TCellRead> cells) = 0;
    // Whether the board still shows as the game draws it, as a capture that succeeds finds it:
    // reads of single cells cannot tell that another window has come over it meanwhile.
    virtual bool BoardShown() = 0;

protected:
    ~IBoardSource() = default;
};

// Where a turn's key presses go, one at a time and in order. SendKey returns false
// when the key could not be handed over; the turn then sends nothing more, so the game
// never receives a later key of a turn without the earlier ones.
class IKeySink {
public:
    virtual bool SendKey(std::uint8_t key) = 0;
    // How many keys handed over the game has not finished handling: its picture does not
    // show their effect yet, so no new turn may be judged from it.
    virtual int KeysInFlight() = 0;
    // The same, after waiting at most `timeout` for the game to handle them.
    virtual int WaitForKeys(TDuration timeout) = 0;
    // When this thread learnt that the game had handled every key handed over; nothing while
    // some are in flight.
    virtual std::optional<TDuration> KeysHandledAt() = 0;
    // The longest one of this thread's recent calls to the window system has taken, pixel reads
    // aside: what handing a key over may cost before it has been measured.
    virtual TDuration CallCost() = 0;

protected:
    ~IKeySink() = default;
};

// What one turn decided; Piece is -1 when no new piece stood at the spawn position,
// and Played is false when no move was chosen or the piece moved before the keys could
// go. Row is where the piece stood on the spawn column when the turn saw it. KeysSent counts
// the keys handed to the game.
struct TTurnResult {
    int Piece = -1;
    int Row = 0;
    int Column = 0;
    int Rotation = 0;
    bool Played = false;
    TKeySequence Keys;
    int KeysSent = 0;
};

// How a turn makes sure, once it has decided, that its keys still suit what the game shows:
// the game goes on by itself while the board is read cell by cell.
enum class TTurnGuard {
    // Sends at once.
    None,
    // Sends only when the spawn box still reads as captured.
    SpawnBox,
    // Reads the board again and sends when it shows the same stack and the same piece, moved
    // only straight down, and the game will have taken the last key before the piece can have
    // fallen past the rows where the keys still put it where they would from the spawn position.
    Follow,
};

// The guard's name on a command line: none, spawn-box or follow.
std::string_view TurnGuardName(TTurnGuard guard);
std::optional<TTurnGuard> ParseTurnGuard(std::string_view name);

// The decision for a snapshot that shows a new piece on the spawn row, as it enters: recognise
// it, lift it off and choose its move, with keys in an order that fits that row and the row
// below. The move choice drops the piece from the spawn row and knows no path, so when no order
// of its best move's keys fits there, the best-rated move whose keys do is chosen, and none when
// no move's keys do. A spawn box that holds the shapes of two pieces (the stack reaching into
// it) gets no move either: which of them entered cannot be told. The board is left as the
// settled stack.
TTurnResult DecideTurn(TBoard& board);
// The same for a piece known to stand on `row` of the spawn column, once gravity has moved it.
TTurnResult DecideTurn(TBoard& board, int piece, int row);

// The play timer's turns. Between ticks it keeps how long the game took to handle the keys of
// the last turns, the stack the next piece enters, and a sighting of a piece it did not play:
// what it knows of one game in one window.
class TTurnPlayer {
public:
    // How long a tick that sent keys waits for the game to handle them, so that the next tick
    // reads the next piece as soon as it shows. A game that has stopped answering costs one
    // tick this long, not every tick.
    static constexpr TDuration KeyWait = std::chrono::milliseconds(50);

    // Until the game's handling of a turn's keys has been measured, it is taken to last at
    // most unmeasuredKeys once they are handed over.
    explicit TTurnPlayer(IClock& clock, TTurnGuard guard = TTurnGuard::Follow,
                         TDuration unmeasuredKeys = TKeyHandlingTimes::Unmeasured);

    // One play tick: capture, decide, confirm with the guard that the keys still suit the
    // game, send them and wait for the game to handle them. A new piece is recognised on the
    // spawn row, or fallen straight down from there onto the stack it entered as this player's
    // own turns know it. Does nothing while helperOn is false or the game has keys of an earlier
    // turn still to handle, and sends nothing when a capture failed. A turn's keys are timed
    // until the game has handled the last, at whichever tick learns it. What it knows of the
    // game is forgotten when the game shows another screen or a new game.
    TTurnResult PlayTick(bool helperOn, IBoardSource& source, IKeySink& sink);

    // Forgets what it knew of the game: for another game window, or after play was switched off.
    void Reset();

private:
    // A new piece seen on a row over a stack, by the moment its rows there had been read.
    struct TSpawnSighting {
        int Piece = -1;
        TBoard Stack;
        int Row = 0;
        TDuration SeenBy{};
    };

    // A new piece and the row of the spawn column it stands on, in a snapshot that shows none on
    // the spawn row: the snapshot is the expected stack with that piece fallen straight down onto
    // it, and able to fall further, so not one that has landed there.
    struct TFallenPiece {
        int Piece = -1;
        int Row = 0;
    };
    std::optional<TFallenPiece> FallenPiece(const TBoard& board) const;

    // The moment by which the game must have taken the last key, or nothing when the keys
    // may not go. Remembers this tick's first sighting of the piece.
    std::optional<TDuration> Deadline(IBoardSource& source, const TBoard& stack, const TCaptureTimes& captured,
                                      const TTurnResult& decided, const std::optional<TSpawnSighting>& earlier);
    void SendKeys(IKeySink& sink, std::optional<TDuration> deadline, TTurnResult& turn);
    // Times the last turn's keys once the game has handled them all.
    void MeasureTurn(IKeySink& sink);

    // The keys of a turn the game has not reported handled yet.
    struct TSentTurn {
        TDuration FirstSent{};
        int Keys = 0;
    };

    IClock& FClock;
    TTurnGuard FGuard;
    TDuration FUnmeasuredKeys;
    TKeyHandlingTimes FKeyHandling;
    std::optional<TSentTurn> FUnreported;
    // Kept from a tick that followed a piece but sent it nothing, for the next tick only.
    std::optional<TSpawnSighting> FSpawnSighting;
    // How fast this game's pieces were seen to fall, against a game that stood still while watched.
    TStepsSeen FStepsSeen;
    // The stack the next new piece enters, or the present one has entered, as this player's own
    // turns tell it; nothing until a turn has seen a piece.
    std::optional<TBoard> FExpectedStack;
};

} // namespace tessolan
