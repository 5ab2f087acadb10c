/*
 * Paints a picture of a game board into the fake window system, with sizes, colours and margins
 * taken from a TBoardPicture. DrawBoardPicture lays down the empty board with its frame, and
 * FillCell then colours single cells on it. FillCell has to come second, because drawing the board
 * clears the whole picture.
 */
#include "tests/gamelink/board_picture.h"

#include "rules/board.h"

namespace tessolan {

const TStandinLayout& DefaultStandinLayout()
{
    // Laid out once, on the first call; later callers share the same object.
    static const TStandinLayout layout = LayOut(TStandinOptions{});
    return layout;
}

int TBoardPicture::BoardWidth() const
{
    // The extra width belongs to no cell: FillCell ignores it, so it lies to the right of the last
    // column.
    return BoardColumns * CellWidth + ExtraWidth;
}

int TBoardPicture::BoardHeight() const
{
    return BoardRows * CellHeight + ExtraHeight;
}

void DrawBoardPicture(TFakeWindowSystem& windowSystem, const TBoardPicture& picture)
{
    const TBounds board{picture.BoardLeft(), picture.BoardTop(), picture.BoardWidth(), picture.BoardHeight()};
    // Worked outwards from the board: the gap surrounds the board and the frame surrounds the gap.
    // The gap may differ on each side, while the frame is equally thick all round.
    const TBounds gap{board.Left - picture.GapLeft, board.Top - picture.GapTop,
                      picture.GapLeft + board.Width + picture.GapRight,
                      picture.GapTop + board.Height + picture.GapBottom};
    const TBounds frame{gap.Left - picture.FrameThickness, gap.Top - picture.FrameThickness,
                        gap.Width + 2 * picture.FrameThickness, gap.Height + 2 * picture.FrameThickness};
    // Without a set width the window ends 10 past the frame's right edge: a frame at 20 that is
    // 200 wide gives 230.
    const int width = picture.WindowWidth > 0 ? picture.WindowWidth : frame.Left + frame.Width + 10;
    const int height = picture.WindowHeight > 0 ? picture.WindowHeight : frame.Top + frame.Height + 10;

    windowSystem.ClearPicture(width, height, picture.Outer);
    // Each fill paints over the one before, so the order must run from the outside in. Filling the
    // gap with the outer colour turns the solid frame into a ring.
    windowSystem.Fill(frame, picture.Frame);
    windowSystem.Fill(gap, picture.Outer);
    windowSystem.Fill(board, picture.Empty);
}

void FillCell(TFakeWindowSystem& windowSystem, const TBoardPicture& picture, int column, int row, TColor colour)
{
    windowSystem.Fill({picture.BoardLeft() + column * picture.CellWidth, picture.BoardTop() + row * picture.CellHeight,
                       picture.CellWidth, picture.CellHeight},
                      colour);
}

} // namespace tessolan
