/*
 * Picks a placement by trying them all on copies of the board. FindBestMove takes the highest
 * score from RateMoves, which drops the piece with DropPiece and has RateBoard score each result.
 */
#include "player/move_choice.h"

#include <algorithm>
#include <cstddef>

#include "player/mechanics.h"
#include "rules/pieces.h"

namespace tessolan {
namespace {

constexpr int LineReward = 1000;
constexpr int HolePenalty = 10;

int ColumnTop(const TBoard& board, int column)
{
    int row = 0;
    while (row < BoardRows && board.At(column, row) == 0)
        ++row;
    return row;
}

// Counts every empty cell under the column's top. An empty column has top BoardRows, so the loop
// does not run and it has no holes.
int HolesBelow(const TBoard& board, int column, int top)
{
    int holes = 0;
    for (int row = top + 1; row < BoardRows; ++row)
        if (board.At(column, row) == 0)
            ++holes;
    return holes;
}

int Square(int value)
{
    return value * value;
}

} // namespace

int RateBoard(const TBoard& board)
{
    TBoard work = board;
    // Full rows go first, so heights and holes are measured on the stack that remains.
    int score = LineReward * ClearFullLines(work);

    int previousTop = 0;
    for (int column = 0; column < BoardColumns; ++column) {
        const int top = ColumnTop(work, column);
        // Squares make tall columns and steep steps costly: a column 3 high costs 9, and an empty
        // neighbour to its right adds 9 for the step.
        score -= Square(BoardRows - top);
        if (column > 0)
            score -= Square(top - previousTop);
        score -= HolePenalty * HolesBelow(work, column, top);
        previousTop = top;
    }
    return score;
}

TRatedMoves RateMoves(const TBoard& board, int piece)
{
    TRatedMoves rated;
    if (piece < 0)
        return rated;
    for (int r = 0; r < PieceRotationCounts[piece]; ++r) {
        for (int k = 0; k < BoardColumns; ++k) {
            // DropPiece writes into the board, so each try needs a fresh copy.
            TBoard work = board;
            if (DropPiece(PieceShapes[piece][r], work, k))
                rated.Moves[static_cast<std::size_t>(rated.Count++)] = {k, r, RateBoard(work)};
        }
    }
    return rated;
}

bool FindBestMove(const TBoard& board, int piece, int& column, int& rotation)
{
    if (piece < 0)
        return false;
    const TRatedMoves rated = RateMoves(board, piece);
    // The first of equal scores wins.
    const auto best = std::max_element(rated.begin(), rated.end(),
                                       [](const TRatedMove& a, const TRatedMove& b) { return a.Score < b.Score; });
    column = best != rated.end() ? best->Column : 0;
    rotation = best != rated.end() ? best->Rotation : 0;
    return best != rated.end();
}

} // namespace tessolan
