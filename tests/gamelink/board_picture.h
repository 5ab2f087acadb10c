#pragma once

#include "gamelink/window_system.h"
#include "tests/gamelink/fake_window_system.h"

namespace tessolan {

// The game's board as the link expects to see it: outer colour, a frame, a gap of outer
// colour, then the board of 10 x 23 cells, all empty. The defaults give a one-pixel
// frame at (5, 5), gaps of 2 and a board of 15 x 15 cells at (8, 8).
struct TBoardPicture {
    int FrameLeft = 5;
    int FrameTop = 5;
    int FrameThickness = 1;
    int GapLeft = 2;
    int GapTop = 2;
    int GapRight = 2;
    int GapBottom = 2;
    int CellWidth = 15;
    int CellHeight = 15;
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
