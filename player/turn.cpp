#include "player/turn.h"

#include "player/mechanics.h"
#include "player/move_choice.h"
#include "player/pieces.h"

namespace tessolan {
namespace {

// The game moves its piece on its own clock, so it may have moved while the board was
// read cell by cell; a snapshot read across such a move mixes two pictures. The piece
// reads the same at the end of the capture only if it has not moved, and then neither
// has the stack under it, which changes only when a piece lands.
bool StillAtSpawn(IBoardSource& source, int piece)
{
    const TPieceMask& shape = PieceShapes[piece][0];
    for (int row = 0; row < MaskSize; ++row)
        for (int column = 0; column < MaskSize; ++column)
            if (shape(row, column) != 0 && !source.IsCellFilled(SpawnColumn + column, row))
                return false;
    return true;
}

} // namespace

TTurnResult DecideTurn(TBoard& board)
{
    TTurnResult result;
    result.Piece = IdentifyPiece(board, SpawnColumn, 0);
    if (result.Piece < 0)
        return result;
    LiftPiece(board, result.Piece, SpawnColumn, 0);
    if (!FindBestMove(board, result.Piece, result.Column, result.Rotation))
        return result;
    result.Played = true;
    result.Keys = MakeKeySequence(result.Column, result.Rotation);
    return result;
}

TTurnResult PlayTurn(bool helperOn, IBoardSource& source, IKeySink& sink)
{
    if (!helperOn || !sink.ReadyForKeys())
        return {};
    TBoard board;
    if (!source.CaptureBoard(board))
        return {};
    TTurnResult result = DecideTurn(board);
    if (result.Played && !StillAtSpawn(source, result.Piece)) {
        result.Played = false;
        result.Keys = {};
    }
    for (std::uint8_t key : result.Keys) {
        if (!sink.SendKey(key))
            break;
        ++result.KeysSent;
    }
    return result;
}

} // namespace tessolan
