#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "standin/game.h"
#include "standin/game_log.h"
#include "standin/piece_source.h"

namespace tessolan {

// One game as the window plays it: the rules, the piece stream, the piece limit and the
// log, driven by arrow keys and gravity steps. The first piece comes into play at Start.
class TStandinSession {
public:
    // pieceLimit 0: no limit. log may be null.
    TStandinSession(bool floor, std::uint64_t seed, bool bag, int pieceLimit, std::ostream* log);

    // Brings the first piece into play; false when it does not fit.
    bool Start();

    // One arrow key-down (the player's virtual-key codes); other keys do nothing.
    // True when a new piece came into play.
    bool Key(std::uint8_t key);
    // One gravity step. True when a new piece came into play.
    bool Gravity();

    // The game is over or the piece limit was reached.
    bool Ended() const;
    const TGame& Game() const { return FGame; }

    // The log's summary line, written once however often this is called.
    void Finish();

private:
    bool Landed();
    bool BringNextPiece();

    TGame FGame;
    TPieceSource FSource;
    int FPieceLimit;
    int FPiecesDealt = 0;
    std::optional<TGameLog> FLog;
    bool FFinished = false;
};

} // namespace tessolan
