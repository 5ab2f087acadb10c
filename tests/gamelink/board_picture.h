#pragma once

#include "gamelink/window_system.h"
#include "standin/standin_layout.h"
#include "tests/gamelink/fake_window_system.h"

namespace tessolan {

// The stand-in's default picture, which a board picture takes its places and sizes from.
const TStandinLayout& DefaultStandinLayout();

// The game's board as the link expects to see it: outer colour, a frame, a gap of outer
// colour, then the board of 10 x 23 cells, all empty. The defaults are the stand-in's default
// picture in other colours: a one-pixel frame at (5, 5), gaps of 2 and a board of 15 x 15
// cells at (8, 8).
struct TBoardPicture {
    int FrameLeft = DefaultStandinLayout().FrameOuter.Left;
    int FrameTop = DefaultStandinLayout().FrameOuter.Top;
    int FrameThickness = DefaultStandinLayout().FrameInner.Left - DefaultStandinLayout().FrameOuter.Left;
    int GapLeft = DefaultStandinLayout().Board.Left - DefaultStandinLayout().FrameInner.Left;
    int GapTop = DefaultStandinLayout().Board.Top - DefaultStandinLayout().FrameInner.Top;
    int GapRight = DefaultStandinLayout().FrameInner.Right - DefaultStandinLayout().Board.Right;
    int GapBottom = DefaultStandinLayout().FrameInner.Bottom - DefaultStandinLayout().Board.Bottom;
    int CellWidth = DefaultStandinLayout().CellWidth;
    int CellHeight = DefaultStandinLayout().CellHeight;
    // Pixels of the board beyond its whole cells.
    int ExtraWidth = 0;
    int ExtraHeight = 0;
    // The client area's size; 0 leaves 10 pixels of outer colour past the frame.
    int WindowWidth = 0;
    int WindowHeight = 0;
    TColor Outer = 0x00402010;
    TColor Frame = 0x00C0C0C0;
    TColor Empty = 0x00101010;
    TColor Filled = 0x000080FF;

    int BoardLeft() const { return FrameLeft + FrameThickness + GapLeft; }
    int BoardTop() const { return FrameTop + FrameThickness + GapTop; }
    int BoardWidth() const;
    int BoardHeight() const;
};

// Replaces the fake window's picture with the board picture.
void DrawBoardPicture(TFakeWindowSystem& windowSystem, const TBoardPicture& picture);

// Paints one whole cell of a drawn board picture.
void FillCell(TFakeWindowSystem& windowSystem, const TBoardPicture& picture, int column, int row, TColor colour);

} // namespace tessolan
