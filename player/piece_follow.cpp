#include "player/piece_follow.h"

#include "player/mechanics.h"
#include "rules/pieces.h"

namespace tessolan {
namespace {

TBoard WithPiece(TBoard board, const TPieceMask& mask, int column, int row)
{
    PlacePiece(mask, board, column, row);
    return board;
}

} // namespace

std::optional<int> FindFallenPiece(const TBoard& stack, int piece, const TBoard& board)
{
    const TPieceMask& mask = PieceShapes[piece][0];
    // Rows are tried downwards, and the search ends where the piece could not have passed.
    for (int row = 0; PieceFits(stack, mask, SpawnColumn, row); ++row)
        if (board == WithPiece(stack, mask, SpawnColumn, row))
            return row;
    return std::nullopt;
}

std::optional<TDuration> KeyDeadline(TDuration firstSeenBy, int rowsFallen, TDuration seenLast, int rowsToSpare,
                                     std::optional<TDuration> fastestStepSeen)
{
    // Steps a period P apart fall at least floor(L / P) times in any span of length L. Between
    // the sightings, at least L = seenLast - firstSeenBy apart, the piece stepped rowsFallen
    // times, so P > L / (rowsFallen + 1). From the last sighting to a moment T, at most
    // floor((T - seenLast) / P) + 1 steps come, which is no more than rowsToSpare while
    // T - seenLast <= rowsToSpare * L / (rowsFallen + 1).
    const TDuration apart = seenLast - firstSeenBy;
    if (apart <= TDuration::zero() || rowsToSpare < 1)
        return std::nullopt;
    if (fastestStepSeen && *fastestStepSeen * (rowsFallen + 1) < apart)
        return seenLast + *fastestStepSeen * rowsToSpare;
    return seenLast + apart * rowsToSpare / (rowsFallen + 1);
}

} // namespace tessolan
