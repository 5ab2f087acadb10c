/*
 * Tests whether a shape fits on a field, writes its cells there and takes full rows out. The fit
 * test bounds the shape by its filled width and height before it reads a field cell; placing
 * checks nothing, so the caller settles the fit first. Nothing is kept between calls.
 */
#include "rules/field.h"

#include <algorithm>

namespace tessolan {
namespace {

bool MaskColumnEmpty(const TPieceMask& mask, int column)
{
    for (int r = 0; r < MaskSize; ++r)
        if (mask.At(column, r) != 0)
            return false;
    return true;
}

bool MaskRowEmpty(const TPieceMask& mask, int row)
{
    for (int c = 0; c < MaskSize; ++c)
        if (mask.At(c, row) != 0)
            return false;
    return true;
}

// Has no bounds check of its own: PieceFits calls it last, once the box is known to lie on the
// field.
bool Collides(const TBoard& field, const TPieceMask& mask, int column, int row)
{
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask.At(c, r) != 0 && field.At(column + c, row + r) != 0)
                return true;
    return false;
}

} // namespace

int MaskWidth(const TPieceMask& mask)
{
    int width = 0;
    while (width < MaskSize && !MaskColumnEmpty(mask, width))
        ++width;
    return width;
}

int MaskHeight(const TPieceMask& mask)
{
    int height = 0;
    while (height < MaskSize && !MaskRowEmpty(mask, height))
        ++height;
    return height;
}

bool PieceFits(const TBoard& field, const TPieceMask& mask, int column, int row)
{
    // The shape fills its box from the top-left corner, so its width and height bound it.
    return column >= 0 && row >= 0 && column <= BoardColumns - MaskWidth(mask) && row <= BoardRows - MaskHeight(mask) &&
           !Collides(field, mask, column, row);
}

// Cells the mask leaves empty keep what the field held, so value 0 takes a piece off without
// touching its neighbours.
void PlacePiece(const TPieceMask& mask, TBoard& field, int column, int row, std::uint8_t value)
{
    for (int r = 0; r < MaskSize; ++r)
        for (int c = 0; c < MaskSize; ++c)
            if (mask.At(c, r) != 0)
                field.At(column + c, row + r) = value;
}

bool RowFull(const TBoard& field, int row)
{
    for (int c = 0; c < BoardColumns; ++c)
        if (field.At(c, row) == 0)
            return false;
    return true;
}

void ShiftRowsDown(TBoard& field, int top, int row)
{
    // Goes from the bottom up so that each row is copied before it is overwritten: for top 0 and
    // row 2, row 1 goes to 2, then 0 to 1.
    for (int target = row; target > top; --target)
        std::copy_n(&field.Cells[static_cast<std::size_t>((target - 1) * BoardColumns)], BoardColumns,
                    &field.Cells[static_cast<std::size_t>(target * BoardColumns)]);
}

int ClearFullRows(TBoard& field, const TRows& kept)
{
    int removed = 0;
    // Removing a row moves only rows already tested, so the indexes in kept still match the rows
    // below.
    for (int row = 0; row < BoardRows; ++row) {
        if (kept.test(static_cast<std::size_t>(row)) || !RowFull(field, row))
            continue;
        ++removed;
        ShiftRowsDown(field, 0, row);
        std::fill_n(field.Cells.begin(), BoardColumns, std::uint8_t{0});
    }
    return removed;
}

} // namespace tessolan
