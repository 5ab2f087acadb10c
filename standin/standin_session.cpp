#include "standin/standin_session.h"

#include "player/keys.h"

namespace tessolan {

TStandinSession::TStandinSession(bool floor, std::uint64_t seed, bool bag, int pieceLimit, std::ostream* log)
    : FGame(floor), FSource(seed, bag), FPieceLimit(pieceLimit)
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
    if (!FGame.HasPiece() || (key != KeyLeft && key != KeyUp && key != KeyRight && key != KeyDown))
        return false;
    if (FLog)
        FLog->KeyReceived(key);
    FGame.PressKey(key);
    // Only the down key lands the piece.
    return !FGame.HasPiece() && Landed();
}

bool TStandinSession::Gravity()
{
    if (!FGame.HasPiece())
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
    return BringNextPiece();
}

bool TStandinSession::BringNextPiece()
{
    if (FPieceLimit > 0 && FPiecesDealt >= FPieceLimit)
        return false;
    const TBoard settled = FGame.Snapshot();
    const int piece = FSource.Next();
    ++FPiecesDealt;
    if (!FGame.SpawnPiece(piece))
        return false;
    if (FLog)
        FLog->PieceAppeared(piece, settled);
    return true;
}

bool TStandinSession::Ended() const
{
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

} // namespace tessolan
