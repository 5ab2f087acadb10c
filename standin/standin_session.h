#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "standin/fault_requests.h"
#include "standin/game.h"
#include "standin/game_log.h"
#include "standin/piece_source.h"

namespace tessolan {

// The keys the game takes: the arrows, as the player sends them.
bool IsArrowKey(std::uint8_t key);

// One game as the window plays it: the rules, the piece stream, the piece limit and the
// log, driven by arrow keys and gravity steps. The first piece comes into play at Start.
// It also says when the faults asked for are due and logs what the window did about them;
// the window itself hangs, minimises and shows the other screen.
class TStandinSession {
public:
    // pieceLimit 0: no limit. log may be null.
    TStandinSession(bool floor, std::uint64_t seed, bool bag, int pieceLimit, std::ostream* log,
                    const TFaultRequests& faults = {});

    // Brings the first piece into play; false when it does not fit.
    bool Start();

    // One arrow key-down (the player's virtual-key codes); other keys do nothing.
    // True when a new piece came into play.
    bool Key(std::uint8_t key);
    // One gravity step. True when a new piece came into play.
    bool Gravity();

    // A game that takes a while to deal: a piece that lands leaves the field without one until
    // Deal brings the next.
    void DealOnLanding(bool onLanding) { FDealOnLanding = onLanding; }
    bool DealDue() const { return FDealDue; }
    // True when a new piece came into play.
    bool Deal();

    // The game is over or the piece limit was reached.
    bool Ended() const;
    const TGame& Game() const { return FGame; }
    // The piece in play counted as dealt, from 1; 0 before the first.
    int PieceNumber() const { return FPiecesDealt; }

    // The log's summary line, written once however often this is called.
    void Finish();

    // What is due now that a new piece came into play.
    TAppearanceFaults FaultsOnAppearance() const;
    // Milliseconds to stop answering before this key is taken, 0 for none: a hang is due
    // once, before the first arrow key that the piece asked for takes. Logs the hang.
    int HangBefore(std::uint8_t key);
    void Awake();
    // Arrow keys are counted from here until Restored.
    void Minimised();
    void Restored();
    // Gravity and arrow keys do nothing from here until Resume, which logs the keys.
    void Pause();
    void Resume();
    bool Paused() const { return FKeysWhilePaused.has_value(); }
    // Logs the game's closing and its summary.
    void Close();

private:
    bool Landed();
    bool BringNextPiece();

    TGame FGame;
    TPieceSource FSource;
    int FPieceLimit;
    int FPiecesDealt = 0;
    std::optional<TGameLog> FLog;
    bool FFinished = false;
    bool FDealOnLanding = true;
    bool FDealDue = false;
    TFaultRequests FFaults;
    bool FHung = false;
    std::optional<int> FKeysWhileMinimised;
    std::optional<std::vector<std::uint8_t>> FKeysWhilePaused;
};

} // namespace tessolan
