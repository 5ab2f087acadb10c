/*
 * Works outwards from the board: the cells give its size, the gap and the frame widen it on all
 * four sides, and the text and the client size follow from the outer frame.
 */
#include "standin/standin_layout.h"

#include "rules/board.h"

namespace tessolan {

namespace {

// Room for "Pieces: 12345" and "Game over" in the system's dialog font.
constexpr int TextWidth = 120;
constexpr int TextMargin = 12;

} // namespace

TRect TStandinLayout::CellArea(int column, int row) const
{
    // Right and bottom edges are exclusive, so neighbouring cells meet without overlapping: with
    // the defaults column 0 spans 8 to 23 and column 1 spans 23 to 38.
    const int left = Board.Left + column * CellWidth;
    const int top = Board.Top + row * CellHeight;
    return {left, top, left + CellWidth, top + CellHeight};
}

TStandinLayout LayOut(const TStandinOptions& options)
{
    TStandinLayout layout;
    layout.CellWidth = options.CellWidth;
    layout.CellHeight = options.CellHeight;
    layout.Board = {options.BoardLeft, options.BoardTop, options.BoardLeft + BoardColumns * options.CellWidth,
                    options.BoardTop + BoardRows * options.CellHeight};
    // With the default board at 8, gap 2 and frame 1, the inner edge lies at 6 and the outer at 5.
    const int inset = options.Gap;
    layout.FrameInner = {layout.Board.Left - inset, layout.Board.Top - inset, layout.Board.Right + inset,
                         layout.Board.Bottom + inset};
    const int frame = options.Frame;
    layout.FrameOuter = {layout.FrameInner.Left - frame, layout.FrameInner.Top - frame, layout.FrameInner.Right + frame,
                         layout.FrameInner.Bottom + frame};
    layout.TextLeft = layout.FrameOuter.Right + TextMargin;
    layout.TextTop = layout.Board.Top;
    layout.ClientWidth = layout.TextLeft + TextWidth;
    // As much background below the frame as above it.
    layout.ClientHeight = layout.FrameOuter.Bottom + layout.FrameOuter.Top;
    return layout;
}

} // namespace tessolan
