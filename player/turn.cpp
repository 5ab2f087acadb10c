#include "player/turn.h"

#include "player/mechanics.h"
#include "player/move_choice.h"
#include "player/pieces.h"

namespace tessolan {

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
    if (!helperOn)
        return {};
    TBoard board;
    source.CaptureBoard(board);
    TTurnResult result = DecideTurn(board);
    for (std::uint8_t key : result.Keys) {
        if (!sink.SendKey(key))
            break;
        ++result.KeysSent;
    }
    return result;
}

} // namespace tessolan
