#include "lab/simulation.h"

#include "player/turn.h"
#include "standin/game.h"
#include "standin/piece_source.h"

namespace tessolan {

TSimulationResult Simulate(std::uint64_t seed, int pieceLimit, bool bag, const TTurnObserver& observe)
{
    TGame game;
    TPieceSource pieces(seed, bag);
    while (game.PiecesPlaced() < pieceLimit && game.SpawnPiece(pieces.Next())) {
        TBoard board = game.Snapshot();
        const TTurnResult turn = DecideTurn(board);
        if (observe)
            observe(board, game.Piece());
        for (std::uint8_t key : turn.Keys)
            game.PressKey(key);
        // Without a chosen move the piece falls where it stands, as gravity would take it.
        if (game.HasPiece())
            game.Drop();
    }
    return {game.PiecesPlaced(), game.Lines(), game.Over(), game.Snapshot()};
}

} // namespace tessolan
