#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "player/board.h"
#include "player/keys.h"

namespace tessolan {

// Where a turn reads the board from: the game window, or a fake in tests.
class IBoardSource {
public:
    // Fills every cell with 0 or 1. False when the game's picture could not be read
    // whole; the board then holds nothing to go by.
    virtual bool CaptureBoard(TBoard& board) = 0;
    // One cell as the game shows it now.
    virtual bool IsCellFilled(int column, int row) = 0;

protected:
    ~IBoardSource() = default;
};

// Where a turn's key presses go, one at a time and in order. SendKey returns false
// when the key could not be handed over; the turn then sends nothing more, so the game
// never receives a later key of a turn without the earlier ones.
class IKeySink {
public:
    virtual bool SendKey(std::uint8_t key) = 0;
    // False while the game has not yet handled every key sent to it: its picture does not
    // show their effect yet, so no new turn may be judged from it.
    virtual bool ReadyForKeys() = 0;

protected:
    ~IKeySink() = default;
};

// What one turn decided; Piece is -1 when no new piece stood at the spawn position,
// and Played is false when no move was chosen or the piece moved before the keys could
// go. KeysSent counts the keys handed to the game.
struct TTurnResult {
    int Piece = -1;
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
    // only straight down, where the keys still put it where they would from the spawn position.
    Follow,
};

// The guard's name on a command line: none, spawn-box, follow.
std::string_view TurnGuardName(TTurnGuard guard);
std::optional<TTurnGuard> ParseTurnGuard(std::string_view name);

// The decision for a captured snapshot: recognise the new piece at row 0 of the spawn
// column, lift it off and choose its move. The board is left as the settled stack.
TTurnResult DecideTurn(TBoard& board);

// One play tick: capture, decide, confirm with the guard that the keys still suit the game,
// and send them. Does nothing while helperOn is false or the game has keys of an earlier
// turn still to handle, and sends nothing when a capture failed.
TTurnResult PlayTurn(bool helperOn, IBoardSource& source, IKeySink& sink, TTurnGuard guard = TTurnGuard::Follow);

} // namespace tessolan
