/*
 * Works out the expected results with plain loops over a board of 23 rows by 10 columns, row 0 at
 * the top. RefFindBestMove tries each differing rotation in each column on a fresh copy:
 * RefDropPiece lands the piece, then RefRateBoard clears full lines on a copy of its own and
 * scores the rest. Recognising and lifting use only a piece's slot 0 shape. No state is kept
 * between calls.
 */
#include "fuzz/reference_player.h"

#include <climits>

namespace tessolan::reference {
namespace {

// Any non-zero value counts as filled. Nothing checks the range: column 10 would read the first
// cell of the next row.
bool FilledAt(const TBoard& board, int column, int row)
{
    return board.Cells[row * 10 + column] != 0;
}

void SetCell(TBoard& board, int column, int row, int value)
{
    board.Cells[row * 10 + column] = static_cast<std::uint8_t>(value);
}

// The first empty column is the width, which holds because shapes sit in the mask's top-left
// corner without gaps.
int MaskWidth(const TRefMask& mask)
{
    for (int column = 0; column < 4; ++column) {
        bool empty = true;
        for (int row = 0; row < 4; ++row)
            if (mask[row][column] != 0)
                empty = false;
        if (empty)
            return column;
    }
    return 4;
}

int MaskHeight(const TRefMask& mask)
{
    for (int row = 0; row < 4; ++row) {
        bool empty = true;
        for (int column = 0; column < 4; ++column)
            if (mask[row][column] != 0)
                empty = false;
        if (empty)
            return row;
    }
    return 4;
}

// Only the shape's filled cells look at the board, so the empty part of the mask may hang over a
// wall or the floor.
bool CollidesAt(const TRefMask& mask, const TBoard& board, int column, int row)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (mask[r][c] != 0 && FilledAt(board, column + c, row + r))
                return true;
    return false;
}

bool RowFull(const TBoard& board, int row)
{
    for (int column = 0; column < 10; ++column)
        if (!FilledAt(board, column, row))
            return false;
    return true;
}

int ColumnTop(const TBoard& board, int column)
{
    for (int row = 0; row < 23; ++row)
        if (FilledAt(board, column, row))
            return row;
    return 23;
}

} // namespace

// Extra filled cells do not prevent a match, and the lowest piece number wins: a completely filled
// box gives piece 0.
int RefIdentifyPiece(const TBoard& board, int column, int row)
{
    for (int piece = 0; piece < 7; ++piece) {
        const TRefMask& mask = RefShape(piece, 0);
        bool matches = true;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (mask[r][c] != 0 && !FilledAt(board, column + c, row + r))
                    matches = false;
        if (matches)
            return piece;
    }
    return -1;
}

void RefLiftPiece(TBoard& board, int piece, int column, int row)
{
    if (piece < 0)
        return;
    const TRefMask& mask = RefShape(piece, 0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (mask[r][c] != 0)
                SetCell(board, column + c, row + r, 0);
}

bool RefDropPiece(const TRefMask& mask, TBoard& board, int column)
{
    int width = MaskWidth(mask);
    int height = MaskHeight(mask);
    if (column < 0 || column > 10 - width)
        return false;

    // Moves down from the top until the piece collides or passes the floor, then steps back one
    // row. On an empty board a piece of height 2 stops at row 22 and rests at 21. A collision at
    // row 0 leaves -1, so there is no room.
    int row = 0;
    while (row <= 23 - height && !CollidesAt(mask, board, column, row))
        ++row;
    int restingRow = row - 1;
    if (restingRow < 0)
        return false;

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (mask[r][c] != 0)
                SetCell(board, column + c, restingRow + r, 1);
    return true;
}

// The player's choice where the rules leave it open: rows 1 to 22 are tested, row 0
// never; rows 1 to i - 1 move down, so row 1 keeps its content and row 0 never changes.
int RefClearFullLines(TBoard& board)
{
    int count = 0;
    for (int row = 1; row < 23; ++row) {
        if (!RowFull(board, row))
            continue;
        ++count;
        // Copying from the bottom up reads each row before it is overwritten. For row 1 the loop
        // does not run, so a full row 1 is counted but stays.
        for (int target = row; target >= 2; --target)
            for (int column = 0; column < 10; ++column)
                SetCell(board, column, target, board.Cells[(target - 1) * 10 + column]);
    }
    return count;
}

int RefRateBoard(const TBoard& board)
{
    TBoard work = board;
    int lines = RefClearFullLines(work);
    int score = 1000 * lines;
    int previousTop = 0;
    for (int column = 0; column < 10; ++column) {
        // An empty column has top 23 and so height 0. A lone filled cell in column 0 of row 22
        // scores -2: -1 for its height and -1 for the step to column 1.
        int top = ColumnTop(work, column);
        int height = 23 - top;
        score -= height * height;
        if (column >= 1)
            score -= (top - previousTop) * (top - previousTop);
        int holes = 0;
        for (int row = top + 1; row <= 22; ++row)
            if (!FilledAt(work, column, row))
                ++holes;
        score -= 10 * holes;
        previousTop = top;
    }
    return score;
}

TRefMove RefFindBestMove(const TBoard& board, int piece)
{
    int best = INT_MIN;
    TRefMove move;
    for (int rotation = 0; rotation < RefRotationCount(piece); ++rotation) {
        for (int column = 0; column < 10; ++column) {
            TBoard work = board;
            if (!RefDropPiece(RefShape(piece, rotation), work, column))
                continue;
            int score = RefRateBoard(work);
            // The strict comparison keeps the first of equal scores, so the lower rotation wins,
            // then the lower column.
            if (score > best) {
                best = score;
                move.Column = column;
                move.Rotation = rotation;
            }
        }
    }
    move.Found = best != INT_MIN;
    move.Score = move.Found ? best : 0;
    return move;
}

} // namespace tessolan::reference
