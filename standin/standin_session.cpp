/*
 * Runs one game: arrow keys and gravity steps go to the rules object, pieces come from the source,
 * and the log, when there is one, records what happened. Key and Gravity meet in Landed, which
 * deals the next piece at once or leaves it due for Deal. The count of pieces dealt also times the
 * faults, each of which is due when the count equals the piece it was asked for. Start has to come
 * first, because keys and gravity do nothing without a piece in play.
 */
#include "standin/standin_session.h"

#include <string>
#include <utility>

#include "rules/keys.h"

namespace tessolan {

bool IsArrowKey(std::uint8_t key)
{
    return key == KeyLeft || key == KeyUp || key == KeyRight || key == KeyDown;
}

TStandinSession::TStandinSession(bool floor, std::uint64_t seed, bool bag, int pieceLimit, std::ostream* log,
                                 const TFaultRequests& faults)
    : FGame(floor),
      FSource(seed, bag),
      FPieceLimit(pieceLimit),
      FFaults(faults)
{
    if (log != nullptr)
        FLog.emplace(*log);
}

bool TStandinSession::Start()
{
    return BringNextPiece();
}

bool TStandinSession::Key(std::uint8_t key)
{
    if (!IsArrowKey(key))
        return false;
    // Counted ahead of the pause and no-piece checks, so the count includes arrow keys that the
    // game then ignores.
    if (FKeysWhileMinimised)
        ++*FKeysWhileMinimised;
    if (FKeysWhilePaused) {
        FKeysWhilePaused->push_back(key);
        return false;
    }
    if (!FGame.HasPiece())
        return false;
    // The row is read before the press, so the log holds where the piece was when the key arrived.
    if (FLog)
        FLog->KeyReceived(key, FGame.Row());
    FGame.PressKey(key);
    // Only the down key lands the piece.
    return !FGame.HasPiece() && Landed();
}

bool TStandinSession::Gravity()
{
    if (!FGame.HasPiece() || Paused())
        return false;
    if (FGame.StepDown()) {
        if (FLog)
            FLog->GravityStep();
        return false;
    }
    return Landed();
}

bool TStandinSession::Landed()
{
    if (FLog)
        FLog->PieceLanded(FGame.LastLanding(), FGame.Lines());
    // With dealing put off, the field has no piece, and keys and gravity fall through their
    // HasPiece checks until Deal is called.
    if (!FDealOnLanding) {
        FDealDue = true;
        return false;
    }
    return BringNextPiece();
}

bool TStandinSession::Deal()
{
    if (!FDealDue)
        return false;
    FDealDue = false;
    return BringNextPiece();
}

bool TStandinSession::BringNextPiece()
{
    // With a limit of 3, the third landing finds three pieces dealt and brings no fourth.
    if (FPieceLimit > 0 && FPiecesDealt >= FPieceLimit)
        return false;
    // Taken before the spawn, so the log gets the settled board without the new piece.
    const TBoard settled = FGame.Snapshot();
    const int piece = FSource.Next();
    // Counted before the spawn is tried, so a piece that does not fit still has a number.
    ++FPiecesDealt;
    if (!FGame.SpawnPiece(piece))
        return false;
    if (FLog)
        FLog->PieceAppeared(piece, settled);
    return true;
}

bool TStandinSession::Ended() const
{
    // Compares pieces placed, not dealt: the last piece allowed can still be played until it
    // lands.
    return FGame.Over() || (FPieceLimit > 0 && FGame.PiecesPlaced() >= FPieceLimit);
}

void TStandinSession::Finish()
{
    if (FFinished)
        return;
    FFinished = true;
    if (FLog)
        FLog->Summary(FGame.PiecesPlaced(), FGame.Lines(), FGame.Over());
}

TAppearanceFaults TStandinSession::FaultsOnAppearance() const
{
    TAppearanceFaults due;
    if (!FGame.HasPiece())
        return due;
    due.Close = FPiecesDealt == FFaults.CloseAtPiece;
    if (FPiecesDealt == FFaults.MinimiseAtPiece)
        due.MinimiseMs = FFaults.MinimiseMs;
    if (FPiecesDealt == FFaults.PauseAtPiece)
        due.PauseMs = FFaults.PauseMs;
    return due;
}

int TStandinSession::HangBefore(std::uint8_t key)
{
    // FHung is set only after all these checks pass, so a key that is ignored does not use up the
    // hang.
    if (FHung || FPiecesDealt != FFaults.HangAtPiece || !IsArrowKey(key) || !FGame.HasPiece() || Paused())
        return 0;
    FHung = true;
    if (FLog)
        FLog->Event("hang", {{"piece", std::to_string(FPiecesDealt)}, {"ms", std::to_string(FFaults.HangMs)}});
    return FFaults.HangMs;
}

void TStandinSession::Awake()
{
    if (FLog)
        FLog->Event("awake", {});
}

void TStandinSession::Minimised()
{
    FKeysWhileMinimised = 0;
    if (FLog)
        FLog->Event("minimised", {{"piece", std::to_string(FPiecesDealt)}});
}

void TStandinSession::Restored()
{
    if (FLog)
        FLog->Event("restored", {{"keys", std::to_string(FKeysWhileMinimised.value_or(0))}});
    FKeysWhileMinimised.reset();
}

void TStandinSession::Pause()
{
    FKeysWhilePaused.emplace();
    if (FLog)
        FLog->Event("paused", {{"piece", std::to_string(FPiecesDealt)}});
}

void TStandinSession::Resume()
{
    std::vector<std::uint8_t> ignored;
    // The keys are moved out first because the reset, which ends the pause, destroys the list.
    if (FKeysWhilePaused)
        ignored = std::move(*FKeysWhilePaused);
    FKeysWhilePaused.reset();
    if (FLog)
        FLog->Event("resumed", {{"keys", ignored.empty() ? "none" : KeyNames(ignored)}});
}

void TStandinSession::Close()
{
    if (FLog)
        FLog->Event("closed", {{"piece", std::to_string(FPiecesDealt)}});
    Finish();
}

} // namespace tessolan
