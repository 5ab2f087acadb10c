#include "player/turn.h"

#include <array>
#include <cstddef>

#include "player/mechanics.h"
#include "player/move_choice.h"
#include "player/piece_follow.h"
#include "player/pieces.h"

namespace tessolan {
namespace {

// The cells of the spawn box, where a new piece enters, as one board holds them.
using TSpawnBox = std::array<std::uint8_t, MaskSize * MaskSize>;

std::size_t BoxIndex(int row, int column)
{
    return static_cast<std::size_t>(row * MaskSize + column);
}

TSpawnBox SpawnBoxOf(const TBoard& board)
{
    TSpawnBox box{};
    for (int row = 0; row < MaskSize; ++row)
        for (int column = 0; column < MaskSize; ++column)
            box[BoxIndex(row, column)] = board(row, SpawnColumn + column) != 0 ? 1 : 0;
    return box;
}

// The game changes its picture on its own clock too (gravity, another screen), so it may
// have changed while the board was read cell by cell, and a snapshot read across such a
// change mixes two pictures. The spawn box reads as captured at the end only if the piece
// has not moved, and then the stack under it has not changed either: it changes only when
// a piece lands.
bool SpawnBoxUnchanged(IBoardSource& source, const TSpawnBox& captured)
{
    for (int row = 0; row < MaskSize; ++row)
        for (int column = 0; column < MaskSize; ++column)
            if (source.IsCellFilled(SpawnColumn + column, row) != (captured[BoxIndex(row, column)] != 0))
                return false;
    return true;
}

// A read torn by a step of the piece is read again; a board that differs in any other way
// differs again.
constexpr int FollowReads = 3;

// Reads the board again until it shows the stack decided on with the piece fallen straight
// down, then checks that the keys still fit wherever the piece may be by the time they come.
// The reads go row by row, so the piece was last seen at the end of its bottom row, and how
// far it fell since its first capture tells how far it may yet fall.
bool FollowedKeysFit(IBoardSource& source, const TBoard& stack, const TTurnResult& decided)
{
    int readsSinceSpawnRow = BoardCellCount - SpawnColumn;
    for (int attempt = 0; attempt < FollowReads; ++attempt) {
        TBoard again;
        if (!source.CaptureBoard(again))
            return false;
        if (const std::optional<int> row = FindFallenPiece(stack, decided.Piece, again)) {
            const int readsToPiece = (*row + MaskHeight(PieceShapes[decided.Piece][0])) * BoardColumns;
            const int lastRow =
                *row + RowsStillToFall(*row, readsSinceSpawnRow + readsToPiece, BoardCellCount - readsToPiece);
            return KeysFitOnRows(stack, decided.Piece, decided.Column, decided.Rotation, *row, lastRow);
        }
        readsSinceSpawnRow += BoardCellCount;
    }
    return false;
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

TTurnResult PlayTurn(bool helperOn, IBoardSource& source, IKeySink& sink, TTurnGuard guard)
{
    if (!helperOn || !sink.ReadyForKeys())
        return {};
    TBoard board;
    if (!source.CaptureBoard(board))
        return {};
    const TSpawnBox captured = SpawnBoxOf(board);
    TTurnResult result = DecideTurn(board);
    bool keysFit = true;
    if (result.Played && guard == TTurnGuard::SpawnBox)
        keysFit = SpawnBoxUnchanged(source, captured);
    else if (result.Played && guard == TTurnGuard::Follow)
        keysFit = FollowedKeysFit(source, board, result);
    if (!keysFit) {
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
